// Files that a damaged disc, or one built to attack the menu, holds at a
// clip's path, made at test time and played through the real control on
// the desktop's outputs: anything but a regular file fails at "Open",
// naming what it is, without waiting for any limit; a header that lies
// about the sound or pictures behind it plays the file's real sound, ended
// by its end and not by a limit, and the memory it costs stays within tens
// of MB, whatever its claims. GLib criticals are fatal here: no header may
// make our calls to GStreamer hand it something it refuses.
//
// A row that would block for good (a named pipe opened as a file) is
// unblocked by a watchdog that opens the pipe's other end once the call has
// not returned for a long while, and fails as blocked rather than hanging
// the suite.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "actions/ClipPlayer.h"
#include "platform/media/output/DesktopOutputs.h"
#include "tests/media/MediaRig.h"
#include "tests/media/TestMedia.h"
#include "tests/media/TestDesktop.h"
#include "tests/support/LittleEndian.h"
#include "tests/support/ProcFacts.h"
#include "tests/support/XWindows.h"

namespace discmenu::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// Memory a clip may cost above the rest of the process, whatever its size.
constexpr long kMemoryBoundKiB = 64 * 1024;

Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void put16(Bytes& b, std::size_t at, std::uint32_t v) { discmenu::bytes::put16At(b, at, v); }
void put32(Bytes& b, std::size_t at, std::uint32_t v) { discmenu::bytes::put32At(b, at, v); }

// The first byte of the body of the first chunk `id` (after `from`).
std::size_t bodyOf(const Bytes& b, const char* id, std::size_t from = 0) {
    const std::size_t at = b.find(id, from);
    if (at == Bytes::npos) throw std::runtime_error(std::string("no chunk ") + id);
    return at + 8;
}

// A PCM WAVE header: `channels` x `rate` frames per second of `bits`, then a
// data chunk that claims `claimed` bytes; `held` bytes of silence follow.
Bytes waveHeader(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::uint32_t claimed) {
    Bytes b = "RIFF0000WAVEfmt " + Bytes(4 + 16, '\0') + "data0000";
    put32(b, 4, 0xFFFFFFFF);
    put32(b, 16, 16);
    put16(b, 20, 1);
    put16(b, 22, channels);
    put32(b, 24, rate);
    put32(b, 28, rate * channels * bits / 8);
    put16(b, 32, std::uint16_t(channels * bits / 8));
    put16(b, 34, bits);
    put32(b, 40, claimed);
    return b;
}
Bytes wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t claimed,
           std::size_t held) {
    return waveHeader(channels, rate, bits, claimed) + Bytes(held, '\0');
}

// The test video (160 x 120, 15 frames at 15 per second) with its header
// claiming another picture size or pace.
Bytes videoClaiming(std::uint32_t width, std::uint32_t height, std::uint32_t microsecondsPerFrame,
                    std::uint32_t scale, std::uint32_t rate) {
    Bytes b = fileBytes(testMediaFolder() / "msvideo1_mute.avi");
    const std::size_t avih = bodyOf(b, "avih");
    put32(b, avih + 0, microsecondsPerFrame);
    put32(b, avih + 32, width);
    put32(b, avih + 36, height);
    const std::size_t strh = bodyOf(b, "strh");
    put32(b, strh + 20, scale);
    put32(b, strh + 24, rate);
    put16(b, strh + 52, std::uint16_t(width));
    put16(b, strh + 54, std::uint16_t(height));
    const std::size_t strf = bodyOf(b, "strf");
    put32(b, strf + 4, width);
    put32(b, strf + 8, height);
    return b;
}

enum class Expect { Fails, Plays };

struct HostileFile {
    const char* name;
    const char16_t* deviceType;
    const char* file;                             // the clip's name in the folder
    std::function<void(const fs::path&)> make;    // makes the clip at the path
    Expect expect;
    ErrorNumber number = ErrorNumber::InternalError;  // when it fails
    const char* reason = "";                     // part of the recorded reason
    milliseconds sound{0};                       // the sound the file truly holds
    bool background = false;                     // started, held a moment, closed
};
void PrintTo(const HostileFile& row, std::ostream* os) { *os << row.name; }

void makeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the socket file stays
}

void linkTo(const fs::path& path, const fs::path& target) { fs::create_directory_symlink(target, path); }

void makeSparse(const fs::path& path, const Bytes& head, std::uint64_t size) {
    writeBytes(path, head);
    fs::resize_file(path, size);
}

