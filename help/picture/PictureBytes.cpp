/*
 * Cuts views out of a picture's bytes at positions the file states; slice lets from check the
 * offset and then holds the count against what follows it.
 */
#include "help/picture/PictureBytes.h"

#include <string>

namespace help::picture {

std::span<const std::uint8_t> from(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                   std::string_view field) {
    // An offset equal to the size passes and gives an empty span, so a caller that needs a byte
    // must test for that.
    if (offset > bytes.size())
        throw BadPicture(std::string(field) + " at offset " + std::to_string(offset) +
                         " lies past the end of the picture (" + std::to_string(bytes.size()) + " bytes)");
    return bytes.subspan(static_cast<std::size_t>(offset));
}

std::span<const std::uint8_t> slice(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                    std::uint64_t count, std::string_view field) {
    const auto rest = from(bytes, offset, field);
    // Comparing with the remainder avoids offset + count, a sum that could wrap.
    if (count > rest.size())
        throw BadPicture(std::string(field) + " claims " + std::to_string(count) + " bytes at offset " +
                         std::to_string(offset) + ", but only " + std::to_string(rest.size()) + " follow");
    return rest.first(static_cast<std::size_t>(count));
}

}  // namespace help::picture
