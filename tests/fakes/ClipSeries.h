#pragma once
// The series of property writes of the menu's five clips, as a
// RecordingControl journals them but without their owner: written out once,
// by hand, for every test that checks what a clip writes (not made from the
// clip table, which they check).

#include <string>
#include <vector>

namespace discmenu::testing::series {

using Writes = std::vector<std::string>;

inline const Writes kOpeningVideo{"Notify = False", "Shareable = False", "DeviceType = \"AviVideo\"",
                                  "FileName = \"\\marlquist\\borrin.avi\"", "Command = \"Open\"", "Wait = True",
                                  "Command = \"play\"", "Command = \"close\""};
inline const Writes kGreetingSound{"Notify = False", "Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
                                   "FileName = \"\\marlquist\\1.WAV\"", "Command = \"Open\"", "Command = \"play\""};
inline const Writes kExitSound{"Notify = False", "Shareable = False", "DeviceType = \"WaveAudio\"",
                               "FileName = \"\\marlquist\\b.WAV\"", "Command = \"Open\"", "Wait = True",
                               "Command = \"play\"", "Command = \"close\""};
inline const Writes kCategorySound{"Notify = False", "Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
                                   "FileName = \"\\marlquist\\fenwo.WAV\"", "Command = \"Open\"", "Wait = True",
                                   "Command = \"play\"", "Command = \"close\""};
inline const Writes kPictureMenuSound{"Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
                                      "FileName = \"\\marlquist\\2.WAV\"", "Command = \"Open\"", "Wait = True",
                                      "Command = \"play\"", "Command = \"close\""};

// `writes` as the control named `owner` ("Form1.MMControl1") journals them.
inline Writes ownedBy(const std::string& owner, const Writes& writes) {
    Writes owned;
    for (const std::string& write : writes) owned.push_back(owner + "." + write);
    return owned;
}

}  // namespace discmenu::testing::series