const HostileFile kHostileFiles[] = {
    {"NamedPipe", u"WaveAudio", "clip.WAV", makeFifo, Expect::Fails, ErrorNumber::PathFileAccessError, "named pipe"},
    {"LinkToANamedPipe", u"AviVideo", "clip.avi",
     [](const fs::path& p) { makeFifo(p.parent_path() / "pipe"); linkTo(p, "pipe"); },
     Expect::Fails, ErrorNumber::PathFileAccessError, "named pipe"},
    {"Socket", u"WaveAudio", "clip.WAV", makeSocket, Expect::Fails, ErrorNumber::PathFileAccessError, "socket"},
    {"LinkToACharacterDevice", u"WaveAudio", "clip.WAV", [](const fs::path& p) { linkTo(p, "/dev/zero"); },
     Expect::Fails, ErrorNumber::PathFileAccessError, "character device"},
    {"Folder", u"AviVideo", "clip.avi", [](const fs::path& p) { fs::create_directory(p); },
     Expect::Fails, ErrorNumber::PathFileAccessError, "folder"},
    {"DanglingLink", u"WaveAudio", "clip.WAV", [](const fs::path& p) { linkTo(p, "nowhere"); },
     Expect::Fails, ErrorNumber::FileNotFound, "No such file"},
    {"LoopingLink", u"WaveAudio", "clip.WAV", [](const fs::path& p) { linkTo(p, "clip.WAV"); },
     Expect::Fails, ErrorNumber::PathFileAccessError, "symbolic links"},
    {"SparseThreeGigabytes", u"WaveAudio", "clip.WAV",
     [](const fs::path& p) { makeSparse(p, waveHeader(2, 44100, 16, 0xFFFFFFFF), 3ull << 30); },
     Expect::Plays, {}, "", milliseconds(0), true},
    {"LongSoundOf200MB", u"WaveAudio", "clip.WAV",
     [](const fs::path& p) { makeSparse(p, waveHeader(2, 44100, 16, 200u << 20), (200u << 20) + 44); },
     Expect::Plays, {}, "", milliseconds(0), true},
    {"DataLengthUnbounded", u"WaveAudio", "clip.WAV",
     [](const fs::path& p) { writeBytes(p, wave(1, 22050, 16, 0xFFFFFFFF, 22050)); },
     Expect::Plays, {}, "", milliseconds(500)},
    {"EightChannelsAt384kHz", u"WaveAudio", "clip.WAV",
     [](const fs::path& p) { writeBytes(p, wave(8, 384000, 16, 8 * 384000, 8 * 2 * 96000)); },
     Expect::Plays, {}, "", milliseconds(250)},
    {"BlockAlignZero", u"WaveAudio", "clip.WAV",
     [](const fs::path& p) { Bytes b = wave(2, 22050, 16, 44100, 44100); put16(b, 32, 0); writeBytes(p, b); },
     Expect::Plays, {}, "", milliseconds(250)},
    {"VideoOf65535By65535", u"AviVideo", "clip.avi",
     [](const fs::path& p) { writeBytes(p, videoClaiming(65535, 65535, 66666, 1, 15)); },
     Expect::Fails, ErrorNumber::InvalidFileFormat, ""},
    {"VideoOf0By0", u"AviVideo", "clip.avi",
     [](const fs::path& p) { writeBytes(p, videoClaiming(0, 0, 66666, 1, 15)); },
     Expect::Fails, ErrorNumber::InvalidFileFormat, ""},
};

// The real control on the desktop's outputs, on a drive whose root is `folder`.
struct DiscControl {
    explicit DiscControl(const fs::path& folder)
        : drive(folder),
          control(std::make_unique<GstMultimediaControl>(
              drive, std::make_shared<DesktopOutputs>(discmenu::testing::testDesktop(1)))) {}
    std::string lastErrorText() const {
        return control->lastError() ? control->lastError()->what() : "no error";
    }
    DiscDrive drive;
    std::unique_ptr<GstMultimediaControl> control;
};

// The desktop's outputs, as the menu has them: DISPLAY and PULSE_SERVER
// (the test command starts Xvfb and a PulseAudio server with a null sink).
class HostileFiles : public ::testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "PULSE_SERVER"}) {
            const char* value = std::getenv(name);
            if (value == nullptr || *value == '\0') GTEST_SKIP() << name << " is not set";
        }
        g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
        m_folder = fs::temp_directory_path() / ("discmenu-hostile-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
};

// A call that has not returned within this is blocked for good.
constexpr auto kBlockedFor = milliseconds(20000);

// Waits for `done`; a call still under way after kBlockedFor is taken as
// blocked on the named pipe at `path`: `blocked` is set, and the pipe's
// other end is opened until `done`, so that a reader blocked on it goes on.
std::thread pipeWatchdog(const fs::path& path, const std::atomic<bool>& done, std::atomic<bool>& blocked) {
    return std::thread([path, &done, &blocked] {
        if (pollUntil([&] { return done.load(); }, kBlockedFor)) return;
        blocked = true;
        while (!done) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(milliseconds(20));
        }
    });
}

