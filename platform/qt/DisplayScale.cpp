/*
 * Turns two optional desktop settings into one whole drawing factor, rounded down and at least 1.
 * Text that gives no positive, finite number counts as not set, so the next setting is asked.
 */
#include "platform/qt/DisplayScale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace discmenu {

namespace {

constexpr double kDesignedDpi = 96;

std::optional<double> positiveNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    double value = 0;
    // Text after the number is accepted: "96 dpi" reads as 96.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

int wholeScale(std::optional<std::string_view> scaleFactorSetting, std::optional<double> xftDpi) {
    if (scaleFactorSetting) {
        if (const auto factor = positiveNumber(*scaleFactorSetting))
            return std::max(1, int(std::floor(*factor)));
    }
    // 120 / 96 = 1.25 gives 1, 192 gives 2, and 72 gives 0, which the max lifts to 1.
    if (xftDpi) return std::max(1, int(std::floor(*xftDpi / kDesignedDpi)));
    return 1;
}

std::optional<double> xftDpiOf(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = resources.substr(start, end - start);
        // The first line with the name settles it, even where its number is unusable.
        if (line.starts_with(kName)) return positiveNumber(line.substr(kName.size()));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace discmenu
