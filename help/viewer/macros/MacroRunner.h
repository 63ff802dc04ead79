#pragma once
// Carries out a help file's macros on a MacroTarget, by a compile-time
// table of the macros it knows (full and short names, case-insensitive)
// and their handlers. No Qt here.
//
// It never starts a program or loads a library: ExecFile, ExecProgram,
// ShellExecute, ShortCut and RegisterRoutine, and any call to a routine a
// file registered, go to MacroTarget::refused. A help file from a disc is
// outside input.
#include <set>
#include <string>
#include <string_view>

#include "help/viewer/macros/Macro.h"
#include "help/viewer/macros/MacroTarget.h"

namespace help::viewer {

class MacroRunner {
public:
    explicit MacroRunner(MacroTarget& target) : m_target(target) {}

    void run(std::string_view macro);
    // A condition of IfThen, IfThenElse and Not: IsMark, Not, or a nested
    // one; anything else counts as false (and is reported as ignored).
    bool evaluate(std::string_view condition);

    MacroTarget& target() { return m_target; }
    void registerRoutine(const std::string& name);
    // Another file is shown: the routines the last one registered are not its.
    void forgetRoutines() { m_registered.clear(); }

private:
    void runCall(const MacroCall& call);

    MacroTarget& m_target;
    std::set<std::string> m_registered;  // lower-cased names of routines a file registered
};

}  // namespace help::viewer
