#include "windows/Form2.h"

#include <array>

#include "actions/ClipPlayer.h"
#include "app/DiscPrograms.h"
#include "app/FormContext.h"
#include "base/window/KeyOrder.h"

namespace discmenu::form2 {

namespace {

// What the program entries start.
constexpr DiscProgram kImage1Program{u"\\picture\\ads\\true", u"\\picture\\ads\\true\\show.exe"};
constexpr DiscProgram kImage2Program{u"\\picture\\ads", u"\\picture\\ads\\show.exe"};
constexpr DiscProgram kImage3Program{u"\\picture\\bl", u"\\picture\\bl\\show.exe"};
constexpr DiscProgram kImage4Program{u"\\picture\\cliptoon", u"\\picture\\cliptoon\\show.exe"};
constexpr DiscProgram kImage6Program{u"\\picture\\misc", u"\\picture\\misc\\show.exe"};
constexpr DiscProgram kImage7Program{u"\\picture\\odd", u"\\picture\\odd\\show.exe"};
constexpr DiscProgram kImage8Program{u"\\picture\\ss", u"\\picture\\ss\\show.exe"};
constexpr DiscProgram kImage9Program{u"\\picture\\bl\\strips", u"\\picture\\bl\\strips\\show.exe"};

constexpr ControlDescription entry(std::string_view name, ControlRect rect,
                                   const art::Picture& picture, Procedure click,
                                   std::u16string_view spokenName,
                                   const DiscProgram* starts = nullptr) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = &picture,
            .click = click, .spokenName = spokenName, .starts = starts};
}

// Neighbouring entries overlap in narrow black bands; the first listed lies in front.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {1095, 435, 3540, 855}, .tabPosition = 0, .visible = false},
    entry("Image9", {45, 4935, 3510, 720}, art::form2Strips, Image9_Click, u"Strips",
          &kImage9Program),
    entry("Image8", {60, 4215, 3510, 720}, art::form2Snapshots, Image8_Click, u"Snapshots",
          &kImage8Program),
    entry("Image7", {-15, 3525, 3510, 720}, art::form2Odd, Image7_Click, u"Odd", &kImage7Program),
    entry("Image6", {-15, 2820, 3510, 750}, art::form2Misc, Image6_Click, u"Misc", &kImage6Program),
    entry("Image4", {-30, 2100, 3510, 735}, art::form2Cliptoons, Image4_Click, u"Cliptoons",
          &kImage4Program),
    entry("Image3", {-15, 1380, 3510, 720}, art::form2Boarderline, Image3_Click, u"Boarderline",
          &kImage3Program),
    entry("Image2", {-15, 675, 3510, 720}, art::form2Ads, Image2_Click, u"Ads", &kImage2Program),
    entry("Image1", {-15, 0, 3510, 720}, art::form2RealAds, Image1_Click, u"Real Ads",
          &kImage1Program),
};

constexpr auto kKeyOrder = keyOrderOf(controls);
constexpr auto kPrograms = discProgramsOf(controls);

// Every entry: the click sound to its end, then the viewer in its folder,
// then the window hides.
void openCollection(FormContext& form, const DiscProgram& viewer) {
    ClipPlayer::Play(form.MMControl1(), clips::kPictureMenuSound);
    form.launcher().LaunchInFolder(viewer.folder, viewer.program);
    form.forms().HideForm(FormId::Form2);
}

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

void Image1_Click(FormContext& form) { openCollection(form, kImage1Program); }
void Image2_Click(FormContext& form) { openCollection(form, kImage2Program); }
void Image3_Click(FormContext& form) { openCollection(form, kImage3Program); }
void Image4_Click(FormContext& form) { openCollection(form, kImage4Program); }
void Image6_Click(FormContext& form) { openCollection(form, kImage6Program); }
void Image7_Click(FormContext& form) { openCollection(form, kImage7Program); }
void Image8_Click(FormContext& form) { openCollection(form, kImage8Program); }
void Image9_Click(FormContext& form) { openCollection(form, kImage9Program); }

}  // namespace discmenu::form2
