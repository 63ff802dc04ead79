// Each manual page has every section a reader looks for, an entry in
// OPTIONS for every option its program's --help names, an entry in
// ENVIRONMENT for every variable the program reads (the programs' own
// tables of them, not a search of their source), and points to the other.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/program/CommandLine.h"
#include "startup/Settings.h"
#include "startup/StartArguments.h"

namespace discmenu {
namespace {

// A manual page's sections: each .SH heading with the lines under it.
using Sections = std::map<std::string, std::vector<std::string>>;

// The text of a line of roff without its escapes for dashes and fonts.
std::string plain(std::string line) {
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\\(en|\\\(em)"), "-");
    return line;
}

Sections readPage(const std::string& name) {
    const std::string path = std::string(DISCMENU_PACKAGING_DIR) + "/" + name;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    Sections sections;
    std::vector<std::string>* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) {
            std::string heading = line.substr(4);
            heading.erase(std::remove(heading.begin(), heading.end(), '"'), heading.end());
            current = &sections[heading];
        } else if (current) {
            current->push_back(plain(line));
        }
    }
    return sections;
}

// The words of the tags of a section's tagged paragraphs: the line after
// each .TP, without its font macro, split at blanks and commas.
std::set<std::string> tagWords(const std::vector<std::string>& lines) {
    std::set<std::string> words;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != ".TP") continue;
        std::string tag = lines[i + 1];
        if (tag.rfind('.', 0) == 0) tag = tag.substr(std::min(tag.find(' '), tag.size()));
        std::replace_if(tag.begin(), tag.end(), [](char c) { return c == ',' || c == '"' || c == '|'; }, ' ');
        std::istringstream split(tag);
        for (std::string word; split >> word;) words.insert(word);
    }
    return words;
}

// The options a --help text names: every word that begins with "--".
std::set<std::string> optionsOf(const std::string& help) {
    std::set<std::string> options;
    const std::regex option(R"((^|[\s\[|])(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

struct Page {
    const char* file;
    std::string help;                    // what --help prints
    std::vector<std::string> variables;  // what the program reads
    const char* other;                   // the page SEE ALSO must name
};

std::vector<Page> pages() {
    std::vector<std::string> menuVariables{std::string(kSearchPathVariable)};
    for (const SettingsVariable& variable : kSettingsVariables) menuVariables.emplace_back(variable.name);
    std::vector<std::string> helpVariables(help::program::kReadVariables.begin(), help::program::kReadVariables.end());
    return {{"discmenu.1", helpText(), menuVariables, "discmenu-help (1)"},
            {"discmenu-help.1", help::program::usage(), helpVariables, "discmenu (1)"}};
}

TEST(ManualPage, HasEverySectionAReaderLooksFor) {
    for (const Page& page : pages()) {
        const Sections sections = readPage(page.file);
        for (const char* heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES",
                                    "EXIT STATUS", "KEYS", "SEE ALSO"}) {
            const auto section = sections.find(heading);
            ASSERT_NE(section, sections.end()) << page.file << " has no " << heading;
            EXPECT_FALSE(section->second.empty()) << page.file << ": " << heading << " is empty";
        }
    }
}

TEST(ManualPage, NamesEveryOptionOfHelpInOptions) {
    for (const Page& page : pages()) {
        const std::set<std::string> options = optionsOf(page.help);
        ASSERT_GE(options.size(), 2u) << page.file << ": --help names no options?\n" << page.help;
        const std::set<std::string> tags = tagWords(readPage(page.file)["OPTIONS"]);
        for (const std::string& option : options)
            EXPECT_TRUE(tags.count(option)) << page.file << ": OPTIONS has no entry for " << option;
    }
}

TEST(ManualPage, NamesEveryVariableTheProgramReadsInEnvironment) {
    for (const Page& page : pages()) {
        ASSERT_FALSE(page.variables.empty());
        const std::set<std::string> tags = tagWords(readPage(page.file)["ENVIRONMENT"]);
        for (const std::string& variable : page.variables)
            EXPECT_TRUE(tags.count(variable)) << page.file << ": ENVIRONMENT has no entry for " << variable;
    }
}

TEST(ManualPage, PointsToTheOtherProgramsPage) {
    for (const Page& page : pages()) {
        const Sections sections = readPage(page.file);
        std::string seeAlso;
        for (const std::string& line : sections.at("SEE ALSO")) seeAlso += line + " ";
        EXPECT_NE(seeAlso.find(page.other), std::string::npos) << page.file << ": SEE ALSO: " << seeAlso;
    }
}

// The menu's status for a command line it cannot follow is the one its
// page gives.
TEST(ManualPage, GivesTheMenusStatusForAMisusedCommandLine) {
    const Sections sections = readPage("discmenu.1");
    std::string status;
    for (const std::string& line : sections.at("EXIT STATUS")) status += line + "\n";
    EXPECT_NE(status.find(".B " + std::to_string(kMisuseStatus)), std::string::npos) << status;
}

}  // namespace
}  // namespace discmenu
