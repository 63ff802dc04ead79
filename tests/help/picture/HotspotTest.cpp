// The hotspot block of a picture, mapped to links.
#include <gtest/gtest.h>

#include "help/picture/Picture.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using namespace testing;

// Decodes a one-pixel, 24-bit bitmap carrying the given hotspot block, so that the tests can look
// at the hotspots alone; the pixel takes three bytes and one of padding. The tests build blocks
// from records of kind, attribute, rectangle, hash, name and target text, then check the links
// made of them. They cover the known kinds, an unknown kind between usable data, and an empty
// block.
DecodedPicture withHotspots(const Bytes& block) {
    BitmapOutline outline;
    outline.bitCount = 24;
    outline.width = outline.height = 1;
    outline.data = {0, 0, 0, 0};
    outline.hotspots = block;
    return decode(pictureFile({bitmapPicture(outline)}));
}

TEST(Hotspots, EachKindBecomesItsLink) {
    const Bytes block = hotspotBlock(
        {
            {0xE3, 0, 1, 2, 30, 40, 0x12345678, "jump", "intro"},
            {0xE6, 4, 5, 6, 7, 8, 0xCAFEF00D, "popup", "glossary"},
            {0xC8, 0, 9, 10, 11, 12, 1, "macro", "JumpId(`a.hlp', `b')"},
            {0xCC, 4, 0, 0, 1, 1, 1, "", "Exit()"},
            {0xEF, 4, 0, 0, 2, 2, 0, "far", "topic>notes@other.hlp"},
            {0xEA, 0, 0, 0, 3, 3, 0, "", "term@other.hlp"},
        },
        Bytes{2, 0, 0, 0});
    const auto hotspots = withHotspots(block).hotspots;
    // Asserted, not expected, since the indexing below would run past a shorter list.
    ASSERT_EQ(hotspots.size(), 6u);

    EXPECT_EQ(hotspots[0].link.kind, Link::Kind::Jump);
    EXPECT_EQ(hotspots[0].link.hash, 0x12345678u);
    EXPECT_EQ(hotspots[0].context, "intro");
    EXPECT_EQ(hotspots[0].name, "jump");
    EXPECT_TRUE(hotspots[0].visible);
    EXPECT_EQ((std::array{hotspots[0].x, hotspots[0].y, hotspots[0].width, hotspots[0].height}), (std::array{1, 2, 30, 40}));

    EXPECT_EQ(hotspots[1].link.kind, Link::Kind::Popup);
    EXPECT_EQ(hotspots[1].link.hash, 0xCAFEF00Du);
    // The second field of the record decides this: 4 hides a hotspot and 0 shows it, whatever its
    // kind.
    EXPECT_FALSE(hotspots[1].visible);

    EXPECT_EQ(hotspots[2].link.kind, Link::Kind::Macro);
    EXPECT_EQ(hotspots[2].link.macro, "JumpId(`a.hlp', `b')");
    // The record holds 1 here, which must not pass for a context hash in a macro link.
    EXPECT_EQ(hotspots[2].link.hash, 0u);
    EXPECT_TRUE(hotspots[2].visible);
    EXPECT_FALSE(hotspots[3].visible);

    EXPECT_EQ(hotspots[4].link.kind, Link::Kind::Jump);
    EXPECT_EQ(hotspots[4].context, "topic");
    // The record's own hash is 0; the link's is computed from the text before the > sign. What
    // follows is the window, up to the @, and then the file.
    EXPECT_EQ(hotspots[4].link.hash, contextHash("topic"));
    EXPECT_EQ(hotspots[4].link.window, "notes");
    EXPECT_EQ(hotspots[4].link.file, "other.hlp");
    EXPECT_FALSE(hotspots[4].visible);

    EXPECT_EQ(hotspots[5].link.kind, Link::Kind::Popup);
    EXPECT_EQ(hotspots[5].context, "term");
    EXPECT_EQ(hotspots[5].link.file, "other.hlp");
    EXPECT_EQ(hotspots[5].link.window, "");
}

TEST(Hotspots, OneOfAnUnknownKindIsLeftOutAndTheRestKept) {
    const auto hotspots =
        withHotspots(hotspotBlock({{0x99, 0, 0, 0, 1, 1, 0, "odd", "x"}, {0xE3, 0, 0, 0, 1, 1, 7, "", "y"}})).hotspots;
    // Getting "y" shows that the strings of the dropped record were stepped over too, and not
    // given to the next one.
    ASSERT_EQ(hotspots.size(), 1u);
    EXPECT_EQ(hotspots[0].context, "y");
}

TEST(Hotspots, APictureWithoutABlockHasNone) {
    EXPECT_TRUE(withHotspots({}).hotspots.empty());
}

}  // namespace
}  // namespace help::picture
