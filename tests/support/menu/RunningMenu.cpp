/*
 * Drives the real menu as a child process and checks it against the model. A click is applied to
 * the model first, then sent to the screen, and the starts the model predicts join a growing list.
 * agreesWithModel later pairs the part of that list not yet compared with new log records, then
 * polls until the mapped windows equal the model's visible ones. Forms are looked up afresh by
 * process id at each look; just their identities and frames are cached. Clicks do not wait for
 * their effect, so a scenario calls agreesWithModel after them and startedNothingMore last.
 */
#include "tests/support/menu/RunningMenu.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "base/Text.h"

namespace discmenu::e2e {

namespace {

namespace fs = std::filesystem;

// How long a started program may take to write its record after an earlier
// record showed that the menu is past the click that would have started it.
constexpr auto kStragglerWait = 500ms;

std::string titleOf(WindowId window) {
    const auto properties = windowProperties(window, {"_NET_WM_NAME", "WM_NAME"});
    // The order is a preference: WM_NAME is used when _NET_WM_NAME is absent or its value cannot
    // be unquoted.
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        if (auto it = properties.find(name); it != properties.end())
            if (auto text = unquoted(it->second)) return *text;
    }
    return {};
}

// The last lines of the menu's error output, for failure messages.
std::string stderrTail(const std::string& text) {
    constexpr std::size_t kLines = 12;
    std::size_t start = text.size();
    // Walks back from the end until the 13th newline, which is one more than kLines because output
    // normally ends with a newline of its own. The final decrement leaves start on that newline,
    // so the tail begins with a line break. Text with fewer newlines is returned whole.
    for (std::size_t lines = 0; start > 0 && lines <= kLines; --start)
        if (text[start - 1] == '\n') ++lines;
    return "last lines of discmenu's stderr:\n" + text.substr(start);
}

std::string describe(const ModelStart& start) {
    return "\"" + start.commandLine + "\" in \"" + start.folder + "\"";
}

std::string describe(const StartRecord& record) {
    std::string text = record.program + " in " + record.cwd;
    // The quotes keep an argument with spaces, or an empty one, visible in a failure message.
    for (const std::string& argument : record.arguments()) text += " \"" + argument + "\"";
    return text;
}

}  // namespace

// Joins the path parts below root with backslashes: root /disc and folder /disc/PICTURE/A give
// "\PICTURE\A". The root itself yields the single part ".", which is skipped, and the empty result
// then becomes "\".
std::string RunningMenu::rootRelative(const fs::path& root, const fs::path& folder) {
    std::string text;
    for (const fs::path& part : fs::relative(folder, root))
        if (part != ".") text.append("\\").append(part.string());
    return text.empty() ? "\\" : text;
}

