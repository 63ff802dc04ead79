#include "MediaRig.h"

#include "ClipPlayer.h"
#include "Text.h"

namespace discmenu::testing {

std::u16string rootRelative(const std::string& name) { return u"\\" + fromUtf8(name); }

MediaRig::MediaRig(CountingOutputs::Options options)
    : m_drive(testMediaFolder()),
      m_outputs(std::make_shared<CountingOutputs>(std::move(options))),
      m_control(std::make_unique<GstMultimediaControl>(m_drive, m_outputs)) {}

void MediaRig::playWaited(std::u16string_view deviceType, const std::string& name) {
    ClipPlayer::PlayWaitedClip(*m_control, deviceType, rootRelative(name), NotifyFirst::Yes,
                               WaitOnOpen::Yes);
}

void MediaRig::startBackground(std::u16string_view deviceType, const std::string& name) {
    ClipPlayer::StartBackgroundClip(*m_control, deviceType, rootRelative(name));
}

std::string MediaRig::lastErrorText() const {
    return m_control->lastError() ? m_control->lastError()->what() : "no error";
}

}  // namespace discmenu::testing
