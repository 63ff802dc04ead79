// The start record's line and the start log: what the demo program writes
// must read back unchanged, and a damaged line must not read as a record.

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/ScratchFolder.h"
#include "tools/demodisc/record/StartLog.h"
#include "tools/demodisc/record/StartRecord.h"

namespace discmenu::demo {
namespace {

// One row is checked in both directions, so text and field must each turn into exactly the other.
// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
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

// Control characters such as tab, CR and LF, and also 0x7F, turn into '%' and two upper-case hex
// digits, since a raw tab or line break would end the field or the line. '%' is escaped as well:
// left alone, a text holding the three characters %09 would read back as a tab. Blanks, '=',
// backslashes and the bytes of UTF-8 letters stay as they are.
INSTANTIATE_TEST_SUITE_P(
    StartRecord, FieldEscaping,
    ::testing::Values(
        EscapeCase{"RootRelativePathAsItIs", "\\cat\\sp\\xmas.qt", "\\cat\\sp\\xmas.qt"},
        EscapeCase{"BlanksAsTheyAre", "progman.exe E:\\jokes", "progman.exe E:\\jokes"},
        EscapeCase{"EqualsAsItIs", "a=b", "a=b"},
        EscapeCase{"Tab", "a\tb", "a%09b"},
        EscapeCase{"LineBreaks", "a\r\nb", "a%0D%0Ab"},
        EscapeCase{"Percent", "100%", "100%25"},
        EscapeCase{"Delete", "\x7F", "%7F"},
        EscapeCase{"Utf8AsItIs", "caf\xC3\xA9", "caf\xC3\xA9"},
        EscapeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A record with every field that may be left out left out.
StartRecord plainRecord() {
    // argv still holds the program itself as its first entry, which is why arguments() of this
    // record is empty.
    return {.program = "/bin/mplayer.exe",
            .cwd = "/",
            .argv = {"/bin/mplayer.exe"},
            .pid = 7,
            .parent = 1,
            .session = 7,
            .startedNs = 123,
            .descriptors = {},
            .standardInput = StandardInput::Pipe,
            .ignoredSignals = "0000000000000000",
            .blockedSignals = "0000000000000000"};
}

// Written out by hand rather than by formatStartRecord, so a change of the format shows up even if
// writer and reader change together. An empty descriptor list still writes its key, "fds=", while
// startup_id and env vanish altogether when unset.
constexpr char kPlainLine[] =
    "program=/bin/mplayer.exe\tcwd=/\targv=/bin/mplayer.exe\tpid=7\tppid=1\tsid=7\tstarted_ns=123\tfds=\t"
    "stdin=pipe\tsig_ignored=0000000000000000\tsig_blocked=0000000000000000\n";

TEST(StartRecordLine, ReadsBackWhatItWrote) {
    // Chosen to strain the line: an empty argument, an argument with a tab in it, several
    // descriptors, and a variable whose value holds both '=' and '%'.
    const StartRecord record{.program = "/disc/PICTURE/ADS/SHOW.EXE",
                             .cwd = "/disc/PICTURE/ADS",
                             .argv = {"/disc/PICTURE/ADS/SHOW.EXE", "\\cat\\sp\\xmas.qt", "", "two\twords"},
                             .pid = 4243,
                             .parent = 1,
                             .session = 4243,
                             .startedNs = 987654321012,
                             .descriptors = {0, 1, 2, 7},
                             .standardInput = StandardInput::DevNull,
                             .ignoredSignals = "0000000000001000",
                             .blockedSignals = "0000000000000000",
                             .startupId = "discmenu-1_TIME42",
                             .watched = {{"QT_SCALE_FACTOR", "2"}, {"ODD", "a=b%"}}};
    const std::string line = formatStartRecord(record);
    // Each argument gets an argv field of its own, so the empty one survives as "argv=". In
    // "env=ODD=a=b%25" the first '=' ends the key, the second ends the variable's name, and the
    // rest is the value "a=b%". ODD comes out before QT_SCALE_FACTOR although the record lists
    // them the other way round.
    EXPECT_EQ(line,
              "program=/disc/PICTURE/ADS/SHOW.EXE\tcwd=/disc/PICTURE/ADS\targv=/disc/PICTURE/ADS/SHOW.EXE\t"
              "argv=\\cat\\sp\\xmas.qt\targv=\targv=two%09words\tpid=4243\tppid=1\tsid=4243\t"
              "started_ns=987654321012\tfds=0,1,2,7\tstdin=null\tsig_ignored=0000000000001000\t"
              "sig_blocked=0000000000000000\tstartup_id=discmenu-1_TIME42\tenv=ODD=a=b%25\tenv=QT_SCALE_FACTOR=2\n");
    EXPECT_EQ(parseStartRecord(line), record);
    // arguments() is argv without its first entry; the empty argument counts and is kept.
    EXPECT_EQ(record.arguments(), (std::vector<std::string>{"\\cat\\sp\\xmas.qt", "", "two\twords"}));
}

TEST(StartRecordLine, ReadsARecordWithoutArgumentsDescriptorsOrVariables) {
    EXPECT_EQ(formatStartRecord(plainRecord()), kPlainLine);
    EXPECT_EQ(parseStartRecord(kPlainLine), plainRecord());
    EXPECT_TRUE(plainRecord().arguments().empty());
}

TEST(StartRecordLine, ReadsEveryKindOfStandardInput) {
    // The list is kept by hand: a new kind of input is tested only once it is added here.
    for (const StandardInput input : {StandardInput::Closed, StandardInput::DevNull, StandardInput::Terminal,
                                      StandardInput::Pipe, StandardInput::File, StandardInput::Other}) {
        StartRecord record = plainRecord();
        record.standardInput = input;
        const auto read = parseStartRecord(formatStartRecord(record));
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(read) << nameOf(input);
        EXPECT_EQ(read->standardInput, input) << nameOf(input);
    }
}

// One edit of kPlainLine that must make it unreadable; an empty `to` cuts the piece out.
struct DamageCase {
    const char* name;
    std::string_view from;  // a piece of kPlainLine
    std::string_view to;    // what it becomes
};

TEST(StartRecordLine, RejectsDamagedLines) {
    // Fields that may be missing still may not come twice, hence StartupIdTwice. env may repeat,
    // but not with the same variable name, hence VariableTwice. An empty descriptor list is valid,
    // yet an empty entry within a list is not: "fds=0,,1" and "fds=0,1," both fail.
    const DamageCase damages[] = {
        {"Empty", kPlainLine, ""},
        {"MissingPid", "\tpid=7", ""},
        {"PidTwice", "\tpid=7", "\tpid=7\tpid=7"},
        {"StartupIdTwice", "\tpid=7", "\tpid=7\tstartup_id=a\tstartup_id=b"},
        {"UnknownKey", "\tcwd=/", "\tcwd=/\tcolour=red"},
        {"FieldWithoutKey", "\tcwd=/", "\tcwd=/\tloose"},
        {"PidNotANumber", "pid=7", "pid=7x"},
        {"EmptyDescriptor", "fds=", "fds=0,,1"},
        {"TrailingComma", "fds=", "fds=0,1,"},
        {"UnknownInput", "stdin=pipe", "stdin=socket"},
        {"MaskNotHex", "sig_ignored=0000000000000000", "sig_ignored=00000000000000zz"},
        {"EmptyMask", "sig_blocked=0000000000000000", "sig_blocked="},
        {"CutOffEscape", "cwd=/", "cwd=/%2"},
        {"NotAHexEscape", "cwd=/", "cwd=/%G0"},
        {"VariableWithoutName", "\tpid=7", "\tpid=7\tenv==x"},
        {"VariableTwice", "\tpid=7", "\tpid=7\tenv=A=1\tenv=A=2"},
    };
    for (const DamageCase& damage : damages) {
        std::string line = kPlainLine;
        // Only the first match is replaced. If kPlainLine changes and a piece no longer occurs in
        // it, the check below names the case instead of letting replace() throw.
        const std::size_t at = line.find(damage.from);
        ASSERT_NE(at, std::string::npos) << damage.name;
        line.replace(at, damage.from.size(), damage.to);
        EXPECT_EQ(parseStartRecord(line), std::nullopt) << damage.name << ": " << line;
    }
}

class StartLogFile : public ::testing::Test {
protected:
    // Must stay declared before m_log, whose initialiser asks it for the path.
    testing::ScratchFolder m_scratch;
    const std::filesystem::path m_log = m_scratch.path() / "starts.log";
};

TEST_F(StartLogFile, ReadsBackTheRecordsInTheOrderTheyWereAppended) {
    // The fixture only names the log and does not create it, so this reads a missing file: that
    // gives an empty list, not an error.
    EXPECT_TRUE(readStartLog(m_log).empty()) << "a log not yet written holds no record";
    StartRecord second = plainRecord();
    second.argv.push_back("\\jokes\\jokes.hlp");
    // The result is an error text, and an empty one means the record was written.
    ASSERT_EQ(appendStartRecord(m_log, plainRecord()), "");
    ASSERT_EQ(appendStartRecord(m_log, second), "");
    EXPECT_EQ(readStartLog(m_log), (std::vector<StartRecord>{plainRecord(), second}));

    // A line still being written (no '\n' yet) is not read.
    std::ofstream(m_log, std::ios::app) << "program=/bin/progm";
    // The temporary stream closes at the end of its statement, so the fragment is in the file by
    // now. The count stays 2 and nothing is thrown.
    EXPECT_EQ(readStartLog(m_log).size(), 2u);
}

TEST_F(StartLogFile, NamesTheFileAndTheLineThatIsNotARecord) {
    // The bad line ends in '\n', so it counts as complete and is an error, unlike a cut-off last
    // line.
    std::ofstream(m_log) << kPlainLine << "not a record\n";
    try {
        readStartLog(m_log);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(m_log.string() + ":2: "), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace discmenu::demo
