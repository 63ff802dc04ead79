/*
 * Starts a program, optionally opens the menu's three category windows, lets it settle, and then
 * prints its memory figures from the kernel's accounting before killing it. The kernel keeps the
 * peak itself, so one reading at the end also covers the start.
 */
#include <cstdio>
#include <thread>

#include "tests/support/menu/Geometry.h"
#include "tests/support/menu/MenuSurvey.h"
#include "tests/support/ProcFacts.h"
#include "bench/probe/Running.h"

namespace discmenu::bench {

void probePeakMemory(const Program& program, bool openCategories) {
    XDesktop desktop;
    const auto process = start(program);
    const ClientWindow main = mappedWindow(desktop, *process, kMainWidth, kMainHeight).window;
    if (openCategories) {
        const soak::MenuSurvey& survey = soak::menuSurvey();
        // Each window must be mapped before the next click. Only the wait matters here, so the
        // window returned is dropped; one that never comes throws.
        for (FormId form : {FormId::Form2, FormId::Form3, FormId::Form4}) {
            const e2e::ClientPixel pixel = e2e::centreOf(*survey.categoryButton[formIndex(form)]);
            desktop.click(main.x + pixel.x, main.y + pixel.y);
            const WindowDescription& window = e2e::descriptionOf(form);
            mappedWindow(desktop, *process, toPixels(window.client.width), toPixels(window.client.height));
        }
    }
    std::this_thread::sleep_for(kSettle);
    // The peak, and what is resident now split into the process's own
    // memory (anonymous) and pages of files, mostly shared libraries.
    const pid_t pid = process->pid();
    // A figure that could not be read is printed as -1, which keeps every name in the output.
    std::printf("peak_kib %ld\nresident_kib %ld\nanonymous_kib %ld\nfile_kib %ld\n",
                proc::statusKiB(pid, "VmHWM").value_or(-1), proc::statusKiB(pid, "VmRSS").value_or(-1),
                proc::statusKiB(pid, "RssAnon").value_or(-1), proc::statusKiB(pid, "RssFile").value_or(-1));
    // Private memory is the sum of clean and dirty pages, given only when both were read: 3000 and
    // 5000 KiB print 8000, one alone prints -1.
    const auto clean = proc::mappedKiB(pid, "Private_Clean");
    const auto dirty = proc::mappedKiB(pid, "Private_Dirty");
    std::printf("pss_kib %ld\nprivate_kib %ld\n", proc::mappedKiB(pid, "Pss").value_or(-1),
                clean && dirty ? *clean + *dirty : -1);
    std::fflush(stdout);
    process->kill();
}

}  // namespace discmenu::bench
