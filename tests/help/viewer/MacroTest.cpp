// WinHelp's macros: how a macro string is read, and what the runner has
// its target do, above all what it refuses.
#include <gtest/gtest.h>

#include "help/viewer/macros/MacroRunner.h"

namespace help::viewer {
namespace {

// One macro string and what the parser should make of it: the calls in the order written, as pairs
// of name and arguments. An empty list means that no call could be read.
struct ParseCase {
    const char* macro;
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
};

// Arguments lose their outer quotes and keep what is nested inside them: in the CB case the third
// argument comes out as JI(`', `x') with its own quotes, ready to be parsed again when the button
// is pressed. A condition such as IsMark(`m') needs no quotes and is kept as its source text, and
// numbers stay text too, so 0x1a2B is not converted here. Both ; and : end a call. Input that
// breaks off keeps the calls read before the break: "Back(); (broken" still gives Back, while an
// unclosed quote in the first call gives nothing.
const ParseCase parseCases[] = {
    {"BrowseButtons()", {{"BrowseButtons", {}}}},
    {"BR", {{"BR", {}}}},
    {"JI(`jokes.hlp>main', `cats')", {{"JI", {"jokes.hlp>main", "cats"}}}},
    {"JumpId(\"\", \"cats\"); BR()", {{"JumpId", {"", "cats"}}, {"BR", {}}}},
    {"CB(`b', `&Go', `JI(`', `x')'):Back()", {{"CB", {"b", "&Go", "JI(`', `x')"}}, {"Back", {}}}},
    {"IfThen(IsMark(`m'), `GotoMark(`m')')", {{"IfThen", {"IsMark(`m')", "GotoMark(`m')"}}}},
    {"JH(0, 0x1a2B)", {{"JH", {"0", "0x1a2B"}}}},
    {"EF(\"say \\\"hi\\\"\", \"\", 1)", {{"EF", {"say \"hi\"", "", "1"}}}},
    {"Back(); (broken", {{"Back", {}}}},
    {"JI(`unterminated", {}},
};

class MacroParse : public ::testing::TestWithParam<ParseCase> {};

// Calls are copied into plain pairs because those compare with == and can be printed by the test
// library when a case fails.
TEST_P(MacroParse, GivesItsCalls) {
    auto calls = parseMacros(GetParam().macro);
    std::vector<std::pair<std::string, std::vector<std::string>>> read;
    for (const auto& call : calls) read.emplace_back(call.name, call.arguments);
    EXPECT_EQ(read, GetParam().calls);
}

// No name function is given, so these cases are numbered by their place in the table. A new row in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Viewer, MacroParse, ::testing::ValuesIn(parseCases));

// Writes down what it was asked to do, one line per action.
class RecordingTarget : public MacroTarget {
public:
    // Compared as a whole with the expected list, so a missing, extra or misplaced action fails
    // the case.
    std::vector<std::string> done;
    // Real state and not just a log: isMark answers from it, which decides the branch that a later
    // IfThen or IfThenElse takes.
    std::set<std::string> marks;

