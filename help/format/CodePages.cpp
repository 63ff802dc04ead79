/*
 * Picks a code page from a file's charset byte or LCID and turns text in that page into UTF-8.
 * codePageFor gives the page number; a TextDecoder built on it swaps an unknown page for 1252 and,
 * for a double-byte page, opens an iconv handle that it keeps until it is destroyed. toUtf8
 * branches on that handle: without one it looks bytes up in the page's upper-half table, with one
 * it runs iconv in a loop. Both ways put U+FFFD where the text can't be converted.
 */
#include "help/format/CodePages.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "help/format/CodePageTables.h"

namespace help {

namespace {

struct CharsetPage {
    std::uint16_t charset;
    int codePage;
};

// Windows charset bytes (the font charsets) and their code pages.
constexpr std::array kCharsets{
    CharsetPage{0, 1252},   CharsetPage{238, 1250}, CharsetPage{204, 1251}, CharsetPage{161, 1253},
    CharsetPage{162, 1254}, CharsetPage{177, 1255}, CharsetPage{178, 1256}, CharsetPage{186, 1257},
    CharsetPage{222, 874},  CharsetPage{128, 932},  CharsetPage{134, 936},  CharsetPage{129, 949},
    CharsetPage{136, 950},
};

struct LanguagePage {
    std::uint16_t primaryLanguage;  // the low 10 bits of an LCID
    int codePage;
};

// Primary languages missing here end at 1252 in codePageFor. Chinese is left out because its page
// depends on the sublanguage too.
constexpr std::array kLanguages{
    LanguagePage{0x05, 1250}, LanguagePage{0x0E, 1250}, LanguagePage{0x15, 1250}, LanguagePage{0x18, 1250},
    LanguagePage{0x1A, 1250}, LanguagePage{0x1B, 1250}, LanguagePage{0x1C, 1250}, LanguagePage{0x24, 1250},
    LanguagePage{0x02, 1251}, LanguagePage{0x19, 1251}, LanguagePage{0x22, 1251}, LanguagePage{0x23, 1251},
    LanguagePage{0x2F, 1251}, LanguagePage{0x08, 1253}, LanguagePage{0x1F, 1254}, LanguagePage{0x0D, 1255},
    LanguagePage{0x01, 1256}, LanguagePage{0x20, 1256}, LanguagePage{0x29, 1256}, LanguagePage{0x25, 1257},
    LanguagePage{0x26, 1257}, LanguagePage{0x27, 1257}, LanguagePage{0x1E, 874},  LanguagePage{0x11, 932},
    LanguagePage{0x12, 949},
};

constexpr std::uint16_t kChinese = 0x04;

struct DoubleBytePage {
    int codePage;
    const char* iconvName;
};

constexpr std::array kDoubleBytePages{
    DoubleBytePage{932, "CP932"},
    DoubleBytePage{936, "CP936"},
    DoubleBytePage{949, "CP949"},
    DoubleBytePage{950, "CP950"},
};

constexpr char32_t kReplacement = 0xFFFD;

// Guarantees the decoder a page it has a converter for: a table or an iconv name.
int knownCodePage(int codePage) {
    if (singleByteUpperHalf(codePage)) return codePage;
    for (const auto& page : kDoubleBytePages) {
        if (page.codePage == codePage) return codePage;
    }
    return 1252;
}

}  // namespace

// Charsets 0 and 1 don't settle the page, so they, like a charset missing from the table, leave
// the choice to the LCID. LCID 0x0419 gives language 0x19, so 1251; 0x0804 gives language 4 and
// sublanguage 2, so 936.
int codePageFor(std::optional<std::uint16_t> charset, std::optional<std::uint16_t> lcid) {
    if (charset && *charset != 0 && *charset != 1) {
        for (const auto& entry : kCharsets) {
            if (entry.charset == *charset) return entry.codePage;
        }
    }
    if (lcid) {
        const std::uint16_t language = *lcid & 0x3FF;
        if (language == kChinese) {
            const std::uint16_t sublanguage = *lcid >> 10;
            return sublanguage == 2 || sublanguage == 4 ? 936 : 950;  // PRC, Singapore; else Taiwan, Hong Kong
        }
        for (const auto& entry : kLanguages) {
            if (entry.primaryLanguage == language) return entry.codePage;
        }
    }
    return 1252;
}

bool isRightToLeft(int codePage) {
    return codePage == 1255 || codePage == 1256;
}

// The lead byte's high bits tell the length, and each later byte carries six bits: U+20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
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

TextDecoder::TextDecoder(int codePage) : m_codePage(knownCodePage(codePage)) {
    for (const auto& page : kDoubleBytePages) {
        if (page.codePage != m_codePage) continue;
        const iconv_t handle = iconv_open("UTF-8", page.iconvName);
        // iconv_open reports failure as -1, not null. m_iconv then stays null, which sends toUtf8
        // to the 1252 table.
        if (handle == reinterpret_cast<iconv_t>(-1)) {
            m_codePage = 1252;  // glibc always has these; a C library without them shows Latin text
        } else {
            m_iconv = handle;
        }
    }
}

TextDecoder::~TextDecoder() {
    if (m_iconv) iconv_close(static_cast<iconv_t>(m_iconv));
}

std::string TextDecoder::toUtf8(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    if (!m_iconv) {
        // A null handle means m_codePage is a single-byte page, so the lookup has a table to
        // return.
        const UpperHalf& upper = *singleByteUpperHalf(m_codePage);
        for (const char byte : text) {
            const auto value = static_cast<std::uint8_t>(byte);
            const char32_t c = value < 0x80 ? value : upper[value - 0x80];
            // A zero in the table marks an undefined byte. A NUL in the text takes the same path
            // and also becomes U+FFFD.
            appendUtf8(out, c == 0 ? kReplacement : c);
        }
        return out;
    }
    const auto handle = static_cast<iconv_t>(m_iconv);
    // The handle is reused between calls; this puts it back in its initial state, so that nothing
    // carries over from the previous text.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    // iconv moves `in` and `inLeft` on by itself. E2BIG only means the buffer is full, so the next
    // round continues where this one stopped.
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the error is looked at, so that text converted ahead of a bad sequence
        // comes before its replacement.
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut sequence: one replacement for its first byte, then go on.
            // Some converters (glibc's for 949) step past a bad pair themselves.
            appendUtf8(out, kReplacement);
            if (inLeft > 0) {
                ++in;
                --inLeft;
            }
        }
    }
    return out;
}

}  // namespace help
