#pragma once
// The code page a help file's text is written in, and its conversion to
// UTF-8. Single-byte pages are converted by table; the double-byte pages
// of East Asia (932, 936, 949, 950) by the C library's iconv.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace help {

// From |SYSTEM's charset (a Windows charset byte) where it gives one, else
// from the LCID's language; 1252 where neither says.
int codePageFor(std::optional<std::uint16_t> charset, std::optional<std::uint16_t> lcid);

// Hebrew and Arabic text runs right to left.
bool isRightToLeft(int codePage);

// Converts text of `codePage` to UTF-8. A byte (or pair) the page leaves
// undefined becomes U+FFFD; an unknown code page is taken as 1252.
class TextDecoder {
public:
    explicit TextDecoder(int codePage);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    int codePage() const { return m_codePage; }
    std::string toUtf8(std::string_view text) const;

private:
    int m_codePage;
    void* m_iconv = nullptr;  // iconv_t for the double-byte pages
};

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace help
