#pragma once
// The static description of a window and of each of its controls. Nothing in
// a description changes at run time; each window's table is a constexpr
// object in windows/, and its procedures are plain function pointers, so the
// compiler checks every binding.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/Colour.h"
#include "app/FormId.h"
#include "app/Twips.h"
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
    bool escapeCloses = false;  // Escape does what the close button does
    // What assistive technology calls a window without a caption.
    std::u16string_view spokenName = {};
};

}  // namespace discmenu
