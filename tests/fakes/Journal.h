#pragma once
// A shared, ordered record of everything the menu's logic did at its seams:
// property writes on multimedia controls, directory changes, program starts,
// and window operations. Tests compare it with the expected series.

#include <string>
#include <vector>

#include "base/MultimediaControl.h"
#include "base/System.h"
#include "base/RuntimeError.h"

namespace discmenu::testing {

class Journal {
public:
    void add(std::string entry) { m_entries.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    std::vector<std::string> m_entries;
};

// Records each write as `<owner>.Notify = False`, `<owner>.Command = "play"`, ...
class RecordingControl final : public MultimediaControl {
public:
    RecordingControl(Journal& journal, std::string owner)
        : m_journal(journal), m_owner(std::move(owner)) {}

    void setNotify(bool v) override { write("Notify", v ? "True" : "False"); }
    void setWait(bool v) override { write("Wait", v ? "True" : "False"); }
    void setShareable(bool v) override { write("Shareable", v ? "True" : "False"); }
    void setDeviceType(std::u16string_view v) override { write("DeviceType", quoted(v)); }
    void setFileName(std::u16string_view v) override { write("FileName", quoted(v)); }
    void setCommand(std::u16string_view v) override { write("Command", quoted(v)); }

private:
    static std::string quoted(std::u16string_view text);
    void write(const char* property, const std::string& value) {
        m_journal.add(m_owner + "." + property + " = " + value);
    }
    Journal& m_journal;
    std::string m_owner;
};

// Makes a RecordingControl for each multimedia control, owned by
// "<form>.<control>" ("Form2.MMControl1").
MultimediaControlFactory recordingControls(Journal& journal);

// Records `chdir <folder>`, `getcwd`, `start <command line>`. The current
// directory is kept as a string under a pretend drive root; a folder in
// `missingFolders` or a program in `missingPrograms` fails like the real system.
class RecordingSystem final : public System {
public:
    explicit RecordingSystem(Journal& journal) : m_journal(journal) {}

    void setCurrentDirectory(std::u16string_view folder) override;
    std::u16string currentDirectory() override;
    void startProgram(std::u16string_view commandLine) override;

    std::u16string driveRoot = u"E:";
    std::u16string current = u"\\";
    std::vector<std::u16string> missingFolders;
    std::vector<std::u16string> missingPrograms;

private:
    Journal& m_journal;
};

}  // namespace discmenu::testing
