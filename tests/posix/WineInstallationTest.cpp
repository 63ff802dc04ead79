// What the menu judges before it starts a Windows program: the program's
// kind from its header, which of wine's loaders can run that kind here, and
// what the menu does and says where none can.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/posix/LaunchFixture.h"
#include "actions/ProgramLauncher.h"
#include "platform/posix/wine/WindowsProgramKind.h"
#include "platform/posix/wine/WineInstallation.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::LaunchFixture;
using testing::windowsProgramHeader;

// The span only borrows the bytes of `header`, which outlives the call.
std::optional<WindowsProgramKind> kindOf(const std::string& header) {
    return windowsProgramKind(
        std::span(reinterpret_cast<const unsigned char*>(header.data()), header.size()));
}

// A header whose new-header offset (at 0x3c) is `offset`, with `signature` there.
std::string withNewHeader(std::uint32_t offset, std::string_view signature, std::size_t size = 0x100) {
    // The rest stays zero. The offset is written lowest byte first into 0x3c to 0x3f, so `size`
    // must be at least 0x40: 0x80 becomes 80 00 00 00. A signature that would not fit is left out,
    // which is how 0x4000 in a file of 0x100 bytes yields an offset that leads past the end.
    std::string header(size, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    for (int i = 0; i < 4; ++i) header[0x3c + i] = static_cast<char>(offset >> (8 * i) & 0xff);
    if (offset + signature.size() <= size) header.replace(offset, signature.size(), signature);
    return header;
}

TEST(WindowsProgramKind, JudgedFromTheHeader) {
    struct Row {
        const char* name;
        std::string header;
        std::optional<WindowsProgramKind> kind;
    };
    // The new header starts at 0x40 here. Its signature takes 4 bytes and the file header 20, so
    // the optional header with its magic would begin at 0x40 + 24; a cut at 0x40 + 20 ends before
    // it.
    std::string pe32Truncated = windowsProgramHeader(WindowsProgramKind::Pe32).substr(0, 0x40 + 20);
    std::string peUnknownMagic = windowsProgramHeader(WindowsProgramKind::Pe32);
    // The magic is two bytes, lowest first, at 0x40 + 24. Changing the second turns PE32's 0x010b
    // into 0x070b, which is neither PE32 nor PE32+.
    peUnknownMagic[0x40 + 25] = 0x07;
    // The rule behind the rows: without "MZ" there is no kind at all, and with it whatever cannot
    // be read as a known newer header falls back to Dos. The ELF literal is in two pieces because
    // the E would otherwise be read as a further hexadecimal digit of \x7f.
    const Row rows[] = {
        {"Pe32Plus", windowsProgramHeader(WindowsProgramKind::Pe32Plus), WindowsProgramKind::Pe32Plus},
        {"Pe32", windowsProgramHeader(WindowsProgramKind::Pe32), WindowsProgramKind::Pe32},
        {"Ne", windowsProgramHeader(WindowsProgramKind::Ne), WindowsProgramKind::Ne},
        {"Le", windowsProgramHeader(WindowsProgramKind::LeLx), WindowsProgramKind::LeLx},
        {"Lx", withNewHeader(0x80, "LX"), WindowsProgramKind::LeLx},
        {"PlainDos", windowsProgramHeader(WindowsProgramKind::Dos), WindowsProgramKind::Dos},
        {"OnlyMz", "MZ", WindowsProgramKind::Dos},
        {"OffsetPastTheEnd", withNewHeader(0x4000, "PE"), WindowsProgramKind::Dos},
        {"OffsetInsideTheDosHeader", withNewHeader(0x20, "NE"), WindowsProgramKind::Dos},
        {"UnknownSignature", withNewHeader(0x80, "XY"), WindowsProgramKind::Dos},
        {"PeWithoutItsOptionalHeader", pe32Truncated, WindowsProgramKind::Dos},
        {"PeOfAnUnknownMagic", peUnknownMagic, WindowsProgramKind::Dos},
        {"NotAWindowsProgram", "\x7f" "ELF", std::nullopt},
        {"Empty", "", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(kindOf(row.header), row.kind) << row.name;
}

// The answer for each kind on each machine. `missing` lists words that the
// message must hold; empty for a start with `loader`.
TEST(WineInstallation, VerdictForEachKind) {
    using K = WindowsProgramKind;
    struct Row {
        const char* name;
        WineInstallation installation;
        WindowsProgramKind kind;
        const char* loader;                  // null where the program cannot run
        std::vector<const char*> missing;    // words of the message
    };
    const WineInstallation wine64Alone{"/w/wine64", "", Kernel32Bit::Refuses, ""};
    const WineInstallation both{"/w/wine64", "/w/wine", Kernel32Bit::Runs, ""};
    const WineInstallation bothKernelRefuses{"/w/wine64", "/w/wine", Kernel32Bit::Refuses, ""};
    const WineInstallation bothKernelUnknown{"/w/wine64", "/w/wine", Kernel32Bit::Unknown, "/d/dosbox"};
    const WineInstallation wine32Alone{"", "/w/wine", Kernel32Bit::Runs, "/d/dosbox"};
    const Row rows[] = {
        {"64BitWithWine64Alone", wine64Alone, K::Pe32Plus, "/w/wine64", {}},
        {"32BitWithWine64AloneOnARefusingKernel", wine64Alone, K::Pe32, nullptr,
         {"dpkg --add-architecture i386", "wine32:i386", "refuses 32-bit programs"}},
        {"64BitWhereTheKernelRefuses32Bit", bothKernelRefuses, K::Pe32Plus, "/w/wine64", {}},
        {"32BitWhereTheKernelRefuses", bothKernelRefuses, K::Pe32, nullptr, {"refuses 32-bit programs"}},
        {"16BitWhereTheKernelRefuses", bothKernelRefuses, K::Ne, nullptr, {"refuses 32-bit programs"}},
        {"32BitWithBoth", both, K::Pe32, "/w/wine", {}},
        {"16BitWithBoth", both, K::Ne, "/w/wine", {}},
        {"DosWithoutDosbox", both, K::Dos, nullptr, {"DOSBox", "apt install dosbox"}},
        {"LeWithoutDosbox", both, K::LeLx, nullptr, {"DOSBox"}},
        {"DosWithDosboxTriedWhereTheKernelIsUnknown", bothKernelUnknown, K::Dos, "/w/wine", {}},
        {"64BitWithWine32Alone", wine32Alone, K::Pe32Plus, nullptr, {"wine64"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WineVerdict verdict = verdictFor(row.installation, row.kind);
        if (row.loader) {
            ASSERT_TRUE(std::holds_alternative<WineLoader>(verdict));
            EXPECT_EQ(std::get<WineLoader>(verdict).executable, row.loader);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<CannotRun>(verdict));
        const std::string& missing = std::get<CannotRun>(verdict).missing;
        for (const char* word : row.missing) EXPECT_NE(missing.find(word), std::string::npos) << missing;
    }
}

// The loaders found for the layouts of wine that distributions use.
class Layouts : public LaunchFixture {
protected:
    // Writes `bytes` as an executable file below the scratch tree, making its folders first.
    fs::path put(const std::string& relative, std::span<const unsigned char> bytes) const {
        const fs::path file = m_tree.base() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fs::permissions(file, fs::perms(0755));
        return file;
    }
    // The stub program itself serves as a 64-bit loader, as it is a real 64-bit executable. The
    // copy keeps its permissions, and copying onto an existing file throws.
    fs::path put64(const std::string& relative) const {
        const fs::path file = m_tree.base() / relative;
        fs::create_directories(file.parent_path());
        fs::copy_file(testing::stubProgram(), file);
        return file;
    }
    fs::path putScript(const std::string& relative) const {
        static constexpr char kScript[] = "#!/bin/sh\nexit 0\n";
        // The size leaves out the literal's terminating zero, which is no part of the script.
        return put(relative, std::span(reinterpret_cast<const unsigned char*>(kScript), sizeof kScript - 1));
    }
};

TEST_F(Layouts, LoadersOfEachLayout) {
    const auto elf32 = tiny32BitProgram();
    // Debian and Ubuntu: a script on PATH, reached through a link, the
    // loaders in <prefix>/lib/wine.
    const fs::path debian = putScript("debian/bin/wine-stable");
    fs::create_symlink(debian, m_tree.base() / "debian/bin/wine");
    const fs::path debian64 = put64("debian/lib/wine/wine64");
    const fs::path debian32 = put("debian/lib/wine/wine", elf32);
    // Upstream's layout: the loaders themselves on PATH.
    const fs::path upstream32 = put("upstream/bin/wine", elf32);
    const fs::path upstream64 = put64("upstream/bin/wine64");
    // A script whose loaders cannot be seen.
    const fs::path other = putScript("other/bin/wine");

    struct Row {
        const char* name;
        fs::path wine, wine64;
        fs::path loader64, loader32;
    };
    const Row rows[] = {
        {"Debian", m_tree.base() / "debian/bin/wine", {}, debian64, debian32},
        {"Upstream", upstream32, upstream64, upstream64, upstream32},
        {"UnknownScriptIsTrusted", other, {}, other, other},
        {"NoWine", {}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WineInstallation found = findWineInstallation(row.wine.string(), row.wine64.string(), "");
        EXPECT_EQ(found.loader64, row.loader64.string());
        EXPECT_EQ(found.loader32, row.loader32.string());
    }
    // Read with the rest of the machine's facts, once: each loader with the
    // server beside it, or the one on PATH where none is.
    const fs::path debianServer = put64("debian/lib/wine/wineserver64");
    const fs::path serverOnPath = put64("servers/bin/wineserver");
    const MachineFacts debianFacts = readMachineFactsWithWine((m_tree.base() / "debian/bin").string() + ":" +
                                                              (m_tree.base() / "servers/bin").string());
    EXPECT_EQ(debianFacts.wine.loader64, debian64.string());
    EXPECT_EQ(debianFacts.wine.server64, debianServer.string());
    EXPECT_EQ(debianFacts.wine.server32, debianServer.string());
    EXPECT_EQ(debianFacts.program("wineserver"), serverOnPath.string());
    const MachineFacts upstreamFacts = readMachineFactsWithWine((m_tree.base() / "upstream/bin").string() + ":" +
                                                                (m_tree.base() / "servers/bin").string());
    EXPECT_EQ(upstreamFacts.wine.loader64, upstream64.string());
    EXPECT_EQ(upstreamFacts.wine.server64, serverOnPath.string());
    fs::remove(debian32);
    EXPECT_EQ(findWineInstallation((m_tree.base() / "debian/bin/wine").string(), "", "").loader32, "")
        << "wine64 alone";
}

// The kernel's answer is one of the two; Unknown only where no memory file
// can be executed.
TEST(WineInstallation, KernelProbeAnswers) {
    const Kernel32Bit answer = probeKernel32Bit();
    EXPECT_NE(answer, Kernel32Bit::Unknown);
    // Either answer passes, so it is printed to show which one this machine gave.
    std::cout << "this kernel " << (answer == Kernel32Bit::Runs ? "runs" : "refuses")
              << " 32-bit programs\n";
}

class CannotRunHere : public LaunchFixture {};

// wine64 alone (the stub, a 64-bit program, as `wine`) and a 32-bit program
// of the disc: each click opens the folder; one line and one notification
// for the run.
TEST_F(CannotRunHere, SaidOncePerRunWhileEveryClickOpensTheFolder) {
    // The header decides the outcome: Pe32 needs a 32-bit loader, and the only `wine` installed
    // below is the 64-bit stub.
    m_tree.file("PICTURE/ADS/SHOW.EXE", windowsProgramHeader(WindowsProgramKind::Pe32), fs::perms(0755));
    install("wine");
    install("xdg-open");
    install("gdbus");
    // The `this->` is needed: the new variable's name already hides the member function within its
    // own initializer.
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    ::testing::internal::CaptureStderr();
    // The same launcher and system serve all three clicks, since what has been said once is to be
    // remembered for the run. The paths are in lower case while the disc's are in upper case, and
    // still have to match.
    for (int click = 0; click < 3; ++click) launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("opened the folder " + expand("{root}/PICTURE/ADS") + " "), std::string::npos) << said;
    EXPECT_NE(said.find("a 32-bit Windows program"), std::string::npos) << said;
    EXPECT_NE(said.find("wine32:i386"), std::string::npos) << said;
    // Three clicks open the folder three times and the notification is sent once, which makes four
    // records. They come in no set order, so the names are sorted before they are compared.
    const auto records = m_records.awaitAny(4);
    ASSERT_EQ(records.size(), 4u);
    std::vector<std::string> started;
    for (const auto& record : records) started.push_back(fs::path(record.argv.front()).filename().string());
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (std::vector<std::string>{"gdbus", "xdg-open", "xdg-open", "xdg-open"}));
    for (const auto& record : records) {
        if (fs::path(record.argv.front()).filename() != "gdbus") continue;
        EXPECT_NE(std::find(record.argv.begin(), record.argv.end(), "org.freedesktop.Notifications.Notify"),
                  record.argv.end());
    }
    // The verdict has to come before the drive is made: a program that cannot run must leave the
    // prefix as it was.
    EXPECT_TRUE(fs::is_empty(m_winePrefix / "dosdevices")) << "no drive for a program that does not run";
}

// A wine on PATH of a kind the menu cannot see into (a script of another
// layout) that lacks the part a 32-bit program needs, on a kernel said to
// run 32-bit programs: the menu lets the program try, the loader ends with a
// failure before the program runs, and the folder opens as for a program
// that wine cannot run, once said for the run. A 64-bit program under the
// same wine runs, and nothing else happens.
struct FailedStartRow {
    const char* name;
    WindowsProgramKind kind;
    bool folderOpens;
};
void PrintTo(const FailedStartRow& row, std::ostream* out) { *out << row.name; }

class FailedStart : public LaunchFixture, public ::testing::WithParamInterface<FailedStartRow> {};

TEST_P(FailedStart, OpensTheFolderAndSaysWhy) {
    const FailedStartRow& row = GetParam();
    m_tree.file("PICTURE/ADS/SHOW.EXE", windowsProgramHeader(row.kind), fs::perms(0755));
    const fs::path program = install("program");
    // Fails on the 32-bit program as a 64-bit-only wine does; runs the
    // 64-bit one (the stub records it) and answers wine's own commands.
    const std::string script = "#!/bin/sh\n"
                               "case \"$1\" in\n"
                               "  reg) exit 0 ;;\n"
                               "esac\n" +
                               std::string(row.kind == WindowsProgramKind::Pe32
                                               ? "echo 'wine: cannot run a 32-bit program' >&2\nexit 1\n"
                                               : "exec " + program.string() + " \"$@\"\n");
    std::ofstream(m_bin / "wine") << script;
    fs::permissions(m_bin / "wine", fs::perms(0755));
    install("xdg-open");
    install("gdbus");
    const std::string wine = (m_bin / "wine").string();
    PosixSystem system = this->system(nullptr, std::nullopt,
                                      WineInstallation{.loader64 = wine, .loader32 = wine,
                                                       .kernel32Bit = Kernel32Bit::Runs});
    ProgramLauncher launcher(system);

    ::testing::internal::CaptureStderr();
    for (int click = 0; click < 2; ++click) {
        launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
        // Each click's start has ended (and been judged) before the next.
        // The first folder comes with the notification, the second alone.
        const std::size_t expected = row.folderOpens ? 2u + click : 1u + click;
        ASSERT_EQ(m_records.awaitAny(expected).size(), expected);
    }
    const std::vector<testing::StartRecord> records = m_records.awaitAny(row.folderOpens ? 3 : 2);
    const std::string said = ::testing::internal::GetCapturedStderr();

    std::vector<std::string> started;
    for (const auto& record : records) started.push_back(fs::path(record.argv.front()).filename().string());
    std::sort(started.begin(), started.end());
    if (!row.folderOpens) {
        EXPECT_EQ(started, (std::vector<std::string>{"program", "program"}));
        EXPECT_EQ(said.find("opened the folder"), std::string::npos) << said;
        return;
    }
    EXPECT_EQ(started, (std::vector<std::string>{"gdbus", "xdg-open", "xdg-open"}));
    for (const auto& record : records) {
        if (fs::path(record.argv.front()).filename() == "xdg-open") {
            EXPECT_EQ(record.argv.back(), expand("{root}/PICTURE/ADS"));
        }
    }
    const std::string line = "discmenu: opened the folder " + expand("{root}/PICTURE/ADS") +
                             " instead of its program " + expand("{root}/PICTURE/ADS/SHOW.EXE") +
                             ", a 32-bit Windows program: wine (" + wine +
                             ") ended with a failure before it ran\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said once for the run:\n" << said;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedStart,
                         ::testing::Values(FailedStartRow{"ThirtyTwoBitFails", WindowsProgramKind::Pe32, true},
                                           FailedStartRow{"SixtyFourBitRuns", WindowsProgramKind::Pe32Plus, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu
