#pragma once
// The player's window, in the manner of the era's media player: the
// picture at the clip's own size above one row of controls (play or pause,
// stop, the seek bar, the time and the length, mute and the volume), the
// clip's file name as its title. It plays the clip as soon as it has shown
// the first picture; at the end the last picture stays.
//
// Keys, wherever the focus is in the window: Space plays or pauses; Left
// and Right seek back and on by a twentieth of the clip (at least a
// second); Home and End show the first and the last picture; M mutes or
// sounds again; Escape closes the window. Tab and Shift+Tab go from control
// to control; Enter presses the focused button, as in the menu's windows.
// Assistive technology reads each control by its name ("Play", "Stop",
// "Position", "Mute", "Volume") and the window by its title.
//
// A clip that cannot be played is named with its fault in the window, in
// place of the picture, and by faulted(); the controls are then disabled.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QTimer>
#include <QWidget>

#include "player/ClipFile.h"
#include "player/PlayerPipeline.h"

class QLabel;
class QSlider;
class QToolButton;

namespace discmenu::player {

class PictureView;

class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    // `path` as the user gave it, for the title and the messages.
    PlayerWindow(const QString& path, PipelineOptions options = {}, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // A clip whose reading has begun before the window, or even Qt, exists:
    // GStreamer reads, demuxes and decodes the first picture on its own
    // threads while Qt starts, and the window takes over what happened
    // meanwhile when it opens it. Any thread may make one; open() takes it
    // on the window's thread.
    class Opening {
    public:
        Opening(const QString& path, PipelineOptions options);
        ~Opening();
        Opening(Opening&&) noexcept;

    private:
        friend class PlayerWindow;
        struct Relay;
        std::string m_fault;  // why the file cannot even be read; empty when it can
        std::shared_ptr<Relay> m_relay;
        std::unique_ptr<PlayerPipeline> m_pipeline;
    };

    // Opens the clip: the window shows itself once the first picture is
    // there (or at once, with the fault, when the clip cannot be played).
    void open();
    // The same, for a clip whose reading began earlier (of the same path).
    void open(Opening opening);

    enum class State { Opening, Playing, Paused, Ended, Faulted };
    State state() const { return m_state; }
    bool muted() const { return m_muted; }
    bool hasSound() const { return m_pipeline && m_pipeline->hasSound(); }
    std::optional<std::chrono::nanoseconds> length() const;
    std::optional<std::chrono::nanoseconds> position() const;
    const PictureView& pictureView() const { return *m_picture; }
    QString faultText() const { return m_fault; }  // empty while none

    void playOrPause();
    void stop();
    void seekBy(int direction);  // -1 back, +1 on
    void seekTo(std::chrono::nanoseconds to);
    void toggleMute();

signals:
    void faulted(const QString& line);  // "PATH: FAULT"
    void warned(const QString& line);
    void pictureShown();  // each new picture, after it is drawn

private:
    void onPicture(std::shared_ptr<const Picture> picture);
    void onReady();
    void onEnded();
    void onFault(const QString& fault);
    void showPlayState();
    void updateTime();
    void makeKeys();

    QString m_path;
    PipelineOptions m_options;
    std::shared_ptr<Opening::Relay> m_relay;  // outlives the pipeline, which posts through it
    std::unique_ptr<PlayerPipeline> m_pipeline;
    State m_state = State::Opening;
    bool m_muted = false;
    bool m_dragging = false;
    QString m_fault;

    PictureView* m_picture;
    QLabel* m_message;
    QToolButton* m_play;
    QToolButton* m_stop;
    QSlider* m_position;
    QLabel* m_time;
    QToolButton* m_mute;
    QSlider* m_volume;
    QTimer m_clock;
    QTimer m_openLimit;
};

}  // namespace discmenu::player
