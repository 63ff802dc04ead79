// Whether the menu tells libdbus that the session has no message bus (so
// that Qt's accessibility bridge does not fork to start one).

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "tests/support/ScratchFolder.h"
#include "platform/qt/SessionBus.h"

namespace discmenu {
namespace {

// Each row pairs an optional bus address with a state of the runtime directory, which the test
// builds as a real folder holding a socket, a plain file or nothing. It then passes both to
// sessionBusSetting and compares the optional result. An empty result means there is nothing to
// set; "disabled:" is expected when no address is given and the folder offers no socket named bus.
enum class Runtime { Unset, Empty, WithBusSocket, WithBusFile };

struct BusRow {
    const char* name;
    std::optional<std::string_view> address;
    Runtime runtime;
    std::optional<std::string> expected;
};
void PrintTo(const BusRow& row, std::ostream* out) { *out << row.name; }

class SessionBus : public ::testing::TestWithParam<BusRow> {};

TEST_P(SessionBus, IsDisabledOnlyWhenThereIsNoneToFind) {
    const BusRow& row = GetParam();
    testing::ScratchFolder runtime("discmenu-bus");
    const std::string bus = (runtime.path() / "bus").string();
    int listener = -1;
    if (row.runtime == Runtime::WithBusSocket) {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that the terminating NUL, copied below by the + 1, fits as well.
        ASSERT_LT(bus.size(), sizeof(address.sun_path));
        std::memcpy(address.sun_path, bus.c_str(), bus.size() + 1);
        // Binding alone creates the socket in the file system; nothing listens or accepts, so the
        // row passes on the kind of file and not on an answer.
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    } else if (row.runtime == Runtime::WithBusFile) {
        std::ofstream(bus) << "not a socket";
    }
    // A named string, because runtimeDirectory is only a view and must not outlive the text it
    // points to.
    const std::string folder = runtime.path().string();
    // Stays without a value for Unset, which is a different input from the empty string although
    // both lead to "disabled:".
    std::optional<std::string_view> runtimeDirectory;
    if (row.runtime == Runtime::Empty) runtimeDirectory = "";
    if (row.runtime == Runtime::WithBusSocket || row.runtime == Runtime::WithBusFile)
        runtimeDirectory = folder;

    EXPECT_EQ(sessionBusSetting(row.address, runtimeDirectory), row.expected);
    // Closed only after the call, so the socket is still bound while it is examined.
    if (listener >= 0) ::close(listener);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionBus,
    ::testing::Values(
        BusRow{"AddressSetIsLeftAlone", "unix:path=/run/user/1000/bus", Runtime::Unset, std::nullopt},
        BusRow{"AddressSetWinsOverNoSocket", "unix:abstract=x", Runtime::WithBusFile, std::nullopt},
        BusRow{"RuntimeBusSocketIsTheSessionsBus", std::nullopt, Runtime::WithBusSocket, std::nullopt},
        BusRow{"NoRuntimeDirectory", std::nullopt, Runtime::Unset, "disabled:"},
        BusRow{"EmptyRuntimeDirectory", std::nullopt, Runtime::Empty, "disabled:"},
        BusRow{"BusThatIsNotASocket", std::nullopt, Runtime::WithBusFile, "disabled:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
