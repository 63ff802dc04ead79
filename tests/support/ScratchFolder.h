#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the test is done with it.

#include <filesystem>

namespace discmenu::demo::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace discmenu::demo::testing
