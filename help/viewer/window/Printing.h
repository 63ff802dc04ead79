#pragma once
// Puts topics on paper (a printer, or a PDF file where the printer is set
// to one): each topic starts a page, its title in bold above its
// non-scrolling region and its body, laid out to the page's width and
// broken across as many pages as it needs. Asking which printer is the
// window's business (Qt's print dialog).
#include <cstdint>
#include <string>
#include <vector>

#include "help/format/HelpDocument.h"
#include "help/viewer/document/PictureImage.h"

class QPrinter;

namespace help::viewer {

// Prints `topics` (topic numbers) of `file`, their pictures from
// `pictures`. Returns "" when printed, else why not.
std::string printTopics(const HelpFile& file, const std::vector<std::uint32_t>& topics, PictureCache& pictures,
                        QPrinter& printer);

}  // namespace help::viewer
