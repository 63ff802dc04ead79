#pragma once
// A metafile picture (type 8): a Windows metafile without its placeable
// header, packed, with the mapping mode and extent of the picture it was
// made as (a METAFILEPICT: for the isotropic and anisotropic modes the
// extent is the picture's size in 0.01 mm; for the fixed modes, its size in
// that mode's units).
#include <cstdint>
#include <span>

#include "help/picture/Picture.h"
#include "help/picture/PictureHeader.h"

namespace help::picture {

Metafile decodeMetafile(const MetafileHeader& header, std::span<const std::uint8_t> picture);

// The pixels at 96 dpi that `extent` units of `mappingMode` take.
int pixelsOfExtent(int mappingMode, int extent);

}  // namespace help::picture
