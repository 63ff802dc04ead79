/*
 * Converts between UTF-16 and UTF-8 in such a way that bytes which are no valid UTF-8 survive the
 * trip through UTF-16. fromUtf8 asks decodeAt for one sequence at a time and escapes a single byte
 * whenever the length comes back as 0. toUtf8 undoes that escape before it encodes the remaining
 * code points. Both directions rely on kEscapedByte, so changing it alters both, and no state is
 * kept between calls.
 */
#include "base/Text.h"

#include <cstdint>

namespace discmenu {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapedByte = 0xDC00;  // + the byte, for bytes 0x80 to 0xFF

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point of the well-formed UTF-8 sequence at text[i], and its
// length; length 0 when the bytes there are no well-formed sequence.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;  // below it the form is overlong
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    // The caller keeps i below text.size(), so the subtraction cannot wrap; a sequence cut short
    // by the end of the text is refused before a byte past it is read.
    if (text.size() - i <= extra) return {};
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        c = (c << 6) | (next & 0x3F);
    }
    // The bytes C0 AF would give 0x2F, which is below 0x80, so this long spelling of '/' is
    // refused.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, extra + 1};
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low half, which may lie in U+DC80 to U+DCFF and would otherwise be taken
            // for an escaped byte on the next turn.
            ++i;
        } else if (c >= char32_t(kEscapedByte) + 0x80 && c <= char32_t(kEscapedByte) + 0xFF) {
            out += static_cast<char>(c - kEscapedByte);  // a byte that was no UTF-8
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // an unpaired surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded decoded = decodeAt(text, i);
        if (decoded.length == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one: E9 41 gives
            // U+DCE9 and then 'A'.
            out += static_cast<char16_t>(kEscapedByte + static_cast<std::uint8_t>(text[i]));
            ++i;
            continue;
        }
        i += decoded.length;
        char32_t c = decoded.c;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace discmenu
