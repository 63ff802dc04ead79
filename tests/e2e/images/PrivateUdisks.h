#pragma once
// A udisks of the tests' own, started as a desktop starts it and stopped
// when the object goes: a system bus in a temporary folder (a dbus-daemon
// with a configuration of type system that applies the system's policies),
// polkitd and udisksd on it, and systemd-udevd where no udev answers and
// one is wanted, so that udisks hears of the loop devices it attaches.
// Without udev, udisks attaches a loop device and then waits for ever for
// udev to tell of it: the daemon that never answers.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::e2e {

enum class Udev { Answering, Absent };

class PrivateUdisks {
public:
    // Why these daemons cannot run here (not root, no loop devices, a
    // daemon not installed, or a udev already answering where none is
    // wanted); nothing when they can.
    static std::optional<std::string> missing(Udev udev);

    // Throws std::runtime_error naming the daemon that did not start.
    explicit PrivateUdisks(Udev udev);
    ~PrivateUdisks();
    PrivateUdisks(const PrivateUdisks&) = delete;
    PrivateUdisks& operator=(const PrivateUdisks&) = delete;

    // DBUS_SYSTEM_BUS_ADDRESS's value for the programs that use it.
    const std::string& busAddress() const { return m_address; }
    // What udisksd has said so far ("Set up loop device /dev/loop0 (backed by …)").
    std::string daemonLog() const;

private:
    testing::ScratchFolder m_folder{"discmenu-bus"};
    std::string m_address;
    bool m_startedUdev = false;
    std::unique_ptr<Process> m_bus, m_polkit, m_udisks;
};

}  // namespace discmenu::e2e
