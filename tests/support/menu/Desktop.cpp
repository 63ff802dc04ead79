/*
 * Drives and observes the test desktop by running command-line tools and parsing what they print:
 * xdotool for pointer, keys and windows, xprop for properties, ImageMagick for pictures and pactl
 * for sound. Nearly everything goes through runTool, which turns a timeout, and normally a failing
 * exit status, into an exception. Property values come from windowProperties as raw text, which
 * unquoted, listItems and numbers then take apart. The one state kept between calls is clickAt's
 * record of the last click, which holds separate clicks apart.
 */
#include "tests/support/menu/Desktop.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace discmenu::e2e {

namespace {

using Clock = std::chrono::steady_clock;
using testing::Command;
using testing::Outcome;

// Where the pointer rests between clicks: bare root window, far from every
// window of the menu.
constexpr ScreenPoint kParkingPlace{1270, 1015};

// Longer than the double-click time of Qt (400 ms), and a distance larger
// than its double-click distance (5 pixels).
constexpr auto kDoubleClickTime = std::chrono::milliseconds(600);
constexpr int kDoubleClickDistance = 10;

// What a non-zero exit status means to the caller: an error, or a result to be looked at. A
// timeout throws in both cases.
enum class Failure { Throws, IsAnswer };

std::string commandLine(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& word : argv) text += (text.empty() ? "" : " ") + word;
    return text;
}

Outcome runTool(std::vector<std::string> argv, Failure failure = Failure::Throws) {
    Command command{.argv = argv, .timeLimit = std::chrono::seconds(20)};
    Outcome outcome = testing::run(command);
    if (outcome.timedOut || (failure == Failure::Throws && outcome.exitStatus != 0)) {
        throw std::runtime_error(commandLine(argv) + ": " +
                                 (outcome.timedOut ? std::string("timed out")
                                                   : "exit status " + std::to_string(outcome.exitStatus)) +
                                 ": " + outcome.err);
    }
    return outcome;
}

// ImageMagick's WIDTHxHEIGHT+X+Y.
std::string geometryOf(const ScreenRect& part) {
    // A part at x 10, y 20 that is 300 wide and 200 high gives "300x200+10+20".
    return std::to_string(part.width) + "x" + std::to_string(part.height) + "+" +
           std::to_string(part.x) + "+" + std::to_string(part.y);
}

}  // namespace

std::optional<std::string> desktopMissing() {
    for (const char* name : {"DISPLAY", "PULSE_SERVER"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as not set.
        if (value == nullptr || *value == '\0') {
            return std::string(name) +
                   " is not set: the whole-program tests need a desktop (run them with "
                   "tools/with-desktop, as ./test does)";
        }
    }
    return std::nullopt;
}

std::string describe(const WindowFacts& facts) {
    std::ostringstream text;
    text << "window 0x" << std::hex << facts.id << std::dec << " " << facts.rect.width << "x"
         << facts.rect.height << " at (" << facts.rect.x << ", " << facts.rect.y << ")"
         << (facts.mapped ? " mapped" : " unmapped")
         << (facts.overrideRedirect ? " override-redirect" : "");
    return text.str();
}

std::map<std::string, std::string> windowProperties(WindowId window,
                                                    std::initializer_list<std::string_view> names) {
    std::vector<std::string> argv{"xprop", "-id", std::to_string(window)};
    for (std::string_view name : names) argv.emplace_back(name);
    // A failing xprop does not throw: the map holds whatever it printed in the expected form, and
    // is empty when there was nothing.
    const Outcome outcome = runTool(argv, Failure::IsAnswer);
    std::map<std::string, std::string> properties;
    // "NAME(TYPE) = value" for a property that is set, "NAME:  not found." otherwise.
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
        const auto open = line.find('(');
        const auto equals = line.find(" = ");
        // The '(' must come before the " = ", or it belongs to the value. `WM_NAME(STRING) = "a
        // (b)"` gives the key WM_NAME and the value `"a (b)"`, quotes included; unquoted() takes
        // those off.
        if (open == std::string::npos || equals == std::string::npos || open > equals) continue;
        properties[line.substr(0, open)] = line.substr(equals + 3);
    }
    return properties;
}

std::optional<std::string> unquoted(std::string_view value) {
    if (value.empty()) return std::string();  // xprop prints an empty text as nothing at all
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // Drops a backslash and takes the next character as it is, so `"a\"b"` becomes `a"b`. The
        // bound keeps the closing quote from being taken as the escaped character.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

std::vector<std::string> listItems(std::string_view value) {
    std::vector<std::string> items;
    std::istringstream parts{std::string(value)};
    for (std::string item; std::getline(parts, item, ',');) {
        const auto start = item.find_first_not_of(' ');
        // Skips the blanks after a comma and drops items that hold nothing else: "a, , b" gives
        // "a" and "b". Commas inside quotes split as well, so this suits plain lists only.
        if (start != std::string::npos) items.push_back(item.substr(start));
    }
    return items;
}

std::vector<long> numbers(std::string_view value) {
    std::vector<long> result;
    // Base 0 lets the prefix decide, so "0x1f, 8" gives 31 and 8. std::stol throws on an item that
    // does not begin with a number.
    for (const std::string& item : listItems(value)) result.push_back(std::stol(item, nullptr, 0));
    return result;
}

WindowId windowUnderPointer(ScreenPoint at) {
    // The server handles the move before the query, both coming on one connection.
    const Outcome outcome = runTool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y),
                                     "getmouselocation", "--shell"});
    // "--shell" prints X=..., Y=..., SCREEN=..., WINDOW=... one a line.
    const auto found = outcome.out.find("WINDOW=");
    if (found == std::string::npos) throw std::runtime_error("xdotool getmouselocation: " + outcome.out);
    // 7 is the length of "WINDOW="; the number ends at the line's end.
    return std::stoul(outcome.out.substr(found + 7));
}

