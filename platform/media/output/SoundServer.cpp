#include "platform/media/output/SoundServer.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>

namespace discmenu {

namespace {

// The handshake's limit (milliseconds) is counted on the steady clock, which
// no change of the wall clock moves: it neither gives up on a server early
// nor holds a clip's "Open" past it.
using Clock = std::chrono::steady_clock;

// Notes the address that accepted the connection: libpulse names it while
// the handshake runs, and forgets it once the context has failed.
void noteAccepted(pa_context* context, void* accepted) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (state != PA_CONTEXT_AUTHORIZING && state != PA_CONTEXT_SETTING_NAME &&
        state != PA_CONTEXT_READY)
        return;
    if (const char* server = pa_context_get_server(context); server != nullptr)
        *static_cast<std::string*>(accepted) = server;
}

std::string serverList(const std::string& servers, const std::string& runtimeDirectory) {
    if (servers.find_first_not_of(" \t") != std::string::npos) return servers;
    std::string list;
    if (!runtimeDirectory.empty()) list = "unix:" + runtimeDirectory + "/pulse/native ";
    return list + "unix:/run/pulse/native unix:/var/run/pulse/native";
}

// Runs the connection on `loop` until it is ready, has failed, or `limit` has
// passed since `start`.
SoundServerAnswer await(pa_mainloop* loop, pa_context* context, const std::string& accepted,
                        Clock::time_point start, std::chrono::milliseconds limit) {
    using Outcome = SoundServerAnswer::Outcome;
    const auto deadline = start + limit;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) return {Outcome::Answered, accepted, {}};
        if (!PA_CONTEXT_IS_GOOD(state)) {
            const std::string why = pa_strerror(pa_context_errno(context));
            if (accepted.empty()) return {Outcome::NoServer, {}, "no PulseAudio server answers (" + why + ")"};
            return {Outcome::Silent, accepted, "the server refused: " + why};
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            // Still connecting: no address has accepted yet.
            if (accepted.empty())
                return {Outcome::NoServer, {}, "no PulseAudio server answers within " +
                                                    std::to_string(limit.count()) + " ms"};
            return {Outcome::Silent, accepted,
                    "the server did not answer within " + std::to_string(limit.count()) + " ms"};
        }
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(left);
        if (pa_mainloop_prepare(loop, int(wait.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
            pa_mainloop_dispatch(loop) < 0)
            return {Outcome::NoServer, {}, "the PulseAudio main loop failed"};
    }
}

}  // namespace

SoundServerAnswer findSoundServer(const std::string& servers, const std::string& runtimeDirectory,
                                  std::chrono::milliseconds limit) {
    using Outcome = SoundServerAnswer::Outcome;
    const auto start = Clock::now();
    // A main loop of our own, run on this thread only as long as the answer
    // may take: no thread is left behind, whatever the server does.
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) return {Outcome::NoServer, {}, "cannot make a PulseAudio main loop"};
    SoundServerAnswer answer{Outcome::NoServer, {}, "cannot make a PulseAudio context"};
    if (pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "discmenu")) {
        std::string accepted;
        pa_context_set_state_callback(context, noteAccepted, &accepted);
        const std::string list = serverList(servers, runtimeDirectory);
        if (pa_context_connect(context, list.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            answer.reason = std::string("no PulseAudio server answers (") +
                            pa_strerror(pa_context_errno(context)) + ")";
        } else {
            answer = await(loop, context, accepted, start, limit);
        }
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return answer;
}

}  // namespace discmenu