    void jumpToContext(const std::string& file, const std::string& context) override { done.push_back("jump " + file + "|" + context); }
    // The # sets a hash apart from a context name, and the number is written in decimal:
    // PopupHash(`', 12) is recorded as "popup |#12", with nothing before the bar because the file
    // name is empty.
    void jumpToHash(const std::string& file, std::uint32_t hash) override { done.push_back("jump " + file + "|#" + std::to_string(hash)); }
    void popupContext(const std::string& file, const std::string& context) override { done.push_back("popup " + file + "|" + context); }
    void popupHash(const std::string& file, std::uint32_t hash) override { done.push_back("popup " + file + "|#" + std::to_string(hash)); }
    void jumpToContents(const std::string& file) override { done.push_back("contents topic " + file); }
    void jumpToKeyword(const std::string& file, const std::string& keyword) override { done.push_back("keyword " + file + "|" + keyword); }
    // One space goes before each keyword, so an empty or untrimmed one would show as an extra
    // space. KL(`cats; dogs ;') must therefore reach the target already split, trimmed and without
    // the empty last part to give "klink cats dogs".
    void keywordLink(const std::vector<std::string>& keywords, bool a) override {
        std::string line = a ? "alink" : "klink";
        for (const auto& keyword : keywords) line += " " + keyword;
        done.push_back(line);
    }
    void setContents(const std::string& file, const std::string& topic) override { done.push_back("set contents " + file + "|" + topic); }
    void createButton(const std::string& id, const std::string& label, const std::string& macro) override {
        done.push_back("button " + id + "|" + label + "|" + macro);
    }
    void bindButton(const std::string& id, const std::string& macro) override { done.push_back("bind " + id + "|" + macro); }
    // The brackets are needed: + binds tighter than ?:, so without them the id would be added to
    // "disable " alone.
    void enableButton(const std::string& id, bool enabled) override { done.push_back((enabled ? "enable " : "disable ") + id); }
    void showBrowseButtons() override { done.push_back("browse buttons"); }
    void back() override { done.push_back("back"); }
    void showContents() override { done.push_back("contents"); }
    void showHistory() override { done.push_back("history"); }
    void showSearch() override { done.push_back("search"); }
    void next() override { done.push_back("next"); }
    void previous() override { done.push_back("previous"); }
    void exit() override { done.push_back("exit"); }
    void about() override { done.push_back("about"); }
    void annotate() override { done.push_back("annotate"); }
    void defineBookmark() override { done.push_back("define bookmark"); }
    void copyTopic() override { done.push_back("copy topic"); }
    void openFile() override { done.push_back("open file"); }
    void toggleOnTop() override { done.push_back("on top"); }
    void printTopic() override { done.push_back("print topic"); }
    void saveMark(const std::string& name) override { marks.insert(name); done.push_back("save " + name); }
    // Written down whether or not the mark exists; the test's condition, not this method, decides
    // if it is reached.
    void gotoMark(const std::string& name) override { done.push_back("goto " + name); }
    void deleteMark(const std::string& name) override { marks.erase(name); done.push_back("delete " + name); }
    // Leaves no line in done, so the expected lists show what a condition led to and not that it
    // was asked.
    bool isMark(const std::string& name) const override { return marks.contains(name); }
    // Keeps the text of the call, which lets the cases check that a refusal quotes the macro as it
    // was written, letter case included.
    void refused(const std::string& call) override { done.push_back("REFUSED " + call); }
    // The call's text is dropped, so a case can tell how many calls were ignored but not which.
    void ignored(const std::string&) override { done.push_back("ignored"); }
};

// A macro string and the lines RecordingTarget should hold after it has run. The name becomes part
// of the test's name.
struct RunCase {
    const char* name;
    const char* macro;
    std::vector<std::string> done;
};

// Marks shows state carried from call to call: the saved mark makes the first condition true (goto
// m), and after DeleteMark the second is false, so Next runs. Refused and ignored differ: calls
// that would start programs or reach outside routines are refused, while an unknown name or too
// few arguments is ignored. After RR names MessageBox, calls to that name are refused as well, in
// lower case too. EF used as a condition is ignored and counts as false, so the else branch runs.
const RunCase runCases[] = {
    {"ShortAndLongNames", "JI(`', `cats'); jumpid(`x.hlp', `dogs')", {"jump |cats", "jump x.hlp|dogs"}},
    {"Popups", "PI(`', `pun'); PopupHash(`', 12)", {"popup |pun", "popup |#12"}},
    {"KeywordLinks", "KL(`cats; dogs ;'); AL(`a')", {"klink cats dogs", "alink a"}},
    {"Buttons", "CB(`b1', `&Go', `Back()'); DB(`b1'); EnableButton(`b1'); BrowseButtons()",
     {"button b1|&Go|Back()", "disable b1", "enable b1", "browse buttons"}},
    {"ButtonBindings", "CBB(`btn_up', `JI(`', `Top')'); ChangeEnable(`b2', `Next()')",
     {"bind btn_up|JI(`', `Top')", "bind b2|Next()", "enable b2"}},
    {"Moves", "Back(); Contents(); History(); Search(); Next(); Prev(); JC(); JK(`', `k')",
     {"back", "contents", "history", "search", "next", "previous", "contents topic ", "keyword |k"}},
    {"Marks", "SaveMark(`m'); IfThen(IsMark(`m'), `GotoMark(`m')'); DeleteMark(`m'); IfThenElse(IsMark(`m'), `Back()', `Next()')",
     {"save m", "goto m", "delete m", "next"}},
    {"NotInverts", "IfThen(Not(IsMark(`none')), `Back()')", {"back"}},
    {"ExecFileRefused", "ExecFile(`notepad.exe')", {"REFUSED ExecFile(`notepad.exe')"}},
    {"ShortExecRefused", "EF(`x'); EP(`calc.exe', 1)", {"REFUSED EF(`x')", "REFUSED EP(`calc.exe', 1)"}},
    {"ShellRefused", "ShellExecute(`a', `', 1, 1, `', `'); ShortCut(`c', `d.exe')",
     {"REFUSED ShellExecute(`a', `', 1, 1, `', `')", "REFUSED ShortCut(`c', `d.exe')"}},
    {"RegisteredRoutinesRefused", "RR(`user.exe', `MessageBox', `usss'); MessageBox(0, `hi', `x', 0); messagebox()",
     {"REFUSED RR(`user.exe', `MessageBox', `usss')", "REFUSED MessageBox(0, `hi', `x', 0)", "REFUSED messagebox()"}},
    {"RefusedInsideACondition", "IfThen(Not(IsMark(`m')), `EF(`x')')", {"REFUSED EF(`x')"}},
    {"UnknownAndShortIgnored", "PositionWindow(); JI(`only')", {"ignored", "ignored"}},
    {"TheOldViewersCommands", "About(); Annotate(); BookmarkDefine(); CopyTopic(); FileOpen(); HelpOnTop(); Print()",
     {"about", "annotate", "define bookmark", "copy topic", "open file", "on top", "print topic"}},
    {"ABadConditionIsFalse", "IfThenElse(EF(`x'), `Back()', `Next()')", {"ignored", "next"}},
};

class MacroRun : public ::testing::TestWithParam<RunCase> {};

// The target is declared before the runner that is given it, so it is destroyed after the runner.
TEST_P(MacroRun, DoesWhatItSays) {
    RecordingTarget target;
    MacroRunner runner(target);
    runner.run(GetParam().macro);
    EXPECT_EQ(target.done, GetParam().done);
}

// Test names may hold only letters, digits and underscores and must be unique within the suite, so
// a new case's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Viewer, MacroRun, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::viewer