ScreenRect frameOf(const WindowFacts& window) {
    const auto properties = windowProperties(window.id, {"_NET_FRAME_EXTENTS"});
    const auto it = properties.find("_NET_FRAME_EXTENTS");
    // Without the property there is no known frame, and the window's own rectangle is the answer.
    if (it == properties.end()) return window.rect;
    const std::vector<long> extents = numbers(it->second);  // left, right, top, bottom
    if (extents.size() != 4) throw std::runtime_error("_NET_FRAME_EXTENTS: " + it->second);
    // The order left, right, top, bottom matters here. A 640x480 window at (100, 150) with extents
    // 4, 4, 24, 4 has a 648x508 frame at (96, 126).
    return {window.rect.x - static_cast<int>(extents[0]), window.rect.y - static_cast<int>(extents[2]),
            window.rect.width + static_cast<int>(extents[0] + extents[1]),
            window.rect.height + static_cast<int>(extents[2] + extents[3])};
}

void moveWindow(WindowId window, ScreenPoint to) {
    runTool({"xdotool", "windowmove", std::to_string(window), std::to_string(to.x), std::to_string(to.y)});
}

void movePointer(ScreenPoint at) {
    runTool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y)});
}

Clock::time_point clickAt(ScreenPoint at) {
    static std::optional<std::pair<ScreenPoint, Clock::time_point>> last;
    // Two clicks close in both place and time would count as a double click, so only a near one
    // waits. After a click at (100, 100), one at (110, 95) is held back until 600 ms have passed,
    // while one at (111, 100) goes out at once.
    if (last && std::abs(last->first.x - at.x) <= kDoubleClickDistance &&
        std::abs(last->first.y - at.y) <= kDoubleClickDistance) {
        std::this_thread::sleep_until(last->second + kDoubleClickTime);
    }
    // Taken before xdotool starts, so the time returned is never later than the click itself, and
    // what the click causes cannot seem to come before it.
    const Clock::time_point sent = Clock::now();
    // xdotool waits 100 ms after a click unless told; the wait for the
    // release to reach the window takes its place.
    runTool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--delay", "0", "1"});
    // The pointer may leave for its parking place only after this, or the release could land away
    // from the window that got the press.
    waitUntilButtonsReleased();
    movePointer(kParkingPlace);
    // Noted after the click is over, so the next wait is counted from a moment no earlier than the
    // release.
    last = {at, Clock::now()};
    return sent;
}

void typeKeysIn(WindowId window, std::string_view keys) {
    // The key command names no window, so the keys go to whichever is active; --sync holds them
    // back until the activation has happened. `keys` is passed as one argument, so it is one key
    // or one combination such as "ctrl+q".
    runTool({"xdotool", "windowactivate", "--sync", std::to_string(window), "key", "--clearmodifiers",
             std::string(keys)});
}

void screenshot(const ScreenRect& part, const std::filesystem::path& png) {
    std::filesystem::create_directories(png.parent_path());
    // +repage drops the offset the crop leaves behind, so the picture starts at (0, 0). The "png:"
    // prefix sets the format whatever the file's name ends in.
    runTool({"import", "-window", "root", "-crop", geometryOf(part), "+repage", "png:" + png.string()});
}

void cropPicture(const std::filesystem::path& picture, const ScreenRect& part,
                 const std::filesystem::path& png) {
    runTool({"convert", picture.string(), "-crop", geometryOf(part), "+repage", "png:" + png.string()});
}

std::optional<long> differingPixels(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Exit status 0: alike, 1: different, 2: not comparable. The count goes to stderr.
    const Outcome outcome =
        runTool({"compare", "-metric", "AE", a.string(), b.string(), "null:"}, Failure::IsAnswer);
    // Status 1 is an ordinary result here, which is why runTool is told not to throw on it.
    if (outcome.exitStatus > 1) return std::nullopt;
    return std::stol(outcome.err);
}

std::string colourAt(ScreenPoint at) {
    // "# ImageMagick pixel enumeration: ..." then "0,0: (0,0,0)  #000000  black".
    const Outcome outcome = runTool({"import", "-window", "root", "-crop",
                                     "1x1+" + std::to_string(at.x) + "+" + std::to_string(at.y),
                                     "+repage", "txt:-"});
    // The heading line begins with '#' too, so the search starts at the first newline. Seven
    // characters are the '#' and six hex digits.
    const auto hash = outcome.out.find('#', outcome.out.find('\n'));
    if (hash == std::string::npos) throw std::runtime_error("import: no pixel in " + outcome.out);
    return outcome.out.substr(hash, 7);
}

bool playsSound(pid_t pid) {
    // One block a stream: "Sink Input #12", "Corked: no", and among its
    // properties 'application.process.id = "1234"'.
    const Outcome outcome = runTool({"pactl", "list", "sink-inputs"});
    // The closing quote is part of the text searched for, so process 12 does not match "123".
    const std::string owner = "application.process.id = \"" + std::to_string(pid) + "\"";
    std::size_t start = outcome.out.find("Sink Input #");
    while (start != std::string::npos) {
        const std::size_t end = outcome.out.find("Sink Input #", start + 1);
        // For the last block `end` is npos, and the huge count makes substr run to the end of the
        // text; start then becomes npos and ends the loop.
        const std::string block = outcome.out.substr(start, end - start);
        // A corked stream is paused: it exists, but does not count as playing.
        if (block.find(owner) != std::string::npos && block.find("Corked: no") != std::string::npos)
            return true;
        start = end;
    }
    return false;
}

}  // namespace discmenu::e2e
