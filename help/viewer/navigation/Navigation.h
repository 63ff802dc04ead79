#pragma once
// Where the reader has been: the topic shown, the way Back goes, the
// history of every topic shown (unbounded, oldest first, as the History
// list shows it), and the marks that macros set. No Qt here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace help::viewer {

class Navigation {
public:
    // A topic is shown: it joins the history, and the topic before it
    // goes on the way back.
    void visit(std::uint32_t topic);
    // The topic Back shows, taken off the way back (it joins the history
    // again, as a visit does, but Back from it goes further back).
    std::optional<std::uint32_t> back();
    bool canGoBack() const { return !m_back.empty(); }

    std::optional<std::uint32_t> current() const { return m_current; }
    const std::vector<std::uint32_t>& history() const { return m_history; }

    void setMark(const std::string& name);
    std::optional<std::uint32_t> mark(const std::string& name) const;
    void deleteMark(const std::string& name) { m_marks.erase(name); }

private:
    std::optional<std::uint32_t> m_current;
    std::vector<std::uint32_t> m_back;
    std::vector<std::uint32_t> m_history;
    std::map<std::string, std::uint32_t> m_marks;
};

}  // namespace help::viewer
