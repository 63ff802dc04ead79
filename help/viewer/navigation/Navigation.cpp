/*
 * Keeps the way back as a stack and the history as a list that only grows. After visits to 1, 2
 * and 3, back() gives 2, leaves 1 on the stack and makes the history 1, 2, 3, 2.
 */
#include "help/viewer/navigation/Navigation.h"

namespace help::viewer {

void Navigation::visit(std::uint32_t topic) {
    // Showing the current topic again changes nothing, or Back would lead to the same topic.
    if (m_current == topic) return;
    if (m_current) m_back.push_back(*m_current);
    m_current = topic;
    m_history.push_back(topic);
}

std::optional<std::uint32_t> Navigation::back() {
    if (m_back.empty()) return std::nullopt;
    // The topic being left is not stored anywhere for a way forward.
    m_current = m_back.back();
    m_back.pop_back();
    m_history.push_back(*m_current);
    return m_current;
}

void Navigation::setMark(const std::string& name) {
    // Without a current topic no mark is set; an existing name is moved to the current topic.
    if (m_current) m_marks[name] = *m_current;
}

std::optional<std::uint32_t> Navigation::mark(const std::string& name) const {
    auto found = m_marks.find(name);
    if (found == m_marks.end()) return std::nullopt;
    return found->second;
}

}  // namespace help::viewer
