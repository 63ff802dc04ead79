#pragma once
// The environment variables that the demo program reads at its start, named
// once for it and for the tests that start it. What each does:
// tools/demodisc/README.md.

namespace discmenu::demo {

// A file to append this start's record line to (StartLog.h).
inline constexpr char kRecordVariable[] = "DISCMENU_DEMO_RECORD";
// Variable names, comma-separated, whose values the record notes when set.
inline constexpr char kWatchVariable[] = "DISCMENU_DEMO_WATCH";
// Milliseconds to wait between reading the start and appending the record.
inline constexpr char kDelayVariable[] = "DISCMENU_DEMO_DELAY_MS";
// "1": exit right after recording, without a window.
inline constexpr char kExitVariable[] = "DISCMENU_DEMO_EXIT";
// Seconds until the window closes by itself.
inline constexpr char kCloseAfterVariable[] = "DISCMENU_DEMO_CLOSE_AFTER";

}  // namespace discmenu::demo
