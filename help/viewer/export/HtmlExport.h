#pragma once
// --html: a help file as linked HTML pages in a folder: index.html with
// the contents (the .cnt file's tree where there is one, else every topic
// with a title in order, as the viewer's Contents tab), topic-N.html for
// topic N, jumps as links between them, popups as boxes that open over
// the page without a script (each page holds the popups it opens), and
// the pictures as PNG files beside them. Formatting is kept as inline
// styles: fonts, sizes, bold, italic, underline, colours, alignment,
// indents, spacing (empty paragraphs keep their line), tab stops
// (HtmlTabs.h) and tables.
//
// It overwrites files of these names in the folder and creates it where
// missing. A folder or file that cannot be written throws
// std::runtime_error naming the path and the reason.
#include <filesystem>
#include <optional>

#include "help/format/HelpDocument.h"
#include "help/viewer/contents/ContentsFile.h"

namespace help::viewer {

void writeHtml(const HelpFile& file, const std::optional<ContentsFile>& contents, const std::filesystem::path& folder);

}  // namespace help::viewer
