/*
 * Parses a whitespace-separated table into rows and resolves written paths against real folders
 * without regard to ASCII case. readDiscLayout turns each line into a row or throws through
 * malformed. discLayout keeps one parsed table for the process, and rowsWhere copies selected rows
 * from it. findIgnoringCase is independent of the table and reads the file system anew at each
 * call.
 */
#include "tests/support/menu/DiscLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace discmenu::demo::testing {

namespace fs = std::filesystem;

namespace {

// The words accepted in the first column; they are matched exactly, so "WAV" is an unknown kind.
constexpr std::array<std::pair<std::string_view, EntryKind>, 6> kKinds{{
    {"program", EntryKind::Program},
    {"system", EntryKind::System},
    {"wav", EntryKind::Wav},
    {"avi", EntryKind::Avi},
    {"qt", EntryKind::Qt},
    {"help", EntryKind::Help},
}};

// Never returns, which lets readDiscLayout dereference its search result right after the check.
[[noreturn]] void malformed(const fs::path& table, int line, const std::string& reason) {
    throw std::runtime_error(table.string() + ":" + std::to_string(line) + ": " + reason);
}

// Leaves bytes outside A to Z alone and ignores the locale, so comparisons give the same result on
// every machine.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

void PrintTo(const LayoutRow& row, std::ostream* out) {
    *out << "line " << row.line << ": " << row.menuPath;
}

bool isMedia(EntryKind kind) {
    return kind == EntryKind::Wav || kind == EntryKind::Avi || kind == EntryKind::Qt;
}

// The four-iterator form of std::equal also compares lengths, so a prefix is unequal and the
// shorter text is not overrun.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// A run of other characters becomes one underscore, and none is put at the front: "\a b\\1.WAV"
// gives "a_b_1_WAV". Different paths can give the same name.
std::string testNameFor(std::string_view path) {
    std::string name;
    for (const char c : path) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                                  (c >= 'a' && c <= 'z');
        if (alphanumeric) name += c;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    return name;
}

std::vector<LayoutRow> readDiscLayout(const fs::path& table) {
    std::ifstream in(table);
    if (!in) throw std::runtime_error(table.string() + ": cannot be read");
    std::vector<LayoutRow> rows;
    std::string text;
    // Blank and comment lines count too, so the number matches what an editor shows.
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream fields(text);
        std::string kind, codecs, seconds, recipe, extra;
        LayoutRow row;
        row.line = line;
        if (!(fields >> kind) || kind.front() == '#') continue;
        // Columns are split at whitespace, so no path in the table can contain a blank; a seventh
        // word is rejected.
        if (!(fields >> codecs >> seconds >> recipe >> row.menuPath >> row.discPath) ||
            (fields >> extra))
            malformed(table, line, "expected 6 columns");

        const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                        [&](const auto& entry) { return entry.first == kind; });
        if (found == kKinds.end()) malformed(table, line, "unknown kind " + kind);
        row.kind = found->second;

        // "x+y" gives video x and audio y; "y" alone is audio only, and "-" leaves both empty.
        if (codecs != "-") {
            const std::size_t plus = codecs.find('+');
            row.videoCodec = plus == std::string::npos ? "" : codecs.substr(0, plus);
            row.audioCodec = plus == std::string::npos ? codecs : codecs.substr(plus + 1);
        }
        if (seconds != "-") {
            double value = 0;
            const auto [end, error] =
                std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
            // from_chars stops at the first character it cannot use, so "12s" parses as 12 and
            // only the end check rejects it.
            if (error != std::errc{} || end != seconds.data() + seconds.size())
                malformed(table, line, "seconds must be a number or -, not " + seconds);
            row.seconds = value;
        }
        // Each comparison is an exclusive or: a media row needs both values, any other row must
        // have neither.
        if (isMedia(row.kind) != row.seconds.has_value() ||
            isMedia(row.kind) != !row.audioCodec.empty())
            malformed(table, line, "a clip, and only a clip, has codecs and seconds");
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<LayoutRow>& discLayout() {
    // Parsed at the first call; if that throws, the next call tries again.
    static const std::vector<LayoutRow> rows = readDiscLayout(DEMO_DISC_LAYOUT);
    return rows;
}

std::vector<LayoutRow> rowsWhere(bool (*keep)(const LayoutRow&)) {
    std::vector<LayoutRow> rows;
    std::copy_if(discLayout().begin(), discLayout().end(), std::back_inserter(rows), keep);
    return rows;
}

// Goes down one folder per component. An empty path returns root itself, without checking that it
// exists.
std::optional<fs::path> findIgnoringCase(const fs::path& root, std::string_view path) {
    fs::path found = root;
    while (!path.empty()) {
        const std::size_t end = path.find_first_of("\\/");
        const std::string_view component = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        // Skips the empty component before a leading separator or between doubled ones, so "\a\\b"
        // is read as a, then b.
        if (component.empty()) continue;

        std::vector<fs::path> matches;
        std::error_code error;
        // With the error code, a missing folder, or a file where a folder is needed, ends the loop
        // and gives nothing instead of throwing.
        for (fs::directory_iterator it(found, error), last; !error && it != last;
             it.increment(error)) {
            // Also as an ISO 9660 reader without extensions may show the
            // name: "SHOW.EXE;1", "README.;1".
            std::string name = it->path().filename().string();
            if (name.ends_with(";1")) name.resize(name.size() - 2);
            // Runs after the version suffix is gone: "README.;1" becomes "README." and then
            // "README". A name with an earlier dot keeps its last one.
            if (name.ends_with(".") && name.find('.') == name.size() - 1) name.pop_back();
            if (equalsIgnoringAsciiCase(name, component)) matches.push_back(it->path());
        }
        if (error || matches.size() != 1) return std::nullopt;
        // Takes the path as the folder spells it, so the result opens on a case-sensitive file
        // system.
        found = matches.front();
    }
    return found;
}

}  // namespace discmenu::demo::testing
