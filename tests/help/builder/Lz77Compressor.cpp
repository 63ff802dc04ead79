/*
 * Compresses bytes greedily into literals and references to earlier input. At each position
 * compress asks the Matcher for the longest earlier match, has the GroupWriter emit a reference or
 * a literal, and then enters every position it passed into the Matcher. Both public functions run
 * this same pass, so the reference count agrees with the compressed bytes.
 */
#include "tests/help/builder/Lz77Compressor.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace hlpbuild {
namespace {

// These limits follow from the 16-bit reference: 12 bits hold the distance less one, up to 4096,
// and 4 bits the length less 3, up to 18.
constexpr std::size_t kWindow = 4096;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr int kChainDepth = 48;
constexpr std::size_t kHashSize = 1 << 14;

struct Match {
    std::size_t length = 0, distance = 0;
};

class Matcher {
public:
    explicit Matcher(std::span<const std::uint8_t> input)
        : m_input(input), m_head(kHashSize, kNone), m_previous(input.size(), kNone) {}

    Match longestAt(std::size_t at) const {
        Match best;
        if (at + kMinMatch > m_input.size()) return best;
        const std::size_t limit = std::min(kMaxMatch, m_input.size() - at);
        std::size_t candidate = m_head[hashAt(at)];
        for (int depth = 0; candidate != kNone && depth < kChainDepth; ++depth) {
            // The chain runs from newest to oldest, so all further candidates are out of reach
            // too.
            if (at - candidate > kWindow) break;
            std::size_t length = 0;
            while (length < limit && m_input[candidate + length] == m_input[at + length]) ++length;
            // The strict comparison keeps the nearest of equally long matches.
            if (length > best.length) best = {length, at - candidate};
            if (length == limit) break;
            candidate = m_previous[candidate];
        }
        if (best.length < kMinMatch) best = {};
        return best;
    }

    void insert(std::size_t at) {
        if (at + kMinMatch > m_input.size()) return;
        const std::size_t hash = hashAt(at);
        m_previous[at] = m_head[hash];
        m_head[hash] = at;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t hashAt(std::size_t at) const {
        return ((m_input[at] << 10) ^ (m_input[at + 1] << 5) ^ m_input[at + 2]) & (kHashSize - 1);
    }

    std::span<const std::uint8_t> m_input;
    // m_head holds the newest position for each hash, and m_previous links each position to the
    // one before it with the same hash. Different bytes can share a hash, so longestAt compares
    // the bytes themselves.
    std::vector<std::size_t> m_head, m_previous;
};

// Emits items into groups of eight behind a flag byte.
class GroupWriter {
public:
    void literal(std::uint8_t byte) {
        openItem(false);
        m_out.push_back(byte);
    }

    void reference(Match match) {
        openItem(true);
        // Length 6 at distance 1 gives 0x3000, written low byte first as 0x00, 0x30.
        const unsigned word = static_cast<unsigned>(((match.length - kMinMatch) << 12) | (match.distance - 1));
        m_out.push_back(static_cast<std::uint8_t>(word));
        m_out.push_back(static_cast<std::uint8_t>(word >> 8));
        ++m_references;
    }

    Bytes take() { return std::move(m_out); }
    std::size_t references() const { return m_references; }

private:
    void openItem(bool reference) {
        if (m_itemsInGroup % 8 == 0) {
            // The flag byte's place is kept as an index, which stays valid while the vector grows,
            // because its bits are set as the items arrive.
            m_flagAt = m_out.size();
            m_out.push_back(0);
        }
        if (reference) m_out[m_flagAt] |= static_cast<std::uint8_t>(1u << (m_itemsInGroup % 8));
        ++m_itemsInGroup;
    }

    Bytes m_out;
    std::size_t m_flagAt = 0, m_itemsInGroup = 0, m_references = 0;
};

struct Result {
    Bytes compressed;
    std::size_t references = 0;
};

Result compress(std::span<const std::uint8_t> input) {
    Matcher matcher(input);
    GroupWriter writer;
    std::size_t at = 0;
    while (at < input.size()) {
        const Match match = matcher.longestAt(at);
        std::size_t step = 1;
        if (match.length >= kMinMatch) {
            writer.reference(match);
            step = match.length;
        } else {
            writer.literal(input[at]);
        }
        // Inserted only after the search, or a position would find itself at distance 0.
        for (std::size_t i = 0; i < step; ++i) matcher.insert(at + i);
        at += step;
    }
    return {writer.take(), writer.references()};
}

}  // namespace

Bytes lz77Compress(std::span<const std::uint8_t> input) {
    return compress(input).compressed;
}

std::size_t lz77BackReferences(std::span<const std::uint8_t> input) {
    return compress(input).references;
}

}  // namespace hlpbuild
