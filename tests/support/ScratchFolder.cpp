/*
 * Makes the folder with mkdtemp, which finds an unused name and creates it in one step, and
 * removes it in the destructor, where a failed removal is ignored instead of thrown.
 */
#include "tests/support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace discmenu::testing {

ScratchFolder::ScratchFolder(std::string_view prefix, const std::filesystem::path& parent) {
    const std::filesystem::path under = parent.empty() ? std::filesystem::temp_directory_path() : parent;
    std::string pattern = (under / (std::string(prefix) + ".XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in `pattern`.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_path = std::filesystem::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
    if (m_keep) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace discmenu::testing
