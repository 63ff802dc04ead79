/*
 * Describes eleven menu buttons as a constant table and returns it as a span without copying. The
 * rows follow the order of ButtonArt's fields, from the art member and file name through the
 * lettering to the look, its colour and a closing number. The common sizes and margins are named
 * constants; three rows write their own margins in place.
 */
#include "tools/artgen/ButtonArt.h"
#include "windows/Form3.h"

namespace discmenu::artgen {

namespace {

constexpr QSize kWide{175, 50};
// Six pixels wider and three lower than kWide; the two wood-grain buttons, MUSIC and TWISTED, use
// it.
constexpr QSize kWider{181, 47};
constexpr QMarginsF kMargins{4, 2, 4, 2};
// Wider side margins for the short "Misc": 147 of 175 pixels are left, against 167 with kMargins.
constexpr QMarginsF kForm3Centred{14, 3, 14, 3};

// Rows set to TallFirstCapitals give their text in capitals, as tallFirstCapitals() expects: in
// "ATOMIC CAFE" the A and the C stay full height. The closing numbers run from 21 to 31, one to a
// row.
const ButtonArt kForm3Buttons[] = {
    {&art::form3AtomicCafe, "form3_atomic_cafe.bmp", &form3::description, kWide, "ATOMIC CAFE", Typeface::Rounded,
     Setting::TallFirstCapitals, 135, Fit::KeepShape, {6, 5, 6, 5}, looks::glow, rgbFromHex(0x5FA3E2), 21},
    {&art::form3AnswerMachine, "form3_answer_machine.bmp", &form3::description, kWide, "Answer Machine", Typeface::SansCondensedBold,
     Setting::AsWritten, 100, Fit::Fill, {5, 5, 5, 5}, looks::redOverBlue, rgbFromHex(0x3636A0), 22},
    {&art::form3BuyMe, "form3_buy_me.bmp", &form3::description, kWide, "BUY ME", Typeface::SansHeavy,
     Setting::AsWritten, 108, Fit::KeepShape, kMargins, looks::brushedMetal, rgbFromHex(0x929292), 23},
    {&art::form3Comercials, "form3_comercials.bmp", &form3::description, kWide, "Comercials", Typeface::SansBold,
     Setting::AsWritten, 100, Fit::KeepShape, kMargins, looks::chrome, rgbFromHex(0xBABABB), 24},
    {&art::form3Misc, "form3_misc.bmp", &form3::description, kWide, "Misc", Typeface::SansBold,
     Setting::AsWritten, 100, Fit::KeepShape, kForm3Centred, looks::gold, rgbFromHex(0xC9A046), 25},
    {&art::form3Movies, "form3_movies.bmp", &form3::description, kWide, "Movies", Typeface::RoundedBold,
     Setting::AsWritten, 100, Fit::KeepShape, kMargins, looks::marbled, rgbFromHex(0xC4C4C4), 26},
    {&art::form3Music, "form3_music.bmp", &form3::description, kWider, "MUSIC", Typeface::SansHeavy,
     Setting::AsWritten, 106, Fit::KeepShape, kMargins, looks::woodGrain, rgbFromHex(0xD78D3B), 27},
    {&art::form3Parodies, "form3_parodies.bmp", &form3::description, kWide, "PARODIES", Typeface::SansBold,
     Setting::TallFirstCapitals, 100, Fit::KeepShape, kMargins, looks::glossy, rgbFromHex(0xD46856), 28},
    {&art::form3Phone, "form3_phone.bmp", &form3::description, kWide, "Phone", Typeface::SansBoldItalic,
     Setting::AsWritten, 100, Fit::KeepShape, kMargins, looks::glass, rgbFromHex(0x4D7EBF), 29},
    {&art::form3Political, "form3_political.bmp", &form3::description, kWide, "POLITICAL", Typeface::SerifBold,
     Setting::TallFirstCapitals, 100, Fit::KeepShape, kMargins, looks::hotMetal, rgbFromHex(0xC8853E), 30},
    {&art::form3Twisted, "form3_twisted.bmp", &form3::description, kWider, "TWISTED", Typeface::SansHeavy,
     Setting::Twisted, 100, Fit::Fill, {8, 3, 8, 2}, looks::woodGrain, rgbFromHex(0xD1892A), 31},
};

}  // namespace

std::span<const ButtonArt> form3Buttons() { return kForm3Buttons; }

}  // namespace discmenu::artgen
