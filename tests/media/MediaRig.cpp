/*
 * Drives a multimedia control over the test media folder, either through the clip player's own
 * series or by a bare open. Failures stay in the control, where lastErrorText() reads them, while
 * the counting outputs keep what each sink received.
 */
#include "tests/media/MediaRig.h"

#include "actions/ClipPlayer.h"
#include "base/Text.h"

namespace discmenu::testing {

std::u16string rootRelative(const std::string& name) { return std::u16string(u"\\").append(fromUtf8(name)); }

MediaRig::MediaRig(CountingOutputs::Options options)
    : drive(testMediaFolder()),
      outputs(std::make_shared<CountingOutputs>(std::move(options))),
      control(std::make_unique<GstMultimediaControl>(drive, outputs)) {}

// `outputs` stays null here, so onlySink(), which dereferences it, needs a rig made by the other
// constructor.
MediaRig::MediaRig(std::shared_ptr<MediaOutputs> other)
    : drive(testMediaFolder()), control(std::make_unique<GstMultimediaControl>(drive, other)) {}

void MediaRig::playWaited(std::u16string_view deviceType, const std::string& name) {
    ClipPlayer::PlayWaitedClip(*control, deviceType, rootRelative(name), NotifyFirst::Yes,
                               WaitOnOpen::Yes);
}

void MediaRig::startBackground(std::u16string_view deviceType, const std::string& name) {
    ClipPlayer::StartBackgroundClip(*control, deviceType, rootRelative(name));
}

void MediaRig::open(std::u16string_view deviceType, const std::string& name) {
    control->setWait(true);
    control->setDeviceType(deviceType);
    control->setFileName(rootRelative(name));
    // Comes last because the command acts on the properties set before it.
    control->setCommand(u"Open");
}

std::string MediaRig::lastErrorText() const {
    return control->lastError() ? control->lastError()->what() : "no error";
}

std::shared_ptr<const SinkCounts> MediaRig::onlySink() const {
    const auto sinks = outputs->sinks();
    EXPECT_EQ(sinks.size(), 1u);
    // EXPECT_EQ records a failure but carries on, so an empty list yields blank counters instead
    // of a null pointer.
    return sinks.empty() ? std::make_shared<const SinkCounts>() : sinks.front();
}

}  // namespace discmenu::testing
