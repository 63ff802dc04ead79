#pragma once
// The disc's programs that a window's entries start, worked out by the
// compiler from the window's control table: the program each entry's
// description names (ControlDescription::starts), in table order, each once.

#include <array>
#include <cstddef>
#include <span>

#include "base/window/Descriptions.h"

namespace discmenu {

template <std::size_t N>
struct DiscProgramList {
    std::array<DiscProgram, N> programs{};
    std::size_t count = 0;

    constexpr std::span<const DiscProgram> span() const { return {programs.data(), count}; }
};

template <std::size_t N>
constexpr DiscProgramList<N> discProgramsOf(const std::array<ControlDescription, N>& controls) {
    DiscProgramList<N> list;
    for (const ControlDescription& control : controls) {
        if (!control.starts) continue;
        bool listed = false;
        for (std::size_t i = 0; i < list.count; ++i)
            listed = listed || list.programs[i].program == control.starts->program;
        if (!listed) list.programs[list.count++] = *control.starts;
    }
    return list;
}

}  // namespace discmenu
