/*
 * Sets up a window whose picture entries each open one viewer program, using tables computed at
 * compile time. A DiscProgram constant goes into programEntry, which ties it to the click
 * procedure in OpenCollection and yields one row of controls. The key order and the program table
 * are both derived from that array, and description hands all three to the code that uses the
 * window. Changing an entry means changing its constant or its row; the derived tables follow.
 */
#include "windows/Form2.h"

#include <array>

#include "actions/ClipPlayer.h"
#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "app/ProgramEntry.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form2 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\picture\\ads\\true", u"\\picture\\ads\\true\\show.exe"};
// This folder contains Image1's folder. The entry spoken as "Ads" runs the copy of show.exe here,
// while "Real Ads" runs the one a level down, in true.
constexpr DiscProgram kImage2Program{u"\\picture\\ads", u"\\picture\\ads\\show.exe"};
constexpr DiscProgram kImage3Program{u"\\picture\\bl", u"\\picture\\bl\\show.exe"};
constexpr DiscProgram kImage4Program{u"\\picture\\cliptoon", u"\\picture\\cliptoon\\show.exe"};
constexpr DiscProgram kImage6Program{u"\\picture\\misc", u"\\picture\\misc\\show.exe"};
constexpr DiscProgram kImage7Program{u"\\picture\\odd", u"\\picture\\odd\\show.exe"};
constexpr DiscProgram kImage8Program{u"\\picture\\ss", u"\\picture\\ss\\show.exe"};
// Lies inside Image3's folder, \picture\bl, yet is a separate entry with its own viewer path.
constexpr DiscProgram kImage9Program{u"\\picture\\bl\\strips", u"\\picture\\bl\\strips\\show.exe"};

// Every entry: the click sound to its end, then the viewer in its folder,
// then the window hides.
template <const DiscProgram& Viewer>
struct OpenCollection {
    static void click(FormContext& form) {
        ClipPlayer::Play(form.MMControl1(), clips::kPictureMenuSound);
        form.launcher().LaunchInFolder(Viewer.folder, Viewer.program);
        // The id is written out, so a copy of this struct made for another window needs that
        // window's id, or its entries would hide Form2.
        form.forms().HideForm(FormId::Form2);
    }
};

// Neighbouring entries overlap in narrow black bands; the first listed lies in front.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {1095, 435, 3540, 855}, .tabPosition = 0, .visible = false},
    programEntry<kImage9Program, OpenCollection>("Image9", {45, 4935, 3510, 720},
                                                  &art::form2Strips, u"Strips"),
    programEntry<kImage8Program, OpenCollection>("Image8", {60, 4215, 3510, 720},
                                                  &art::form2Snapshots, u"Snapshots"),
    programEntry<kImage7Program, OpenCollection>("Image7", {-15, 3525, 3510, 720}, &art::form2Odd, u"Odd"),
    programEntry<kImage6Program, OpenCollection>("Image6", {-15, 2820, 3510, 750}, &art::form2Misc, u"Misc"),
    programEntry<kImage4Program, OpenCollection>("Image4", {-30, 2100, 3510, 735},
                                                  &art::form2Cliptoons, u"Cliptoons"),
    programEntry<kImage3Program, OpenCollection>("Image3", {-15, 1380, 3510, 720},
                                                  &art::form2Boarderline, u"Boarderline"),
    programEntry<kImage2Program, OpenCollection>("Image2", {-15, 675, 3510, 720}, &art::form2Ads, u"Ads"),
    programEntry<kImage1Program, OpenCollection>("Image1", {-15, 0, 3510, 720},
                                                  &art::form2RealAds, u"Real Ads"),
};

// Has to remain a named constant, as does kPrograms: description holds spans into both, and a span
// does not keep its elements alive.
constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

}  // namespace

const WindowDescription description{
    .name = FormId::Form2,
    .caption = u"Picture menu",
    .client = {135, 510, 3435, 5610},
    .icon = &art::form2Face,
    .controls = controls,
    .keyOrder = kKeyOrder.span(),
    .programs = kPrograms.span(),
    .escapeCloses = true,
};

}  // namespace discmenu::form2
