#include "windows/Form3.h"

#include <array>

#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form3 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\audio\\atca", u"\\audio\\atca\\tandrel.exe"};
constexpr DiscProgram kImage2Program{u"\\audio\\anm", u"\\audio\\anm\\tandrel.exe"};
constexpr DiscProgram kImage3Program{u"\\audio\\parr\\com", u"\\audio\\parr\\com\\tandrel.exe"};
constexpr DiscProgram kImage4Program{u"\\audio\\parodies\\com",
                                     u"\\audio\\parodies\\com\\tandrel.exe"};
constexpr DiscProgram kImage5Program{u"\\audio\\misc", u"\\audio\\misc\\tandrel.exe"};
constexpr DiscProgram kImage6Program{u"\\audio\\parodies\\movies",
                                     u"\\audio\\parodies\\movies\\tandrel.exe"};
constexpr DiscProgram kImage7Program{u"\\audio\\parr\\music", u"\\audio\\parr\\music\\tandrel.exe"};
constexpr DiscProgram kImage8Program{u"\\audio\\parodies\\misc",
                                     u"\\audio\\parodies\\misc\\tandrel.exe"};
constexpr DiscProgram kImage9Program{u"\\audio\\phone", u"\\audio\\phone\\tandrel.exe"};
constexpr DiscProgram kImage10Program{u"\\audio\\parodies\\pol",
                                      u"\\audio\\parodies\\pol\\tandrel.exe"};
constexpr DiscProgram kImage11Program{u"\\audio\\parr\\tt", u"\\audio\\parr\\tt\\tandrel.exe"};

constexpr ControlDescription entry(std::string_view name, ControlRect rect,
                                   const art::Picture& picture, Procedure click,
                                   std::u16string_view spokenName,
                                   const DiscProgram* starts = nullptr) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = &picture,
            .click = click, .spokenName = spokenName, .starts = starts};
}

// The entries overlap in bands of 4 to 11 pixels and together cover the whole
// client area. The first listed lies in front, so the lower entry of a band
// wins it and the tops of the "Movies" and "Twisted" letters show.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {660, 2970, 3540, 1305}, .tabPosition = 0, .visible = false},
    entry("Image11", {-120, 6180, 2715, 705}, art::form3Twisted, Image11_Click, u"Twisted",
          &kImage11Program),
    entry("Image10", {-30, 5580, 2625, 750}, art::form3Political, Image10_Click, u"Political",
          &kImage10Program),
    entry("Image9", {-45, 4890, 2625, 750}, art::form3Phone, Image9_Click, u"Phone",
          &kImage9Program),
    entry("Image8", {-30, 4275, 2625, 750}, art::form3Parodies, Image8_Click, u"Parodies",
          &kImage8Program),
    entry("Image7", {-120, 3630, 2715, 705}, art::form3Music, Image7_Click, u"Music",
          &kImage7Program),
    entry("Image6", {-45, 3015, 2625, 750}, art::form3Movies, Image6_Click, u"Movies",
          &kImage6Program),
    entry("Image5", {-30, 2415, 2625, 750}, art::form3Misc, Image5_Click, u"Misc", &kImage5Program),
    entry("Image4", {-45, 1755, 2625, 750}, art::form3Comercials, Image4_Click, u"Comercials",
          &kImage4Program),
    entry("Image3", {-45, 1095, 2625, 750}, art::form3BuyMe, Image3_Click, u"BUY ME",
          &kImage3Program),
    entry("Image2", {-15, 465, 2625, 750}, art::form3AnswerMachine, Image2_Click, u"Answer Machine",
          &kImage2Program),
    entry("Image1", {-30, -120, 2625, 750}, art::form3AtomicCafe, Image1_Click, u"Atomic Cafe",
          &kImage1Program),
};

constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

// Every entry: the player in its folder, then the window hides.
void openCollection(FormContext& form, const DiscProgram& player) {
    form.launcher().LaunchInFolder(player.folder, player.program);
    form.forms().HideForm(FormId::Form3);
}

}  // namespace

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

void Image1_Click(FormContext& form) { openCollection(form, kImage1Program); }
void Image2_Click(FormContext& form) { openCollection(form, kImage2Program); }
void Image3_Click(FormContext& form) { openCollection(form, kImage3Program); }
void Image4_Click(FormContext& form) { openCollection(form, kImage4Program); }
void Image5_Click(FormContext& form) { openCollection(form, kImage5Program); }
void Image6_Click(FormContext& form) { openCollection(form, kImage6Program); }
void Image7_Click(FormContext& form) { openCollection(form, kImage7Program); }
void Image8_Click(FormContext& form) { openCollection(form, kImage8Program); }
void Image9_Click(FormContext& form) { openCollection(form, kImage9Program); }
void Image10_Click(FormContext& form) { openCollection(form, kImage10Program); }
void Image11_Click(FormContext& form) { openCollection(form, kImage11Program); }

}  // namespace discmenu::form3
