/*
 * Describes the main menu window as constant data and supplies the procedures behind its pictures.
 * The procedures reach the outside through the FormContext they are given: clips play on
 * MMControl1, windows open through forms(), and programs start through the launcher. The controls
 * table ties each click to its picture, and the key order and the list of disc programs are worked
 * out from that same table. The description at the end gathers all of it for the code that shows
 * the window.
 */
#include "windows/Form1.h"

#include <array>

#include "actions/ClipPlayer.h"
#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form1 {

namespace {

// Folder first, then program. Both the click and the table entry of Image6 use this one constant,
// so the program listed for the window is the one the click starts.
constexpr DiscProgram kWaveDriverSetUp{u"\\mpeg", u"\\mpeg\\setup.exe"};

// The opening video to its end, then the greeting sound, left playing.
void Form_Load(FormContext& form) {
    ClipPlayer::Play(form.MMControl1(), clips::kOpeningVideo);
    ClipPlayer::Play(form.MMControl1(), clips::kGreetingSound);
}

// Exit: the exit sound to its end, then the program ends.
void Image1_Click(FormContext& form) {
    // The sound has to come first, since EndProgram() ends the run and nothing placed after it
    // would be reached.
    ClipPlayer::Play(form.MMControl1(), clips::kExitSound);
    form.forms().EndProgram();
}

// The category buttons open their windows crosswise to their numbers:
// audio shows Form3, picture Form2, misc Form4.
void Image2_Click(FormContext& form) {
    // Form1 is not hidden here, nor by the other two category buttons.
    ClipPlayer::Play(form.MMControl1(), clips::kCategorySound);
    form.forms().ShowForm(FormId::Form3);
}

void Image3_Click(FormContext& form) {
    ClipPlayer::Play(form.MMControl1(), clips::kCategorySound);
    form.forms().ShowForm(FormId::Form2);
}

void Image4_Click(FormContext& form) {
    ClipPlayer::Play(form.MMControl1(), clips::kCategorySound);
    form.forms().ShowForm(FormId::Form4);
}

// The jokes help file, named by the directory read back.
void Image5_Click(FormContext& form) {
    // The blank at the end of "progman.exe " parts the program from its file: with \jokes as the
    // current directory the command line ends in \jokes\jokes.hlp.
    form.launcher().LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");
}

// The sound-driver setup in its folder; the window stays.
void Image6_Click(FormContext& form) {
    form.launcher().LaunchInFolder(kWaveDriverSetUp.folder, kWaveDriverSetUp.program);
}

// Each rect is left, top, width and height in twips within the client area: Image1 ends at 3165 +
// 480 = 3645, just inside the height of 3690. The tab positions run from 0 at MMControl1 to 5 at
// Text5, against the order of the rows, and the images have none. Image6 alone sets starts,
// because its program lies on the disc; Image5 starts progman.exe by its bare name and so adds
// nothing to the disc programs.
constexpr std::array controls{
    ControlDescription{.name = "Text5", .kind = ControlKind::TextBox, .rect = {480, 2610, 945, 315},
                       .text = u"Install Wav", .locked = true, .tabPosition = 5},
    ControlDescription{.name = "Text4", .kind = ControlKind::TextBox, .rect = {630, 2010, 765, 300},
                       .text = u"Written", .locked = true, .tabPosition = 4},
    ControlDescription{.name = "Text3", .kind = ControlKind::TextBox, .rect = {615, 1455, 780, 315},
                       .text = u"Misc.", .locked = true, .tabPosition = 3},
    ControlDescription{.name = "Text2", .kind = ControlKind::TextBox, .rect = {600, 915, 795, 300},
                       .text = u"Audio", .locked = true, .tabPosition = 2},
    ControlDescription{.name = "Text1", .kind = ControlKind::TextBox, .rect = {600, 390, 795, 285},
                       .text = u"Picture", .locked = true, .tabPosition = 1},
    // Lies wholly to the right of the 1440-twip client area: never seen.
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {2130, 1635, 3540, 1290}, .tabPosition = 0},
    ControlDescription{.name = "Image6", .kind = ControlKind::Image, .rect = {30, 2535, 480, 480},
                       .picture = &art::waveDriver,
                       .toolTipText = u"If WAVs do not play on your systemInstall MPEG wav driver. ",
                       .click = Image6_Click, .starts = &kWaveDriverSetUp},
    ControlDescription{.name = "Image5", .kind = ControlKind::Image, .rect = {150, 1950, 480, 480},
                       .picture = &art::jokesBalloon,
                       .toolTipText = u"Jokes  Sometimes you need to press this twice?",
                       .click = Image5_Click},
    ControlDescription{.name = "Image4", .kind = ControlKind::Image, .rect = {135, 1290, 480, 480},
                       .picture = &art::miscFolder, .toolTipText = u"Mic Stuff",
                       .click = Image4_Click},
    ControlDescription{.name = "Image3", .kind = ControlKind::Image, .rect = {135, 210, 480, 480},
                       .picture = &art::pictureFolder, .toolTipText = u"Picture Files",
                       .click = Image3_Click},
    ControlDescription{.name = "Image2", .kind = ControlKind::Image, .rect = {135, 735, 480, 480},
                       .picture = &art::audioFolder, .toolTipText = u"Audio Files",
                       .click = Image2_Click},
    ControlDescription{.name = "Image1", .kind = ControlKind::Image, .rect = {510, 3165, 480, 480},
                       .picture = &art::stopSign, .click = Image1_Click, .spokenName = u"Exit"},
};

// Derived from controls, so a control added or moved there needs no second edit here. Both results
// are named constants because the description below keeps only spans into them.
constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

}  // namespace

const WindowDescription description{
    .name = FormId::Form1,
    .caption = std::nullopt,
    .client = {7635, 3210, 1440, 3690},
    .backColor = kDesktopColour,
    .picture = &art::form1Background,
    .icon = &art::faceSmile,
    .controls = controls,
    .load = Form_Load,
    .keyOrder = kKeyOrder.span(),
    .programs = kPrograms.span(),
    .spokenName = u"Main menu",
};

}  // namespace discmenu::form1
