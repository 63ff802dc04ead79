#pragma once
// A large document of varied text for benchmarks: topics of paragraphs
// drawn from a word list by a fixed pseudo-random sequence (the same file
// on every machine), with jumps and popups between topics, keywords, a
// contents topic and a browse sequence.
#include <cstddef>

#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

// About `textBytes` of text in all (the file comes out smaller when
// compressed, larger when not).
DocumentOutline fixtureDocument(std::size_t textBytes);

}  // namespace hlpbuild
