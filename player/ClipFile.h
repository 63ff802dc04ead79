#pragma once
// The clip file, checked before GStreamer reads a byte of it. The path is
// looked at with stat first, so a named pipe, a device, a socket or a
// folder there is refused without being opened (opening a pipe could wait
// for a writer for ever); the file is then opened without blocking and
// judged again on the open descriptor, which is what the pipeline reads.
// A QuickTime movie's top-level atoms and an AVI file's size are read too:
// a movie with no movie atom (moov), a movie whose header says it lasts a
// day or more, and a file shorter than its own header says (a cut file)
// are refused here, with a reason GStreamer would not give, before its
// demuxer takes a damaged header at its word.
// Reads are bounded: at most a few bytes a top-level atom.

#include <cstdint>
#include <optional>
#include <string>

namespace discmenu::player {

struct OpenedClip {
    int fd = -1;             // open for reading; the taker closes it
    std::uint64_t size = 0;  // bytes
};

struct ClipCheck {
    std::optional<OpenedClip> clip;  // set when the file may be played
    std::string fault;               // what is wrong, when it may not; names no path
};

ClipCheck openClip(const std::string& path);

// The fault of the head of the open file `fd` of `size` bytes: a QuickTime
// movie without its movie atom, an atom or RIFF form that runs past the
// file's end. Empty when none is found (which includes every file that is
// neither QuickTime nor RIFF).
std::string containerFault(int fd, std::uint64_t size);

}  // namespace discmenu::player
