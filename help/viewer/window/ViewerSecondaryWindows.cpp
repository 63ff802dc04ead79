// The file's secondary windows in the viewer window: a jump "topic>name"
// or a macro's "file>name" shows its topic there.
#include "help/viewer/document/TopicDocument.h"
#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/window/SecondaryWindow.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {

SecondaryWindow* ViewerWindow::secondaryWindow(const std::string& name) const {
    auto found = m_secondary.find(asciiLowered(name));
    return found == m_secondary.end() ? nullptr : found->second.data();
}

void ViewerWindow::showInWindow(const std::string& name, std::uint32_t topic) {
    auto key = asciiLowered(name);
    if (key.empty() || key == "main") {
        showTopic(topic);
        return;
    }
    if (topic >= m_file.topics.size()) return;
    QPointer<SecondaryWindow>& window = m_secondary[key];
    if (!window) {
        const Window* definition = nullptr;
        for (const auto& defined : m_file.windows)
            if (asciiLowered(defined.name) == key) definition = &defined;
        if (!definition) warn("a jump names the window \"" + name + "\", which the file does not define");
        window = new SecondaryWindow(definition, windowTitle(), this);
        // A jump inside it to a topic of this file stays in it; any other link is the main window's.
        connect(window, &SecondaryWindow::linkFollowed, this, [this, key](const Link& link) {
            if (link.kind == Link::Kind::Jump && link.file.empty() && link.window.empty())
                if (auto target = linkTarget(m_file, link)) {
                    showInWindow(key, *target);
                    return;
                }
            followLink(link);
        });
    }
    const Topic& shown = m_file.topics[topic];
    const DecodedTopic decoded = m_file.decodeTopic(topic);
    if (!decoded.damage.empty()) warn(decoded.damage);
    auto region = buildTopicDocument(m_file, decoded.nonScrolling, *m_pictures, m_zoom);
    auto body = buildTopicDocument(m_file, decoded.body, *m_pictures, m_zoom);
    window->showTopic(std::move(region), std::move(body), topicTitle(topic));
    window->show();
    window->raise();
    runEntryMacros(shown);
}

}  // namespace help::viewer
