#pragma once
// Knows a disc image by its content: where its ISO 9660 volume lies, in
// which sector layout, and in which file. It reads the image and mounts
// nothing; ImageMount.h mounts what it finds.
//
// Layouts known: ISO 9660 in 2048-byte sectors; raw 2352-byte sectors of
// mode 1 (user data at 16) and mode 2 form 1 (at 24), as a BIN, IMG or MDF
// holds them; raw 2448-byte sectors (with subchannel data), as an MDF may;
// each of these behind the 300 KiB header of an NRG. A CUE sheet leads to
// the BIN it names (matched ignoring case, as the disc's names are), an MDS
// to its MDF and a CCD to its IMG.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace discmenu {

struct ImageLayout {
    std::filesystem::path file;      // the file that holds the sectors (a CUE's BIN)
    std::string format;              // for messages: "ISO 9660", "raw 2352-byte sectors, mode 1" ...
    std::uint64_t offset = 0;        // bytes before sector 0 (an NRG's header)
    unsigned sectorSize = 2048;      // bytes per sector in the file
    unsigned dataOffset = 0;         // where the 2048 bytes of user data begin in a sector
    std::uint64_t volumeSectors = 0; // the volume's size, from its primary volume descriptor

    // Whether the file holds the volume as a plain ISO 9660 from `offset` on,
    // which a loop device (with that offset) can read.
    bool cooked() const { return sectorSize == 2048 && dataOffset == 0; }
    // The size of the volume as a plain ISO 9660, in bytes.
    std::uint64_t volumeBytes() const { return volumeSectors * 2048; }
};

struct ImageProbe {
    std::optional<ImageLayout> layout;  // when the image can be read
    std::string error;                  // else one line naming the file and the reason
};

// Looks at `file` (an image, or a CUE, MDS or CCD sheet). Fails with the
// reason for: a file that cannot be read; a CUE whose first track is audio,
// that names no file, or whose file is missing; an image with no ISO 9660
// volume in any known layout; an image shorter than its volume says.
ImageProbe probeImage(const std::filesystem::path& file);

// A file as the image messages name it: its path in double quotes.
std::string quoted(const std::filesystem::path& file);

}  // namespace discmenu
