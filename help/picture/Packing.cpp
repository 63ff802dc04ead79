#include "help/picture/Packing.h"

#include <string>

#include "help/format/Lz77.h"
#include "help/picture/Picture.h"
#include "help/picture/PictureBytes.h"
#include "help/picture/RunLength.h"

namespace help::picture {

Packing packingFromByte(std::uint8_t value) {
    if (value > 3) throw BadPicture("unknown packing method " + std::to_string(value));
    return static_cast<Packing>(value);
}

std::uint64_t maximumUnpackedSize(Packing packing, std::uint64_t packedSize) {
    switch (packing) {
    case Packing::Raw: return packedSize;
    case Packing::RunLength: return runLengthMaximumExpansion(packedSize);
    case Packing::Lz77: return help::lz77MaxOutput(static_cast<std::size_t>(packedSize));
    case Packing::Lz77RunLength: return runLengthMaximumExpansion(help::lz77MaxOutput(static_cast<std::size_t>(packedSize)));
    }
    return 0;
}

namespace {

struct Expanded {
    std::vector<std::uint8_t> bytes;  // at most the limit asked for
    std::string clipped;              // "" or what ran past the limit
};

// LZ77 to at most `limit` bytes: the help format's expansion stops there,
// so it is asked for one more to see whether the data runs past.
Expanded expandLz77(std::span<const std::uint8_t> packed, std::size_t limit) {
    Expanded out{readingPicture([&] { return help::lz77Decompress(packed, limit + 1, "LZ77 data"); }), {}};
    if (out.bytes.size() > limit) {
        out.bytes.resize(limit);
        out.clipped = "LZ77 data runs past its output of " + std::to_string(limit) + " bytes";
    }
    return out;
}

Expanded fromRuns(RunLengthOutput runs) { return {std::move(runs.bytes), std::move(runs.clipped)}; }

Expanded expand(Packing packing, std::span<const std::uint8_t> packed, std::size_t size) {
    switch (packing) {
    case Packing::Raw:
        // Stored data longer than the picture is padding, as help compilers write it.
        return {{packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(std::min(size, packed.size()))}, {}};
    case Packing::RunLength: return fromRuns(expandRunLength(packed, size));
    case Packing::Lz77: return expandLz77(packed, size);
    case Packing::Lz77RunLength: {
        // The run-length stream between the two is at most about twice its
        // output: the costliest way to pack a byte is a run of one, 2 bytes.
        const Expanded runs = expandLz77(packed, size * 2 + 16);
        Expanded out = fromRuns(expandRunLength(runs.bytes, size));
        if (out.clipped.empty()) out.clipped = runs.clipped;
        return out;
    }
    }
    return {};
}

}  // namespace

Unpacked unpack(Packing packing, std::span<const std::uint8_t> packed, std::size_t size, std::string_view what) {
    Expanded out;
    try {
        out = expand(packing, packed, size);
    } catch (const BadPicture& error) {
        throw BadPicture(std::string(what) + ": " + error.what());
    }
    Unpacked result;
    if (!out.clipped.empty()) result.mended = std::string(what) + ": " + out.clipped + ", clipped there";
    if (out.bytes.size() < size) {
        if (!result.mended.empty()) result.mended += "; ";
        result.mended += std::string(what) + ": its data unpacks to " + std::to_string(out.bytes.size()) +
                         " bytes where " + std::to_string(size) + " are needed; the rest is filled with zeros";
        out.bytes.resize(size, 0);
    }
    result.bytes = std::move(out.bytes);
    return result;
}

}  // namespace help::picture