TEST_P(HostileFiles, FailOrPlayTheirRealSoundInBoundedMemory) {
    const HostileFile& row = GetParam();
    const fs::path clip = m_folder / row.file;
    row.make(clip);
    if (HasFatalFailure()) return;
    DiscControl rig(m_folder);

    std::atomic<bool> done{false}, blocked{false};
    std::thread watchdog = pipeWatchdog(clip, done, blocked);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak of resident memory starts anew
    const long before = proc::statusKiB(::getpid(), "VmRSS").value_or(0);
    Clock::duration elapsed{};
    stderrOf([&] {
        elapsed = timed([&] {
            const std::u16string name = rootRelative(row.file);
            if (row.background) {
                ClipPlayer::StartBackgroundClip(*rig.control, row.deviceType, name);
                std::this_thread::sleep_for(milliseconds(1500));
                rig.control->setCommand(u"close");
            } else {
                ClipPlayer::PlayWaitedClip(*rig.control, row.deviceType, name, NotifyFirst::Yes,
                                           WaitOnOpen::Yes);
            }
        });
    });
    const long peak = proc::statusKiB(::getpid(), "VmHWM").value_or(0);
    done = true;
    watchdog.join();

    std::cout << "[ figures  ] " << row.name << ": held " << inMs(elapsed) << " ms, peak "
              << (peak - before) / 1024 << " MiB above the " << before / 1024 << " MiB before\n";
    EXPECT_FALSE(blocked) << "the call blocked on the file until the watchdog let it go";
    EXPECT_FALSE(rig.control->isOpen());
    EXPECT_LT(peak - before, kMemoryBoundKiB) << "KiB above the resident memory before";
    if (row.expect == Expect::Fails) {
        ASSERT_TRUE(rig.control->lastError()) << "it played";
        EXPECT_EQ(rig.control->lastError()->number(), row.number) << rig.lastErrorText();
        EXPECT_NE(rig.lastErrorText().find(row.reason), std::string::npos) << rig.lastErrorText();
        EXPECT_NE(rig.lastErrorText().find(clip.string()), std::string::npos) << rig.lastErrorText();
        EXPECT_FALSE(namesATimeLimit(rig.lastErrorText())) << "it waited for a limit: " << rig.lastErrorText();
        return;
    }
    // Ended by the end of the file's real sound: a wait for the sound that
    // the header claims would end at the stall limit, as a failure.
    EXPECT_FALSE(rig.control->lastError()) << rig.lastErrorText();
    EXPECT_GE(elapsed, row.sound - milliseconds(50)) << inMs(elapsed) << " ms";
}

std::string rowName(const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Rows, HostileFiles, ::testing::ValuesIn(kHostileFiles), rowName);

// A display whose screen number the server does not have: the video fails
// as a recorded error.
TEST_F(HostileFiles, AScreenTheDisplayLacksFailsTheVideo) {
    std::string display = std::getenv("DISPLAY");
    display = display.substr(0, display.find('.', display.rfind(':'))) + ".7";
    DesktopSettings settings = discmenu::testing::testDesktop(1);
    settings.display = display;
    MediaRig rig(std::make_shared<DesktopOutputs>(settings));
    stderrOf([&] { rig.playWaited(u"AviVideo", "msvideo1_mute.avi"); });
    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::DeviceUnavailable);
    EXPECT_NE(rig.lastErrorText().find("\"" + display + "\""), std::string::npos) << rig.lastErrorText();
    EXPECT_FALSE(rig.control->isOpen());
}

// An opening video whose header claims a picture every 1000 seconds: its
// window's close button ends the clip as if it had played to its end.
TEST_F(HostileFiles, ClosingTheVideoWindowEndsTheClip) {
    writeBytes(m_folder / "slow.avi", videoClaiming(160, 120, 1000000000, 1000, 1));
    DiscControl rig(m_folder);
    XWindows x;
    ASSERT_TRUE(x.connect(std::getenv("DISPLAY")));

    std::atomic<bool> closed{false};
    Clock::time_point closeAsked{};
    std::thread user([&] {
        if (!pollUntil([&] { return x.findByTitle("slow.avi").has_value(); })) return;
        std::this_thread::sleep_for(milliseconds(500));  // a moment later, as a person would
        closeAsked = Clock::now();
        closed = x.requestClose("slow.avi");
    });
    const std::string printed = stderrOf([&] {
        ClipPlayer::PlayWaitedClip(*rig.control, u"AviVideo", u"\\slow.avi", NotifyFirst::Yes,
                                   WaitOnOpen::No);
    });
    const Clock::time_point returned = Clock::now();
    user.join();
    ASSERT_TRUE(closed) << "the video window never showed";
    // The clip of 1000 s ended by the close and not by itself or a limit.
    EXPECT_GT(returned, closeAsked) << "the clip ended before its window was closed";
    EXPECT_FALSE(rig.control->lastError()) << rig.lastErrorText();
    EXPECT_FALSE(rig.control->isOpen());
    EXPECT_TRUE(pollUntil([&] { return !x.findByTitle("slow.avi"); })) << "the window stayed";
}

}  // namespace
}  // namespace discmenu::testing
