#pragma once
// WinHelp's hash of a context string, written here from the format's
// description apart from the reader's, so that the tests compare two
// independent readings of it. Case does not matter; "" hashes to 1.
#include <cstdint>
#include <string_view>

namespace hlpbuild {

std::uint32_t contextHashOf(std::string_view context);

}  // namespace hlpbuild
