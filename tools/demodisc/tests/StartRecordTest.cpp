// The start record's line format: what the demo program writes must read
// back unchanged, and a damaged line must not read as a record.

#include <gtest/gtest.h>

#include "tools/demodisc/program/StartRecord.h"

namespace discmenu::demo {
namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string field;
};

class FieldEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(FieldEscaping, WritesTheFieldAndReadsItBack) {
    const EscapeCase& row = GetParam();
    EXPECT_EQ(escapeField(row.text), row.field);
    EXPECT_EQ(unescapeField(row.field), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    StartRecord, FieldEscaping,
    ::testing::Values(
        EscapeCase{"RootRelativePathAsItIs", "\\cat\\sp\\xmas.qt", "\\cat\\sp\\xmas.qt"},
        EscapeCase{"BlanksAsTheyAre", "progman.exe E:\\jokes", "progman.exe E:\\jokes"},
        EscapeCase{"Tab", "a\tb", "a%09b"},
        EscapeCase{"LineBreaks", "a\r\nb", "a%0D%0Ab"},
        EscapeCase{"Percent", "100%", "100%25"},
        EscapeCase{"Delete", "\x7F", "%7F"},
        EscapeCase{"Utf8AsItIs", "caf\xC3\xA9", "caf\xC3\xA9"},
        EscapeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartRecordLine, ReadsBackWhatItWrote) {
    const StartRecord record{.program = "/disc/PICTURE/ADS/SHOW.EXE",
                             .currentDirectory = "/disc/PICTURE/ADS",
                             .arguments = {"\\cat\\sp\\xmas.qt", "", "two\twords"},
                             .sessionId = 4242,
                             .openDescriptors = {0, 1, 2, 7}};
    const std::string line = formatStartRecord(record);
    EXPECT_EQ(line,
              "/disc/PICTURE/ADS/SHOW.EXE\t/disc/PICTURE/ADS\t3\t\\cat\\sp\\xmas.qt\t\ttwo%09words"
              "\t4242\t0,1,2,7\n");
    EXPECT_EQ(parseStartRecord(line), record);
}

TEST(StartRecordLine, ReadsARecordWithoutArgumentsOrDescriptors) {
    const StartRecord record{.program = "/bin/mplayer.exe",
                             .currentDirectory = "/",
                             .arguments = {},
                             .sessionId = 1,
                             .openDescriptors = {}};
    EXPECT_EQ(formatStartRecord(record), "/bin/mplayer.exe\t/\t0\t1\t\n");
    EXPECT_EQ(parseStartRecord(formatStartRecord(record)), record);
}

TEST(StartRecordLine, RejectsDamagedLines) {
    const char* const damaged[] = {
        "",
        "/p\t/d\t0\t1",              // no descriptor field
        "/p\t/d\t1\t1\t0,1",         // fewer arguments than counted
        "/p\t/d\t0\ta\t1\t0\tx",     // more fields than counted
        "/p\t/d\tx\t1\t0",           // count not a number
        "/p\t/d\t0\t1x\t0",          // session id not a number
        "/p\t/d\t0\t1\t0,,1",        // empty descriptor
        "/p\t/d\t0\t1\t0,1,",        // trailing comma
        "/p%2\t/d\t0\t1\t0",         // cut-off escape
        "/p%G0\t/d\t0\t1\t0",        // not a hex escape
    };
    for (const char* line : damaged) EXPECT_EQ(parseStartRecord(line), std::nullopt) << line;
}

}  // namespace
}  // namespace discmenu::demo
