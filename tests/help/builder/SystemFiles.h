#pragma once
// |SYSTEM (the version, the compression flags and the file's settings) and
// |FONT (face names and the old 11-byte font descriptors).
#include <cstdint>
#include <optional>

#include "tests/help/builder/HelpContainer.h"
#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

InternalFile systemFile(const DocumentOutline& document, const Options& options, std::optional<std::uint32_t> contentsOffset);
InternalFile fontFile(const DocumentOutline& document, Version version);

}  // namespace hlpbuild
