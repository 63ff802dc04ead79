#pragma once
// A fresh folder for a test, made under `parent` (by default the system's
// temporary folder: $TMPDIR, else /tmp) with a name that begins with
// `prefix`, and removed with all it holds when the object goes, unless the
// test asked to keep it (a failed test's logs).

#include <filesystem>
#include <string_view>

namespace discmenu::testing {

class ScratchFolder {
public:
    // Throws std::system_error when the folder cannot be made.
    explicit ScratchFolder(std::string_view prefix = "discmenu-test",
                           const std::filesystem::path& parent = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Its canonical path: no link in it, so it compares with paths the
    // program under test reads back.
    const std::filesystem::path& path() const { return m_path; }

    void keep() { m_keep = true; }

private:
    std::filesystem::path m_path;
    bool m_keep = false;
};

}  // namespace discmenu::testing
