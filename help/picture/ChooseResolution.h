#pragma once
// Among the pictures of an MRB, the one made for the resolution nearest the
// screen's: drawn unscaled it then comes out nearest its intended size. A
// metafile scales to any screen and fits any. Between two bitmaps as near,
// the finer one is taken, since shrinking loses less than enlarging.
#include <cstddef>
#include <span>
#include <vector>

#include "help/picture/PictureHeader.h"

namespace help::picture {

// `headers` is not empty. Returns an index into it.
std::size_t chooseResolution(std::span<const PictureHeader> headers, int screenDpi);

// Every index into `headers`, best first by the same rule: where the best
// cannot be decoded, the next is the one to show.
std::vector<std::size_t> resolutionOrder(std::span<const PictureHeader> headers, int screenDpi);

// A bitmap's horizontal dots per inch, 96 where the header gives none.
int dotsPerInch(std::uint32_t headerDpi);

}  // namespace help::picture
