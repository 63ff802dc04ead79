#pragma once
// The real outputs: sound to the desktop's sound server, pictures to a
// window of their own on the X display.
//
// Sound goes to pulsesink, given the address that answered, when one bounded
// connection finds a PulseAudio server (or PipeWire's) that finishes the
// client handshake in time (SoundServer.h); else to alsasink when there is
// no server at all. A server that accepts but does not answer is a failure
// of the device, since ALSA's default device would most likely lead to it
// again. Each sink is opened (brought to READY)
// before it is handed out, so a sound server or card that does not work is
// a failure of the device at "Open", with the reason; nothing probes
// outputs the way autoaudiosink does, which can stall.
//
// Pictures go to ximagesink drawing into a VideoWindow. ximagesink works on
// any X server (Xvfb included) and draws from its own thread. At a whole
// scale above 1 the window is that many times the video's size and the
// picture is enlarged pixel for pixel (nearest neighbour) to fill it, as
// the menu's own windows are.

#include <string>

#include "platform/media/output/MediaOutputs.h"

namespace discmenu {

struct DesktopSettings {
    std::string display;           // X display name; empty: there is none
    std::string pulseServer;       // PULSE_SERVER's form; empty: the local default
    std::string runtimeDirectory;  // where the local default socket lies
    std::string pulseDevice;       // sink name; empty: the server's default sink
    std::string alsaDevice = "default";
    int scale = 1;                 // the whole multiple pictures are drawn at, at least 1
};

class DesktopOutputs final : public MediaOutputs {
public:
    explicit DesktopOutputs(DesktopSettings settings);

    Output makeAudioOutput() override;
    Output makeVideoOutput(const VideoFormat& format) override;

private:
    const DesktopSettings m_settings;  // read-only, so safe from any thread
};

}  // namespace discmenu
