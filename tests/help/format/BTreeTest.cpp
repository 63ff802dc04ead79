// The B+ tree walk: entries in leaf order through index pages, and trees
// that loop or point past their pages end in one FormatError.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "help/format/BTree.h"
#include "tests/help/format/HelpBytes.h"

namespace help {
namespace {

using test::ByteVector;

ByteVector entry(std::uint32_t value) {
    ByteVector out;
    test::append32(out, value);
    return out;
}

// Collects the values in the order the walk meets them. The callback takes four bytes for each
// entry, just what entry() writes, so the two must change together.
std::vector<std::uint32_t> walk(const ByteVector& tree) {
    std::vector<std::uint32_t> values;
    walkBTree(tree, "|CONTEXT", [&](ByteReader& reader) { values.push_back(reader.u32()); });
    return values;
}

// The leaves are stored in reverse: page 1 holds 3 and 4, page 2 holds 1 and 2. Reading the pages
// by number would give 3, 4, 1, 2; only going down to page 2 and along its next link gives the
// sorted order.
TEST(BTreeTest, FollowsTheIndexDownAndTheLeavesAlong) {
    ByteVector index;
    test::append16(index, 0);
    test::append16(index, 1);
    test::append16(index, 2);  // the leftmost child
    test::append32(index, 3);  // first key of page 1
    test::append16(index, 1);
    const ByteVector tree = test::bTree(64, 0, 2,
                                        {index, test::leafPage({entry(3), entry(4)}, 2, -1),
                                         test::leafPage({entry(1), entry(2)}, -1, 1)});
    EXPECT_EQ(walk(tree), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

struct BadTree {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<ByteVector()> make;
    // A part of the expected message, enough to tell this failure from the others.
    const char* problem;
};

class BadBTreeTest : public testing::TestWithParam<BadTree> {};

TEST_P(BadBTreeTest, ThrowsNamingTheProblem) {
    try {
        walk(GetParam().make());
        FAIL() << "no error";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        // With a start of 0, rfind can match only at the front, so this checks that the message
        // begins with the name passed to walkBTree().
        EXPECT_EQ(message.rfind("|CONTEXT: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// Each tree breaks one rule and is otherwise well formed, so that the walk gets as far as the
// fault. In the leaf loop, page 0 leads to 1 and 1 back to 0; the leaf past the end names page 7
// in a tree of one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBTreeTest,
    testing::Values(
        BadTree{"LeavesLoop",
                [] { return test::bTree(64, 0, 1, {test::leafPage({entry(1)}, -1, 1), test::leafPage({entry(2)}, 0, 0)}); },
                "loop back to page 0"},
        BadTree{"LeafPointsPastTheEnd", [] { return test::bTree(64, 0, 1, {test::leafPage({entry(1)}, -1, 7)}); },
                "page 7 is outside its 1 pages"},
        BadTree{"RootPastTheEnd", [] { return test::bTree(64, 3, 1, {test::leafPage({entry(1)})}); },
                "page 3 is outside"},
        BadTree{"IndexLoopsToItself",
                [] {
                    ByteVector index;
                    test::append16(index, 0);
                    test::append16(index, 0);
                    // The leftmost child is page 0, the index page itself, so the way down never
                    // gets to the leaf on page 1.
                    test::append16(index, 0);
                    return test::bTree(64, 0, 2, {index, test::leafPage({})});
                },
                "loop back to page 0"},
        BadTree{"PageCountLies", [] { return test::bTree(64, 0, 1, {test::leafPage({entry(1)})}, 5000); },
                "claims 5000 pages"},
        BadTree{"MoreLevelsThanPages", [] { return test::bTree(64, 0, 9, {test::leafPage({entry(1)})}); },
                "9 levels in 1 pages"},
        BadTree{"EntriesOverrunTheirPage",
                [] {
                    ByteVector leaf = test::leafPage({entry(1)});
                    // Byte 2 is the low byte of the entry count. A hundred entries of four bytes
                    // would need 400.
                    leaf[2] = 100;  // a hundred entries in a 64-byte page
                    return test::bTree(64, 0, 1, {leaf});
                },
                "cut short"},
        BadTree{"WrongMagic",
                [] {
                    ByteVector tree = test::bTree(64, 0, 1, {test::leafPage({})});
                    tree[0] = 0;
                    return tree;
                },
                "not a B+ tree"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help
