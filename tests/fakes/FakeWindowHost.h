#pragma once
// A window host without any toolkit: windows are records in the journal
// ("create Form2", "show Form2", "hide Form2", "destroy Form2"). Tests click
// controls by name or at a point, and ask windows to close. The registry's
// multimedia controls come from recordingControls() (Journal.h).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tests/fakes/Journal.h"
#include "base/window/WindowHost.h"

namespace discmenu::testing {

class FakeWindowHost;

class FakeWindow final : public Window {
public:
    FakeWindow(FakeWindowHost& host, const WindowDescription& description, WindowEvents& events);
    ~FakeWindow() override;

    void show() override;
    void hide() override;
    bool isVisible() const override { return m_visible; }

    const WindowDescription& description() const { return m_description; }
    // The control that lies in front at a client point in twips, or null.
    const ControlDescription* controlAt(Twips x, Twips y) const;

private:
    friend class FakeWindowHost;
    FakeWindowHost& m_host;
    const WindowDescription& m_description;
    WindowEvents& m_events;
    bool m_visible = false;
};

class FakeWindowHost final : public WindowHost {
public:
    explicit FakeWindowHost(Journal& journal) : m_journal(journal) {}

    std::unique_ptr<Window> createWindow(const WindowDescription& description,
                                         WindowEvents& events) override;
    void reportRunTimeError(const RuntimeError& error) override;
    void quit(int exitStatus) override;

    // Test actions. Each returns false when there is no such window.
    bool click(FormId form, std::string_view controlName);
    bool clickAt(FormId form, Twips x, Twips y);
    bool requestClose(FormId form);

    FakeWindow* window(FormId form) const;
    Journal& journal() { return m_journal; }
    std::optional<std::string> lastError;
    std::optional<int> quitStatus;

private:
    friend class FakeWindow;
    Journal& m_journal;
    std::map<FormId, FakeWindow*> m_windows;
};

}  // namespace discmenu::testing
