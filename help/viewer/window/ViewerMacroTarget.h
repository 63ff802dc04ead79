#pragma once
// What the help file's macros do in the viewer window: the window's
// MacroTarget. It decides where a macro leads (this file or another one,
// which topic, one topic shown or several offered) and what a macro
// changes that only macros change (the contents topic of SetContents),
// and has the window act through its public commands. The window keeps
// the widgets, the way Back goes and the marks (Navigation), and the other
// files it has read.
//
// It owns the runner of the file's macros, so that a button a macro binds
// runs its macro on this target again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>

#include "help/viewer/macros/MacroRunner.h"
#include "help/viewer/macros/MacroTarget.h"

namespace help::viewer {

class ViewerWindow;

class ViewerMacroTarget final : public MacroTarget {
    Q_DECLARE_TR_FUNCTIONS(help::viewer::ViewerMacroTarget)
public:
    // `window` outlives the target (it holds it).
    explicit ViewerMacroTarget(ViewerWindow& window) : m_window(window) {}

    void run(std::string_view macro) { m_runner.run(macro); }
    // The window shows another file: the contents topic is that file's
    // own, and the routines the last one registered are not its.
    void fileChanged();

    void jumpToContext(const std::string& file, const std::string& context) override;
    void jumpToHash(const std::string& file, std::uint32_t hash) override;
    void popupContext(const std::string& file, const std::string& context) override;
    void popupHash(const std::string& file, std::uint32_t hash) override;
    void jumpToContents(const std::string& file) override;
    void jumpToKeyword(const std::string& file, const std::string& keyword) override;
    void keywordLink(const std::vector<std::string>& keywords, bool aKeywords) override;
    void setContents(const std::string& file, const std::string& topic) override;
    void createButton(const std::string& id, const std::string& label, const std::string& macro) override;
    void bindButton(const std::string& id, const std::string& macro) override;
    void enableButton(const std::string& id, bool enabled) override;
    void showBrowseButtons() override;
    void back() override;
    void showContents() override;
    void showHistory() override;
    void showSearch() override;
    void next() override;
    void previous() override;
    void exit() override;
    void about() override;
    void annotate() override;
    void defineBookmark() override;
    void copyTopic() override;
    void openFile() override;
    void toggleOnTop() override;
    void printTopic() override;
    void saveMark(const std::string& name) override;
    void gotoMark(const std::string& name) override;
    void deleteMark(const std::string& name) override;
    bool isMark(const std::string& name) const override;
    void refused(const std::string& call) override;
    void ignored(const std::string& what) override;

private:
    // The topic a macro names by context string in the file shown; the
    // notice bar says why there is none.
    std::optional<std::uint32_t> topicNamed(const std::string& context);

    ViewerWindow& m_window;
    MacroRunner m_runner{*this};
    // The topic SetContents chose in the file shown; none, and JumpContents
    // shows the file's own contents topic (else its first).
    std::optional<std::uint32_t> m_contentsTopic;
};

}  // namespace help::viewer
