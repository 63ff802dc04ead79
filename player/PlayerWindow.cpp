/*
 * Shows a clip with its play, stop, seek, volume and mute controls, and keeps them in step with a
 * PlayerPipeline. An Opening starts the pipeline, perhaps before there is a window, and its Relay
 * holds the posted events until open() attaches the window; from then on they arrive as queued
 * calls on the window's thread. The controls stay disabled until onReady, which shows the window
 * and starts playing. User input goes the other way, through playOrPause, stop and seekTo into the
 * pipeline. m_state decides what these may do, and a fault drops the pipeline, after which they do
 * nothing.
 */
#include "player/PlayerWindow.h"

#include <algorithm>
#include <mutex>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "player/ClipTexts.h"
#include "player/PictureView.h"
#include "player/PlayerLimits.h"

namespace discmenu::player {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr milliseconds kClockTick{100};  // how often the time and seek bar move on
// The least an arrow key moves, so that a twentieth of a short clip is still a noticeable step.
constexpr milliseconds kShortestStep{1000};

// The slider counts in whole milliseconds; the cast cuts off the rest, so 1,999,999 ns becomes 1.
long long toMilliseconds(nanoseconds time) { return std::chrono::duration_cast<milliseconds>(time).count(); }

// The buttons show only an icon, so the name goes to both the tooltip and assistive tools. The
// parent owns the button.
QToolButton* button(QWidget* parent, QStyle::StandardPixmap icon, const QString& name) {
    auto* made = new QToolButton(parent);
    made->setIcon(parent->style()->standardIcon(icon));
    made->setToolTip(name);
    made->setAccessibleName(name);
    made->setFocusPolicy(Qt::StrongFocus);
    made->setAutoRaise(false);
    return made;
}

}  // namespace

// Builds the controls and their connections but reads nothing of the clip: that waits for open().
PlayerWindow::PlayerWindow(const QString& path, PipelineOptions options, QWidget* parent)
    : QWidget(parent), m_path(path), m_options(options) {
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(name.isEmpty() ? path : name);
    setAccessibleName(windowTitle());

    m_picture = new PictureView(this);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setAccessibleName(tr("Message"));
    m_message->setMinimumWidth(320);
    m_message->hide();

    m_play = button(this, QStyle::SP_MediaPlay, tr("Play"));
    m_stop = button(this, QStyle::SP_MediaStop, tr("Stop"));
    m_position = new QSlider(Qt::Horizontal, this);
    m_position->setAccessibleName(tr("Position"));
    m_position->setFocusPolicy(Qt::StrongFocus);
    m_position->setMinimumWidth(80);
    m_time = new QLabel(QString::fromStdString(timeText({}) + " / " + timeText({})), this);
    m_time->setAccessibleName(tr("Time"));
    m_mute = button(this, QStyle::SP_MediaVolume, tr("Mute"));
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setAccessibleName(tr("Volume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setFixedWidth(60);
    m_volume->setFocusPolicy(Qt::StrongFocus);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(4, 2, 4, 2);
    controls->setSpacing(2);
    controls->addWidget(m_play);
    controls->addWidget(m_stop);
    controls->addWidget(m_position, 1);
    controls->addWidget(m_time);
    controls->addWidget(m_mute);
    controls->addWidget(m_volume);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_message);
    layout->addLayout(controls);
    // The window takes its size from its contents, so it follows when the picture or the message
    // is shown or hidden, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_play, m_stop);
    setTabOrder(m_stop, m_position);
    setTabOrder(m_position, m_mute);
    setTabOrder(m_mute, m_volume);

    connect(m_play, &QToolButton::clicked, this, &PlayerWindow::playOrPause);
    connect(m_stop, &QToolButton::clicked, this, &PlayerWindow::stop);
    connect(m_mute, &QToolButton::clicked, this, &PlayerWindow::toggleMute);
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) {
        // Dividing by 100.0 keeps the fraction, so 50 gives 0.5; an integer division would give 0
        // for everything below 100.
        if (m_pipeline) m_pipeline->setVolume(value / 100.0);
    });
    // While this is set, seekTo and updateTime leave the handle where the user holds it instead of
    // moving it to the clip's time.
    connect(m_position, &QSlider::sliderPressed, this, [this] { m_dragging = true; });
    connect(m_position, &QSlider::sliderReleased, this, [this] {
        // Cleared before the seek, so that seekTo may set the slider again.
        m_dragging = false;
        seekTo(milliseconds(m_position->value()));
    });
    // A move by the keys or a click on the groove, not a drag: seek at once.
    connect(m_position, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            QTimer::singleShot(0, this, [this] { seekTo(milliseconds(m_position->value())); });
    });
    // A drag seeks as it goes. valueChanged is left unconnected for this slider, because
    // updateTime sets the value on every tick and each tick would then become a seek.
    connect(m_position, &QSlider::sliderMoved, this, [this](int value) { seekTo(milliseconds(value)); });

    m_clock.setInterval(kClockTick);
    connect(&m_clock, &QTimer::timeout, this, &PlayerWindow::updateTime);
    m_openLimit.setSingleShot(true);
    m_openLimit.setInterval(kOpenLimit);
    connect(&m_openLimit, &QTimer::timeout, this, [this] {
        // The limit counts only while the clip is still opening.
        if (m_state == State::Opening) onFault(QString::fromStdString(openLimitFault(kOpenLimit)));
    });
    makeKeys();
    for (QWidget* control : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_stop),
                             static_cast<QWidget*>(m_position), static_cast<QWidget*>(m_mute),
                             static_cast<QWidget*>(m_volume)})
        control->setEnabled(false);
}

