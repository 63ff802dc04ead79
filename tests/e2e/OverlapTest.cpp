// Where two entries of a category window overlap, one click there runs
// exactly one of them (the one listed first in the window's description,
// as the model says), on the real program; and the band shows the picture
// of that same entry.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/menu/MenuTest.h"
#include "base/window/HitTest.h"

namespace discmenu::e2e {
namespace {

struct Bands {
    FormId form;
    std::size_t count;  // how many pairs of entries share pixels
};

class OverlapBands : public MenuTest, public ::testing::WithParamInterface<Bands> {};

TEST_P(OverlapBands, EachRunsOneEntry) {
    const FormId form = GetParam().form;
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(form));
    const auto overlaps = overlapsOf(descriptionOf(form));
    ASSERT_EQ(overlaps.size(), GetParam().count);
    for (const Overlap& overlap : overlaps) {
        SCOPED_TRACE(overlap.between);
        ASSERT_NO_FATAL_FAILURE(clickOneEntry(form, overlap.shared.centre()));
    }
    EXPECT_TRUE(menu->startedNothingMore());
}

// Picture menu: Image3 and Image4, and Image8 and Image9, meet without
// overlapping. Audio menu: each entry with the next one down. Misc menu:
// the ten pairs of zones of its overlap table.
INSTANTIATE_TEST_SUITE_P(, OverlapBands,
                         ::testing::Values(Bands{FormId::Form2, 5}, Bands{FormId::Form3, 10},
                                           Bands{FormId::Form4, 10}),
                         [](const auto& info) { return std::string(formName(info.param.form)); });

// The bitmap of an entry, as the program embeds it, written out for ImageMagick.
std::filesystem::path writePicture(const art::Picture& picture, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture.bytes), static_cast<std::streamsize>(picture.size));
    return file;
}

class OverlapPictures : public MenuTest, public ::testing::WithParamInterface<FormId> {};

// The entry that takes a click in a band is the one drawn there, pixel for
// pixel. Where both pictures are alike in a band (in the present artwork
// every band is black in both), this checks the drawing alone; artwork
// whose lettering reaches into a band makes it tell the stacking too.
TEST_P(OverlapPictures, ShowTheEntryInFront) {
    const FormId form = GetParam();
    const WindowDescription& description = descriptionOf(form);
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(form));
    const ScreenRect client = menu->form(form)->rect;
    for (const Overlap& overlap : overlapsOf(description)) {
        SCOPED_TRACE(overlap.between);
        const PixelRect band = overlap.shared;
        const ControlDescription* front =
            controlAt(description, toTwips(band.centre().x), toTwips(band.centre().y));
        ASSERT_NE(front, nullptr);
        ASSERT_NE(front->picture, nullptr);
        const std::string name(front->name);
        // The picture is drawn at its rectangle's corner; where the rectangle
        // is taller than the picture, the band's lower rows show none of it.
        const auto bitmap = writePicture(*front->picture, scratch() / (name + ".bmp"));
        const ScreenRect inPicture{band.x - toPixels(front->rect.left), band.y - toPixels(front->rect.top),
                                   band.width, band.height};
        const auto expected = scratch() / (name + "-band.png");
        cropPicture(bitmap, inPicture, expected);
        const auto shown = scratch() / (name + "-shown.png");
        screenshot({client.x + band.x, client.y + band.y, band.width, band.height}, shown);
        EXPECT_EQ(differingPixels(shown, expected), 0) << shown << " against " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(, OverlapPictures, ::testing::Values(FormId::Form2, FormId::Form3),
                         [](const auto& info) { return std::string(formName(info.param)); });

}  // namespace
}  // namespace discmenu::e2e
