/*
 * Builds SHG/MRB test pictures as byte vectors. The usual path runs from pixelRows, through pack,
 * into an outline's data, then through bitmapPicture or metafilePicture, and lastly pictureFile,
 * which joins finished pictures behind a table of offsets. Both picture builders leave eight
 * placeholder bytes in the header and let finish append the data and hotspots and fill in the real
 * offsets. Nothing here packs on its own: a builder copies the packing number and data it is
 * given, so a caller keeps the two in step or sets them apart on purpose.
 */
#include "tests/help/picture/ShgWriter.h"

#include <algorithm>

namespace help::picture::testing {

// The lowest bit of the first byte written tells a reader the size: clear for one byte, set for
// two. So 0x7F becomes FE, while 0x80 becomes 0x0101 and takes two bytes. That bit leaves 15 for
// the value, up to 0x7FFF.
void putCompressedWord(Bytes& out, std::uint16_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<std::uint8_t>(value * 2));
    } else {
        append16(out, value * 2 + 1);
    }
}

// The same scheme one size up: 0x7FFF fits in 16 bits as 0xFFFE, while 0x8000 becomes 0x00010001
// in 32 bits. The value has 31 bits at most.
void putCompressedDword(Bytes& out, std::uint32_t value) {
    if (value < 0x8000) {
        append16(out, value * 2);
    } else {
        append32(out, value * 2 + 1);
    }
}

namespace {

// The header's two offsets are its last 8 bytes; they count from the type
// byte, which is where `picture` starts.
void finish(Bytes& picture, std::size_t offsetsAt, const Bytes& data, const Bytes& hotspots) {
    const auto dataOffset = static_cast<std::uint32_t>(picture.size());
    picture.insert(picture.end(), data.begin(), data.end());
    // Taken after the data has been appended, so it points just past it. A picture without
    // hotspots gets 0 rather than an offset to nothing.
    const auto hotspotOffset = hotspots.empty() ? 0u : static_cast<std::uint32_t>(picture.size());
    picture.insert(picture.end(), hotspots.begin(), hotspots.end());
    Bytes offsets;
    append32(offsets, dataOffset);
    append32(offsets, hotspotOffset);
    // Overwrites the placeholders in place; inserting here would shift the data and make both
    // offsets wrong.
    std::copy(offsets.begin(), offsets.end(), picture.begin() + static_cast<std::ptrdiff_t>(offsetsAt));
}

}  // namespace

Bytes bitmapPicture(const BitmapOutline& outline) {
    Bytes out{outline.type, outline.packing};
    putCompressedDword(out, outline.dpiX);
    putCompressedDword(out, outline.dpiY);
    putCompressedWord(out, outline.planes);
    putCompressedWord(out, outline.bitCount);
    putCompressedDword(out, outline.width);
    putCompressedDword(out, outline.height);
    putCompressedDword(out, outline.coloursUsed);
    putCompressedDword(out, outline.coloursImportant);
    putCompressedDword(out, outline.packedSize.value_or(static_cast<std::uint32_t>(outline.data.size())));
    putCompressedDword(out, static_cast<std::uint32_t>(outline.hotspots.size()));
    // Must be read at this point, since the compressed fields before it vary in length with their
    // values.
    const std::size_t offsetsAt = out.size();
    append32(out, 0);
    append32(out, 0);
    // The palette goes in before finish runs, so the data offset, taken from the size at that
    // time, already counts it. The colour 0x112233 is written as 33 22 11 00.
    for (const std::uint32_t colour : outline.palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(0);
    }
    finish(out, offsetsAt, outline.data, outline.hotspots);
    return out;
}

Bytes metafilePicture(const MetafileOutline& outline) {
    Bytes out{8, outline.packing};
    putCompressedWord(out, outline.mappingMode);
    append16(out, outline.width);
    append16(out, outline.height);
    putCompressedDword(out, outline.unpackedSize.value_or(static_cast<std::uint32_t>(outline.data.size())));
    putCompressedDword(out, static_cast<std::uint32_t>(outline.data.size()));
    putCompressedDword(out, static_cast<std::uint32_t>(outline.hotspots.size()));
    const std::size_t offsetsAt = out.size();
    append32(out, 0);
    append32(out, 0);
    finish(out, offsetsAt, outline.data, outline.hotspots);
    return out;
}

