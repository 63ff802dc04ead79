#pragma once
// Decodes one WinHelp picture (an SHG or MRB file, from |bmN or embedded in
// a topic) into something to draw: a bitmap in 32-bit ARGB, or a Windows
// metafile's records for the viewer to play, with the picture's hotspots.
// No Qt here.
//
// Where a picture holds several resolutions (an MRB), the one that fits the
// screen's dots per inch best is taken; where that one cannot be decoded,
// the next best that can. A picture whose packed data runs past its end or
// stops short is drawn as the old viewer drew it (clipped, or filled in). A
// picture none of whose resolutions decodes throws BadPicture naming what is
// wrong with the preferred one; nothing is allocated beyond what the
// picture's own bytes can fill.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::picture {

class BadPicture : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Bitmap {
    int width = 0, height = 0;           // pixels
    int dpiX = 96, dpiY = 96;            // the resolution it was made for
    std::vector<std::uint32_t> argb;     // width * height, rows top to bottom, 0xAARRGGBB
    bool transparent = false;            // the picture asks for its white to show the background
    std::string mended;                  // "" or what of its data was clipped or filled in to draw it
};

// A Windows metafile (WMF) as the picture holds it: its records, without
// the placeable header, to be played by the viewer.
struct Metafile {
    int width = 0, height = 0;           // pixels at 96 dpi, from the picture's own size
    int mappingMode = 8;                 // MM_ANISOTROPIC unless the picture says otherwise
    int extentX = 0, extentY = 0;        // the picture's extent in its mapping mode's units
    std::vector<std::uint8_t> records;   // the WMF header and records
    std::string mended;                  // "" or what of its data was clipped or filled in
};

struct Hotspot {
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the picture
    Link link;
    std::string name;                     // the hotspot's own name, where given
    std::string context;                  // Jump, Popup: the target's context string
    bool visible = true;                  // drawn with a frame/underline, or invisible
};

struct DecodedPicture {
    std::variant<Bitmap, Metafile> image;
    std::vector<Hotspot> hotspots;
    // "" when the picture decoded as it is. Otherwise, for a log, what was
    // mended to draw it: data clipped or filled in, or the resolution that
    // could not be decoded and which one is shown instead.
    std::string mended;
};

// `screenDpi`: the screen's dots per inch, which chooses among resolutions.
DecodedPicture decode(std::span<const std::uint8_t> shgOrMrb, int screenDpi = 96);

}  // namespace help::picture
