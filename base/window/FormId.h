#pragma once
// The names of the program's four windows. Procedures show and hide a window
// by this name; there is never more than one window of each name.

#include <array>
#include <cstddef>
#include <string_view>

namespace discmenu {

enum class FormId { Form1, Form2, Form3, Form4 };

inline constexpr std::array<FormId, 4> kAllForms{FormId::Form1, FormId::Form2,
                                                 FormId::Form3, FormId::Form4};

constexpr std::size_t formIndex(FormId id) { return static_cast<std::size_t>(id); }

constexpr std::string_view formName(FormId id) {
    constexpr std::array<std::string_view, 4> names{"Form1", "Form2", "Form3", "Form4"};
    return names[formIndex(id)];
}

}  // namespace discmenu
