#pragma once
// The order of the Index: a help file's keywords sorted as the old viewer
// sorted them, ignoring letter case, by the rules of the file's language
// (so that "animal" comes before "CD-ROM", "Äpfel" next to "Apfel" in a
// German file and after "Zucker" in a Swedish one). The language is the
// LCID's of |SYSTEM where the file gives one, else its code page's.
//
// Keywords that differ only in letter case keep the order they have in
// the file's table (by their bytes), so the order is the same every time.
#include <string>
#include <vector>

#include <QLocale>

#include "help/format/HelpDocument.h"

namespace help::viewer {

QLocale sortingLocale(const HelpFile& file);

// The keywords of `file.keywords`, in that order.
std::vector<const std::string*> indexOrder(const HelpFile& file);

}  // namespace help::viewer
