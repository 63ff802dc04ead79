/*
 * Keeps a reader's annotations and bookmarks in memory and moves them to and from a line-based
 * text store. The constructor reads the store through parse; changes then touch memory only, until
 * save writes the text of serialise. A store that exists but cannot be read sets m_keepAside,
 * which makes the next save move it away before writing. escaped and unescaped must stay each
 * other's counterpart, and storeFor must keep giving the same name for the same file, or notes
 * already saved are no longer found.
 */
#include "help/viewer/notes/ReaderNotes.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "help/viewer/navigation/AsciiCase.h"

namespace help::viewer {
namespace {

constexpr std::string_view header = "discmenu-help notes 1";

// Passing an earlier result as the hash continues it, so hashing pieces in turn equals hashing
// them joined. The unsigned multiplication wraps at 64 bits, as the algorithm expects.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// Keeps an entry on one line, as parse splits the store at line breaks. Backslash is doubled so
// that a typed "\n" of two characters is not read back as a line break. Carriage returns are
// dropped, so they do not survive a save.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') continue;
        else out += c;
    }
    return out;
}

bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, which marks the text as malformed.
        if (++i == text.size()) return false;
        if (text[i] == '\\') out += '\\';
        else if (text[i] == 'n') out += '\n';
        else if (text[i] == 't') out += '\t';
        else return false;
    }
    return true;
}

// "<number> <text>" after an entry's keyword.
bool numberAndText(std::string_view rest, std::uint32_t& number, std::string& text) {
    // Only the first space separates: "3 see also" gives 3 and "see also". The number must fill
    // everything before that space, so "3x see" fails.
    auto space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + space, number);
    if (error != std::errc() || end != rest.data() + space) return false;
    return unescaped(rest.substr(space + 1), text);
}

std::string systemError(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

}  // namespace

ReaderNotes::ReaderNotes(std::filesystem::path store) : m_store(std::move(store)) {
    std::ifstream in(m_store, std::ios::binary);
    if (!in.is_open()) {
        std::error_code missing;
        // A store that does not exist yet is the normal first run and no error; one that exists
        // but does not open must not be overwritten.
        if (std::filesystem::exists(m_store, missing)) {
            m_loadError = systemError(m_store, errno);
            m_keepAside = true;
        }
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        m_loadError = systemError(m_store, errno);
        m_keepAside = true;
    } else if (!parse(text.str())) {
        m_loadError = m_store.string() + ": it is not a store of annotations and bookmarks that this viewer can read";
        m_keepAside = true;
    }
}

std::filesystem::path ReaderNotes::storeFor(const std::filesystem::path& folder, const HelpFile& file,
                                            const std::filesystem::path& path) {
    std::uint64_t hash = fnv1a(file.title);
    hash = fnv1a(std::string_view("\0", 1), hash);
    hash = fnv1a(file.copyright, hash);
    hash = fnv1a(std::to_string(file.topics.size()), hash);
    // A file that names neither title nor copyright is told apart by where it is.
    if (file.title.empty() && file.copyright.empty()) {
        std::error_code ignored;
        hash = fnv1a(std::filesystem::absolute(path, ignored).string(), hash);
    }
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return folder / (asciiLowered(path.filename().string()) + "-" + hex + ".notes");
}

std::string ReaderNotes::annotation(std::uint32_t topic) const {
    auto found = m_annotations.find(topic);
    return found == m_annotations.end() ? std::string() : found->second;
}

void ReaderNotes::setAnnotation(std::uint32_t topic, const std::string& text) {
    if (text.empty()) m_annotations.erase(topic);
    else m_annotations[topic] = text;
}

void ReaderNotes::addBookmark(const Bookmark& bookmark) {
    for (auto& kept : m_bookmarks)
        if (kept.name == bookmark.name) {
            kept.topic = bookmark.topic;
            return;
        }
    m_bookmarks.push_back(bookmark);
}

void ReaderNotes::removeBookmark(const std::string& name) {
    std::erase_if(m_bookmarks, [&](const Bookmark& kept) { return kept.name == name; });
}

std::string ReaderNotes::serialise() const {
    std::string text(header);
    text += '\n';
    // The map yields annotations by rising topic number, while bookmarks keep the order they were
    // added in.
    for (const auto& [topic, annotation] : m_annotations)
        text += "annotation " + std::to_string(topic) + ' ' + escaped(annotation) + '\n';
    for (const auto& bookmark : m_bookmarks)
        text += "bookmark " + std::to_string(bookmark.topic) + ' ' + escaped(bookmark.name) + '\n';
    return text;
}

bool ReaderNotes::parse(const std::string& text) {
    // Entries are gathered in locals and moved into the members at the end, so a bad line anywhere
    // leaves the present notes as they were.
    std::map<std::uint32_t, std::string> annotations;
    std::vector<Bookmark> bookmarks;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != header) return false;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::string_view rest = line;
        std::uint32_t topic = 0;
        std::string value;
        // 11 and 9 are the lengths of the two keywords with their trailing space. A second
        // annotation for a topic replaces the first. An unknown keyword rejects the whole store,
        // so that a later save does not silently drop what was not understood.
        if (rest.starts_with("annotation ") && numberAndText(rest.substr(11), topic, value)) annotations[topic] = value;
        else if (rest.starts_with("bookmark ") && numberAndText(rest.substr(9), topic, value)) bookmarks.push_back({value, topic});
        else return false;
    }
    m_annotations = std::move(annotations);
    m_bookmarks = std::move(bookmarks);
    return true;
}

std::string ReaderNotes::save() {
    // keptAside() speaks of the latest save only.
    m_keptAside.clear();
    if (m_store.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(m_store.parent_path(), error);
    if (error) return m_store.parent_path().string() + ": " + error.message();
    if (m_keepAside) {
        std::filesystem::path aside = m_store.string() + ".damaged";
        // Looks for a free name so that an earlier damaged store is not replaced: if ".damaged"
        // and ".damaged-2" exist, this one becomes ".damaged-3".
        for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = m_store.string() + ".damaged-" + std::to_string(n);
        std::filesystem::rename(m_store, aside, error);
        // A failed move stops the save only while the store is still there; if it has vanished,
        // nothing is left to preserve.
        if (error && std::filesystem::exists(m_store)) return m_store.string() + ": it cannot be read, nor moved aside to keep it: " + error.message();
        if (!error) m_keptAside = aside;
        // Cleared now that the unreadable store is out of the way, or the next save would move the
        // newly written one aside.
        m_keepAside = false;
    }
    // Written in the store's own folder so that the rename stays within one file system and
    // replaces the old store in one step. The inner block closes the stream before that rename.
    std::filesystem::path temporary = m_store.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) return systemError(temporary, errno);
        out << serialise();
        out.flush();
        if (!out) {
            // Taken before remove(), which can change errno.
            int failure = errno;
            std::filesystem::remove(temporary, error);
            return systemError(temporary, failure);
        }
    }
    std::filesystem::rename(temporary, m_store, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return m_store.string() + ": " + error.message();
    }
    return {};
}

}  // namespace help::viewer
