#include "platform/media/classic/AvCodecLibrary.h"

#include <dlfcn.h>
#include <gst/gst.h>

#include <mutex>
#include <optional>
#include <thread>

namespace discmenu {

// The soname of the libavcodec whose headers we compile against
// (DISCMENU_AVCODEC_SONAME, set by CMake): the function types and the
// structures' layouts in those headers hold only for that major version.
static_assert(DISCMENU_AVCODEC_MAJOR == LIBAVCODEC_VERSION_MAJOR,
              "the configured libavcodec soname and its headers disagree");

namespace {

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    // dlsym on the library's handle also searches what it depends on:
    // the av_frame_* and av_mallocz functions live in libavutil.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) GST_WARNING("libavcodec lacks %s", name);
    return function != nullptr;
}

std::optional<AvCodecLibrary> load() {
    void* library = dlopen(DISCMENU_AVCODEC_SONAME, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        GST_WARNING("cannot load %s: %s", DISCMENU_AVCODEC_SONAME, dlerror());
        return std::nullopt;
    }
    AvCodecLibrary api{};
    const bool complete = resolve(library, "avcodec_find_decoder", api.findDecoder) &&
                          resolve(library, "avcodec_alloc_context3", api.allocContext) &&
                          resolve(library, "avcodec_free_context", api.freeContext) &&
                          resolve(library, "avcodec_open2", api.openContext) &&
                          resolve(library, "avcodec_send_packet", api.sendPacket) &&
                          resolve(library, "avcodec_receive_frame", api.receiveFrame) &&
                          resolve(library, "avcodec_flush_buffers", api.flushBuffers) &&
                          resolve(library, "av_packet_alloc", api.packetAlloc) &&
                          resolve(library, "av_packet_free", api.packetFree) &&
                          resolve(library, "av_packet_unref", api.packetUnref) &&
                          resolve(library, "av_packet_new_side_data", api.packetNewSideData) &&
                          resolve(library, "av_frame_alloc", api.frameAlloc) &&
                          resolve(library, "av_frame_free", api.frameFree) &&
                          resolve(library, "av_frame_unref", api.frameUnref) &&
                          resolve(library, "av_mallocz", api.mallocz);
    // A library without one of them stays loaded: unloading libavcodec is
    // not safe once it may have started threads of its own.
    if (!complete) return std::nullopt;
    return api;
}

}  // namespace

const AvCodecLibrary* avCodecLibrary() {
    static const std::optional<AvCodecLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}

void startLoadingAvCodec() {
    static std::once_flag started;
    // Detached: the load takes tens of ms and touches nothing that the
    // process's exit tears down; a waiter joins it through the static's
    // own initialisation guard in avCodecLibrary().
    std::call_once(started, [] { std::thread([] { avCodecLibrary(); }).detach(); });
}

}  // namespace discmenu
