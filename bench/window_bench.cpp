// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under a real X server, as the program shows it, with one run measured from
// inside the process: a random half-live board, then a run at the given pace for a number of
// seconds, the whole board on the screen (no scroll area). Prints the generations per second and
// the processor time of the whole process (user and system, every thread) as a share of one core.
// STEP (a power of two) is the run's step, set with 実行 → 速く; with SOUP the random board is
// saved there as a .life file before the run, for zellwerk-run to run the same board.
//
//   window_bench CELLS PIXELS WAIT_MS SECONDS [STEP [SOUP]]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "frmmain.h"
#include "pattern_files.h"

namespace {

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || argc > 7) {
        std::fprintf(stderr, "usage: window_bench CELLS PIXELS WAIT_MS SECONDS [STEP [SOUP]]\n");
        return 2;
    }
    const int cells = std::atoi(argv[1]);
    const int pixels = std::atoi(argv[2]);
    const int waitMs = std::atoi(argv[3]);
    const int seconds = std::atoi(argv[4]);
    const int step = argc > 5 ? std::atoi(argv[5]) : 1;
    const char* soup = argc > 6 ? argv[6] : nullptr;
    QApplication application(argc, argv);

    zellwerk::MainWindowServices services;
    services.loadSettings = [&](zellwerk::AppState& state) {
        state.boardMax = static_cast<std::int16_t>(cells - 1);
        state.areaSize = static_cast<std::int16_t>(pixels);
        state.waitMs = static_cast<std::int16_t>(waitMs);
    };
    services.saveSettings = [](const zellwerk::AppState&) {};
    services.endProgram = [] {};
    zellwerk::frmMain window(std::move(services));
    window.show();

    // Once the window is on screen and drawn: a random board, then the measured run.
    QTimer::singleShot(1000, &window, [&] {
        if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("backScroll"));
            scroll && scroll->isVisible()) {
            std::fprintf(stderr, "the board does not fit the screen\n");
            application.exit(1);
            return;
        }
        window.findChild<QPushButton*>(QStringLiteral("cmdRandom"))->click();
        for (int shown = 1; shown < step; shown *= 2)
            window.findChild<QAction*>(QStringLiteral("menuFaster"))->trigger();
        if (soup && !zellwerk::saveBoard(window.state().grids, soup, {}).saved()) {
            std::fprintf(stderr, "the board could not be saved to %s\n", soup);
            application.exit(1);
            return;
        }
        double wallEnd = 0, processorEnd = 0;
        int generations = 0;
        const double wallStart = wallSeconds(), processorStart = processorSeconds();
        QTimer::singleShot(seconds * 1000, &window, [&] {
            wallEnd = wallSeconds();
            processorEnd = processorSeconds();
            generations = static_cast<int>(window.state().generation);
            window.findChild<QPushButton*>(QStringLiteral("cmdStop"))->click();
        });
        window.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();  // returns at the end
        if (generations == 0) {
            std::fprintf(stderr, "the run ended by itself after %lld generations\n",
                         static_cast<long long>(window.state().generation));
            application.exit(1);
            return;
        }
        const double wall = wallEnd - wallStart;
        std::printf("%d cells of %d px, wait %d ms, step %d: %d generations in %.1f s = %.1f per "
                    "second, processor %.2f %% of one core\n",
                    cells, pixels, waitMs, step, generations, wall, generations / wall,
                    100.0 * (processorEnd - processorStart) / wall);
        application.quit();
    });
    return application.exec();
}
