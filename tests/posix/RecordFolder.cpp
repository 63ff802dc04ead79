/*
 * Puts the log's path and an exit flag into the environment that child processes inherit, until
 * destruction.
 */
#include "tests/posix/RecordFolder.h"

#include <stdlib.h>

namespace discmenu::testing {

RecordFolder::RecordFolder() {
    ::setenv(demo::kRecordVariable, m_log.file().c_str(), 1);
    ::setenv(demo::kExitVariable, "1", 1);
}

RecordFolder::~RecordFolder() {
    ::unsetenv(demo::kRecordVariable);
    ::unsetenv(demo::kExitVariable);
}

}  // namespace discmenu::testing
