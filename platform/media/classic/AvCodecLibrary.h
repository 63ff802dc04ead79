#pragma once
// libavcodec, loaded at run time with dlopen rather than linked: linking it
// would put its hundred or so libraries in front of main() for every start,
// while only the opening video's decoder needs it, and only on its own
// thread. The functions the decoder calls are resolved once into a table of
// pointers typed from libavcodec's own headers.
//
// Loading happens once per process and is thread-safe: the first caller
// loads, any other caller meanwhile waits for that load and sees its result.
// The library stays loaded until the process ends.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace discmenu {

struct AvCodecLibrary {
    decltype(&avcodec_find_decoder) findDecoder;
    decltype(&avcodec_alloc_context3) allocContext;
    decltype(&avcodec_free_context) freeContext;
    decltype(&avcodec_open2) openContext;
    decltype(&avcodec_send_packet) sendPacket;
    decltype(&avcodec_receive_frame) receiveFrame;
    decltype(&avcodec_flush_buffers) flushBuffers;
    decltype(&av_packet_alloc) packetAlloc;
    decltype(&av_packet_free) packetFree;
    decltype(&av_packet_unref) packetUnref;
    decltype(&av_packet_new_side_data) packetNewSideData;
    decltype(&av_frame_alloc) frameAlloc;
    decltype(&av_frame_free) frameFree;
    decltype(&av_frame_unref) frameUnref;
    decltype(&av_mallocz) mallocz;  // for what a context frees itself (extradata)
};

// The loaded library, or null when it cannot be loaded or lacks a function
// (the reason then goes to GStreamer's debug log once). Blocks while another
// thread is loading it.
const AvCodecLibrary* avCodecLibrary();

// Starts loading the library on a thread of its own and returns at once, so
// that a later avCodecLibrary() finds it loaded or waits less. Calling it
// again, or after the load, does nothing.
void startLoadingAvCodec();

}  // namespace discmenu