Bytes pictureFile(const std::vector<Bytes>& pictures) {
    Bytes out;
    // Low byte first, 0x506C comes out as "lP". An empty list also takes this form, with a count
    // of 0.
    append16(out, pictures.size() > 1 ? 0x706C : 0x506C);
    append16(out, static_cast<std::uint16_t>(pictures.size()));
    // Offsets count from the start of the file, past the 4 bytes above and 4 for each table entry.
    // With two pictures the first starts at 12; if it is 100 bytes long, the second starts at 112.
    auto offset = static_cast<std::uint32_t>(4 + 4 * pictures.size());
    for (const auto& picture : pictures) {
        append32(out, offset);
        offset += static_cast<std::uint32_t>(picture.size());
    }
    for (const auto& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

// A count byte below 0x80 repeats the byte after it; one with the high bit set is followed by that
// many bytes as they are. So 5 5 5 5 7 8 packs to 04 05 82 07 08. Counts stop at 127 to keep the
// high bit free.
Bytes packRunLength(const Bytes& raw) {
    Bytes out;
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t run = 1;
        while (i + run < raw.size() && run < 127 && raw[i + run] == raw[i]) ++run;
        if (run >= 3) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(raw[i]);
            i += run;
            continue;
        }
        std::size_t literal = 0;
        // Literals end where three equal bytes begin, so that the next round can pack them as a
        // run. Shorter repeats stay literal, as a run costs two bytes itself.
        while (i + literal < raw.size() && literal < 127 &&
               !(i + literal + 2 < raw.size() && raw[i + literal] == raw[i + literal + 1] &&
                 raw[i + literal] == raw[i + literal + 2]))
            ++literal;
        literal = std::max<std::size_t>(literal, 1);
        out.push_back(static_cast<std::uint8_t>(0x80 | literal));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                   raw.begin() + static_cast<std::ptrdiff_t>(i + literal));
        i += literal;
    }
    return out;
}

// Greedy: the longest match of 3 to 18 bytes within 4096 bytes back.
Bytes packLz77(const Bytes& raw) {
    Bytes out;
    std::size_t i = 0;
    while (i < raw.size()) {
        // Kept as an index because out may reallocate while the group's items are added. The
        // lowest bit belongs to the first item; a set bit marks a match, a clear one a plain byte.
        const std::size_t flagsAt = out.size();
        out.push_back(0);
        for (int bit = 0; bit < 8 && i < raw.size(); ++bit) {
            std::size_t bestLength = 0, bestDistance = 0;
            for (std::size_t distance = 1; distance <= std::min<std::size_t>(i, 4096); ++distance) {
                std::size_t length = 0;
                // A match may run on past i into the bytes it is itself producing. Five equal
                // bytes pack as one plain byte and a match of length 4 at distance 1, the word
                // 0x1000.
                while (length < 18 && i + length < raw.size() && raw[i + length] == raw[i + length - distance])
                    ++length;
                // Strictly greater, so the nearest of equally long matches wins.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
            }
            if (bestLength >= 3) {
                out[flagsAt] |= static_cast<std::uint8_t>(1 << bit);
                // Length 18 is stored as 15 and distance 4096 as 4095, which just fill the 4 high
                // and 12 low bits.
                append16(out, static_cast<std::uint16_t>((bestLength - 3) << 12 | (bestDistance - 1)));
                i += bestLength;
            } else {
                out.push_back(raw[i++]);
            }
        }
    }
    return out;
}

Bytes pack(std::uint8_t packing, const Bytes& raw) {
    switch (packing) {
    case 1: return packRunLength(raw);
    case 2: return packLz77(raw);
    // Run-length goes first, so a reader has to undo LZ77 before it.
    case 3: return packLz77(packRunLength(raw));
    default: return raw;
    }
}

Bytes pixelRows(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount, int alignment,
                bool bottomUp) {
    // Rounds the row's bits up to whole alignment units. Three pixels of 24 bits aligned to 4 give
    // (72 + 31) / 32 * 4 = 12 bytes for 9 bytes of colour.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitCount + alignment * 8 - 1) / (alignment * 8) * alignment;
    // The zero fill matters: the 1 and 4 bit cases only OR bits in, and the padding is left as it
    // is.
    Bytes out(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + rowBytes * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixels[static_cast<std::size_t>(y * width + x)];
            switch (bitCount) {
            // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6.
            case 1: row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= static_cast<std::uint8_t>((value & 15) << (x % 2 == 0 ? 4 : 0)); break;
            case 8: row[x] = static_cast<std::uint8_t>(value); break;
            default:
                row[x * 3] = static_cast<std::uint8_t>(value);
                row[x * 3 + 1] = static_cast<std::uint8_t>(value >> 8);
                row[x * 3 + 2] = static_cast<std::uint8_t>(value >> 16);
            }
        }
    }
    return out;
}

// Writes the fixed 15-byte records together, then the macro data, then the name and target strings
// in the same order as the records. The strings carry no index, so that order is what ties them to
// their hotspots; an empty string still leaves its zero byte.
Bytes hotspotBlock(const std::vector<HotspotOutline>& hotspots, const Bytes& macroData) {
    Bytes out{1};
    append16(out, static_cast<std::uint16_t>(hotspots.size()));
    append32(out, static_cast<std::uint32_t>(macroData.size()));
    for (const auto& hotspot : hotspots) {
        out.insert(out.end(), {hotspot.id0, hotspot.id1, 0});
        append16(out, hotspot.x);
        append16(out, hotspot.y);
        append16(out, hotspot.width);
        append16(out, hotspot.height);
        append32(out, hotspot.hash);
    }
    out.insert(out.end(), macroData.begin(), macroData.end());
    for (const auto& hotspot : hotspots) {
        out.insert(out.end(), hotspot.name.begin(), hotspot.name.end());
        out.push_back(0);
        out.insert(out.end(), hotspot.target.begin(), hotspot.target.end());
        out.push_back(0);
    }
    return out;
}

}  // namespace help::picture::testing