namespace {

// The program becomes argv[0], so the caller's arguments start at argv[1].
std::vector<std::string> withArguments(std::string program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{std::move(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

}  // namespace

RunningMenu::RunningMenu(const MenuStart& start)
    : m_start(start), m_log(start.scratch / "starts.log"),
      m_model(rootRelative(start.drive.root, start.directory)) {
    Environment environment = currentEnvironment();
    environment.erase("QT_QPA_PLATFORM");  // the real desktop, whatever the test runner set
    // The disc's bin folder goes first, so its programs are found before desktop programs of the
    // same name.
    environment["PATH"] = start.drive.bin.string() + ":" + environment["PATH"];
    environment[demo::kRecordVariable] = m_log.file().string();
    environment[demo::kExitVariable] = "1";
    // Applied last, so a test's changes override the inherited environment and also the values set
    // just above, PATH included.
    for (const auto& [name, value] : start.changes) environment[name] = value;

    // Taken before the process is created, so times measured from it include the launch itself.
    m_startedAt = Clock::now();
    m_process = std::make_unique<Process>(ProcessOptions{
        .argv = withArguments(start.executable.empty() ? std::string(E2E_DISCMENU) : start.executable.string(),
                              start.arguments),
        .workingDirectory = start.directory,
        .environment = environment,
        .outputFolder = start.scratch / "discmenu",
    });
}

// Tells which form a window is by its exact client size at the menu's scale, plus its title where
// the form has a caption. With scale 2, a form 300 pixels wide matches a window exactly 600 wide.
// Gives nothing for a window that is gone, is override-redirect or matches no form; such a window
// is examined again at the next look.
std::optional<FormId> RunningMenu::identify(WindowId window) {
    // Only a window found to be a form is remembered: a window may turn up
    // before its size and title are set.
    if (auto known = m_identities.find(window); known != m_identities.end()) return known->second;
    std::optional<FormId> identity;
    if (const auto facts = windowFacts(window); facts && !facts->overrideRedirect) {
        for (FormId form : kAllForms) {
            const WindowDescription& description = descriptionOf(form);
            // The size tests come first, so the title is fetched from the server just for a window
            // whose size already fits.
            if (facts->rect.width == toPixels(description.client.width) * m_start.scale &&
                facts->rect.height == toPixels(description.client.height) * m_start.scale &&
                (!description.caption || titleOf(window) == toUtf8(*description.caption))) {
                identity = form;
            }
        }
    }
    if (identity) m_identities[window] = *identity;
    return identity;
}

// Built from the windows that exist now, so a destroyed window drops out even though m_identities
// still remembers it.
RunningMenu::FormWindows RunningMenu::formWindows() {
    FormWindows windows;
    for (WindowId window : windowsOfProcess(m_process->pid()))
        if (auto form = identify(window)) windows[formIndex(*form)] = window;
    return windows;
}

// Makes two searches, one for all windows and one for the mapped ones. A window that first appears
// between them is not yet in the first list and counts as unmapped until the next poll.
RunningMenu::FormsMapped RunningMenu::formsMapped() {
    const FormWindows windows = formWindows();
    FormsMapped mapped{};
    for (WindowId window : windowsOfProcess(m_process->pid(), Mapped::Only)) {
        // The |= keeps a form marked once its window is found; a plain assignment would let the
        // next mapped window clear it. A form without a window holds an empty optional, which
        // equals no window id.
        for (FormId form : kAllForms) mapped[formIndex(form)] |= windows[formIndex(form)] == window;
    }
    return mapped;
}

std::optional<WindowFacts> RunningMenu::form(FormId form) {
    if (const auto window = formWindows()[formIndex(form)]) return windowFacts(*window);
    return std::nullopt;
}

bool RunningMenu::isFrameOf(WindowId frame, WindowId window) {
    // The window manager gives a window a new frame each time it is shown
    // again, so a remembered frame is only a first guess.
    auto known = m_frames.find(window);
    // A match with the remembered frame saves a round trip to the server; on a mismatch the frame
    // is looked up again before the answer is no.
    if (known != m_frames.end() && known->second == frame) return true;
    const WindowId current = topLevelOf(window);
    m_frames[window] = current;
    return current == frame;
}

::testing::AssertionResult RunningMenu::formsBecome(const FormsMapped& wanted,
                                                    std::chrono::milliseconds limit) {
    FormsMapped seen{};
    // The lambda stores each look in seen, so after a timeout the message describes the last state
    // polled.
    if (pollUntil([&] { return (seen = formsMapped()) == wanted; }, limit))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (FormId form : kAllForms) {
        if (seen[formIndex(form)] != wanted[formIndex(form)])
            failure << formName(form) << " is " << (seen[formIndex(form)] ? "" : "not ")
                    << "mapped, expected otherwise; ";
    }
    return failure << windowsReport();
}

::testing::AssertionResult RunningMenu::formBecomes(FormId form, bool mapped,
                                                    std::chrono::milliseconds limit) {
    const bool reached = pollUntil([&] { return formsMapped()[formIndex(form)] == mapped; }, limit);
    if (reached) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << formName(form) << " did not become " << (mapped ? "mapped" : "unmapped") << "; "
           << windowsReport();
}

::testing::AssertionResult RunningMenu::becomesMapped(FormId form, std::chrono::milliseconds limit) {
    return formBecomes(form, true, limit);
}

::testing::AssertionResult RunningMenu::becomesUnmapped(FormId form,
                                                        std::chrono::milliseconds limit) {
    return formBecomes(form, false, limit);
}

::testing::AssertionResult RunningMenu::click(FormId form, ClientPixel pixel, ModelClick* modelled) {
    const auto facts = this->form(form);
    if (!facts || !facts->mapped)
        return ::testing::AssertionFailure() << formName(form) << " is not on screen to click on; "
                                             << windowsReport();
    // The window's rectangle is in root coordinates: pixel (20, 30) of a window at (100, 50) is
    // screen point (120, 80).
    const ScreenPoint point{facts->rect.x + pixel.x, facts->rect.y + pixel.y};
    // The model goes first because its outcome decides whether the cover check below is needed. If
    // that check fails, the model has already taken a click that was not sent, so the scenario
    // should end there.
    ModelClick outcome = m_model.click(form, pixel.x, pixel.y);
    // A click that should run nothing would pass as well on a window that
    // covers the spot: there, make sure the click reaches the form. A click
    // that runs something shows where it went by what it runs.
    if (outcome.control == nullptr || outcome.control->click == nullptr) {
        if (const WindowId under = windowUnderPointer(point); !isFrameOf(under, facts->id)) {
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel.x << ", " << pixel.y << ") of " << formName(form)
                   << " is covered by window 0x" << std::hex << under << std::dec << "; "
                   << windowsReport();
        }
    }
    m_lastClickSent = clickAt(point);
    m_lastClickPoint = point;
    m_lastClicked = facts;
    // Appended in click order and never removed: m_checked is an index into this list as well as
    // into the log.
    m_expected.insert(m_expected.end(), outcome.starts.begin(), outcome.starts.end());
    // Moved from last, since the starts are copied out of outcome just above. The caller's object
    // is left untouched when the click fails.
    if (modelled != nullptr) *modelled = std::move(outcome);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunningMenu::clickControl(FormId form, std::string_view control,
                                                     ModelClick* modelled) {
    return click(form, centreOf(controlNamed(form, control)), modelled);
}

::testing::AssertionResult RunningMenu::openCategory(FormId category) {
    // Crosswise: the audio button (Image2) shows Form3, the picture button (Image3) Form2.
    constexpr std::array<std::string_view, 4> buttons{"", "Image3", "Image2", "Image4"};
    // The form's index picks the button: Form3 has index 2 and so gets Image2.
    if (auto clicked = clickControl(FormId::Form1, buttons[formIndex(category)]); !clicked)
        return clicked;
    return agreesWithModel();
}

::testing::AssertionResult RunningMenu::closeThroughWindowManager(FormId form) {
    const auto facts = this->form(form);
    if (!facts || !facts->mapped)
        return ::testing::AssertionFailure() << formName(form) << " is not on screen to close; "
                                             << windowsReport();
    askWindowManagerToClose(facts->id);
    // The close is only requested here; agreesWithModel is what waits for the window to go.
    m_model.close(form);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunningMenu::agreesWithModel() {
    // Returns early once enough records exist, but after the limit it may hold fewer, and it can
    // also hold more than expected. The matching below handles both cases.
    const std::vector<StartRecord> records = m_log.waitForCount(m_expected.size(), kPatience);
    // Programs started by one series of clicks may write their records in
    // any order: each new record is matched with an expected start.
    std::vector<ModelStart> open(m_expected.begin() + static_cast<std::ptrdiff_t>(m_checked),
                                 m_expected.end());
    std::vector<StartRecord> unmatched;
    for (std::size_t i = m_checked; i < records.size(); ++i) {
        const auto match = std::find_if(open.begin(), open.end(), [&](const ModelStart& start) {
            // The expected start is worked out at comparison time, so a root set through
            // discMountedAt after launch applies to clicks made earlier too.
            return sameStart(records[i], expectedStart(start, m_start.drive));
        });
        if (match == open.end()) {
            unmatched.push_back(records[i]);
        } else {
            // Each expected start is used up by one record, so a program expected twice needs two
            // records. If A and B are expected and the log has B then A, both match; a second B
            // would end up in unmatched.
            open.erase(match);
        }
    }
    if (!open.empty() || !unmatched.empty()) {
        auto failure = ::testing::AssertionFailure();
        for (const ModelStart& start : open) failure << "\nnot started: " << describe(start);
        for (const StartRecord& record : unmatched) failure << "\nstarted, not expected: " << describe(record);
        return failure << "\n" << lastClickReport() << windowsReport();
    }
    // Advances only on a full match, when it equals m_expected.size(). After a failure the same
    // records are compared again by the next call.
    m_checked = records.size();

    // Windows are compared after the starts, with a fresh limit of their own.
    FormsMapped wanted{};
    for (FormId form : kAllForms) wanted[formIndex(form)] = m_model.visible(form);
    auto mapped = formsBecome(wanted, kPatience);
    if (!mapped) mapped << "\n" << lastClickReport();  // formsBecome gave the windows
    return mapped;
}

std::string RunningMenu::lastClickReport() {
    if (!m_lastClicked) return {};
    // This is the window at that point now, which may differ from the one that received the click.
    const WindowId under = windowUnderPointer(m_lastClickPoint);
    const auto ago = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastClickSent);
    std::ostringstream text;
    text << "the last click went to " << m_lastClickPoint.x << ", " << m_lastClickPoint.y << " of the screen, "
         << ago.count() << " ms ago, on " << e2e::describe(*m_lastClicked) << "; the window there now is 0x"
         << std::hex << under << std::dec
         << (isFrameOf(under, m_lastClicked->id) ? ", that window's frame" : ", another window") << "\n";
    return text.str();
}

::testing::AssertionResult RunningMenu::clicksBeforeHaveRun() {
    if (auto clicked = clickControl(FormId::Form1, "Image5"); !clicked) return clicked;
    return agreesWithModel();
}

::testing::AssertionResult RunningMenu::startedNothingMore() {
    // That nothing happens cannot be polled for, so this waits the full time.
    std::this_thread::sleep_for(kStragglerWait);
    const std::vector<StartRecord> records = m_log.records();
    if (records.size() == m_expected.size()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
                   << records.size() << " programs started, " << m_expected.size() << " expected";
    // Records are taken by position: with 4 expected and 5 in the log, records[4] is reported.
    // This names the right one only if agreesWithModel has already matched the first 4.
    for (std::size_t i = m_expected.size(); i < records.size(); ++i)
        failure << "\nstarted, not expected: " << describe(records[i]);
    return failure;
}

::testing::AssertionResult RunningMenu::endsWithStatus(int status) {
    // Empty when the menu is still running at the limit, which fails like a wrong status.
    const auto ended = m_process->waitFor(kPatience);
    if (ended && ended->exitedWith(status)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "discmenu: " << e2e::describe(ended) << ", expected exit status "
                                         << status << "; stderr: " << m_process->standardError();
}

std::string RunningMenu::windowsReport() {
    std::ostringstream text;
    text << "windows of discmenu (pid " << m_process->pid() << "):";
    // Lists all windows of the process, not just the forms, so a dialog or other unexpected window
    // shows up too.
    for (WindowId window : windowsOfProcess(m_process->pid())) {
        // A window can be destroyed between the listing and this query; it is then left out.
        if (auto facts = windowFacts(window))
            text << "\n  " << e2e::describe(*facts) << " \"" << titleOf(window) << "\"";
    }
    // The process has already ended here, so a zero limit is enough to fetch its status.
    if (!m_process->running()) text << "\n  (discmenu has ended: " << e2e::describe(m_process->waitFor(0ms)) << ")";
    text << "\n" << stderrTail(m_process->standardError());
    return text.str();
}

}  // namespace discmenu::e2e
