/*
 * Lists eight menu buttons as constant data, a row per button, and hands the table out as a span.
 * Nothing is drawn here: a row ties an art member and a bitmap file name to the text, typeface,
 * fit, margins, look and colour of the picture.
 */
#include "tools/artgen/ButtonArt.h"
#include "windows/Form2.h"

namespace discmenu::artgen {

namespace {

// Goes with Fit::Fill; taken off a 234 by 48 button, these margins leave 224 by 44.
constexpr QMarginsF kFullWidth{5, 2, 5, 2};
// Goes with Fit::KeepShape, for the shorter words.
constexpr QMarginsF kForm2Centred{10, 3, 10, 3};

// Values are matched to fields by position. The last one differs in each row, 11 to 18, even where
// two rows share a look.
const ButtonArt kForm2Buttons[] = {
    {&art::form2RealAds, "form2_real_ads.bmp", &form2::description, {234, 48}, "Real Ads", Typeface::SansHeavy,
     Setting::AsWritten, 100, Fit::Fill, kFullWidth, looks::stainedGlass, rgbFromHex(0x997F8A), 11},
    {&art::form2Ads, "form2_ads.bmp", &form2::description, {234, 48}, "Ads", Typeface::SansHeavy,
     Setting::AsWritten, 100, Fit::KeepShape, kForm2Centred, looks::stainedGlass, rgbFromHex(0x9E7C86), 12},
    {&art::form2Boarderline, "form2_boarderline.bmp", &form2::description, {234, 48}, "Boarderline", Typeface::SansBold,
     Setting::AsWritten, 100, Fit::Fill, kFullWidth, looks::sheen, rgbFromHex(0x5B83C6), 13},
    {&art::form2Cliptoons, "form2_cliptoons.bmp", &form2::description, {234, 48}, "Cliptoons", Typeface::RoundedBold,
     Setting::AsWritten, 100, Fit::Fill, kFullWidth, looks::chromeStreaks, rgbFromHex(0x556C86), 14},
    {&art::form2Misc, "form2_misc.bmp", &form2::description, {234, 48}, "Misc", Typeface::RoundedBold,
     Setting::AsWritten, 100, Fit::KeepShape, kForm2Centred, looks::redGoldStripes, rgbFromHex(0xC25E50), 15},
    {&art::form2Odd, "form2_odd.bmp", &form2::description, {234, 48}, "Odd", Typeface::SansHeavy,
     Setting::AsWritten, 104, Fit::KeepShape, kForm2Centred, looks::glintOutline, rgbFromHex(0x945951), 16},
    {&art::form2Snapshots, "form2_snapshots.bmp", &form2::description, {234, 48}, "Snapshots", Typeface::SansHeavy,
     Setting::AsWritten, 100, Fit::Fill, kFullWidth, looks::redOverBlue, rgbFromHex(0x3D3DB1), 17},
    {&art::form2Strips, "form2_strips.bmp", &form2::description, {234, 48}, "Strips", Typeface::SansHeavy,
     Setting::AsWritten, 100, Fit::KeepShape, kForm2Centred, looks::marbled, rgbFromHex(0x79A4F0), 18},
};

}  // namespace

std::span<const ButtonArt> form2Buttons() { return kForm2Buttons; }

}  // namespace discmenu::artgen
