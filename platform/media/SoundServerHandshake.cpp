/*
 * Makes a throwaway client connection and drives its main loop by hand on the calling thread until
 * the context is ready, fails or runs out of time. Success is the empty string. In every case the
 * connection is dropped before returning, so the caller gets a verdict and not a connection.
 */
#include "SoundServerHandshake.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>

namespace discmenu {

std::string soundServerHandshake(const std::string& server, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // A main loop of our own, run on this thread only as long as the
    // handshake may take: no thread is left behind, whatever the server does.
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) return "cannot make a PulseAudio main loop";
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "discmenu");
    std::string failure;
    if (context == nullptr) {
        failure = "cannot make a PulseAudio context";
    } else if (pa_context_connect(context, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        failure = std::string("cannot connect: ") + pa_strerror(pa_context_errno(context));
    } else {
        // Fixed once, so that a server sending events without finishing cannot stretch the limit.
        // The state is read before the time left, so a handshake completed in the last pass still
        // counts.
        const auto deadline = Clock::now() + limit;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) break;
            if (!PA_CONTEXT_IS_GOOD(state)) {
                failure = std::string("the server refused: ") +
                          pa_strerror(pa_context_errno(context));
                break;
            }
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                failure = "the server did not answer within " + std::to_string(limit.count()) +
                          " ms";
                break;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(left);
            // The time left, in microseconds, bounds how long the poll may sleep; 1500 ms starts
            // at about 1,500,000. Dispatch then runs the callbacks that move the context's state
            // on.
            if (pa_mainloop_prepare(loop, int(wait.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                failure = "the PulseAudio main loop failed";
                break;
            }
        }
        pa_context_disconnect(context);
    }
    // The context works through the loop's API, so it must be let go before the loop is freed.
    if (context != nullptr) pa_context_unref(context);
    pa_mainloop_free(loop);
    return failure;
}

}  // namespace discmenu
