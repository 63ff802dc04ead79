#pragma once
// Damages a built file on purpose, one fault at a time, for the tests of
// bad input: each function returns a copy of the file with the fault. They
// find the bytes to change from the layout the builder reports, so each
// says which kind of file it needs.
#include <cstddef>
#include <string>

#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

Bytes cutTo(const BuiltFile& file, std::size_t size);

// A B+ tree ("" for the directory) whose root leads back to itself: the
// root index page's PreviousPage, or a single leaf's NextPage.
Bytes treePageLoops(const BuiltFile& file, const std::string& tree);
// A B+ tree whose root page number is past its pages.
Bytes treeRootPastEnd(const BuiltFile& file, const std::string& tree);
// A B+ tree whose header counts far more pages than the file holds.
Bytes treePageCountLies(const BuiltFile& file, const std::string& tree);
// An internal file whose FILEHEADER says it holds 4 GB less one byte.
Bytes fileSizeHuge(const BuiltFile& file, const std::string& internalFile);
// A directory entry that puts an internal file past the end.
Bytes fileOffsetPastEnd(const BuiltFile& file, const std::string& internalFile);

// |TOPIC, LZ77 files: the first item of the first block made a
// back-reference, which refers before the start of the output.
Bytes lz77ReferenceBeforeStart(const BuiltFile& file);
// |TOPIC, uncompressed: the first record's next-record position far past
// the end of |TOPIC.
Bytes topicLinkNextPastEnd(const BuiltFile& file);
// |TOPIC, uncompressed: the first record's expanded text length 4 GB.
Bytes topicTextLengthHuge(const BuiltFile& file);
// |TOPIC, uncompressed, phrase-compressed: the first phrase code made the
// highest number its coding allows.
Bytes phraseNumberOutOfRange(const BuiltFile& file, PhraseCompression phrases);
// |CONTEXT's first entry leads to a topic offset far past the end.
Bytes contextOffsetPastEnd(const BuiltFile& file);
// |Phrases or |PhrIndex claims 4 GB of phrase text.
Bytes phraseTextSizeHuge(const BuiltFile& file, PhraseCompression phrases);

// |Phrases or |PhrIndex counts far more phrases than it holds.
Bytes phraseCountLies(const BuiltFile& file, PhraseCompression phrases);
// |SYSTEM's contents topic at a topic offset far past the end.
Bytes contentsOffsetPastEnd(const BuiltFile& file);

}  // namespace hlpbuild
