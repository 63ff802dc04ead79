#pragma once
// A failure of a device, before the control names the command and the file
// it happened to: the error number of the one error table, and the reason in
// one line.

#include <string>

#include "base/RuntimeError.h"

namespace discmenu {

struct DeviceFailure {
    ErrorNumber number;
    std::string reason;
};

}  // namespace discmenu
