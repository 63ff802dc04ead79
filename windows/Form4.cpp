/*
 * Lays clickable zones over a single background picture and binds each to a disc program or a
 * video clip. The two kinds take different paths: programZone goes through programEntry and
 * OpenProgram, which launches in a folder and hides the window, while videoZone fills in a
 * ControlDescription directly and its click hands a ready command line to the launcher. Both kinds
 * sit in the one array, controls, whose order decides which zone is in front and from which the
 * key order and program table are derived. The rectangles are literal numbers matched to the
 * picture, so a changed picture needs changed rectangles.
 */
#include "windows/Form4.h"

#include <array>

#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "app/ProgramEntry.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form4 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\marlquist", u"\\marlquist\\marlquist.exe"};
constexpr DiscProgram kImage2Program{u"\\cat\\hh", u"\\cat\\hh\\tandrel.exe"};
constexpr DiscProgram kImage3Program{u"\\cat\\mp", u"\\cat\\mp\\tandrel.exe"};
constexpr DiscProgram kImage4Program{u"\\cat\\st\\sta", u"\\cat\\st\\sta\\tandrel.exe"};
// The one program entry here that starts show.exe. Its folder also contains the sta folder of
// Image4, so "Star Trek Pic" and "Star Trek Audio" are a parent and a child folder with different
// programs.
constexpr DiscProgram kImage5Program{u"\\cat\\st", u"\\cat\\st\\show.exe"};
constexpr DiscProgram kImage6Program{u"\\cat\\sw", u"\\cat\\sw\\tandrel.exe"};
constexpr DiscProgram kImage7Program{u"\\cat\\xena", u"\\cat\\xena\\tandrel.exe"};

// What the video entries start: the system's media player on a clip of
// the disc, as one command line.
constexpr DiscVideo kImage8Video{u"mplayer.exe \\cat\\sp\\xmas.qt"};
// The player is named without a folder and the clip without a drive, so neither is a complete
// location; finding them is left to whatever runs the command line. The doubled backslashes are
// C++ escapes: the text passed on reads \cat\sp\cart.qt.
constexpr DiscVideo kImage9Video{u"mplayer.exe \\cat\\sp\\cart.qt"};
constexpr DiscVideo kImage10Video{u"mplayer.exe \\cat\\mp\\video\\scratch.qt"};
constexpr DiscVideo kImage11Video{u"mplayer.exe \\cat\\xena\\grease.qt"};
constexpr DiscVideo kImage12Video{u"mplayer.exe \\cat\\xena\\blooper3.qt"};
constexpr DiscVideo kImage13Video{u"mplayer.exe \\cat\\st\\stm\\yad.qt"};
constexpr DiscVideo kImage14Video{u"mplayer.exe \\cat\\st\\stm\\shavers.qt"};
constexpr DiscVideo kImage15Video{u"mplayer.exe \\cat\\st\\stm\\quorvik.qt"};
constexpr DiscVideo kImage16Video{u"mplayer.exe \\cat\\st\\stm\\shit.qt"};
constexpr DiscVideo kImage17Video{u"mplayer.exe \\cat\\st\\stm\\ulbrat.qt"};
constexpr DiscVideo kImage18Video{u"mplayer.exe \\cat\\st\\stm\\zendor.qt"};
// Zone numbers and label numbers do not run in step. Image19 is label 8 and Image18, the next
// constant up, is label 14, because the middle row of labels is numbered against the zones:
// Image19 to Image24 carry 8 to 13.
constexpr DiscVideo kImage19Video{u"mplayer.exe \\cat\\st\\stm\\doors.qt"};
constexpr DiscVideo kImage20Video{u"mplayer.exe \\cat\\st\\stm\\fault.qt"};
constexpr DiscVideo kImage21Video{u"mplayer.exe \\cat\\st\\stm\\goodhand.qt"};
constexpr DiscVideo kImage22Video{u"mplayer.exe \\cat\\st\\stm\\pilsk.qt"};
constexpr DiscVideo kImage23Video{u"mplayer.exe \\cat\\st\\stm\\help.qt"};
constexpr DiscVideo kImage24Video{u"mplayer.exe \\cat\\st\\stm\\intro.qt"};
// Label 7, the last of the top row. From here to Image31 the labels count down as the zone numbers
// rise, so Image31 is label 1.
constexpr DiscVideo kImage25Video{u"mplayer.exe \\cat\\st\\stm\\daddy.qt"};
constexpr DiscVideo kImage26Video{u"mplayer.exe \\cat\\st\\stm\\blooper.qt"};
constexpr DiscVideo kImage27Video{u"mplayer.exe \\cat\\st\\stm\\bloop3.qt"};
constexpr DiscVideo kImage28Video{u"mplayer.exe \\cat\\st\\stm\\bloop2.qt"};
constexpr DiscVideo kImage29Video{u"mplayer.exe \\cat\\st\\stm\\behind.qt"};
constexpr DiscVideo kImage30Video{u"mplayer.exe \\cat\\st\\stm\\are.qt"};
constexpr DiscVideo kImage31Video{u"mplayer.exe \\cat\\st\\stm\\again.qt"};
constexpr DiscVideo kImage32Video{u"mplayer.exe \\cat\\st\\stm\\trekky1.qt"};

// A program entry: the program in its folder, then the window hides.
template <const DiscProgram& Program>
struct OpenProgram {
    // Takes only the launcher and the form registry from the context. This window lists no
    // multimedia control, so a click procedure here has none of its own to play a sound on.
    static void click(FormContext& form) {
        form.launcher().LaunchInFolder(Program.folder, Program.program);
        form.forms().HideForm(FormId::Form4);
    }
};

