/*
 * Turns eleven folder and player pairs into the entries of one window. Each pair is a template
 * argument of programEntry together with OpenCollection, so the row in controls and the code run
 * on a click are bound to the same constant. From controls come the key order and the program
 * table, and description joins them with the window's caption, position and icon. On a click,
 * control passes through FormContext first to the launcher and then to the form registry.
 */
#include "windows/Form3.h"

#include <array>

#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "app/ProgramEntry.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form3 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\audio\\atca", u"\\audio\\atca\\tandrel.exe"};
// The player has the same file name, tandrel.exe, in all eleven entries, so the folder alone tells
// the collections apart. It is written twice in each constant, once as the folder and once within
// the full program path, and both must change together.
constexpr DiscProgram kImage2Program{u"\\audio\\anm", u"\\audio\\anm\\tandrel.exe"};
constexpr DiscProgram kImage3Program{u"\\audio\\parr\\com", u"\\audio\\parr\\com\\tandrel.exe"};
// Easily confused with Image3's \audio\parr\com: this folder under parodies belongs to
// "Comercials", the one under parr to "BUY ME".
constexpr DiscProgram kImage4Program{u"\\audio\\parodies\\com",
                                     u"\\audio\\parodies\\com\\tandrel.exe"};
constexpr DiscProgram kImage5Program{u"\\audio\\misc", u"\\audio\\misc\\tandrel.exe"};
constexpr DiscProgram kImage6Program{u"\\audio\\parodies\\movies",
                                     u"\\audio\\parodies\\movies\\tandrel.exe"};
constexpr DiscProgram kImage7Program{u"\\audio\\parr\\music", u"\\audio\\parr\\music\\tandrel.exe"};
// Spoken as "Parodies", although the folder is named misc; the entry spoken as "Misc" is Image5,
// in \audio\misc.
constexpr DiscProgram kImage8Program{u"\\audio\\parodies\\misc",
                                     u"\\audio\\parodies\\misc\\tandrel.exe"};
constexpr DiscProgram kImage9Program{u"\\audio\\phone", u"\\audio\\phone\\tandrel.exe"};
constexpr DiscProgram kImage10Program{u"\\audio\\parodies\\pol",
                                      u"\\audio\\parodies\\pol\\tandrel.exe"};
constexpr DiscProgram kImage11Program{u"\\audio\\parr\\tt", u"\\audio\\parr\\tt\\tandrel.exe"};

// Every entry: the player in its folder, then the window hides.
template <const DiscProgram& Player>
struct OpenCollection {
    // A static member of a struct template, not a free function template, because programEntry
    // receives OpenCollection itself as a template argument and a function template cannot be
    // passed that way.
    static void click(FormContext& form) {
        form.launcher().LaunchInFolder(Player.folder, Player.program);
        // Comes after the launch call has returned; no outcome of the launch is tested here.
        form.forms().HideForm(FormId::Form3);
    }
};

// The entries overlap in bands of 4 to 11 pixels and together cover the whole
// client area. The first listed lies in front, so the lower entry of a band
// wins it and the tops of the "Movies" and "Twisted" letters show.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {660, 2970, 3540, 1305}, .tabPosition = 0, .visible = false},
    programEntry<kImage11Program, OpenCollection>("Image11", {-120, 6180, 2715, 705},
                                                  &art::form3Twisted, u"Twisted"),
    programEntry<kImage10Program, OpenCollection>("Image10", {-30, 5580, 2625, 750},
                                                  &art::form3Political, u"Political"),
    programEntry<kImage9Program, OpenCollection>("Image9", {-45, 4890, 2625, 750},
                                                  &art::form3Phone, u"Phone"),
    programEntry<kImage8Program, OpenCollection>("Image8", {-30, 4275, 2625, 750},
                                                  &art::form3Parodies, u"Parodies"),
    programEntry<kImage7Program, OpenCollection>("Image7", {-120, 3630, 2715, 705},
                                                  &art::form3Music, u"Music"),
    programEntry<kImage6Program, OpenCollection>("Image6", {-45, 3015, 2625, 750},
                                                  &art::form3Movies, u"Movies"),
    programEntry<kImage5Program, OpenCollection>("Image5", {-30, 2415, 2625, 750}, &art::form3Misc, u"Misc"),
    programEntry<kImage4Program, OpenCollection>("Image4", {-45, 1755, 2625, 750},
                                                  &art::form3Comercials, u"Comercials"),
    programEntry<kImage3Program, OpenCollection>("Image3", {-45, 1095, 2625, 750},
                                                  &art::form3BuyMe, u"BUY ME"),
    programEntry<kImage2Program, OpenCollection>("Image2", {-15, 465, 2625, 750},
                                                  &art::form3AnswerMachine, u"Answer Machine"),
    programEntry<kImage1Program, OpenCollection>("Image1", {-30, -120, 2625, 750},
                                                  &art::form3AtomicCafe, u"Atomic Cafe"),
};

// Computed from controls at compile time, so a row added or moved there needs no second edit here.
constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

}  // namespace

// The client height fits the entries: Image11 starts at 6180 and is 705 high, ending at 6885,
// exactly the bottom edge. Image1 starts at -120, so its top 120 units fall outside the window.
const WindowDescription description{
    .name = FormId::Form3,
    .caption = u"Audio Menu",
    .client = {4065, 420, 2580, 6885},
    .icon = &art::form3Face,
    .controls = controls,
    .keyOrder = kKeyOrder.span(),
    .programs = kPrograms.span(),
    .escapeCloses = true,
};

}  // namespace discmenu::form3
