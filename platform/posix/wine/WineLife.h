#pragma once
// Wine's life with the menu, in one object:
//   - built: the warm-up (WineWarmUp.h) is planned and started off the
//     menu's thread, on the disc's drive in the user's prefix;
//   - while it lives: starter() is the way of starting the disc's Windows
//     programs that the menu's system uses (WineStarter.h), told of the
//     warm-up so that a click meets a CD-ROM drive;
//   - destroyed: a wine that the warm-up kept up for nothing (no Windows
//     program started this run) is ended (`wineserver -k`); one that runs a
//     program stays.
// So it is built before the system that starts programs and destroyed after
// it, which holding it in the same scope, declared first, gives.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/start/MachineFacts.h"
#include "platform/posix/wine/WineStarter.h"
#include "platform/posix/wine/WineWarmUp.h"

namespace discmenu {

class WineLife {
public:
    struct Settings {
        DiscDrive drive;
        // What this machine has (MachineFacts.h, with wine's), read once.
        MachineFacts facts;
        std::optional<std::string> winePrefix;  // WINEPREFIX
        std::optional<std::string> home;        // HOME
        std::vector<std::string> environment;   // what started programs inherit
        // Where the disc's device is read from: the kernel's mount table.
        std::filesystem::path mountTable;
        // The disc's Windows programs, root-relative: what the warm-up reads
        // the headers of, in order, until wine can run one.
        std::vector<std::u16string_view> programs;
        // The helper for wine's steps (WineStartCommand.h); nothing for the
        // one beside the menu's own executable.
        std::optional<std::filesystem::path> helper = std::nullopt;
    };

    explicit WineLife(Settings settings);
    ~WineLife();
    WineLife(const WineLife&) = delete;
    WineLife& operator=(const WineLife&) = delete;

    std::shared_ptr<WineStarter> starter() const { return m_starter; }

private:
    std::vector<std::string> m_environment;  // for the warm-up and its end
    std::shared_ptr<WineStarter> m_starter;
    std::shared_future<std::optional<WineWarmUp>> m_warmUp;
};

}  // namespace discmenu
