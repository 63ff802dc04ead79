#include "windows/Form3.h"

#include <array>

#include "app/FormContext.h"
#include "app/KeyOrder.h"

namespace discmenu::form3 {

namespace {

constexpr ControlDescription entry(std::string_view name, ControlRect rect,
                                   const art::Picture& picture, Procedure click,
                                   std::u16string_view spokenName) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = &picture,
            .click = click, .spokenName = spokenName};
}

// The entries overlap in bands of 4 to 11 pixels and together cover the whole
// client area. The first listed lies in front, so the lower entry of a band
// wins it and the tops of the "Movies" and "Twisted" letters show.
constexpr std::array controls{
    ControlDescription{.name = "MMControl1", .kind = ControlKind::MultimediaControl,
                       .rect = {660, 2970, 3540, 1305}, .tabPosition = 0, .visible = false},
    entry("Image11", {-120, 6180, 2715, 705}, art::form3Twisted, Image11_Click, u"Twisted"),
    entry("Image10", {-30, 5580, 2625, 750}, art::form3Political, Image10_Click, u"Political"),
    entry("Image9", {-45, 4890, 2625, 750}, art::form3Phone, Image9_Click, u"Phone"),
    entry("Image8", {-30, 4275, 2625, 750}, art::form3Parodies, Image8_Click, u"Parodies"),
    entry("Image7", {-120, 3630, 2715, 705}, art::form3Music, Image7_Click, u"Music"),
    entry("Image6", {-45, 3015, 2625, 750}, art::form3Movies, Image6_Click, u"Movies"),
    entry("Image5", {-30, 2415, 2625, 750}, art::form3Misc, Image5_Click, u"Misc"),
    entry("Image4", {-45, 1755, 2625, 750}, art::form3Comercials, Image4_Click, u"Comercials"),
    entry("Image3", {-45, 1095, 2625, 750}, art::form3BuyMe, Image3_Click, u"BUY ME"),
    entry("Image2", {-15, 465, 2625, 750}, art::form3AnswerMachine, Image2_Click, u"Answer Machine"),
    entry("Image1", {-30, -120, 2625, 750}, art::form3AtomicCafe, Image1_Click, u"Atomic Cafe"),
};

constexpr auto kKeyOrder = keyOrderOf(controls);

// Every entry: the player in its folder, then the window hides.
void openCollection(FormContext& form, std::u16string_view folder, std::u16string_view player) {
    form.launcher().LaunchInFolder(folder, player);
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
    .escapeCloses = true,
};

void Image1_Click(FormContext& form) {
    openCollection(form, u"\\audio\\atca", u"\\audio\\atca\\tandrel.exe");
}
void Image2_Click(FormContext& form) {
    openCollection(form, u"\\audio\\anm", u"\\audio\\anm\\tandrel.exe");
}
void Image3_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parr\\com", u"\\audio\\parr\\com\\tandrel.exe");
}
void Image4_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parodies\\com", u"\\audio\\parodies\\com\\tandrel.exe");
}
void Image5_Click(FormContext& form) {
    openCollection(form, u"\\audio\\misc", u"\\audio\\misc\\tandrel.exe");
}
void Image6_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parodies\\movies", u"\\audio\\parodies\\movies\\tandrel.exe");
}
void Image7_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parr\\music", u"\\audio\\parr\\music\\tandrel.exe");
}
void Image8_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parodies\\misc", u"\\audio\\parodies\\misc\\tandrel.exe");
}
void Image9_Click(FormContext& form) {
    openCollection(form, u"\\audio\\phone", u"\\audio\\phone\\tandrel.exe");
}
void Image10_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parodies\\pol", u"\\audio\\parodies\\pol\\tandrel.exe");
}
void Image11_Click(FormContext& form) {
    openCollection(form, u"\\audio\\parr\\tt", u"\\audio\\parr\\tt\\tandrel.exe");
}

}  // namespace discmenu::form3
