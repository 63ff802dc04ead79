/*
 * Runs macro strings by parsing them into calls, finding each name in a constant table and letting
 * the entry's handler act on the MacroTarget. Handlers get the runner itself, so conditional
 * macros can call evaluate() and run() again on the macro text in their arguments. Calls that
 * cannot be carried out end in the target's refused() or ignored(), and the calls after them still
 * run. The registered routine names are the state kept between runs; they last until
 * forgetRoutines(), which belongs to a change of file.
 */
#include "help/viewer/macros/MacroRunner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "help/viewer/navigation/AsciiCase.h"

namespace help::viewer {
namespace {

using Handler = bool (*)(MacroRunner&, const MacroCall&);

// The handler's result is the truth value that evaluate() returns; runCall drops it, so an
// action's `true` has no effect there.
struct MacroEntry {
    std::string_view name;
    std::string_view shortName;   // "" where WinHelp gives none
    std::size_t arguments;        // at least this many
    Handler handler;
};

// An argument that was not given reads as "", which lets handlers use optional ones: JumpContents
// requires none but passes on the first. The empty string is static so that the returned reference
// stays valid.
const std::string& argument(const MacroCall& call, std::size_t i) {
    static const std::string none;
    return i < call.arguments.size() ? call.arguments[i] : none;
}

// Reads decimal, or hexadecimal after 0x: "0x1A" is read as "1A" in base 16 and gives 26. The
// prefix has to go first because from_chars does not accept it. Where from_chars fails, as on a
// word or a value beyond 32 bits, the result stays 0.
std::uint32_t number(const std::string& text) {
    std::uint32_t value = 0;
    std::string_view digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

// Splits at semicolons, trims spaces and drops empty pieces: "cats; dogs;;" gives "cats" and
// "dogs".
std::vector<std::string> keywordList(const std::string& text) {
    std::vector<std::string> keywords;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        auto end = std::min(text.find(';', begin), text.size());
        auto keyword = text.substr(begin, end - begin);
        while (!keyword.empty() && keyword.front() == ' ') keyword.erase(0, 1);
        while (!keyword.empty() && keyword.back() == ' ') keyword.pop_back();
        if (!keyword.empty()) keywords.push_back(keyword);
        // After the last piece `end` is the text's size, so this steps past it and ends the loop.
        begin = end + 1;
    }
    return keywords;
}

// Has the shape of a handler, so it stands directly in the table for the macros that are not
// carried out. Those entries ask for 0 arguments: with a higher minimum, a short call would be
// reported as ignored instead of refused.
bool refuse(MacroRunner& runner, const MacroCall& call) {
    runner.target().refused(call.text);
    return false;
}

bool registerRoutine(MacroRunner& runner, const MacroCall& call) {
    // RegisterRoutine(dll, name, signature): the routine's name becomes a
    // macro of the file, which is refused as the registration is.
    runner.registerRoutine(argument(call, 1));
    return refuse(runner, call);
}

// The handlers are plain functions or lambdas without captures, which convert to function pointers
// and let the table be constexpr. A handler may rely on its entry's argument count, as runCall and
// evaluate check it first. A new macro needs a row here, and also a place in evaluate() if it is
// to serve as a condition.
constexpr auto table = std::to_array<MacroEntry>({
    {"JumpId", "JI", 2, [](MacroRunner& r, const MacroCall& c) { r.target().jumpToContext(argument(c, 0), argument(c, 1)); return true; }},
    {"JumpHash", "JH", 2, [](MacroRunner& r, const MacroCall& c) { r.target().jumpToHash(argument(c, 0), number(argument(c, 1))); return true; }},
    {"JumpContents", "JC", 0, [](MacroRunner& r, const MacroCall& c) { r.target().jumpToContents(argument(c, 0)); return true; }},
    {"JumpKeyword", "JK", 2, [](MacroRunner& r, const MacroCall& c) { r.target().jumpToKeyword(argument(c, 0), argument(c, 1)); return true; }},
    {"PopupId", "PI", 2, [](MacroRunner& r, const MacroCall& c) { r.target().popupContext(argument(c, 0), argument(c, 1)); return true; }},
    {"PopupHash", "PH", 2, [](MacroRunner& r, const MacroCall& c) { r.target().popupHash(argument(c, 0), number(argument(c, 1))); return true; }},
    {"KLink", "KL", 1, [](MacroRunner& r, const MacroCall& c) { r.target().keywordLink(keywordList(argument(c, 0)), false); return true; }},
    {"ALink", "AL", 1, [](MacroRunner& r, const MacroCall& c) { r.target().keywordLink(keywordList(argument(c, 0)), true); return true; }},
    {"SetContents", "", 2, [](MacroRunner& r, const MacroCall& c) { r.target().setContents(argument(c, 0), argument(c, 1)); return true; }},
    {"CreateButton", "CB", 3, [](MacroRunner& r, const MacroCall& c) { r.target().createButton(argument(c, 0), argument(c, 1), argument(c, 2)); return true; }},
    {"ChangeButtonBinding", "CBB", 2, [](MacroRunner& r, const MacroCall& c) { r.target().bindButton(argument(c, 0), argument(c, 1)); return true; }},
    {"ChangeEnable", "CE", 2, [](MacroRunner& r, const MacroCall& c) {
        // Binds first, then enables, so the button never becomes usable with its former macro.
        r.target().bindButton(argument(c, 0), argument(c, 1));
        r.target().enableButton(argument(c, 0), true);
        return true;
    }},
    {"DisableButton", "DB", 1, [](MacroRunner& r, const MacroCall& c) { r.target().enableButton(argument(c, 0), false); return true; }},
    {"EnableButton", "EB", 1, [](MacroRunner& r, const MacroCall& c) { r.target().enableButton(argument(c, 0), true); return true; }},
    {"BrowseButtons", "BR", 0, [](MacroRunner& r, const MacroCall&) { r.target().showBrowseButtons(); return true; }},
    {"Back", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().back(); return true; }},
    {"Contents", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().showContents(); return true; }},
    {"Finder", "FD", 0, [](MacroRunner& r, const MacroCall&) { r.target().showContents(); return true; }},
    {"History", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().showHistory(); return true; }},
    {"Search", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().showSearch(); return true; }},
    {"Next", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().next(); return true; }},
    {"Prev", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().previous(); return true; }},
    {"Exit", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().exit(); return true; }},
    {"About", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().about(); return true; }},
    {"Annotate", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().annotate(); return true; }},
    {"BookmarkDefine", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().defineBookmark(); return true; }},
    {"CopyTopic", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().copyTopic(); return true; }},
    {"FileOpen", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().openFile(); return true; }},
    {"HelpOnTop", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().toggleOnTop(); return true; }},
    {"Print", "", 0, [](MacroRunner& r, const MacroCall&) { r.target().printTopic(); return true; }},
    {"SaveMark", "", 1, [](MacroRunner& r, const MacroCall& c) { r.target().saveMark(argument(c, 0)); return true; }},
    {"GotoMark", "", 1, [](MacroRunner& r, const MacroCall& c) { r.target().gotoMark(argument(c, 0)); return true; }},
    {"DeleteMark", "", 1, [](MacroRunner& r, const MacroCall& c) { r.target().deleteMark(argument(c, 0)); return true; }},
    {"IsMark", "", 1, [](MacroRunner& r, const MacroCall& c) { return r.target().isMark(argument(c, 0)); }},
    {"Not", "", 1, [](MacroRunner& r, const MacroCall& c) { return !r.evaluate(argument(c, 0)); }},
    {"IfThen", "IF", 2, [](MacroRunner& r, const MacroCall& c) {
        // The second argument is a macro string of its own and may hold several calls; it goes
        // through run() with the same checks as the outer one.
        if (r.evaluate(argument(c, 0))) r.run(argument(c, 1));
        return true;
    }},
    {"IfThenElse", "IE", 3, [](MacroRunner& r, const MacroCall& c) {
        // IfThenElse(IsMark(`x'), `Back()', `Next()') runs argument 1, Back(), when the mark x is
        // set and argument 2, Next(), when it is not.
        r.run(argument(c, r.evaluate(argument(c, 0)) ? 1 : 2));
        return true;
    }},
    {"ExecFile", "EF", 0, refuse},
    {"ExecProgram", "EP", 0, refuse},
    {"ShellExecute", "SE", 0, refuse},
    {"ShortCut", "SH", 0, refuse},
    {"RegisterRoutine", "RR", 0, registerRoutine},
});

