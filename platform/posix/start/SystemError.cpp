#include "platform/posix/start/SystemError.h"

#include <cerrno>
#include <span>
#include <system_error>

namespace discmenu {

namespace {

struct ErrnoRow {
    int error;
    ErrorNumber number;
};

// Failures common to every operation: resources, and a disc that cannot be
// read (ejected, or a bad sector).
constexpr ErrnoRow kCommon[] = {
    {ENOMEM, ErrorNumber::OutOfMemory},
    {EIO, ErrorNumber::DeviceUnavailable},
    {ENOMEDIUM, ErrorNumber::DeviceUnavailable},
    {ENXIO, ErrorNumber::DeviceUnavailable},
    {ENODEV, ErrorNumber::DeviceUnavailable},
};

// A folder that is absent or is not a folder is "Path not found".
constexpr ErrnoRow kDirectory[] = {
    {ENOENT, ErrorNumber::PathNotFound},
    {ENOTDIR, ErrorNumber::PathNotFound},
    {ELOOP, ErrorNumber::PathNotFound},
    {ENAMETOOLONG, ErrorNumber::PathNotFound},
};

// A program file that is absent is "File not found", one that may not be
// run is "Permission denied", one of a format the system cannot run is
// "Invalid file format".
constexpr ErrnoRow kStart[] = {
    {ENOENT, ErrorNumber::FileNotFound},
    {ENOTDIR, ErrorNumber::PathNotFound},
    {ELOOP, ErrorNumber::PathNotFound},
    {ENAMETOOLONG, ErrorNumber::PathNotFound},
    {EACCES, ErrorNumber::PermissionDenied},
    {EPERM, ErrorNumber::PermissionDenied},
    {EISDIR, ErrorNumber::PermissionDenied},
    {ENOEXEC, ErrorNumber::InvalidFileFormat},
    {ELIBBAD, ErrorNumber::InvalidFileFormat},
    {E2BIG, ErrorNumber::OutOfMemory},
    {EAGAIN, ErrorNumber::OutOfMemory},
};

std::span<const ErrnoRow> rowsFor(SystemOperation kind) {
    switch (kind) {
    case SystemOperation::ChangeDirectory:
    case SystemOperation::ReadDirectory: return kDirectory;
    case SystemOperation::StartProgram: return kStart;
    }
    return {};
}

ErrorNumber numberFor(SystemOperation kind, int error) {
    for (std::span<const ErrnoRow> rows : {rowsFor(kind), std::span<const ErrnoRow>(kCommon)})
        for (const ErrnoRow& row : rows)
            if (row.error == error) return row.number;
    return ErrorNumber::PathFileAccessError;
}

}  // namespace

RuntimeError systemError(SystemOperation kind, std::string operation, std::string path, int error) {
    return RuntimeError(numberFor(kind, error), std::move(operation), std::move(path),
                        std::system_category().message(error));
}

}  // namespace discmenu
