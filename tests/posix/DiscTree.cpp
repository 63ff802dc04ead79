/*
 * Builds the files of a disc below a scratch folder and the bytes that tests put in them. Paths
 * are taken relative to the root that the constructor makes, and missing parent folders are
 * created on the way, so calls may come in any order. The methods are const because they change
 * the disk and not the object.
 */
#include "tests/posix/DiscTree.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace discmenu::testing {

namespace fs = std::filesystem;

DiscTree::DiscTree(std::string_view rootName) {
    m_root = rootName.empty() ? base() : base() / rootName;
    fs::create_directories(m_root);
}

fs::path DiscTree::folder(std::string_view relative) const {
    const fs::path path = m_root / relative;
    fs::create_directories(path);
    return path;
}

fs::path DiscTree::file(std::string_view relative, std::string_view content, fs::perms perms) const {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written before
    // the permissions change.
    std::ofstream(path, std::ios::binary) << content;
    fs::permissions(path, perms);
    return path;
}

fs::path DiscTree::stub(std::string_view relative) const {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    fs::copy_file(stubProgram(), path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms(0755));
    return path;
}

std::string expandPlaceholders(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // The search goes on behind the inserted value, so a value that contains its own key is not
    // expanded again. Later pairs do see text that earlier ones inserted.
    for (const auto& [key, value] : values)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

fs::path stubProgram() { return DISCMENU_STAND_IN_PROGRAM; }

std::string windowsProgramHeader(WindowsProgramKind kind) {
    std::string header(0x80, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    if (kind == WindowsProgramKind::Dos) return header + "a DOS program";
    header[0x3c] = 0x40;  // the new header's offset
    switch (kind) {
    case WindowsProgramKind::Pe32Plus:
    case WindowsProgramKind::Pe32:
        // The length is given because the signature holds NULs, at which a plain literal would
        // end.
        header.replace(0x40, 4, std::string("PE\0\0", 4));
        // The optional header follows the 4-byte signature and the 20-byte file header; its magic
        // is little-endian, 0x20b for PE32+ and 0x10b for PE32.
        header[0x40 + 24] = 0x0b;
        header[0x40 + 25] = kind == WindowsProgramKind::Pe32Plus ? 0x02 : 0x01;
        break;
    case WindowsProgramKind::Ne: header.replace(0x40, 2, "NE"); break;
    case WindowsProgramKind::LeLx: header.replace(0x40, 2, "LE"); break;
    case WindowsProgramKind::Dos: break;
    }
    return header + "a Windows program";
}

}  // namespace discmenu::testing
