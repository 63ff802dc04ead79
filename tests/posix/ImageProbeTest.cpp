// Disc images known by their content: each sector layout, the sheets that
// lead to their data file, and the damaged images that must be refused
// with the file and the reason named.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "platform/posix/image/ImageProbe.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr unsigned kVolumeSectors = 20;

// A volume of 2048-byte sectors whose sector 16 is a primary volume
// descriptor that gives the volume's size; the other sectors carry their number.
std::vector<Bytes> volume() {
    std::vector<Bytes> sectors(kVolumeSectors, Bytes(2048, 0));
    for (unsigned n = 0; n < kVolumeSectors; ++n) sectors[n][100] = static_cast<unsigned char>(n);
    Bytes& descriptor = sectors[16];
    descriptor[0] = 1;
    std::memcpy(descriptor.data() + 1, "CD001", 5);
    descriptor[6] = 1;
    descriptor[80] = kVolumeSectors;      // little-endian
    descriptor[87] = kVolumeSectors;      // big-endian copy
    return sectors;
}

// The volume laid out as an image: `offset` bytes of header, then each
// sector in `size` bytes with its user data at `dataOffset` (a raw sector
// gets its sync pattern, mode and, for mode 2, a form 1 subheader).
Bytes laidOut(unsigned size, unsigned dataOffset, std::size_t offset = 0) {
    Bytes image(offset, 0);
    for (const Bytes& data : volume()) {
        Bytes sector(size, 0);
        if (dataOffset != 0) {
            std::memset(sector.data() + 1, 0xFF, 10);
            sector[15] = dataOffset == 16 ? 1 : 2;
            sector[18] = sector[22] = 0x08;
        }
        std::memcpy(sector.data() + dataOffset, data.data(), data.size());
        image.insert(image.end(), sector.begin(), sector.end());
    }
    return image;
}

Bytes cutTo(Bytes image, std::size_t size) {
    image.resize(size);
    return image;
}

Bytes text(const std::string& words) { return Bytes(words.begin(), words.end()); }

struct ImageFile {
    const char* name;
    Bytes content;
};

struct ProbeRow {
    const char* name;
    std::vector<ImageFile> files;  // the first is the one probed
    const char* format;            // expected format, or nullptr when refused
    const char* dataFile;          // the file that holds the sectors
    unsigned sectorSize;
    unsigned dataOffset;
    std::size_t offset;
    const char* error;             // what the refusal says, after the file's name
};
void PrintTo(const ProbeRow& row, std::ostream* out) { *out << row.name; }

class Probe : public ::testing::TestWithParam<ProbeRow> {};

TEST_P(Probe, KnowsTheImageByItsContent) {
    const ProbeRow& row = GetParam();
    const testing::ScratchFolder folder("discmenu-image");
    for (const ImageFile& file : row.files)
        std::ofstream(folder.path() / file.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.content.data()),
                   static_cast<std::streamsize>(file.content.size()));
    const fs::path probed = folder.path() / row.files.front().name;
    const ImageProbe probe = probeImage(probed);
    if (!row.format) {
        ASSERT_FALSE(probe.layout) << probe.layout->format;
        // Names the file at fault: the sheet, or the data file it leads to.
        EXPECT_EQ(probe.error.rfind(std::string("\"").append(folder.path().string()).append("/"), 0), 0u) << probe.error;
        EXPECT_NE(probe.error.find(row.error), std::string::npos) << probe.error;
        EXPECT_EQ(probe.error.find('\n'), std::string::npos);
        return;
    }
    ASSERT_TRUE(probe.layout) << probe.error;
    EXPECT_EQ(probe.layout->format, row.format);
    EXPECT_EQ(probe.layout->file, folder.path() / row.dataFile);
    EXPECT_EQ(probe.layout->sectorSize, row.sectorSize);
    EXPECT_EQ(probe.layout->dataOffset, row.dataOffset);
    EXPECT_EQ(probe.layout->offset, row.offset);
    EXPECT_EQ(probe.layout->volumeSectors, kVolumeSectors);
}

const std::string kCue = "FILE \"Disc.BIN\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";

