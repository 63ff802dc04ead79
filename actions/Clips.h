#pragma once
// The five clips of the menu, as data. Each row fixes the device, the file
// and the shape of the series of property writes that plays it.

#include <string_view>

namespace discmenu {

enum class ClipKind { Waited, Background };
enum class NotifyFirst { No, Yes };  // write Notify False as the first step
enum class WaitOnOpen { No, Yes };   // write Wait True before "Open"

struct Clip {
    std::u16string_view deviceType;
    std::u16string_view fileName;  // root-relative
    ClipKind kind;
    // The two switches of a waited clip. A background clip's series is
    // fixed (Notify False and Wait True come first), so its row leaves them.
    NotifyFirst notifyFirst = NotifyFirst::No;
    WaitOnOpen waitOnOpen = WaitOnOpen::No;
};

namespace clips {

inline constexpr Clip kOpeningVideo{u"AviVideo", u"\\marlquist\\borrin.avi", ClipKind::Waited,
                                    NotifyFirst::Yes, WaitOnOpen::No};
inline constexpr Clip kGreetingSound{u"WaveAudio", u"\\marlquist\\1.WAV", ClipKind::Background};
inline constexpr Clip kExitSound{u"WaveAudio", u"\\marlquist\\b.WAV", ClipKind::Waited,
                                 NotifyFirst::Yes, WaitOnOpen::No};
inline constexpr Clip kCategorySound{u"WaveAudio", u"\\marlquist\\fenwo.WAV", ClipKind::Waited,
                                     NotifyFirst::Yes, WaitOnOpen::Yes};
inline constexpr Clip kPictureMenuSound{u"WaveAudio", u"\\marlquist\\2.WAV", ClipKind::Waited,
                                        NotifyFirst::No, WaitOnOpen::Yes};

}  // namespace clips
}  // namespace discmenu
