#include "platform/posix/image/ImageProbe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/posix/drive/FolderLookup.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kNrgHeader = 307200;  // 150 sectors of 2048 bytes before an NRG's track
constexpr unsigned kDescriptorSector = 16;    // the primary volume descriptor

struct Candidate {
    std::uint64_t offset;
    unsigned sectorSize;
    unsigned dataOffset;
    const char* format;
};

// In the order tried; the first whose sector 16 holds a primary volume
// descriptor wins.
constexpr std::array kCandidates{
    Candidate{0, 2048, 0, "ISO 9660"},
    Candidate{0, 2352, 16, "raw 2352-byte sectors, mode 1"},
    Candidate{0, 2352, 24, "raw 2352-byte sectors, mode 2 form 1"},
    Candidate{0, 2448, 16, "raw 2448-byte sectors with subchannels, mode 1"},
    Candidate{0, 2448, 24, "raw 2448-byte sectors with subchannels, mode 2 form 1"},
    Candidate{kNrgHeader, 2048, 0, "NRG, ISO 9660"},
    Candidate{kNrgHeader, 2352, 16, "NRG, raw 2352-byte sectors, mode 1"},
    Candidate{kNrgHeader, 2352, 24, "NRG, raw 2352-byte sectors, mode 2 form 1"},
};

constexpr std::array<unsigned char, 12> kSync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::vector<unsigned char>> readAt(std::ifstream& in, std::uint64_t at, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// The volume's size in sectors when the 2048 bytes hold a primary volume
// descriptor ("\1CD001\1").
std::optional<std::uint64_t> primaryDescriptor(const unsigned char* data) {
    if (data[0] != 1 || std::memcmp(data + 1, "CD001", 5) != 0 || data[6] != 1) return std::nullopt;
    // Bytes 80 to 83: the volume space size, little-endian (the big-endian copy follows).
    return std::uint64_t{data[80]} | std::uint64_t{data[81]} << 8 | std::uint64_t{data[82]} << 16 |
           std::uint64_t{data[83]} << 24;
}

// The layout of `candidate` when sector 16 of the file holds the volume's
// descriptor in it; a raw sector must also begin with the sync pattern and
// name its mode (and, for mode 2, form 1 in its subheader).
std::optional<ImageLayout> tryCandidate(std::ifstream& in, const fs::path& file, const Candidate& candidate) {
    const std::uint64_t at = candidate.offset + std::uint64_t{kDescriptorSector} * candidate.sectorSize;
    const auto sector = readAt(in, at, candidate.dataOffset + 2048);
    if (!sector) return std::nullopt;
    if (candidate.dataOffset != 0) {
        if (!std::equal(kSync.begin(), kSync.end(), sector->begin())) return std::nullopt;
        const unsigned mode = (*sector)[15];
        if (mode != (candidate.dataOffset == 16 ? 1u : 2u)) return std::nullopt;
        if (mode == 2 && ((*sector)[18] & 0x20) != 0) return std::nullopt;  // form 2
    }
    const auto sectors = primaryDescriptor(sector->data() + candidate.dataOffset);
    if (!sectors) return std::nullopt;
    return ImageLayout{.file = file, .format = candidate.format, .offset = candidate.offset,
                       .sectorSize = candidate.sectorSize, .dataOffset = candidate.dataOffset,
                       .volumeSectors = *sectors};
}

// The image's layout, looking at the file alone; `expected` limits the
// candidates to those of one sector layout (a CUE sheet's track type).
ImageProbe probeData(const fs::path& file, std::optional<std::pair<unsigned, unsigned>> expected) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {.layout = std::nullopt, .error = quoted(file) + ": cannot be read (" + std::strerror(errno) + ")"};
    std::error_code error;
    const std::uint64_t size = fs::file_size(file, error);
    if (error) return {.layout = std::nullopt, .error = quoted(file) + ": cannot be read (" + error.message() + ")"};

    std::optional<ImageLayout> found;
    for (const Candidate& candidate : kCandidates) {
        if (expected && (candidate.sectorSize != expected->first || candidate.dataOffset != expected->second))
            continue;
        if ((found = tryCandidate(in, file, candidate))) break;
    }
    if (!found) {
        const std::uint64_t descriptorEnd =
            expected ? std::uint64_t{kDescriptorSector + 1} * expected->first : std::uint64_t{kDescriptorSector + 1} * 2048;
        if (size < descriptorEnd)
            return {.layout = std::nullopt,
                    .error = quoted(file) + ": holds no ISO 9660 volume: its " + std::to_string(size) +
                             " bytes end before where a disc image's volume descriptor lies"};
        return {.layout = std::nullopt,
                .error = quoted(file) + ": holds no ISO 9660 volume (not a data CD image, or a damaged one)"};
    }
    const std::uint64_t needed = found->offset + found->volumeSectors * found->sectorSize;
    // A raw image may leave out the last sector's error-correction bytes.
    const std::uint64_t slack = found->sectorSize - found->dataOffset - 2048;
    if (size + slack < needed)
        return {.layout = std::nullopt,
                .error = quoted(file) + ": the image is cut short: it holds " + std::to_string(size) +
                         " bytes, its volume of " + std::to_string(found->volumeSectors) +
                         " sectors needs " + std::to_string(needed)};
    return {.layout = found, .error = {}};
}

