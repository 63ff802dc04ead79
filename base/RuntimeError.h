#pragma once
// The one error type of the platform layer. A platform operation that fails
// inside a procedure throws it; no procedure catches it. The runtime catches
// it where it dispatched the event, shows the run-time error box and ends the
// program.

#include <stdexcept>
#include <string>
#include <string_view>

namespace discmenu {

// Error numbers and their descriptions; errorDescription() is the one table.
enum class ErrorNumber : int {
    OutOfMemory = 7,
    InternalError = 51,
    FileNotFound = 53,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    InvalidFileFormat = 321,
};

std::string_view errorDescription(ErrorNumber number);

class RuntimeError : public std::runtime_error {
public:
    // operation: what was being done, in plain words ("change directory to
    // \picture\ads"). path: the real path involved, may be empty. reason:
    // the system's own wording (strerror), may be empty.
    RuntimeError(ErrorNumber number, std::string operation, std::string path,
                 std::string reason);

    ErrorNumber number() const { return m_number; }
    const std::string& operation() const { return m_operation; }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

    // "Run-time error 76: Path not found: /media/cdrom/picture/ads (No such
    // file or directory)", then a line naming the operation.
    std::string message() const;

private:
    ErrorNumber m_number;
    std::string m_operation;
    std::string m_path;
    std::string m_reason;
};

}  // namespace discmenu