INSTANTIATE_TEST_SUITE_P(
    Images, Probe,
    ::testing::Values(
        ProbeRow{"Iso", {{"disc.iso", laidOut(2048, 0)}}, "ISO 9660", "disc.iso", 2048, 0, 0, ""},
        ProbeRow{"IsoByContentWhateverItsName", {{"disc.bin", laidOut(2048, 0)}}, "ISO 9660", "disc.bin", 2048, 0, 0, ""},
        ProbeRow{"RawMode1", {{"disc.bin", laidOut(2352, 16)}}, "raw 2352-byte sectors, mode 1", "disc.bin", 2352, 16, 0, ""},
        ProbeRow{"RawMode2Form1", {{"disc.img", laidOut(2352, 24)}}, "raw 2352-byte sectors, mode 2 form 1", "disc.img", 2352, 24, 0, ""},
        ProbeRow{"MdfWithSubchannels", {{"disc.mdf", laidOut(2448, 16)}}, "raw 2448-byte sectors with subchannels, mode 1", "disc.mdf", 2448, 16, 0, ""},
        ProbeRow{"NrgHeader", {{"disc.nrg", laidOut(2048, 0, 307200)}}, "NRG, ISO 9660", "disc.nrg", 2048, 0, 307200, ""},
        ProbeRow{"NrgRaw", {{"disc.nrg", laidOut(2352, 16, 307200)}}, "NRG, raw 2352-byte sectors, mode 1", "disc.nrg", 2352, 16, 307200, ""},
        ProbeRow{"RawLastSectorWithoutCorrection", {{"disc.bin", cutTo(laidOut(2352, 16), 20 * 2352 - 288)}}, "raw 2352-byte sectors, mode 1", "disc.bin", 2352, 16, 0, ""},
        ProbeRow{"CueNamesBinInOtherCase", {{"disc.cue", text(kCue)}, {"DISC.bin", laidOut(2352, 16)}}, "BIN/CUE, raw 2352-byte sectors, mode 1", "DISC.bin", 2352, 16, 0, ""},
        ProbeRow{"CueWithFolderInName", {{"disc.cue", text("FILE \"C:\\rips\\disc.bin\" BINARY\nTRACK 1 MODE2/2352\n")}, {"disc.bin", laidOut(2352, 24)}}, "BIN/CUE, raw 2352-byte sectors, mode 2 form 1", "disc.bin", 2352, 24, 0, ""},
        ProbeRow{"MdsLeadsToMdf", {{"disc.mds", text("MEDIA DESCRIPTOR")}, {"disc.MDF", laidOut(2352, 16)}}, "raw 2352-byte sectors, mode 1", "disc.MDF", 2352, 16, 0, ""},
        ProbeRow{"CcdLeadsToImg", {{"disc.ccd", text("[CloneCD]\n")}, {"disc.img", laidOut(2352, 16)}}, "raw 2352-byte sectors, mode 1", "disc.img", 2352, 16, 0, ""},
        // Refused, naming the file and the reason.
        ProbeRow{"CueAudioFirst", {{"disc.cue", text("FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n  TRACK 02 MODE1/2352\n")}, {"disc.bin", laidOut(2352, 16)}}, nullptr, "", 0, 0, 0, "the first track is an audio track"},
        ProbeRow{"CueBinMissing", {{"disc.cue", text(kCue)}}, nullptr, "", 0, 0, 0, "the file it names, \"Disc.BIN\", is not in"},
        ProbeRow{"CueWithoutFile", {{"disc.cue", text("TRACK 01 MODE1/2352\n")}}, nullptr, "", 0, 0, 0, "names no FILE"},
        ProbeRow{"CueTrackTypeDisagrees", {{"disc.cue", text(kCue)}, {"disc.bin", laidOut(2352, 24)}}, nullptr, "", 0, 0, 0, "holds no ISO 9660 volume"},
        ProbeRow{"BinCutShort", {{"disc.bin", cutTo(laidOut(2352, 16), 18 * 2352)}}, nullptr, "", 0, 0, 0, "the image is cut short: it holds 42336 bytes, its volume of 20 sectors needs 47040"},
        ProbeRow{"IsoCutShort", {{"disc.iso", cutTo(laidOut(2048, 0), 17 * 2048)}}, nullptr, "", 0, 0, 0, "the image is cut short"},
        ProbeRow{"NoVolume", {{"disc.iso", Bytes(40960, 0x5A)}}, nullptr, "", 0, 0, 0, "holds no ISO 9660 volume"},
        ProbeRow{"TooShortForAVolume", {{"disc.iso", text("x")}}, nullptr, "", 0, 0, 0, "holds no ISO 9660 volume"},
        ProbeRow{"MdsWithoutMdf", {{"disc.mds", text("MEDIA DESCRIPTOR")}}, nullptr, "", 0, 0, 0, "its data file \"disc.mdf\" is not beside it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
