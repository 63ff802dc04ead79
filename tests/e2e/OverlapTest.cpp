// Where two entries of a category window overlap, one click there runs
// exactly one of them (the one listed first in the window's description,
// as the model says), on the real program.

#include <gtest/gtest.h>

#include "MenuTest.h"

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

}  // namespace
}  // namespace discmenu::e2e
