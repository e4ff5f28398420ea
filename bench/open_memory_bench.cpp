// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Open command on one file, without the window's widgets: a board window whose
// init() fits the grids to the new side as the main window's does, at a cell pitch of 2 pixels
// with resize-on-open. Prints the board's side and the process's peak resident size (VmHWM)
// after the Open; a refusal is printed instead. Compare with `zellwerk-run --generations 0` on
// the same file under /usr/bin/time -v.
//
//   open_memory_bench FILE

#include <cstdio>
#include <fstream>
#include <string>

#include <QString>

#include "board_window.h"
#include "messages.h"
#include "pattern_commands.h"

namespace {

class BenchWindow : public zellwerk::BoardWindow {
public:
    zellwerk::AppState& state() override { return m_state; }
    void init() override { m_state.grids.resizeBoard(m_state.boardMax); }
    void displayAll() override {}
    void showLiveCount(std::int32_t) override {}
    QWidget* dialogOwner() override { return nullptr; }

private:
    zellwerk::AppState m_state;
};

class PrintingSink : public zellwerk::MessageSink {
public:
    void showMessage(const QString& text, zellwerk::MessageIcon, const QString&) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};

std::string peakResident()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return line;
    return "VmHWM: unknown";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_memory_bench FILE\n");
        return 2;
    }
    PrintingSink sink;
    zellwerk::setMessageSink(&sink);
    BenchWindow window;
    window.state().areaSize = 2;
    window.state().autoChangeSize = 1;
    const QString path = QString::fromLocal8Bit(argv[1]);
    zellwerk::onMenuOpen(window, [&path](QWidget*) { return path; });
    std::printf("side %d, live %d, %s\n", window.state().grids.side(), window.state().liveCount,
                peakResident().c_str());
    return 0;
}
