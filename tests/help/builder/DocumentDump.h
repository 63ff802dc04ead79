#pragma once
// One text form for what a document says, made both from the builder's
// description (what was written) and from the reader's HelpFile (what was
// read), so a test compares two strings and a failure shows the difference
// line by line. Adjacent runs of one font and link are merged on both sides,
// since where a file splits its strings is no part of what it says.
#include <functional>
#include <string>

#include "help/format/HelpDocument.h"
#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

// Converts text of the file's code page to UTF-8.
using ToUtf8 = std::function<std::string(const std::string&)>;

std::string dumpWritten(const DocumentOutline& document, Version version, const ToUtf8& toUtf8);
std::string dumpRead(const help::HelpFile& file);

// The lines only one of two dumps has, each marked "written" or "read",
// in their order; "" when the dumps are the same.
std::string dumpDifferences(const std::string& written, const std::string& read);

// iconv's conversion from a Windows code page ("CP1252") to UTF-8; throws
// when iconv does not know it or the text is not in it.
std::string codePageToUtf8(const std::string& text, int codePage);
std::string utf8ToCodePage(const std::string& text, int codePage);

}  // namespace hlpbuild
