#pragma once
// A silent stream on the test desktop's sound server for as long as the
// object lives, as on a desktop that plays anything at all. An idle
// PulseAudio null sink runs in blocks of up to 2 s and starts a new stream
// up to a block late, so each waited sound would hold the menu some 1.5 s
// longer than its length: runs of many clicks would spend most of their
// time waiting for that, and nothing of the menu is learnt from it.
// pacat (pulseaudio-utils) plays the silence; without it this does nothing.

#include <filesystem>
#include <memory>

#include "tests/support/Process.h"

namespace discmenu::soak {

class SilentStream {
public:
    // The player's output goes to `outputFolder`.
    explicit SilentStream(const std::filesystem::path& outputFolder);

private:
    std::unique_ptr<e2e::Process> m_player;
};

}  // namespace discmenu::soak
