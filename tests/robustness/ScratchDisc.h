#pragma once
// A copy of the demo disc that one test may spoil, in the test's scratch
// folder. Its five clips are replaced by short ones (make-clips.sh), so that
// starting the menu and clicking through costs a fraction of a second; a
// test then puts its bad clip, or removes or breaks a folder or a program.
//
// Paths are the menu's root-relative ones ("\marlquist\fenwo.WAV"), found on
// the disc ignoring letter case as the menu finds them.

#include <filesystem>
#include <string_view>

#include "tests/robustness/SpoiltFiles.h"
#include "actions/Clips.h"

namespace discmenu::robustness {

// The folder of make-clips.sh's files, made on first use (the ctest fixture
// robustness.clips makes it before the tests). Throws std::runtime_error
// when it cannot be made.
const std::filesystem::path& madeClips();

// A file of madeClips() ("tone.wav"), whole.
Bytes madeClip(std::string_view name);

class ScratchDisc {
public:
    // Throws std::runtime_error naming the folder when the copy fails.
    explicit ScratchDisc(const std::filesystem::path& folder);

    const std::filesystem::path& root() const { return m_root; }

    // The file or folder of a menu path on this disc; throws when there is none.
    std::filesystem::path at(std::string_view menuPath) const;

    // Writes over the file of a clip of the menu.
    void put(const Clip& clip, const Bytes& content) const;

private:
    std::filesystem::path m_root;
};

}  // namespace discmenu::robustness
