#pragma once
// A small help file built in memory, for what Halibut's files do not hold:
// popups, macros, a non-scrolling region of its own, keywords leading to
// several topics, and a browse sequence.
//
//   0 "Contents"  fixed region "Jokes"; a jump to "Cats", a popup "pun",
//                 a macro link that asks for ExecFile, one for KLink(animals)
//   1 "Cats"      keywords "animals", "whiskers"
//   2 "Pun"       the popup's text
//   3 "Dogs"      keyword "animals"; fixed region "Dogs heading"; a long body
//   browse sequence: Contents, Cats, Dogs
#include "help/format/HelpDocument.h"

namespace help::testing {

enum SampleTopic : std::uint32_t { contentsTopic = 0, catsTopic = 1, punTopic = 2, dogsTopic = 3 };

HelpFile sampleHelpFile();

// One paragraph of text in font 0, with an optional link.
Paragraph textParagraph(const std::string& text, std::optional<Link> link = std::nullopt);
Link jumpTo(std::string_view context, Link::Kind kind = Link::Kind::Jump);
Link macroLink(std::string macro);

}  // namespace help::testing
