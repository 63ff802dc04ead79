#pragma once
// Conversions between the menu's wide (UTF-16) strings and the UTF-8 that
// POSIX, Qt's byte APIs and GStreamer take.
//
// A path on Linux is bytes, and may hold bytes that are no UTF-8 at all (a
// disc mounted under a name in an old 8-bit encoding). fromUtf8 decodes
// strictly: overlong forms, encoded surrogates, code points past U+10FFFF
// and stray or cut-off bytes are never decoded as characters, so no '/',
// '\' or NUL can come out of bytes that did not say so. Each byte of such
// a sequence becomes the lone surrogate U+DC80 + (byte - 0x80) instead, and
// toUtf8 turns exactly those back into the byte: bytes -> UTF-16 -> bytes
// gives the same bytes, whatever they were.

#include <string>
#include <string_view>

namespace discmenu {

// Lone surrogates U+DC80 to U+DCFF become the bytes 0x80 to 0xFF; any other
// lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

}  // namespace discmenu