PlayerWindow::~PlayerWindow() = default;

// A shortcut is matched before the focused widget sees the key, so Space plays or pauses even with
// the focus on Mute, and Left and Right seek even with it on the volume slider.
void PlayerWindow::makeKeys() {
    const auto key = [this](QKeySequence sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(Qt::Key_Space, [this] { playOrPause(); });
    key(Qt::Key_Left, [this] { seekBy(-1); });
    key(Qt::Key_Right, [this] { seekBy(+1); });
    key(Qt::Key_Home, [this] { seekTo(nanoseconds(0)); });
    // The last picture begins a picture's time before the clip's end (its
    // sound may run a little longer than its pictures): a seek to just
    // before the end would find no picture to show.
    key(Qt::Key_End, [this] {
        const auto end = length();
        if (!end) return;
        const Picture* shown = m_picture->picture();
        // In a 10 s clip with pictures of 40 ms this seeks to 9.96 s. Without a picture, or where
        // the stream gives no duration, 1 ms stands in; it is also the least distance kept from
        // the end.
        const nanoseconds lastPicture = shown != nullptr ? shown->duration().value_or(milliseconds(1)) : milliseconds(1);
        seekTo(*end - std::max<nanoseconds>(lastPicture, milliseconds(1)));
    });
    key(Qt::Key_M, [this] { toggleMute(); });
    key(Qt::Key_Escape, [this] { close(); });
    // Enter presses the focused button, as Space would in another window.
    for (auto code : {Qt::Key_Return, Qt::Key_Enter}) {
        key(code, [this] {
            if (auto* focused = qobject_cast<QToolButton*>(focusWidget())) focused->click();
        });
    }
}

// Where the pipeline's events wait until the window exists: each is handed
// to the window's thread once the window has taken the opening, in the
// order the pipeline posted them.
struct PlayerWindow::Opening::Relay {
    // Guards `waiting` and `window`, since the pipeline may post from its streaming threads while
    // the window attaches.
    std::mutex mutex;
    std::vector<std::function<void()>> waiting;
    PlayerWindow* window = nullptr;  // set once, on the window's thread

    void post(std::function<void()> work) {
        std::lock_guard lock(mutex);
        if (window == nullptr) {
            waiting.push_back(std::move(work));
            return;
        }
        // Queued even when the caller is already on the window's thread: the pipeline requires its
        // work to run later, never inside post.
        QMetaObject::invokeMethod(window, std::move(work), Qt::QueuedConnection);
    }
    void attach(PlayerWindow* to) {
        // Held until the waiting work is queued, so that a concurrent post cannot slip its event
        // in ahead of older ones.
        std::lock_guard lock(mutex);
        window = to;
        for (auto& work : waiting) QMetaObject::invokeMethod(window, std::move(work), Qt::QueuedConnection);
        waiting.clear();
    }
};

// Checks the file and starts the pipeline without needing a window. A file that fails the check
// leaves m_pipeline null, which is how open() tells a fault.
PlayerWindow::Opening::Opening(const QString& path, PipelineOptions options)
    : m_relay(std::make_shared<Relay>()) {
    auto check = openClip(path.toStdString());
    if (!check.clip) {
        m_fault = check.fault;
        return;
    }
    // The events run on the window's thread, after attach(): the window is
    // there by then.
    Relay* relay = m_relay.get();
    PipelineEvents events;
    events.picture = [relay](std::shared_ptr<const Picture> picture) { relay->window->onPicture(std::move(picture)); };
    events.ready = [relay] { relay->window->onReady(); };
    events.ended = [relay] { relay->window->onEnded(); };
    events.fault = [relay](const std::string& fault) { relay->window->onFault(QString::fromStdString(fault)); };
    events.warning = [relay](const std::string& warning) {
        PlayerWindow& window = *relay->window;
        // A warning only reports a line; the state and the pipeline stay as they are, and the clip
        // plays on.
        emit window.warned(QString::fromStdString(faultLine(window.m_path.toStdString(), warning)));
    };
    m_pipeline = std::make_unique<PlayerPipeline>(
        *check.clip, options, std::move(events),
        [relay = m_relay](std::function<void()> work) { relay->post(std::move(work)); });
    m_pipeline->open();
}

PlayerWindow::Opening::~Opening() = default;
PlayerWindow::Opening::Opening(Opening&&) noexcept = default;

void PlayerWindow::open() { open(Opening(m_path, m_options)); }

// Takes over a started pipeline. The handlers use m_pipeline, so it is in place before attach()
// lets the held events through.
void PlayerWindow::open(Opening opening) {
    if (!opening.m_pipeline) {
        onFault(QString::fromStdString(opening.m_fault));
        return;
    }
    m_relay = std::move(opening.m_relay);
    m_pipeline = std::move(opening.m_pipeline);
    m_openLimit.start();
    m_relay->attach(this);
}

std::optional<nanoseconds> PlayerWindow::length() const {
    return m_pipeline ? m_pipeline->duration() : std::nullopt;
}

std::optional<nanoseconds> PlayerWindow::position() const {
    return m_pipeline ? m_pipeline->position() : std::nullopt;
}

void PlayerWindow::onPicture(std::shared_ptr<const Picture> picture) {
    m_picture->setPicture(std::move(picture));
    // Paints now rather than at the next update, so a visible picture is on screen before
    // pictureShown goes out.
    m_picture->repaint();
    emit pictureShown();
}

void PlayerWindow::onReady() {
    m_openLimit.stop();
    m_picture->setVisible(m_pipeline->hasPictures());
    for (QWidget* control : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_stop),
                             static_cast<QWidget*>(m_position), static_cast<QWidget*>(m_mute),
                             static_cast<QWidget*>(m_volume)})
        control->setEnabled(true);
    // Overrides the loop above for a clip of unknown length, which has no range to seek in.
    m_position->setEnabled(length().has_value());
    // The slider holds an int, so the length is capped at 2^30 ms, about 12 days, before the cast.
    if (auto end = length()) m_position->setRange(0, int(std::min<long long>(toMilliseconds(*end), 1LL << 30)));
    m_position->setSingleStep(1000);
    // A page is a twentieth of the clip but at least a second: 3 s in a clip of one minute, 1 s in
    // one of ten seconds.
    m_position->setPageStep(int(std::max<long long>(1000, m_position->maximum() / 20)));
    show();
    m_play->setFocus();
    m_pipeline->play();
    m_state = State::Playing;
    showPlayState();
    m_clock.start();
}