// Matches the full or the short name in any letter case and returns null for an unknown one.
// Entries without a short name are skipped in that comparison, or an empty name would match them.
// The pointer leads into the constant table and stays valid.
const MacroEntry* entryFor(std::string_view name) {
    auto key = asciiLowered(name);
    for (const auto& entry : table)
        if (asciiLowered(entry.name) == key || (!entry.shortName.empty() && asciiLowered(entry.shortName) == key)) return &entry;
    return nullptr;
}

}  // namespace

void MacroRunner::registerRoutine(const std::string& name) {
    // Stored lower-cased because runCall looks names up that way. A RegisterRoutine call without a
    // routine name arrives here as "" and adds nothing.
    if (!name.empty()) m_registered.insert(asciiLowered(name));
}

// The calls before a parse error are carried out, and the error is reported after them.
void MacroRunner::run(std::string_view macro) {
    std::string error;
    for (const auto& call : parseMacros(macro, &error)) runCall(call);
    if (!error.empty()) m_target.ignored(error);
}

void MacroRunner::runCall(const MacroCall& call) {
    // Looked up before the table, so a name the file registered is refused even where it equals a
    // built-in macro's.
    if (m_registered.contains(asciiLowered(call.name))) {
        m_target.refused(call.text);
        return;
    }
    const auto* entry = entryFor(call.name);
    if (!entry) {
        m_target.ignored("the macro " + call.text + " is not one this viewer knows");
        return;
    }
    if (call.arguments.size() < entry->arguments) {
        m_target.ignored("the macro " + call.text + " lacks arguments");
        return;
    }
    entry->handler(*this, call);
}

// A condition must be a single call. Everything that cannot be judged is false, so Not around it
// is true, and IfThenElse takes its last argument.
bool MacroRunner::evaluate(std::string_view condition) {
    auto calls = parseMacros(condition);
    if (calls.size() != 1) {
        m_target.ignored("the condition " + std::string(condition) + " cannot be read");
        return false;
    }
    const auto* entry = entryFor(calls.front().name);
    // Checked before the handler runs: other handlers act on the target and return true, so a
    // condition such as Back() would otherwise navigate. Comparing the table's name rather than
    // the typed one accepts any letter case.
    if (!entry || (entry->name != "IsMark" && entry->name != "Not")) {
        m_target.ignored("the condition " + calls.front().text + " is not one this viewer knows");
        return false;
    }
    if (calls.front().arguments.size() < entry->arguments) return false;
    return entry->handler(*this, calls.front());
}

}  // namespace help::viewer
