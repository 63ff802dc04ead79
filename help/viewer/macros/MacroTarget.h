#pragma once
// What macros act on: the viewer window, or a recording fake in tests.
// The runner (MacroRunner) has parsed and checked the call; these are the
// actions themselves. No Qt here.
//
// `file` arguments are as the macro wrote them ("" or a help file's name);
// the target decides whether that is the file it shows.
#include <cstdint>
#include <string>
#include <vector>

namespace help::viewer {

class MacroTarget {
public:
    virtual ~MacroTarget() = default;

    virtual void jumpToContext(const std::string& file, const std::string& context) = 0;
    virtual void jumpToHash(const std::string& file, std::uint32_t hash) = 0;
    virtual void popupContext(const std::string& file, const std::string& context) = 0;
    virtual void popupHash(const std::string& file, std::uint32_t hash) = 0;
    virtual void jumpToContents(const std::string& file) = 0;
    virtual void jumpToKeyword(const std::string& file, const std::string& keyword) = 0;
    // KLink and ALink: the topics of any of these keywords; one is shown,
    // several are offered to choose from.
    virtual void keywordLink(const std::vector<std::string>& keywords, bool aKeywords) = 0;
    virtual void setContents(const std::string& file, const std::string& topic) = 0;

    virtual void createButton(const std::string& id, const std::string& label, const std::string& macro) = 0;
    // The macro a button runs, changed; its label stays.
    virtual void bindButton(const std::string& id, const std::string& macro) = 0;
    virtual void enableButton(const std::string& id, bool enabled) = 0;
    virtual void showBrowseButtons() = 0;

    virtual void back() = 0;
    virtual void showContents() = 0;
    virtual void showHistory() = 0;
    virtual void showSearch() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void exit() = 0;

    // WinHelp's commands, which its menus and these macros reach:
    // About, Annotate, BookmarkDefine, CopyTopic, FileOpen, HelpOnTop, Print.
    virtual void about() = 0;
    virtual void annotate() = 0;
    virtual void defineBookmark() = 0;
    virtual void copyTopic() = 0;
    virtual void openFile() = 0;
    virtual void toggleOnTop() = 0;
    virtual void printTopic() = 0;

    virtual void saveMark(const std::string& name) = 0;
    virtual void gotoMark(const std::string& name) = 0;
    virtual void deleteMark(const std::string& name) = 0;
    virtual bool isMark(const std::string& name) const = 0;

    // A macro that would start a program or load a library, never carried
    // out: `call` is the call as the file wrote it.
    virtual void refused(const std::string& call) = 0;
    // A macro this viewer does not know or cannot carry out here, or one
    // that does not parse; `what` says which and why.
    virtual void ignored(const std::string& what) = 0;
};

}  // namespace help::viewer
