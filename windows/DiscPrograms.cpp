/*
 * Walks the windows in table order and keeps the first mention of each program, compared by exact
 * spelling. The linear search preserves that order, which sorting would lose.
 */
#include "windows/DiscPrograms.h"

#include <algorithm>

#include "base/window/Descriptions.h"
#include "windows/FormTable.h"

namespace discmenu {

std::vector<std::u16string_view> discWindowsPrograms() {
    std::vector<std::u16string_view> programs;
    for (const WindowDescription* window : formDescriptions())
        for (const DiscProgram& program : window->programs)
            if (std::find(programs.begin(), programs.end(), program.program) == programs.end())
                programs.push_back(program.program);
    return programs;
}

}  // namespace discmenu
