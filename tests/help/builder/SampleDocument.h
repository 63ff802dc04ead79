#pragma once
// The document the builder tests write in every storage: fonts, topics with
// contexts, keywords and entry macros, paragraphs with every kind of
// formatting the builder writes, links of each kind, pictures, a table, a
// non-scrolling region, and a long topic that runs over several topic
// blocks. Text is in code page 1252. What a version cannot hold is left out
// for it: tables, jumps into other files, the copyright and start macros
// before 3.1, A-keywords before 4.0.
#include <string>
#include <vector>

#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

DocumentOutline sampleDocument(Version version);

// Phrases for the sample: 150 that never occur first, so the ones that do
// get numbers that need the two-byte codes, then words of the sample.
std::vector<std::string> samplePhrases();

}  // namespace hlpbuild
