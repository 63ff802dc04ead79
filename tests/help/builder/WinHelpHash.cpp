#include "tests/help/builder/WinHelpHash.h"

#include <array>

namespace hlpbuild {
namespace {

// What each byte adds to the hash, as the description's signed-char table
// gives it: letters fold to one value whatever their case, digits to 1..9
// with '0' after '9', and the bytes from 0x80 on shift down by 0x30.
constexpr std::array<std::int8_t, 256> makeWeights() {
    std::array<std::int8_t, 256> weights{};
    auto set = [&](int index, int value) { weights[index] = static_cast<std::int8_t>(static_cast<std::uint8_t>(value)); };
    for (int i = 1; i < 48; ++i) set(i, 0xD0 + i);
    set(33, 0x0B);
    set(46, 0x0C);
    for (int i = 48; i < 96; ++i) set(i, i - 48);
    set(48, 0x0A);
    set(91, 0x0B);
    set(92, 0x0C);
    set(93, 0x0D);
    set(94, 0x0E);
    set(95, 0x0D);
    for (int i = 96; i < 128; ++i) set(i, i - 80);
    for (int i = 128; i < 256; ++i) set(i, i - 48);
    set(180, 0x0B);
    return weights;
}

constexpr auto kWeights = makeWeights();

}  // namespace

std::uint32_t contextHashOf(std::string_view context) {
    if (context.empty()) return 1;
    std::uint32_t hash = 0;
    for (char c : context) hash = hash * 43 + static_cast<std::uint32_t>(static_cast<std::int32_t>(kWeights[static_cast<std::uint8_t>(c)]));
    return hash;
}

}  // namespace hlpbuild
