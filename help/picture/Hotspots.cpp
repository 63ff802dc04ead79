/*
 * Parses a hotspot block into rectangles with their links. The block holds a short header,
 * fixed-size entries, macro data that is skipped, then two strings for each entry. As the strings
 * come last, a first pass gathers the entries and a second gives them names and targets. The kind
 * of each entry decides how its target string is understood and which hash is kept.
 */
#include "help/picture/Hotspots.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "help/format/ByteReader.h"
#include "help/picture/PictureBytes.h"

namespace help::picture {

namespace {

struct HotspotKind {
    std::uint8_t id;
    Link::Kind link;
    bool visible;
    bool external;  // the target is "context>window@file"
};

// Ids are looked up one by one, so the order of rows is free, but each id must appear once: the
// first match wins.
constexpr std::array<HotspotKind, 10> hotspotKinds{{
    {0xC8, Link::Kind::Macro, true, false},
    {0xCC, Link::Kind::Macro, false, false},
    {0xE2, Link::Kind::Popup, true, false},
    {0xE3, Link::Kind::Jump, true, false},
    {0xE6, Link::Kind::Popup, false, false},
    {0xE7, Link::Kind::Jump, false, false},
    {0xEA, Link::Kind::Popup, true, true},
    {0xEB, Link::Kind::Jump, true, true},
    {0xEE, Link::Kind::Popup, false, true},
    {0xEF, Link::Kind::Jump, false, true},
}};

constexpr std::size_t hotspotEntryBytes = 15;  // 3 id bytes, 4 words, the hash

std::optional<HotspotKind> kindOf(std::uint8_t id) {
    for (const auto& kind : hotspotKinds)
        if (kind.id == id) return kind;
    return std::nullopt;
}

// "context>window@file", either part after the context optional.
void splitTarget(const std::string& target, Hotspot& hotspot) {
    const std::size_t window = target.find('>');
    const std::size_t file = target.find('@');
    hotspot.context = target.substr(0, std::min(window, file));
    if (window != std::string::npos)
        hotspot.link.window = target.substr(window + 1, file > window ? file - window - 1 : std::string::npos);
    if (file != std::string::npos)
        hotspot.link.file = target.substr(file + 1, window > file ? window - file - 1 : std::string::npos);
}

std::vector<Hotspot> parseHotspots(std::span<const std::uint8_t> block) {
    ByteReader reader(block, "hotspot block");
    const std::uint8_t version = reader.u8();
    if (version != 1) throw BadPicture("hotspots: unknown block version " + std::to_string(version));
    const std::uint16_t count = reader.u16();
    const std::uint32_t macroBytes = reader.u32();
    // Tested before the entries are allocated; 10 hotspots need 150 bytes after the 7 of the
    // header.
    if (static_cast<std::uint64_t>(count) * hotspotEntryBytes > reader.remaining())
        throw BadPicture("hotspots: " + std::to_string(count) + " hotspots do not fit in the block's " +
                         std::to_string(block.size()) + " bytes");

    struct Entry {
        std::optional<HotspotKind> kind;
        Hotspot hotspot;
    };
    std::vector<Entry> entries(count);
    for (auto& entry : entries) {
        // Three bytes are taken to keep the reader in step, but the first alone selects the kind.
        const auto id = reader.bytes(3);
        entry.kind = kindOf(id[0]);
        entry.hotspot.x = reader.u16();
        entry.hotspot.y = reader.u16();
        entry.hotspot.width = reader.u16();
        entry.hotspot.height = reader.u16();
        entry.hotspot.link.hash = reader.u32();
    }
    reader.skip(macroBytes);
    // Each hotspot's name and target: two strings, each ended by a NUL.
    const auto strings = reader.bytes(reader.remaining());
    // Counting the NULs up front ensures that the two reads per entry below find their ends: 3
    // hotspots need at least 6. More are allowed and left unread.
    if (static_cast<std::size_t>(std::count(strings.begin(), strings.end(), std::uint8_t{0})) < entries.size() * 2u)
        throw BadPicture("hotspots: the names and targets of " + std::to_string(count) + " hotspots are cut short");
    ByteReader names(strings, "hotspot names");

    std::vector<Hotspot> hotspots;
    for (auto& entry : entries) {
        Hotspot& hotspot = entry.hotspot;
        hotspot.name = names.stringz();
        const std::string target = names.stringz();
        // An unknown kind is dropped only after its two strings are read; skipping earlier would
        // give its name and target to the next hotspot.
        if (!entry.kind) continue;
        hotspot.link.kind = entry.kind->link;
        hotspot.visible = entry.kind->visible;
        if (hotspot.link.kind == Link::Kind::Macro) {
            // The stored hash is meaningful for a target in this file alone. A macro has none, so
            // it is cleared; an external target gets one computed from its context; otherwise the
            // stored value stays.
            hotspot.link.hash = 0;
            hotspot.link.macro = target;
        } else if (entry.kind->external) {
            splitTarget(target, hotspot);
            hotspot.link.hash = contextHash(hotspot.context);
        } else {
            hotspot.context = target;
        }
        hotspots.push_back(std::move(hotspot));
    }
    return hotspots;
}

}  // namespace

std::vector<Hotspot> readHotspots(std::span<const std::uint8_t> block) {
    return readingPicture([&] { return parseHotspots(block); });
}

}  // namespace help::picture
