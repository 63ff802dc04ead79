#pragma once
// Parts of a picture's bytes found by offset and size from its headers,
// each checked to lie inside the picture; and the reader of the help
// format's errors turned into BadPicture.
#include <cstdint>
#include <span>
#include <string_view>

#include "help/format/ByteReader.h"
#include "help/picture/Picture.h"

namespace help::picture {

// The part of `bytes` from `offset` to its end, or BadPicture naming `field`
// when the offset lies past the end.
std::span<const std::uint8_t> from(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                   std::string_view field);

// `count` bytes of `bytes` from `offset`, or BadPicture naming `field`.
std::span<const std::uint8_t> slice(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                    std::uint64_t count, std::string_view field);

// Runs `read`, which reads with help::ByteReader, and turns the FormatError
// of a read past the end into BadPicture.
template <typename Read>
auto readingPicture(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const help::FormatError& error) {
        throw BadPicture(error.what());
    }
}

}  // namespace help::picture