void PlayerWindow::onEnded() {
    m_state = State::Ended;
    showPlayState();
    updateTime();
}

// Reached from a failed check, the opening limit or the pipeline itself. m_fault keeps the bare
// reason, while the message and the signal carry the line made with the path.
void PlayerWindow::onFault(const QString& fault) {
    m_openLimit.stop();
    m_clock.stop();
    // Events this pipeline has already posted are dropped once it is destroyed, so no late onReady
    // can follow.
    m_pipeline.reset();
    m_state = State::Faulted;
    m_fault = fault;
    const QString line = QString::fromStdString(faultLine(m_path.toStdString(), fault.toStdString()));
    m_picture->hide();
    m_message->setText(line);
    m_message->show();
    for (QWidget* control : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_stop),
                             static_cast<QWidget*>(m_position), static_cast<QWidget*>(m_mute),
                             static_cast<QWidget*>(m_volume)})
        control->setEnabled(false);
    show();
    emit faulted(line);
}

void PlayerWindow::playOrPause() {
    if (!m_pipeline) return;
    switch (m_state) {
    case State::Playing:
        m_pipeline->pause();
        m_state = State::Paused;
        break;
    case State::Ended:
        // At the end there is nothing left to play, so Play first goes back to the start.
        m_pipeline->seek(nanoseconds(0));
        [[fallthrough]];
    case State::Paused:
        m_pipeline->play();
        m_state = State::Playing;
        break;
    default: return;
    }
    showPlayState();
}

