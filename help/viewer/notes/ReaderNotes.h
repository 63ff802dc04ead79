#pragma once
// What a reader adds to a help file: annotations (a text at a topic) and
// bookmarks (a named topic), kept in a small file of their own per help
// file so that they are there again after a restart. No Qt here.
//
// The store is a text file, one entry a line:
//   discmenu-help notes 1
//   annotation <topic number> <text>
//   bookmark <topic number> <name>
// with backslash, line breaks and tabs in a text written as \\, \n and \t.
//
// It never loses what the user wrote: a store is written to a temporary
// file beside it and renamed over it, and a store that could not be read
// is never written over but moved aside (to "<store>.damaged", or
// ".damaged-2" and on) before the first save, and the message says where.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

struct Bookmark {
    std::string name;
    std::uint32_t topic = 0;
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

class ReaderNotes {
public:
    // Notes kept only while the viewer runs (no folder to keep them in).
    ReaderNotes() = default;
    // Reads the store at `store`, if there is one; a store that cannot be
    // read leaves the notes empty and loadError() saying why.
    explicit ReaderNotes(std::filesystem::path store);

    // The store of `file` (shown from `path`) in `folder`: its file name
    // lower-cased, and a hash of its title, copyright and topic count, so
    // that two files of one name (two discs' "help.hlp") keep apart and a
    // file keeps its notes when its disc is mounted elsewhere.
    static std::filesystem::path storeFor(const std::filesystem::path& folder, const HelpFile& file,
                                          const std::filesystem::path& path);

    const std::filesystem::path& store() const { return m_store; }
    const std::string& loadError() const { return m_loadError; }

    // The annotation at `topic`, "" where there is none.
    std::string annotation(std::uint32_t topic) const;
    const std::map<std::uint32_t, std::string>& annotations() const { return m_annotations; }
    // An empty text deletes the annotation.
    void setAnnotation(std::uint32_t topic, const std::string& text);

    const std::vector<Bookmark>& bookmarks() const { return m_bookmarks; }
    // A bookmark of a name already kept moves to the new topic.
    void addBookmark(const Bookmark& bookmark);
    void removeBookmark(const std::string& name);

    // Writes the store; "" when it is written (or there is no store), else
    // what failed, naming the path. The notes stay in memory either way.
    std::string save();
    // Where the last save moved a store it could not read; empty when it moved none.
    const std::filesystem::path& keptAside() const { return m_keptAside; }

    // The text of a store, and the notes a store's text holds (false when
    // it is not a store this viewer wrote).
    std::string serialise() const;
    bool parse(const std::string& text);

private:
    std::filesystem::path m_store;
    std::string m_loadError;
    bool m_keepAside = false;  // the store on disc could not be read: move it aside before writing
    std::filesystem::path m_keptAside;
    std::map<std::uint32_t, std::string> m_annotations;
    std::vector<Bookmark> m_bookmarks;
};

}  // namespace help::viewer
