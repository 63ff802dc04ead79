#include "platform/media/pipeline/SoundDecoders.h"

#include <gst/gst.h>

#include <algorithm>
#include <mutex>

#include "platform/media/GstHandles.h"

namespace discmenu {

namespace {

// The streams wavparse hands on for the WAVE formats of the disc's clips
// that need a decoder, as far as the choice of element depends on them.
constexpr const char* kCompressedFormats[] = {
    "audio/x-adpcm, layout=(string)dvi",
    "audio/x-adpcm, layout=(string)microsoft",
    "audio/mpeg, mpegversion=(int)1, layer=(int)3",
};

// What every sound device's pipeline makes whatever the format.
constexpr const char* kAlways[] = {"queue",        "wavparse",     "decodebin",
                                   "audioconvert", "audioresample"};

// The highest-ranked factory of `type` whose sink takes `caps`, or "".
std::string bestFor(GstElementFactoryListType type, GstCaps* caps) {
    GList* all = gst_element_factory_list_get_elements(type, GST_RANK_MARGINAL);
    GList* taking = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, FALSE);
    taking = g_list_sort(taking, gst_plugin_feature_rank_compare_func);
    std::string name;
    if (taking != nullptr) name = GST_OBJECT_NAME(taking->data);
    gst_plugin_feature_list_free(taking);
    gst_plugin_feature_list_free(all);
    return name;
}

// decodebin chooses among all decodable factories by the caps of their
// sink pads, which GStreamer parses from the registry's text the first time
// anything asks for them and keeps: the first clip that needs a decoder
// would pay for parsing them all (hundreds of factories with gst-libav).
void parseDecodableCaps() {
    GList* all = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODABLE, GST_RANK_MARGINAL);
    for (const char* format : kCompressedFormats) {
        if (CapsPtr caps{gst_caps_from_string(format)})
            gst_plugin_feature_list_free(gst_element_factory_list_filter(all, caps.get(), GST_PAD_SINK, FALSE));
    }
    gst_plugin_feature_list_free(all);
}

}  // namespace

std::vector<std::string> soundDecoderFactories() {
    std::vector<std::string> names(std::begin(kAlways), std::end(kAlways));
    for (const char* format : kCompressedFormats) {
        CapsPtr caps(gst_caps_from_string(format));
        if (!caps) continue;
        for (GstElementFactoryListType type :
             {GST_ELEMENT_FACTORY_TYPE_PARSER, GST_ELEMENT_FACTORY_TYPE_DECODER}) {
            std::string name = bestFor(type | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, caps.get());
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

void preferLightMp3Decoder() {
    GstPluginFeature* light =
        gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec");
    if (light == nullptr) return;
    GstPluginFeature* heavy = gst_registry_lookup_feature(gst_registry_get(), "avdec_mp3");
    const guint above = heavy != nullptr ? gst_plugin_feature_get_rank(heavy) + 1 : 0;
    if (gst_plugin_feature_get_rank(light) < above) gst_plugin_feature_set_rank(light, above);
    if (heavy != nullptr) gst_object_unref(heavy);
    gst_object_unref(light);
}

void loadSoundDecoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A factory that is missing is no failure here: the clip that needs
        // it fails at its own "Open", with the reason.
        for (const std::string& name : soundDecoderFactories()) {
            if (GstElement* element = gst_element_factory_make(name.c_str(), nullptr))
                gst_object_unref(gst_object_ref_sink(element));
        }
        parseDecodableCaps();
    });
}

}  // namespace discmenu
