#pragma once
// The static description of a window and of each of its controls. Nothing in
// a description changes at run time; each window's table is a constexpr
// object in windows/, and its procedures are plain function pointers, so the
// compiler checks every binding.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/window/Colour.h"
#include "base/window/FormId.h"
#include "base/window/Twips.h"
#include "art/Art.h"

namespace discmenu {

class FormContext;

// An event procedure: no argument but the window it runs in, no result.
using Procedure = void (*)(FormContext&);

enum class ControlKind {
    Image,              // picture button (with a picture) or hot zone (without)
    TextBox,            // one-line text box
    MultimediaControl,  // MMControl1: hosts the window's media device
};

// A program of the disc that an entry starts in its folder, both
// root-relative as the windows name them ("\picture\ads",
// "\picture\ads\show.exe"). The entry's click procedure starts it, and
// the window's table names it, so that the menu knows the disc's programs
// before any click (see DiscPrograms.h).
struct DiscProgram {
    std::u16string_view folder;
    std::u16string_view program;
};

// A video of the disc that an entry plays in the system's media player: the
// command line it starts as it is ("mplayer.exe \cat\sp\xmas.qt").
struct DiscVideo {
    std::u16string_view commandLine;
};

struct ControlDescription {
    std::string_view name;  // "Image3", "Text1", "MMControl1": for messages and tests
    ControlKind kind;
    ControlRect rect;  // twips, relative to the client area's top-left corner
    const art::Picture* picture = nullptr;  // Image only; null draws nothing
    std::u16string_view toolTipText = {};   // empty: no tooltip
    std::u16string_view text = {};          // TextBox only
    bool locked = false;                    // TextBox only
    std::optional<std::int16_t> tabPosition = {};  // TextBox and multimedia control
    bool visible = true;
    Procedure click = nullptr;  // Image only
    // Image only: what assistive technology calls an entry that has no
    // tooltip (the text its picture shows); an entry with a tooltip goes by that.
    std::u16string_view spokenName = {};
    // Image only: the disc's program that the click starts; null for none.
    const DiscProgram* starts = nullptr;
    // Image only: the video that the click plays; null for none.
    const DiscVideo* plays = nullptr;
};

struct KeyEntry;

// BorderStyle 1, fixed single: a thin frame that cannot be resized.
inline constexpr int kBorderFixedSingle = 1;

struct WindowDescription {
    FormId name;
    std::optional<std::u16string_view> caption = {};  // absent: a title bar without text
    WindowRect client = {};                           // designed client position and size, twips
    int borderStyle = kBorderFixedSingle;
    bool maxButton = false;
    bool minButton = false;
    std::optional<Colour> backColor = {};  // absent: the platform's default client-area colour
    const art::Picture* picture = nullptr;  // background, drawn unscaled at the top-left
    const art::Picture* icon = nullptr;
    std::span<const ControlDescription> controls = {};  // stored order; the first lies in front
    Procedure load = nullptr;  // runs once after creation, before the first show
    // The entries in the order the keyboard visits them (see KeyOrder.h);
    // empty: the window's entries take no keyboard focus.
    std::span<const KeyEntry> keyOrder = {};
    // The disc's programs that the entries start, each once (DiscPrograms.h).
    std::span<const DiscProgram> programs = {};
    bool escapeCloses = false;  // Escape does what the close button does
    // What assistive technology calls a window without a caption.
    std::u16string_view spokenName = {};
};

}  // namespace discmenu
