#pragma once
// The wine prefix that the user's wine uses, and the disc as a drive of it.
// A Windows program of the disc expects the disc to be a drive of its own,
// with its root-relative paths ("\marlquist\borrin.avi") resolved there; in
// a prefix a drive is an entry "<letter>:" of the folder "dosdevices" that
// leads to a folder. This unit finds or makes that entry and writes nothing
// else but the drive's device entry ("<letter>::"): no other file of the
// prefix is touched, and it starts nothing (see WineStart.h for setting up
// a prefix that does not exist yet, and for making the drive a CD-ROM drive
// in wine's drive configuration).

#include <filesystem>
#include <optional>
#include <string>

namespace discmenu {

class WinePrefix {
public:
    explicit WinePrefix(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Where wine puts its prefix: `winePrefix` (WINEPREFIX) when set and not
    // empty, else ".wine" in `home` (HOME), else in the home folder of the
    // password database.
    static WinePrefix fromEnvironment(const char* winePrefix, const char* home);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path dosDevices() const { return m_folder / "dosdevices"; }

    // Whether wine has made the prefix's drive table ("dosdevices" is a folder).
    bool hasDriveTable() const;

    // The letter, lower case, of a drive that leads to the folder `root`:
    //   - the first of a: to z: whose entry leads to that same folder (the
    //     same device and inode), as a drive that wine's mount manager or the
    //     user made for the disc, or one this made on an earlier start;
    //   - else the first of d: to z: that has no entry at all (a dangling
    //     link is an entry: it names a drive the user set up), now made a
    //     symbolic link to `root` and left in place, since the started
    //     program may outlive the menu.
    // Throws RuntimeError, naming `operation`, when the drive table cannot
    // be read or written, or when no letter is free.
    char driveLeadingTo(const std::filesystem::path& root, const std::string& operation) const;

    // Whether wine's drive configuration, as last saved in the prefix's
    // "system.reg", makes drive `letter` (lower case) a CD-ROM drive: the
    // value "<letter>:" = "cdrom" of the key Software\Wine\Drives. Reads
    // only; false where the file or the value is missing.
    bool driveIsCdrom(char letter) const;

    // Makes the device entry "<letter>::" of the drive a symbolic link to
    // `device`, the block device that the disc is mounted from (/dev/sr0,
    // /dev/loop3): wine reads a CD-ROM drive's volume label and serial
    // number from its device, as Windows read them from the disc. An entry
    // that leads elsewhere is replaced in one step (the entry belongs to the
    // disc's drive); one that is not a symbolic link is left as it is.
    // Returns whether the entry was changed (made or replaced). Wine's mount
    // manager reads the entry when wine starts: a wine running already
    // reads a changed one at its next start.
    bool linkDevice(char letter, const std::filesystem::path& device) const;

private:
    std::filesystem::path m_folder;
};

// `path` as wine shows it on drive `letter`, which leads to `root`:
// "D:\PICTURE\ADS\SHOW.EXE" for <root>/PICTURE/ADS/SHOW.EXE, "D:\" for the
// root itself. Nothing when `path` is not an absolute path within `root`.
// Both are compared component by component, as written.
std::optional<std::string> pathOnWineDrive(char letter, const std::filesystem::path& root,
                                           const std::filesystem::path& path);

}  // namespace discmenu