// A video entry: the media player on the clip; the window stays and the
// current directory is not touched.
template <const DiscVideo& Video>
void playVideo(FormContext& form) {
    // Passes program and clip as one string, unlike LaunchInFolder, which gets the folder and the
    // program separately. That is why DiscVideo holds a command line and not a pair of paths.
    form.launcher().LaunchCommand(Video.commandLine);
}

// Each zone names what it starts once: its click procedure and the table
// both take it from here (ProgramEntry.h).
template <const DiscProgram& Program>
constexpr ControlDescription programZone(std::string_view name, ControlRect rect,
                                         std::u16string_view spokenName) {
    // The nullptr stands where Form2 and Form3 pass the entry's lettered picture; a zone here has
    // no picture of its own.
    return programEntry<Program, OpenProgram>(name, rect, nullptr, spokenName);
}
// Takes the clip by reference as a template argument, which requires an object with static
// storage, such as the constants above. A local DiscVideo would not compile here, and the address
// kept in plays stays valid for the whole run.
template <const DiscVideo& Video>
constexpr ControlDescription videoZone(std::string_view name, ControlRect rect,
                                       std::u16string_view spokenName) {
    // The same Video gives both the click procedure and the plays pointer, so the two cannot name
    // different clips. A plain function template is enough for playVideo because its address is
    // taken here directly, without going through programEntry.
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .click = playVideo<Video>,
            .spokenName = spokenName, .plays = &Video};
}

// Hot zones in descending number; the first listed lies in front, so in each
// overlap the zone with the higher number takes the click. Each is spoken as
// the label it lies over, a number with the heading of its block.
constexpr std::array controls{
    videoZone<kImage32Video>("Image32", {2400, 450, 960, 345}, u"Star Trek Videos Parody"),
    videoZone<kImage31Video>("Image31", {3450, 525, 225, 375}, u"Star Trek Videos 1"),
    videoZone<kImage30Video>("Image30", {3750, 465, 225, 345}, u"Star Trek Videos 2"),
    videoZone<kImage29Video>("Image29", {4095, 495, 255, 330}, u"Star Trek Videos 3"),
    videoZone<kImage28Video>("Image28", {4395, 465, 225, 360}, u"Star Trek Videos 4"),
    videoZone<kImage27Video>("Image27", {4665, 495, 270, 315}, u"Star Trek Videos 5"),
    videoZone<kImage26Video>("Image26", {5010, 495, 255, 330}, u"Star Trek Videos 6"),
    videoZone<kImage25Video>("Image25", {5310, 510, 180, 315}, u"Star Trek Videos 7"),
    videoZone<kImage24Video>("Image24", {4740, 795, 435, 360}, u"Star Trek Videos 13"),
    videoZone<kImage23Video>("Image23", {4170, 810, 525, 345}, u"Star Trek Videos 12"),
    videoZone<kImage22Video>("Image22", {3675, 825, 480, 360}, u"Star Trek Videos 11"),
    videoZone<kImage21Video>("Image21", {3180, 810, 450, 345}, u"Star Trek Videos 10"),
    videoZone<kImage20Video>("Image20", {2820, 825, 315, 315}, u"Star Trek Videos 9"),
    videoZone<kImage19Video>("Image19", {2475, 795, 330, 345}, u"Star Trek Videos 8"),
    videoZone<kImage18Video>("Image18", {2400, 1170, 435, 360}, u"Star Trek Videos 14"),
    videoZone<kImage17Video>("Image17", {2955, 1155, 390, 330}, u"Star Trek Videos 15"),
    videoZone<kImage16Video>("Image16", {3405, 1170, 495, 330}, u"Star Trek Videos 16"),
    videoZone<kImage15Video>("Image15", {3885, 1155, 420, 345}, u"Star Trek Videos 17"),
    videoZone<kImage14Video>("Image14", {4410, 1155, 420, 360}, u"Star Trek Videos 18"),
    videoZone<kImage13Video>("Image13", {4890, 1185, 375, 330}, u"Star Trek Videos 19"),
    videoZone<kImage12Video>("Image12", {4395, 1770, 1260, 315}, u"X Blooper"),
    videoZone<kImage11Video>("Image11", {4485, 2115, 1200, 285}, u"X Grease"),
    videoZone<kImage10Video>("Image10", {3375, 2370, 1410, 225}, u"Monty Scratch"),
    videoZone<kImage9Video>("Image9", {2610, 2085, 1200, 285}, u"SP Cart"),
    videoZone<kImage8Video>("Image8", {2520, 1755, 1290, 315}, u"SP Xmas"),
    programZone<kImage7Program>("Image7", {450, 1995, 1140, 465}, u"Joxer"),
    programZone<kImage6Program>("Image6", {45, 1605, 2145, 375}, u"Star Wars"),
    programZone<kImage5Program>("Image5", {45, 1260, 2130, 360}, u"Star Trek Pic"),
    programZone<kImage4Program>("Image4", {15, 1005, 2160, 240}, u"Star Trek Audio"),
    programZone<kImage3Program>("Image3", {60, 735, 2145, 255}, u"Monty Python"),
    programZone<kImage2Program>("Image2", {90, 435, 2010, 285}, u"Hitch Hikers"),
    programZone<kImage1Program>("Image1", {90, 45, 1980, 375}, u"Marlquist"),
};

// Row order in controls matters beyond this call. Image31 covers 3450 to 3675 across and 525 to
// 900 down, and Image21 covers 3180 to 3630 and 810 to 1155. In the shared patch, 3450 to 3630 by
// 810 to 900, Image31 wins because it is listed first; sorting the rows upwards would give those
// clicks to Image21.
constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

}  // namespace

// The extern declaration in Form4.h gives this const object external linkage. Without that include
// it would be local to this source file and other code could not link to it. The designators must
// keep the order in which WindowDescription declares its members.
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

}  // namespace discmenu::form4
