#include "windows/Form4.h"

#include <array>

#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form4 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\marlquist", u"\\marlquist\\marlquist.exe"};
constexpr DiscProgram kImage2Program{u"\\cat\\hh", u"\\cat\\hh\\tandrel.exe"};
constexpr DiscProgram kImage3Program{u"\\cat\\mp", u"\\cat\\mp\\tandrel.exe"};
constexpr DiscProgram kImage4Program{u"\\cat\\st\\sta", u"\\cat\\st\\sta\\tandrel.exe"};
constexpr DiscProgram kImage5Program{u"\\cat\\st", u"\\cat\\st\\show.exe"};
constexpr DiscProgram kImage6Program{u"\\cat\\sw", u"\\cat\\sw\\tandrel.exe"};
constexpr DiscProgram kImage7Program{u"\\cat\\xena", u"\\cat\\xena\\tandrel.exe"};

constexpr ControlDescription zone(std::string_view name, ControlRect rect, Procedure click,
                                  std::u16string_view spokenName,
                                  const DiscProgram* starts = nullptr) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .click = click,
            .spokenName = spokenName, .starts = starts};
}

// Hot zones in descending number; the first listed lies in front, so in each
// overlap the zone with the higher number takes the click. Each is spoken as
// the label it lies over, a number with the heading of its block.
constexpr std::array controls{
    zone("Image32", {2400, 450, 960, 345}, Image32_Click, u"Star Trek Videos Parody"),
    zone("Image31", {3450, 525, 225, 375}, Image31_Click, u"Star Trek Videos 1"),
    zone("Image30", {3750, 465, 225, 345}, Image30_Click, u"Star Trek Videos 2"),
    zone("Image29", {4095, 495, 255, 330}, Image29_Click, u"Star Trek Videos 3"),
    zone("Image28", {4395, 465, 225, 360}, Image28_Click, u"Star Trek Videos 4"),
    zone("Image27", {4665, 495, 270, 315}, Image27_Click, u"Star Trek Videos 5"),
    zone("Image26", {5010, 495, 255, 330}, Image26_Click, u"Star Trek Videos 6"),
    zone("Image25", {5310, 510, 180, 315}, Image25_Click, u"Star Trek Videos 7"),
    zone("Image24", {4740, 795, 435, 360}, Image24_Click, u"Star Trek Videos 13"),
    zone("Image23", {4170, 810, 525, 345}, Image23_Click, u"Star Trek Videos 12"),
    zone("Image22", {3675, 825, 480, 360}, Image22_Click, u"Star Trek Videos 11"),
    zone("Image21", {3180, 810, 450, 345}, Image21_Click, u"Star Trek Videos 10"),
    zone("Image20", {2820, 825, 315, 315}, Image20_Click, u"Star Trek Videos 9"),
    zone("Image19", {2475, 795, 330, 345}, Image19_Click, u"Star Trek Videos 8"),
    zone("Image18", {2400, 1170, 435, 360}, Image18_Click, u"Star Trek Videos 14"),
    zone("Image17", {2955, 1155, 390, 330}, Image17_Click, u"Star Trek Videos 15"),
    zone("Image16", {3405, 1170, 495, 330}, Image16_Click, u"Star Trek Videos 16"),
    zone("Image15", {3885, 1155, 420, 345}, Image15_Click, u"Star Trek Videos 17"),
    zone("Image14", {4410, 1155, 420, 360}, Image14_Click, u"Star Trek Videos 18"),
    zone("Image13", {4890, 1185, 375, 330}, Image13_Click, u"Star Trek Videos 19"),
    zone("Image12", {4395, 1770, 1260, 315}, Image12_Click, u"X Blooper"),
    zone("Image11", {4485, 2115, 1200, 285}, Image11_Click, u"X Grease"),
    zone("Image10", {3375, 2370, 1410, 225}, Image10_Click, u"Monty Scratch"),
    zone("Image9", {2610, 2085, 1200, 285}, Image9_Click, u"SP Cart"),
    zone("Image8", {2520, 1755, 1290, 315}, Image8_Click, u"SP Xmas"),
    zone("Image7", {450, 1995, 1140, 465}, Image7_Click, u"Joxer", &kImage7Program),
    zone("Image6", {45, 1605, 2145, 375}, Image6_Click, u"Star Wars", &kImage6Program),
    zone("Image5", {45, 1260, 2130, 360}, Image5_Click, u"Star Trek Pic", &kImage5Program),
    zone("Image4", {15, 1005, 2160, 240}, Image4_Click, u"Star Trek Audio", &kImage4Program),
    zone("Image3", {60, 735, 2145, 255}, Image3_Click, u"Monty Python", &kImage3Program),
    zone("Image2", {90, 435, 2010, 285}, Image2_Click, u"Hitch Hikers", &kImage2Program),
    zone("Image1", {90, 45, 1980, 375}, Image1_Click, u"Marlquist", &kImage1Program),
};

constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

// A program entry: the program in its folder, then the window hides.
void openProgram(FormContext& form, const DiscProgram& program) {
    form.launcher().LaunchInFolder(program.folder, program.program);
    form.forms().HideForm(FormId::Form4);
}

// A video entry: the media player on the clip; the window stays and the
// current directory is not touched.
void playVideo(FormContext& form, std::u16string_view commandLine) {
    form.launcher().LaunchCommand(commandLine);
}

}  // namespace

const WindowDescription description{
    .name = FormId::Form4,
    .caption = u"Misc Stuff",
    .client = {1785, 4785, 5730, 2610},
    .backColor = kWindowBackgroundColour,
    .picture = &art::form4Background,
    .icon = &art::faceSmile,
    .controls = controls,
    .keyOrder = kKeyOrder.span(),
    .programs = kPrograms.span(),
    .escapeCloses = true,
};

void Image1_Click(FormContext& form) { openProgram(form, kImage1Program); }
void Image2_Click(FormContext& form) { openProgram(form, kImage2Program); }
void Image3_Click(FormContext& form) { openProgram(form, kImage3Program); }
void Image4_Click(FormContext& form) { openProgram(form, kImage4Program); }
void Image5_Click(FormContext& form) { openProgram(form, kImage5Program); }
void Image6_Click(FormContext& form) { openProgram(form, kImage6Program); }
void Image7_Click(FormContext& form) { openProgram(form, kImage7Program); }
void Image8_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\sp\\xmas.qt"); }
void Image9_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\sp\\cart.qt"); }
void Image10_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\mp\\video\\scratch.qt"); }
void Image11_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\xena\\grease.qt"); }
void Image12_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\xena\\blooper3.qt"); }
void Image13_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\yad.qt"); }
void Image14_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\shavers.qt"); }
void Image15_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\quorvik.qt"); }
void Image16_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\shit.qt"); }
void Image17_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\ulbrat.qt"); }
void Image18_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\zendor.qt"); }
void Image19_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\doors.qt"); }
void Image20_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\fault.qt"); }
void Image21_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\goodhand.qt"); }
void Image22_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\pilsk.qt"); }
void Image23_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\help.qt"); }
void Image24_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\intro.qt"); }
void Image25_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\daddy.qt"); }
void Image26_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\blooper.qt"); }
void Image27_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\bloop3.qt"); }
void Image28_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\bloop2.qt"); }
void Image29_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\behind.qt"); }
void Image30_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\are.qt"); }
void Image31_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\again.qt"); }
void Image32_Click(FormContext& form) { playVideo(form, u"mplayer.exe \\cat\\st\\stm\\trekky1.qt"); }

}  // namespace discmenu::form4