// Leaves the clip paused at its start, also from the ended state, so that Play begins it again.
void PlayerWindow::stop() {
    if (!m_pipeline || m_state == State::Opening || m_state == State::Faulted) return;
    m_pipeline->pause();
    m_pipeline->seek(nanoseconds(0));
    m_state = State::Paused;
    showPlayState();
    updateTime();
}

void PlayerWindow::seekBy(int direction) {
    const auto end = length();
    if (!m_pipeline || !end || m_state == State::Opening || m_state == State::Faulted) return;
    // A twentieth of the clip, at least 1 s: a 60 s clip steps by 3 s, a 10 s clip by 1 s instead
    // of 0.5 s. Stepping on from 59 s in the former stops at 59.999 s.
    const nanoseconds step = std::max<nanoseconds>(kShortestStep, *end / 20);
    const nanoseconds at = position().value_or(nanoseconds(0));
    seekTo(std::clamp<nanoseconds>(at + direction * step, nanoseconds(0), *end - milliseconds(1)));
}

void PlayerWindow::seekTo(nanoseconds to) {
    if (!m_pipeline || m_state == State::Opening || m_state == State::Faulted) return;
    if (const auto end = length()) to = std::min(to, *end - milliseconds(1));
    // Applied after the upper bound, so a clip shorter than 1 ms gives 0 and not a negative time.
    to = std::max(to, nanoseconds(0));
    // After the end the pipeline waits at its end; a seek back shows the
    // picture there and waits paused for Play.
    if (m_state == State::Ended) {
        m_pipeline->pause();
        m_state = State::Paused;
        showPlayState();
    }
    m_pipeline->seek(to);
    if (!m_dragging) m_position->setValue(int(toMilliseconds(to)));
    updateTime();
}

void PlayerWindow::toggleMute() {
    if (!m_pipeline) return;
    m_muted = !m_muted;
    m_pipeline->setMuted(m_muted);
    m_mute->setIcon(style()->standardIcon(m_muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    // The name says what the next press does, not the present state.
    const QString name = m_muted ? tr("Sound on") : tr("Mute");
    m_mute->setToolTip(name);
    m_mute->setAccessibleName(name);
}

void PlayerWindow::showPlayState() {
    const bool playing = m_state == State::Playing;
    m_play->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const QString name = playing ? tr("Pause") : tr("Play");
    m_play->setToolTip(name);
    m_play->setAccessibleName(name);
}

// Runs on each clock tick and after a seek, a stop or the end. An unknown position counts as 0.
void PlayerWindow::updateTime() {
    if (!m_pipeline) return;
    const auto end = length();
    nanoseconds at = position().value_or(nanoseconds(0));
    // At the end the display shows the full length, whatever position the pipeline reports.
    if (m_state == State::Ended && end) at = *end;
    if (end) at = std::min(at, *end);
    if (!m_dragging && end) m_position->setValue(int(toMilliseconds(at)));
    m_time->setText(QString::fromStdString(timeText(at) + " / " + (end ? timeText(*end) : std::string("-:--"))));
}

}  // namespace discmenu::player
