#pragma once
// What the whole-program image tests look at: the images made from the demo
// disc, and what of an image is mounted, read or attached on this machine
// (the mount table, the fuseiso processes, the loop devices). Reads only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace discmenu::e2e {

// The folder of the test images (make-images.sh), made once for the demo
// discs of this run; again only when the discs are newer than the images.
const std::filesystem::path& imageFolder();

// The mount points whose source is `image`, from this process's mount table.
std::vector<std::string> mountsOf(const std::filesystem::path& image);

// The fuseiso processes reading `image`.
int readersOf(const std::filesystem::path& image);

// The loop devices (/dev/loopN) whose backing file is `image`, from /sys/block.
std::vector<std::string> loopsOn(const std::filesystem::path& image);

// Why the FUSE route cannot run here (no /dev/fuse, fuseiso, fusermount or
// xorriso); nothing when it can.
std::optional<std::string> fuseMissing();

}  // namespace discmenu::e2e
