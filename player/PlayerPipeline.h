#pragma once
// The player's GStreamer pipeline: the checked clip file read through a
// bounded stream (platform/media/clip/ClipStream.h), decodebin, and for
// each decoded stream its output: pictures to an appsink that hands each
// frame to the window as 32-bit BGRx, sound through a volume element to the
// desktop's sound server (platform/media/output/DesktopOutputs.h).
//
// decodebin chooses the decoders: our own decoder of the classic codecs
// (platform/media/classic) where it takes the stream (Cinepak, and the AVI
// codecs of its table), else GStreamer's (gst-libav for the QuickTime
// codecs). Before a decoder is chosen for a stream, its picture size is
// checked (PlayerLimits.h), so a header claiming 65535 x 65535 allocates
// nothing. A stream nothing decodes, a picture of no size, a still picture
// and a length of a day are faults.
//
// Threads: the pipeline calls nothing of its owner directly. Every event
// (a picture, the clip ready, its end, a fault) is handed to `post`, which
// must run it later on the owner's thread; the owner calls every method on
// that thread. Events posted before the pipeline was destroyed and run
// after are dropped.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gst/gst.h>

#include "player/ClipFile.h"

namespace discmenu::player {

// One decoded picture, mapped for reading as 32-bit BGRx (which is
// QImage::Format_RGB32 on a little-endian machine).
class Picture {
public:
    Picture(GstSample* sample);  // takes the sample
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool valid() const { return m_mapped; }
    const unsigned char* pixels() const;
    int stride() const;  // bytes from one row to the next
    int width() const;   // pixels
    int height() const;  // pixels
    // Where in the clip the picture stands (its presentation time), where
    // the stream says.
    std::optional<std::chrono::nanoseconds> time() const;
    // How long it stands before the next one, where the stream says.
    std::optional<std::chrono::nanoseconds> duration() const;

private:
    GstSample* m_sample;
    struct Mapping;
    std::unique_ptr<Mapping> m_mapping;
    bool m_mapped = false;
};

struct PipelineEvents {
    // A new picture to show: the first one (before `ready`), after a seek,
    // and each one as the clip plays.
    std::function<void(std::shared_ptr<const Picture>)> picture;
    // The clip has shown its first picture (or, for a sound, is ready to
    // play); its length is known where the file says it.
    std::function<void()> ready;
    std::function<void()> ended;
    // What makes the clip unplayable; no more events follow.
    std::function<void(const std::string&)> fault;
    // A part of the clip that cannot be played (its sound); it plays on.
    std::function<void(const std::string&)> warning;
};

struct PipelineOptions {
    bool sound = true;  // false: the sound goes nowhere (--check)
};

class PlayerPipeline {
public:
    using Post = std::function<void(std::function<void()>)>;

    PlayerPipeline(OpenedClip clip, PipelineOptions options, PipelineEvents events, Post post);
    ~PlayerPipeline();
    PlayerPipeline(const PlayerPipeline&) = delete;
    PlayerPipeline& operator=(const PlayerPipeline&) = delete;

    // Reads the clip up to its first picture: `ready` or `fault` follows.
    void open();
    void play();
    void pause();
    // Shows the picture at `to`, exactly (not the key frame before it).
    void seek(std::chrono::nanoseconds to);

    std::optional<std::chrono::nanoseconds> position() const;
    std::optional<std::chrono::nanoseconds> duration() const;
    bool hasPictures() const;
    bool hasSound() const;

    void setVolume(double volume);  // 0 to 1
    void setMuted(bool muted);

    struct Shared;  // the implementation's, shared with the streaming threads

private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace discmenu::player
