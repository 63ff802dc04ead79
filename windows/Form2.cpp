#include "windows/Form2.h"

#include <array>

#include "actions/ClipPlayer.h"
#include "app/FormContext.h"
#include "app/KeyOrder.h"

namespace discmenu::form2 {

namespace {

constexpr ControlDescription entry(std::string_view name, ControlRect rect,
                                   const art::Picture& picture, Procedure click,
                                   std::u16string_view spokenName) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = &picture,
            .click = click, .spokenName = spokenName};
}

// Neighbouring entries overlap in narrow black bands; the first listed lies in front.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {1095, 435, 3540, 855}, .tabPosition = 0, .visible = false},
    entry("Image9", {45, 4935, 3510, 720}, art::form2Strips, Image9_Click, u"Strips"),
    entry("Image8", {60, 4215, 3510, 720}, art::form2Snapshots, Image8_Click, u"Snapshots"),
    entry("Image7", {-15, 3525, 3510, 720}, art::form2Odd, Image7_Click, u"Odd"),
    entry("Image6", {-15, 2820, 3510, 750}, art::form2Misc, Image6_Click, u"Misc"),
    entry("Image4", {-30, 2100, 3510, 735}, art::form2Cliptoons, Image4_Click, u"Cliptoons"),
    entry("Image3", {-15, 1380, 3510, 720}, art::form2Boarderline, Image3_Click, u"Boarderline"),
    entry("Image2", {-15, 675, 3510, 720}, art::form2Ads, Image2_Click, u"Ads"),
    entry("Image1", {-15, 0, 3510, 720}, art::form2RealAds, Image1_Click, u"Real Ads"),
};

constexpr auto kKeyOrder = keyOrderOf(controls);

// Every entry: the click sound to its end, then the viewer in its folder,
// then the window hides.
void openCollection(FormContext& form, std::u16string_view folder, std::u16string_view viewer) {
    ClipPlayer::Play(form.MMControl1(), clips::kPictureMenuSound);
    form.launcher().LaunchInFolder(folder, viewer);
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
    .escapeCloses = true,
};

void Image1_Click(FormContext& form) {
    openCollection(form, u"\\picture\\ads\\true", u"\\picture\\ads\\true\\show.exe");
}
void Image2_Click(FormContext& form) {
    openCollection(form, u"\\picture\\ads", u"\\picture\\ads\\show.exe");
}
void Image3_Click(FormContext& form) {
    openCollection(form, u"\\picture\\bl", u"\\picture\\bl\\show.exe");
}
void Image4_Click(FormContext& form) {
    openCollection(form, u"\\picture\\cliptoon", u"\\picture\\cliptoon\\show.exe");
}
void Image6_Click(FormContext& form) {
    openCollection(form, u"\\picture\\misc", u"\\picture\\misc\\show.exe");
}
void Image7_Click(FormContext& form) {
    openCollection(form, u"\\picture\\odd", u"\\picture\\odd\\show.exe");
}
void Image8_Click(FormContext& form) {
    openCollection(form, u"\\picture\\ss", u"\\picture\\ss\\show.exe");
}
void Image9_Click(FormContext& form) {
    openCollection(form, u"\\picture\\bl\\strips", u"\\picture\\bl\\strips\\show.exe");
}

}  // namespace discmenu::form2
