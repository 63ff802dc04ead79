#pragma once
// The lines of a program's standard error that report a fault: a
// sanitizer's report, or a line the test names as one.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu::proc {

// What AddressSanitizer and UndefinedBehaviorSanitizer begin a report with.
inline constexpr std::array<std::string_view, 2> kSanitizerMarks{"ERROR: AddressSanitizer", "runtime error:"};

// Every line that contains one of `marks`, or begins with `prefix` when it is not empty.
std::vector<std::string> faultLines(std::string_view output, std::span<const std::string_view> marks = kSanitizerMarks,
                                    std::string_view prefix = {});

}  // namespace discmenu::proc
