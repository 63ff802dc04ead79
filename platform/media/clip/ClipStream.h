#pragma once
// A clip file as the pipeline reads it: a GInputStream over an open file
// descriptor that reads, with pread, only what the pipeline asks for, so
// that a clip of any length costs the same memory. The stream may put
// bytes of its own (a mended header) before a range of the file. It is
// seekable, so that the source element offers random access.

#include <gio/gio.h>

#include <cstdint>
#include <vector>

namespace discmenu {

// The stream `head` followed by the `length` bytes of `fd` from `offset`.
// Takes the descriptor (of a regular file) and closes it with the stream.
GInputStream* newClipStream(int fd, std::vector<std::uint8_t> head, std::uint64_t offset,
                            std::uint64_t length);

}  // namespace discmenu
