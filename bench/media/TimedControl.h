#pragma once
// A multimedia control that passes every write on to the real one and
// notes when its commands began and returned, on the benchmarks' clock.

#include <chrono>
#include <string_view>

#include "base/MultimediaControl.h"

namespace discmenu::bench {

class TimedControl final : public MultimediaControl {
public:
    using Clock = std::chrono::steady_clock;

    explicit TimedControl(MultimediaControl& inner) : m_inner(inner) {}

    void setNotify(bool v) override { m_inner.setNotify(v); }
    void setWait(bool v) override { m_inner.setWait(v); }
    void setShareable(bool v) override { m_inner.setShareable(v); }
    void setDeviceType(std::u16string_view v) override { m_inner.setDeviceType(v); }
    void setFileName(std::u16string_view v) override { m_inner.setFileName(v); }
    void setCommand(std::u16string_view command) override {
        const auto start = Clock::now();
        m_inner.setCommand(command);
        const auto end = Clock::now();
        if (command == u"Open") opened = end;
        if (command == u"play") {
            playStarted = start;
            playReturned = end;
        }
    }

    Clock::time_point opened;  // "Open" returned
    Clock::time_point playStarted, playReturned;

private:
    MultimediaControl& m_inner;
};

}  // namespace discmenu::bench
