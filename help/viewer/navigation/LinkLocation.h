#pragma once
// Where a link leads, as text a reader can keep or pass on: what "Copy
// Link Location" copies. No Qt here.
//
//   a jump or popup to a topic of this file   "zoo.hlp#Cats" (its title), or
//                                             "zoo.hlp#3" (its number, where it has
//                                             no title or shares it), which
//                                             discmenu-help FILE TOPIC accepts
//   one the file does not resolve, or one     "other.hlp#0x1a2b3c4d" (the
//   into another file                         context hash), "#12" for a 3.0 topic number
//   a secondary window                        the above and ">window"
//   a macro                                   the macro as the file wrote it
#include <string>

#include "help/format/HelpDocument.h"

namespace help::viewer {

std::string linkLocation(const HelpFile& file, const std::string& fileName, const Link& link);

}  // namespace help::viewer