// The entry of `folder` that a sheet names, matched as the disc's names are;
// a name with folders is tried as written below `folder`, then by its last part.
std::optional<fs::path> namedFile(const fs::path& folder, const std::string& name) {
    std::string last = name;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) last = name.substr(slash + 1);
    if (last.empty()) return std::nullopt;
    const auto candidates = candidateEntries(folder, last);
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(folder / candidate, error)) return folder / candidate;
    }
    return std::nullopt;
}

// One word of a CUE line: "quoted text" or up to the next blank.
std::string nextWord(std::istringstream& line) {
    line >> std::ws;
    std::string word;
    if (line.peek() == '"') {
        line.get();
        std::getline(line, word, '"');
    } else {
        line >> word;
    }
    return word;
}

ImageProbe probeCue(const fs::path& cue) {
    std::ifstream in(cue);
    if (!in) return {.layout = std::nullopt, .error = quoted(cue) + ": cannot be read (" + std::strerror(errno) + ")"};
    std::string dataName;
    std::string trackType;
    for (std::string text; std::getline(in, text) && trackType.empty();) {
        std::istringstream line(text);
        const std::string keyword = lower(nextWord(line));
        if (keyword == "file" && dataName.empty()) {
            dataName = nextWord(line);
        } else if (keyword == "track") {
            nextWord(line);  // the track's number
            trackType = lower(nextWord(line));
        }
    }
    if (dataName.empty()) return {.layout = std::nullopt, .error = quoted(cue) + ": the CUE sheet names no FILE"};
    if (trackType.empty()) return {.layout = std::nullopt, .error = quoted(cue) + ": the CUE sheet names no TRACK"};
    if (trackType == "audio")
        return {.layout = std::nullopt,
                .error = quoted(cue) + ": the first track is an audio track; the menu needs a data track first"};
    std::optional<std::pair<unsigned, unsigned>> expected;
    if (trackType == "mode1/2048") expected = {2048, 0};
    else if (trackType == "mode1/2352") expected = {2352, 16};
    else if (trackType == "mode2/2352") expected = {2352, 24};
    else
        return {.layout = std::nullopt,
                .error = quoted(cue) + ": the first track's type \"" + trackType + "\" is not one the menu reads"};
    const auto data = namedFile(cue.parent_path(), dataName);
    if (!data)
        return {.layout = std::nullopt,
                .error = quoted(cue) + ": the file it names, \"" + dataName + "\", is not in " +
                         quoted(cue.parent_path())};
    ImageProbe probe = probeData(*data, expected);
    if (probe.layout) probe.layout->format = "BIN/CUE, " + probe.layout->format;
    return probe;
}

// An MDS or CCD sheet describes a data file of the same name beside it.
ImageProbe probeCompanion(const fs::path& sheet, const char* dataExtension) {
    fs::path data = sheet;
    data.replace_extension(dataExtension);
    const auto found = namedFile(sheet.parent_path(), data.filename().string());
    if (!found)
        return {.layout = std::nullopt,
                .error = quoted(sheet) + ": its data file " + quoted(data.filename()) + " is not beside it"};
    return probeData(*found, std::nullopt);
}

}  // namespace

// Appended, not "\"" + text: GCC 12 takes a literal put before a string
// that way for a copy of up to 2^63 bytes and warns (-Wrestrict).
std::string quoted(const fs::path& file) { return std::string("\"").append(file.string()).append("\""); }

ImageProbe probeImage(const fs::path& given) {
    // Absolute, so that a sheet's folder is known and messages name the file fully.
    std::error_code error;
    fs::path file = fs::absolute(given, error);
    if (error) file = given;
    const std::string extension = lower(file.extension().string());
    if (extension == ".cue") return probeCue(file);
    if (extension == ".mds") return probeCompanion(file, ".mdf");
    if (extension == ".ccd") return probeCompanion(file, ".img");
    return probeData(file, std::nullopt);
}

}  // namespace discmenu
