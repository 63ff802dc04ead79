/*
 * Runs a D-Bus system bus, polkitd and udisksd as child processes on a socket in a folder of their
 * own, so that tests can talk to udisks without the machine's system bus. A caller first asks
 * whether this machine can do it, then constructs the object, which returns only once udisksd
 * answers. The bus address set in the children's environment ties the daemons and the status query
 * together. Udev is the exception: it belongs to the whole machine, so one that already answers is
 * used as it is, and only one started here is stopped at the end.
 */
#include "tests/e2e/images/PrivateUdisks.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/Poll.h"

namespace discmenu::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Full paths, so the check for installed programs and the later starts concern the same files,
// whatever PATH holds.
constexpr const char* kDbusDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kPolkitd = "/usr/lib/polkit-1/polkitd";
constexpr const char* kUdisksd = "/usr/libexec/udisks2/udisksd";
constexpr const char* kUdevd = "/lib/systemd/systemd-udevd";
constexpr const char* kUdevadm = "/bin/udevadm";
constexpr const char* kUdisksctl = "/usr/bin/udisksctl";

// The shape of /usr/share/dbus-1/system.conf, listening in our own folder,
// without a service helper (nothing is started on demand) and without
// changing user; system.d's policies let udisks and polkit own their names.
std::string busConfiguration(const fs::path& socket) {
    // The included folders come last because the bus lets a later matching rule override an
    // earlier one: their policies can reopen what the default policy denies.
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=)" + socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
  <includedir>/etc/dbus-1/system.d</includedir>
</busconfig>
)";
}

// Runs a short program to its end; true when it exited with 0.
bool succeeds(std::vector<std::string> argv, const Environment& environment, const fs::path& folder) {
    Process process(ProcessOptions{.argv = std::move(argv), .workingDirectory = folder,
                                   .environment = environment, .outputFolder = folder});
    // An empty status means the program still ran after 10 seconds; it is killed and counts as a
    // failure.
    const auto status = process.waitFor(10s);
    if (!status) process.kill();
    return status && status->exitedWith(0);
}

bool udevAnswers(const fs::path& folder) {
    return succeeds({kUdevadm, "control", "--ping"}, currentEnvironment(), folder);
}

}  // namespace

// Gives the first reason found, or nothing when the daemons can run. The ping comes last, since it
// runs udevadm, which the loop has by then found executable.
std::optional<std::string> PrivateUdisks::missing(Udev udev) {
    if (::geteuid() != 0) return "udisksd and polkitd run as root only, and this test does not run as root";
    if (::access("/dev/loop-control", R_OK | W_OK) != 0) return "no /dev/loop-control: no loop devices here";
    for (const char* program : {kDbusDaemon, kPolkitd, kUdisksd, kUdevd, kUdevadm, kUdisksctl})
        if (::access(program, X_OK) != 0)
            return std::string(program) + " is not installed (udisks2, polkitd, udev: tools/setup-packages)";
    if (udev == Udev::Absent && udevAnswers(fs::temp_directory_path()))
        return "a udev answers on this machine: udisks always hears of its loop devices, so it cannot be made to "
               "hang";
    return std::nullopt;
}

PrivateUdisks::PrivateUdisks(Udev udev) {
    const fs::path folder = m_folder.path();
    const fs::path socket = folder / "system_bus_socket";
    std::ofstream(folder / "system.conf") << busConfiguration(socket);
    m_address = "unix:path=" + socket.string();
    Environment environment = currentEnvironment();
    environment["DBUS_SYSTEM_BUS_ADDRESS"] = m_address;
    // Each daemon gets its own output folder, apart from the short programs, which write to the
    // common one.
    const auto start = [&](std::vector<std::string> argv, const std::string& name) {
        fs::create_directories(folder / name);
        return std::make_unique<Process>(ProcessOptions{.argv = std::move(argv), .workingDirectory = folder,
                                                        .environment = environment,
                                                        .outputFolder = folder / name});
    };
    m_bus = start({kDbusDaemon, "--nofork", "--nopidfile", "--config-file=" + (folder / "system.conf").string()},
                  "bus");
    // polkitd and udisksd connect to the bus as they start, so the socket must exist first.
    if (!testing::pollUntil([&] { return fs::exists(socket); }, 10s))
        throw std::runtime_error("dbus-daemon made no system bus: " + m_bus->standardError());
    if (udev == Udev::Answering && !udevAnswers(folder)) {
        // With --daemon the started process exits once udev is in the background, so its exit code
        // says nothing about readiness; the ping does.
        m_startedUdev = succeeds({kUdevd, "--daemon"}, environment, folder);
        if (!m_startedUdev || !testing::pollUntil([&] { return udevAnswers(folder); }, 10s))
            throw std::runtime_error("systemd-udevd did not start");
    }
    m_polkit = start({kPolkitd, "--no-debug"}, "polkit");
    m_udisks = start({kUdisksd}, "udisks");
    // The query carries the private address, so a udisks on the machine's own bus cannot answer in
    // its place.
    if (!testing::pollUntil([&] { return succeeds({kUdisksctl, "status"}, environment, folder); }, 20s))
        throw std::runtime_error("udisksd does not answer: " + m_udisks->standardError());
}

PrivateUdisks::~PrivateUdisks() {
    // Clients go before the bus they are connected to. The background udev is no child held here,
    // so it is told to exit through its control socket.
    for (Process* daemon : {m_udisks.get(), m_polkit.get(), m_bus.get()})
        if (daemon) daemon->kill();
    if (m_startedUdev) succeeds({kUdevadm, "control", "--exit"}, currentEnvironment(), m_folder.path());
}

std::string PrivateUdisks::daemonLog() const {
    // GLib writes messages to stdout, warnings to stderr.
    return m_udisks ? m_udisks->standardOutput() + m_udisks->standardError() : "";
}

}  // namespace discmenu::e2e
