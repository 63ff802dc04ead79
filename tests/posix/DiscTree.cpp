#include "DiscTree.h"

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
    for (const auto& [key, value] : values)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

fs::path stubProgram() { return DISCMENU_STUB_PROGRAM; }

}  // namespace discmenu::testing
