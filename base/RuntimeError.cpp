/*
 * Builds the text of a run-time error in two stages. The constructor fixes a one-line summary of
 * number, path and reason, which what() returns; message() adds the operation on a second line
 * when there is one.
 */
#include "base/RuntimeError.h"

namespace discmenu {

std::string_view errorDescription(ErrorNumber number) {
    switch (number) {
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::InternalError: return "Internal error";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::DeviceUnavailable: return "Device unavailable";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::PathFileAccessError: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
    case ErrorNumber::InvalidFileFormat: return "Invalid file format";
    }
    // Reached only by a value cast to ErrorNumber that matches no enumerator.
    return "Unknown error";
}

namespace {

std::string summary(ErrorNumber number, const std::string& path, const std::string& reason) {
    std::string text = "Run-time error " + std::to_string(static_cast<int>(number)) + ": " +
                       std::string(errorDescription(number));
    if (!path.empty()) text += ": " + path;
    if (!reason.empty()) text += " (" + reason + ")";
    return text;
}

}  // namespace

// The base class is initialised before the members, so summary() reads path and reason before they
// are moved from.
RuntimeError::RuntimeError(ErrorNumber number, std::string operation, std::string path,
                           std::string reason)
    : std::runtime_error(summary(number, path, reason)),
      m_number(number),
      m_operation(std::move(operation)),
      m_path(std::move(path)),
      m_reason(std::move(reason)) {}

std::string RuntimeError::message() const {
    std::string text = what();
    if (!m_operation.empty()) text += "\nWhile trying to " + m_operation + ".";
    return text;
}

}  // namespace discmenu
