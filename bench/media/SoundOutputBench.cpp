// Times how long the desktop's outputs take to choose and open the sound
// output of one clip: finding the sound server that answers, its handshake,
// and bringing the sink it leads to to READY (where pulsesink makes its own
// connection). This is what every "Open" of a sound pays before decoding.
//
// Usage: discmenu-sound-output-bench RUNS
// Uses this process's environment (PULSE_SERVER, XDG_RUNTIME_DIR). Prints
// one line per run: the milliseconds and the sink's element factory.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/MediaInit.h"
#include "tests/media/TestDesktop.h"

int main(int argc, char** argv) {
    using namespace discmenu;
    using Clock = std::chrono::steady_clock;
    initialiseMedia(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RUNS\n", argv[0]);
        return 2;
    }
    DesktopOutputs outputs(discmenu::testing::testDesktop(1));
    for (int i = 0, runs = std::atoi(argv[1]); i < runs; ++i) {
        const auto start = Clock::now();
        Output output = outputs.makeAudioOutput();
        const auto end = Clock::now();
        if (!output.sink) {
            std::fprintf(stderr, "%s\n", output.failure.c_str());
            return 1;
        }
        GstElementFactory* factory = gst_element_get_factory(output.sink.get());
        std::printf("%.2f %s\n", std::chrono::duration<double, std::milli>(end - start).count(),
                    GST_OBJECT_NAME(factory));
        gst_element_set_state(output.sink.get(), GST_STATE_NULL);
    }
    return 0;
}
