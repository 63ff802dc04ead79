/*
 * Turns a pipeline description into a running GStreamer recorder, and measures how strongly one
 * frequency sounds in a block of 16-bit samples. Both measures rescale the result of a single
 * Goertzel pass over the block. Nothing is kept between calls, so blocks can be measured in any
 * order.
 */
#include "tests/media/MonitorSource.h"

#include <cmath>
#include <numbers>

namespace discmenu::testing {

GstElement* startMonitorPipeline(const char* description, const std::string& server,
                                 const std::string& device, std::string& failure) {
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description, &error);
    if (pipeline == nullptr) {
        failure = error != nullptr ? error->message : "cannot make the recorder";
        g_clear_error(&error);
        return nullptr;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
    g_object_set(source, "server", server.c_str(), "device", device.c_str(), nullptr);
    // gst_bin_get_by_name returned a reference of its own; the pipeline still holds the element
    // after this one is dropped.
    gst_object_unref(source);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        failure = "the recorder would not start on " + device;
        // GStreamer wants an element back in the NULL state before its last reference goes.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return nullptr;
    }
    return pipeline;
}

namespace {

struct Goertzel {
    double power = 0;   // of the component at the frequency, squared sample units times n^2 / 4
    double energy = 0;  // sum of the squared samples
};

Goertzel goertzel(const std::int16_t* x, std::size_t n, double hz, int rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0, energy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s0 = x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
        energy += double(x[i]) * x[i];
    }
    return {s1 * s1 + s2 * s2 - coefficient * s1 * s2, energy};
}

}  // namespace

double toneShare(const std::int16_t* x, std::size_t n, double hz, int rate) {
    const Goertzel g = goertzel(x, n, hz, rate);
    // A tone of amplitude A on a bin has power A^2 n^2 / 4 and energy A^2 n / 2, so the quotient
    // is 1. Silence would divide by zero.
    return g.energy > 0 ? g.power / (g.energy * double(n) / 2) : 0;
}

double toneAmplitude(const std::int16_t* x, std::size_t n, double hz, int rate) {
    // Undoes power = (A n / 2)^2: for n = 240 and A = 1000 the root is 120000, and 2 * 120000 /
    // 240 is 1000.
    return 2 * std::sqrt(goertzel(x, n, hz, rate).power) / double(n);
}

}  // namespace discmenu::testing
