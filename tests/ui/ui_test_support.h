// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the window tests: the application object, a message sink that records, and a
// main window on a temporary Config.ini whose end of the program is recorded instead of taken.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "frmmain.h"
#include "messages.h"
#include "recording_sink.h"
#include "test_application.h"

namespace zellwerk::test {

// Services for a main window with the built-in settings that never touches Config.ini or ends the
// program.
MainWindowServices quietServices();

// What a test window did with its services.
struct ServiceLog {
    int loads = 0;
    int saves = 0;
    int ends = 0;
    bool savedBeforeEnd = false;
};

// A main window reading and writing Config.ini in a temporary folder. Ending the program is
// recorded and stops a run in progress, so the test goes on.
class TestWindow {
public:
    // `configText`, when given, is written to Config.ini before the window starts.
    explicit TestWindow(const QByteArray* configText = nullptr);
    frmMain& window() { return *m_window; }
    AppState& state() { return m_window->state(); }
    QString configPath() const { return m_dir.filePath(QStringLiteral("Config.ini")); }
    const ServiceLog& log() const { return *m_log; }
    // The generation counter a run reached, held and shown as the window holds and shows it.
    void setGeneration(std::int64_t generation)
    {
        state().generation = generation;
        m_window->showGeneration(generation);
    }

    template <class T>
    T* child(const char* name)
    {
        return m_window->findChild<T*>(QLatin1String(name));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<ServiceLog> m_log = std::make_shared<ServiceLog>();
    std::unique_ptr<frmMain> m_window;
};

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kDead = 0xffe0e0e0;
constexpr QRgb kDefaultLive = 0xff00c000;

// The first pixel of `image` that differs from the board's picture (white margins and gaps,
// squares of side areaSize - 1 in the dead or live colour), as text; empty when all match. The
// image's top-left pixel shows the board surface's pixel `origin`.
std::string firstWrongPixel(const QImage& image, const Grids& grids, int areaSize, QRgb live,
                            QPoint origin = {});

// The colour shown at the centre of cell (x, y)'s square.
QRgb squareColour(const QImage& image, int x, int y, int areaSize);

}  // namespace zellwerk::test
