/*
 * Serves reads and seeks over one stream made of head bytes held in memory followed by a range of
 * an open file. newClipStream fills in the state that the GObject init function allocated; after
 * that, reading, seeking and telling share one position, counted from the start of the head. The
 * stream owns the descriptor, which closeClip or, failing that, finalization closes.
 */
#include "platform/media/clip/ClipStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace discmenu {

namespace {

struct ClipStreamData {
    // -1 before newClipStream sets it and again after closeClip.
    int fd = -1;
    std::vector<std::uint8_t> head;
    std::uint64_t offset = 0;    // of the range in the file
    std::uint64_t length = 0;    // of the range
    // Stays between 0 and size(); at size() a read reports the end.
    std::uint64_t position = 0;  // in the stream
    std::uint64_t size() const { return head.size() + length; }
};

}  // namespace

}  // namespace discmenu

struct DiscmenuClipStream {
    GInputStream parent;
    discmenu::ClipStreamData* data;
};

struct DiscmenuClipStreamClass {
    GInputStreamClass parent;
};

static void discmenu_clip_stream_seekable_init(GSeekableIface* iface);

G_DEFINE_TYPE_WITH_CODE(DiscmenuClipStream, discmenu_clip_stream, G_TYPE_INPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_SEEKABLE, discmenu_clip_stream_seekable_init))

namespace {

discmenu::ClipStreamData& dataOf(gpointer stream) {
    return *reinterpret_cast<DiscmenuClipStream*>(stream)->data;
}

// One call reads from the head or from the file, never both: with a 44-byte head, a position of 40
// and a count of 100, it returns 4 bytes, and the next call starts at the file range. GInputStream
// allows such short reads.
gssize readClip(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error) {
    auto& data = dataOf(stream);
    auto* out = static_cast<std::uint8_t*>(buffer);
    if (data.position >= data.size()) return 0;
    count = gsize(std::min<std::uint64_t>(count, data.size() - data.position));
    if (data.position < data.head.size()) {
        count = gsize(std::min<std::uint64_t>(count, data.head.size() - data.position));
        std::memcpy(out, data.head.data() + data.position, count);
        data.position += count;
        return gssize(count);
    }
    // With a head of 44 bytes and an offset of 60, stream position 50 is file position 66.
    const std::uint64_t at = data.offset + (data.position - data.head.size());
    ssize_t got;
    do {
        got = ::pread(data.fd, out, count, off_t(at));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        // Saved first, since the GLib calls that build the error may change errno.
        const int number = errno;
        g_set_error(error, G_IO_ERROR, g_io_error_from_errno(number), "%s", std::strerror(number));
        return -1;
    }
    // If the file ends before the range does, got is 0: the position stays and the caller sees the
    // end of the stream.
    data.position += std::uint64_t(got);
    return got;
}

gboolean closeClip(GInputStream* stream, GCancellable*, GError**) {
    auto& data = dataOf(stream);
    if (data.fd >= 0) ::close(data.fd);
    data.fd = -1;
    return TRUE;
}

goffset tellClip(GSeekable* seekable) { return goffset(dataOf(seekable).position); }

gboolean canSeekClip(GSeekable*) { return TRUE; }

gboolean seekClip(GSeekable* seekable, goffset offset, GSeekType type, GCancellable*,
                  GError** error) {
    auto& data = dataOf(seekable);
    // Stays 0 for G_SEEK_SET, so the offset then counts from the start of the head.
    goffset base = 0;
    if (type == G_SEEK_CUR) base = goffset(data.position);
    if (type == G_SEEK_END) base = goffset(data.size());
    const goffset target = base + offset;
    // A target equal to the size is allowed, and the next read there returns 0. A refused seek
    // leaves the position as it was.
    if (target < 0 || std::uint64_t(target) > data.size()) {
        g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT,
                            "seek outside the clip");
        return FALSE;
    }
    data.position = std::uint64_t(target);
    return TRUE;
}

gboolean canTruncateClip(GSeekable*) { return FALSE; }

gboolean truncateClip(GSeekable*, goffset, GCancellable*, GError** error) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "a clip is read only");
    return FALSE;
}

}  // namespace

static void discmenu_clip_stream_seekable_init(GSeekableIface* iface) {
    iface->tell = tellClip;
    iface->can_seek = canSeekClip;
    iface->seek = seekClip;
    iface->can_truncate = canTruncateClip;
    iface->truncate_fn = truncateClip;
}

static void discmenu_clip_stream_init(DiscmenuClipStream* stream) {
    // GLib allocates the instance without running C++ constructors, so the state with its vector
    // is made here and deleted in finalize.
    stream->data = new discmenu::ClipStreamData;
}

static void discmenu_clip_stream_finalize(GObject* object) {
    auto* stream = reinterpret_cast<DiscmenuClipStream*>(object);
    // closeClip leaves -1 behind, which keeps the descriptor from being closed twice.
    if (stream->data->fd >= 0) ::close(stream->data->fd);
    delete stream->data;
    G_OBJECT_CLASS(discmenu_clip_stream_parent_class)->finalize(object);
}

static void discmenu_clip_stream_class_init(DiscmenuClipStreamClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = discmenu_clip_stream_finalize;
    G_INPUT_STREAM_CLASS(klass)->read_fn = readClip;
    G_INPUT_STREAM_CLASS(klass)->close_fn = closeClip;
}

namespace discmenu {

// The caller gets the only reference. The range is taken as given, with no check against the
// file's size.
GInputStream* newClipStream(int fd, std::vector<std::uint8_t> head, std::uint64_t offset,
                            std::uint64_t length) {
    auto* stream = static_cast<DiscmenuClipStream*>(
        g_object_new(discmenu_clip_stream_get_type(), nullptr));
    ClipStreamData& data = *stream->data;
    data.fd = fd;
    data.head = std::move(head);
    data.offset = offset;
    data.length = length;
    return G_INPUT_STREAM(stream);
}

}  // namespace discmenu
