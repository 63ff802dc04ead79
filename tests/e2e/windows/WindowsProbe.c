/* A small Windows program for the whole-program tests under wine. It
 * records how it was started and exits at once:
 *
 *     directory=<its current directory, as GetCurrentDirectory reports it>
 *     command-line=<its command line, as GetCommandLine reports it>
 *     found=<yes|no: whether the root-relative path \marlquist\borrin.avi exists>
 *     drive-type=<GetDriveType of its current drive: 3 fixed, 5 CD-ROM, ...>
 *     pointer-bits=<32 or 64: how it was built>
 *     label=<its current drive's volume label, as GetVolumeInformation reports it>
 *
 * in UTF-8, one item a line, to the file that DISCMENU_PROBE_RECORD names
 * (a Windows path, such as Z:\tmp\record.txt). The record is written beside
 * its final name and then moved there, so a reader never sees half of it.
 * Each run also adds a line to <record>.runs, so a test can count runs.
 * Exit status 0, or 2 when the record cannot be written. The build makes it
 * both as a 64-bit and as a 32-bit program. */

#include <windows.h>

#include <stdlib.h>
#include <wchar.h>

/* The root-relative path of a file on every demo disc: resolved on the
 * current drive, as the disc's own programs resolve theirs. */
static const wchar_t kRootRelativeFile[] = L"\\marlquist\\borrin.avi";

static BOOL writeUtf8(HANDLE file, const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    if (size <= 0) return FALSE;
    char* bytes = malloc((size_t)size);
    if (!bytes) return FALSE;
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes, (DWORD)(size - 1), &written, NULL) &&
                    written == (DWORD)(size - 1);
    free(bytes);
    return ok;
}

static BOOL writeItem(HANDLE file, const wchar_t* name, const wchar_t* value) {
    return writeUtf8(file, name) && writeUtf8(file, L"=") && writeUtf8(file, value) &&
           writeUtf8(file, L"\n");
}

int main(void) {
    wchar_t record[MAX_PATH];
    const DWORD recordLength = GetEnvironmentVariableW(L"DISCMENU_PROBE_RECORD", record, MAX_PATH);
    if (recordLength == 0 || recordLength >= MAX_PATH - 8) return 2;
    wchar_t partial[MAX_PATH];
    wcscpy(partial, record);
    wcscat(partial, L".part");

    wchar_t directory[MAX_PATH];
    const DWORD directoryLength = GetCurrentDirectoryW(MAX_PATH, directory);
    if (directoryLength == 0 || directoryLength >= MAX_PATH) return 2;
    const BOOL found = GetFileAttributesW(kRootRelativeFile) != INVALID_FILE_ATTRIBUTES;
    wchar_t driveType[16];
    swprintf(driveType, 16, L"%u", GetDriveTypeW(NULL));
    wchar_t label[MAX_PATH] = L"";
    if (!GetVolumeInformationW(NULL, label, MAX_PATH, NULL, NULL, NULL, NULL, 0)) wcscpy(label, L"?");
    wchar_t pointerBits[16];
    swprintf(pointerBits, 16, L"%u", (unsigned)(sizeof(void*) * 8));

    HANDLE file = CreateFileW(partial, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 2;
    const BOOL written = writeItem(file, L"directory", directory) &&
                         writeItem(file, L"command-line", GetCommandLineW()) &&
                         writeItem(file, L"found", found ? L"yes" : L"no") &&
                         writeItem(file, L"drive-type", driveType) &&
                         writeItem(file, L"pointer-bits", pointerBits) &&
                         writeItem(file, L"label", label);
    CloseHandle(file);
    if (!written || !MoveFileExW(partial, record, MOVEFILE_REPLACE_EXISTING)) return 2;

    wchar_t runs[MAX_PATH];
    wcscpy(runs, record);
    wcscat(runs, L".runs");
    HANDLE counted = CreateFileW(runs, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (counted == INVALID_HANDLE_VALUE) return 2;
    const BOOL countedOk = writeUtf8(counted, L"run\n");
    CloseHandle(counted);
    return countedOk ? 0 : 2;
}
