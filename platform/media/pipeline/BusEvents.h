#pragma once
// The one place where the messages of a device's pipeline bus become the
// device's events. Everything else on the bus is of no interest to the
// control and is dropped as it is posted, so that nothing piles up while a
// clip plays on in the background with nobody reading the bus.

#include <gst/gst.h>

#include <optional>

#include "platform/media/clip/DeviceFailure.h"

namespace discmenu {

enum class DeviceEventKind {
    None,      // of no interest
    Ready,     // the pipeline has prerolled: the device is open
    Finished,  // the last sample and frame have been played
    Failed,
};

struct DeviceEvent {
    DeviceEventKind kind = DeviceEventKind::None;
    std::optional<DeviceFailure> failure;  // set for Failed
};

DeviceEvent toDeviceEvent(GstMessage* message);

// Installs the filter that drops, as they are posted, the messages that
// toDeviceEvent would turn into None.
void dropUninterestingMessages(GstBus* bus);

// The error domain of failures that the device itself posts on the bus
// (no output could be made for a stream); they read as DeviceUnavailable.
GQuark outputErrorQuark();

// Posts a failure of the outputs as an error message of `pipeline`.
void postOutputFailure(GstElement* pipeline, const std::string& reason);

}  // namespace discmenu
