/*
 * Decodes IMA4 packets to 16-bit samples and wraps that in a GStreamer audio decoder element. The
 * base class calls setFormat, which sizes the per-channel state, then handleFrame for each buffer,
 * which runs decodeIma4 on that state. The state lives on between buffers, so they must come in
 * stream order; flush breaks the chain after a seek. decodeIma4 itself needs no element, only a
 * state vector with one entry a channel.
 */
#include "player/Ima4Decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <gst/audio/gstaudiodecoder.h>

namespace discmenu::player {

namespace {

// The IMA ADPCM step sizes and index changes (the format's public tables).
constexpr std::array<int, 89> kSteps{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole four-bit code. The second half repeats the first because bit 3 is only the
// sign and does not change the step.
constexpr std::array<int, 16> kIndexChanges{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// One channel's packet into every `channels`-th sample of `out`.
void decodePacket(const std::uint8_t* packet, std::int16_t* out, int channels, Ima4Channel& channel) {
    // The head is big-endian: bytes 0x12 0xA3 give predictor 0x1280 (4736) and index 0x23 (35).
    // The 16-bit cast restores the sign, so 0xFF80 is -128.
    const int head = packet[0] << 8 | packet[1];
    const int headPredictor = static_cast<std::int16_t>(head & 0xFF80);
    const int headIndex = head & 0x7F;
    // If the last packet ended at 4800 with index 35, a head of 4736 and 35 is 64 away and
    // decoding keeps 4800. Starting from the head there would lose the low 7 bits and put a small
    // jump into the sound.
    if (!channel.started || channel.index != headIndex || std::abs(headPredictor - channel.predictor) > 0x7F) {
        channel.predictor = headPredictor;
        channel.index = headIndex;
        channel.started = true;
    }
    int predictor = channel.predictor;
    // Seven bits can say up to 127, but kSteps ends at 88.
    int index = std::clamp(channel.index, 0, 88);
    for (std::size_t i = 0; i < kIma4PacketSamples; ++i) {
        const std::uint8_t byte = packet[2 + i / 2];
        const int code = (i % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
        const int step = kSteps[std::size_t(index)];
        // Step 16 with code 5 gives 2 + 4 + 16 = 22, and code 13 gives -22. Each shift rounds down
        // by itself, so one multiplication is no substitute: step 7 with code 3 gives 0 + 1 + 3 =
        // 4, not 7 * 3.5 / 4 = 6.
        int difference = step >> 3;
        if (code & 1) difference += step >> 2;
        if (code & 2) difference += step >> 1;
        if (code & 4) difference += step;
        // Held to the 16-bit range, so a loud passage flattens at the limit instead of wrapping
        // round to the other sign.
        predictor = std::clamp(predictor + ((code & 8) ? -difference : difference), -32768, 32767);
        index = std::clamp(index + kIndexChanges[std::size_t(code)], 0, 88);
        out[i * std::size_t(channels)] = static_cast<std::int16_t>(predictor);
    }
    channel.predictor = predictor;
    channel.index = index;
}

// The parent must stay the first field: GObject and the casts below treat a pointer to one as a
// pointer to the other. GObject allocates the instance without running C++ constructors, so the
// vector is held by pointer, made in ima4_decoder_init and deleted in finalize.
struct Ima4Decoder {
    GstAudioDecoder parent;
    std::vector<Ima4Channel>* channels;  // one a channel; owned
};
struct Ima4DecoderClass {
    GstAudioDecoderClass parent;
};

// Defines ima4_decoder_get_type and ima4_decoder_parent_class, and finds ima4_decoder_init and
// ima4_decoder_class_init by their names, so those must not be renamed alone.
G_DEFINE_TYPE(Ima4Decoder, ima4_decoder, GST_TYPE_AUDIO_DECODER)

gboolean setFormat(GstAudioDecoder* decoder, GstCaps* caps) {
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    int rate = 0;
    int channels = 0;
    if (!gst_structure_get_int(structure, "rate", &rate) || !gst_structure_get_int(structure, "channels", &channels) ||
        rate <= 0 || channels < 1 || channels > 2)
        return FALSE;
    // Fresh entries, so nothing carries over from an earlier format. Their number is also the
    // channel count decodeIma4 works with.
    reinterpret_cast<Ima4Decoder*>(decoder)->channels->assign(std::size_t(channels), Ima4Channel{});
    GstAudioInfo info;
    gst_audio_info_init(&info);
    gst_audio_info_set_format(&info, GST_AUDIO_FORMAT_S16, rate, channels, nullptr);
    return gst_audio_decoder_set_output_format(decoder, &info);
}

GstFlowReturn handleFrame(GstAudioDecoder* decoder, GstBuffer* buffer) {
    if (buffer == nullptr) return GST_FLOW_OK;  // nothing held back to drain
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_FLOW_ERROR;
    const std::vector<std::int16_t> samples =
        decodeIma4({map.data, map.size}, *reinterpret_cast<Ima4Decoder*>(decoder)->channels);
    gst_buffer_unmap(buffer, &map);
    // A buffer shorter than one packet group yields no samples. It must still be reported as
    // finished, without output, or the base class would go on counting it as pending.
    if (samples.empty()) return gst_audio_decoder_finish_frame(decoder, nullptr, 1);
    GstBuffer* out = gst_buffer_new_allocate(nullptr, samples.size() * sizeof(std::int16_t), nullptr);
    gst_buffer_fill(out, 0, samples.data(), samples.size() * sizeof(std::int16_t));
    // finish_frame takes over `out`, so it is not released here.
    return gst_audio_decoder_finish_frame(decoder, out, 1);
}

// After a seek the next packet starts afresh from its head.
void flush(GstAudioDecoder* decoder, gboolean) {
    for (Ima4Channel& channel : *reinterpret_cast<Ima4Decoder*>(decoder)->channels) channel.started = false;
}

void finalize(GObject* object) {
    delete reinterpret_cast<Ima4Decoder*>(object)->channels;
    G_OBJECT_CLASS(ima4_decoder_parent_class)->finalize(object);
}

void ima4_decoder_init(Ima4Decoder* decoder) {
    // One entry until setFormat sets the real number.
    decoder->channels = new std::vector<Ima4Channel>(1);
    // Drainable means handleFrame may be called with a null buffer, which it answers first.
    gst_audio_decoder_set_drainable(GST_AUDIO_DECODER(decoder), TRUE);
}

void ima4_decoder_class_init(Ima4DecoderClass* klass) {
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "QuickTime IMA4 decoder", "Codec/Decoder/Audio",
                                          "Decodes QuickTime's IMA ADPCM sound", "discmenu");
    GstCaps* sink = gst_caps_from_string("audio/x-adpcm, layout=(string)quicktime, channels=(int)[1,2], rate=(int)[1,MAX]");
    GstCaps* source = gst_caps_from_string("audio/x-raw, format=(string)" GST_AUDIO_NE(S16)
                                           ", layout=(string)interleaved, channels=(int)[1,2], rate=(int)[1,MAX]");
    // The base class looks its pads up by these names, "sink" and "src".
    gst_element_class_add_pad_template(element, gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, sink));
    gst_element_class_add_pad_template(element, gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, source));
    // The templates keep their own references to the caps.
    gst_caps_unref(sink);
    gst_caps_unref(source);
    auto* audio = GST_AUDIO_DECODER_CLASS(klass);
    audio->set_format = setFormat;
    audio->handle_frame = handleFrame;
    audio->flush = flush;
    G_OBJECT_CLASS(klass)->finalize = finalize;
}

}  // namespace

std::vector<std::int16_t> decodeIma4(std::span<const std::uint8_t> input, std::vector<Ima4Channel>& state) {
    const int channels = int(state.size());
    const std::size_t group = kIma4PacketBytes * std::size_t(channels);
    // For stereo a group is 68 bytes, so 150 bytes hold 2 groups (256 samples) and 14 bytes are
    // left over. An empty state gives no groups, which avoids dividing by zero.
    const std::size_t groups = channels > 0 ? input.size() / group : 0;
    std::vector<std::int16_t> samples(groups * kIma4PacketSamples * std::size_t(channels));
    // In stereo, group 1 of channel 1 is read from byte 68 + 34 = 102 and written from sample 128
    // + 1 = 129, then to every second sample.
    for (std::size_t g = 0; g < groups; ++g)
        for (int channel = 0; channel < channels; ++channel)
            decodePacket(input.data() + g * group + std::size_t(channel) * kIma4PacketBytes,
                         samples.data() + g * kIma4PacketSamples * std::size_t(channels) + std::size_t(channel),
                         channels, state[std::size_t(channel)]);
    return samples;
}

void registerIma4Decoder() {
    // A static local is set up once, even with several threads calling, so later calls register
    // nothing.
    static const bool registered =
        gst_element_register(nullptr, "discmenuima4dec", GST_RANK_PRIMARY + 1, ima4_decoder_get_type());
    (void)registered;
}

}  // namespace discmenu::player
