/*
 * Copies the demo disc into a test's folder and swaps its clips for short ones. The constructor
 * copies first and then calls put for each clip, because put looks up the file it overwrites on
 * the copied disc. The short clips come from a folder shared by all discs, filled at most once by
 * running an outside program.
 */
#include "tests/robustness/ScratchDisc.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DemoDiscs.h"
#include "base/Text.h"

namespace discmenu::robustness {

namespace {

namespace fs = std::filesystem;

const fs::path kClipFolder = ROBUSTNESS_CLIPS;

void writeBytes(const fs::path& file, const Bytes& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream failed, so this one check reports it too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The short clip that stands in for each of the menu's clips.
struct Stand {
    const Clip* clip;
    const char* file;
};
constexpr Stand kShortClips[] = {
    {&clips::kOpeningVideo, "opening.avi"},   {&clips::kGreetingSound, "blip.wav"},
    {&clips::kExitSound, "blip.wav"},         {&clips::kCategorySound, "blip.wav"},
    {&clips::kPictureMenuSound, "blip.wav"},
};

}  // namespace

const fs::path& madeClips() {
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (fs::exists(kClipFolder / "ready")) return;
        const testing::Outcome made = testing::run(
            {.argv = {ROBUSTNESS_MAKE_CLIPS, kClipFolder.string()}, .timeLimit = std::chrono::minutes(2)});
        if (made.exitStatus != 0)
            throw std::runtime_error("cannot make the clips in " + kClipFolder.string() + ": " + made.err);
    });
    return kClipFolder;
}

Bytes madeClip(std::string_view name) {
    const fs::path file = madeClips() / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    // An empty file sets only the fail state of `bytes`, so the result is simply empty.
    bytes << in.rdbuf();
    return bytes.str();
}

ScratchDisc::ScratchDisc(const fs::path& folder) : m_root(folder) {
    std::error_code error;
    // Without an overwrite option, a file already present in the target makes the copy fail.
    fs::copy(e2e::demoDiscs().disc, m_root, fs::copy_options::recursive, error);
    if (error) throw std::runtime_error("cannot copy the demo disc to " + m_root.string() + ": " + error.message());
    for (const Stand& stand : kShortClips) put(*stand.clip, madeClip(stand.file));
}

fs::path ScratchDisc::at(std::string_view menuPath) const { return e2e::onDisc(m_root, menuPath); }

void ScratchDisc::put(const Clip& clip, const Bytes& content) const {
    // The name is resolved to the existing file, whatever its letter case, so no second file
    // appears beside it.
    writeBytes(at(toUtf8(clip.fileName)), content);
}

}  // namespace discmenu::robustness
