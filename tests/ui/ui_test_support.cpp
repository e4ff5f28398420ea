// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_test_support.h"

#include "settings.h"
#include "temp_files.h"

namespace zellwerk::test {

namespace {

// -1 for a pixel of a gap or margin, else the cell index along that axis.
int cellAlong(int pixel, int areaSize, int boardMax)
{
    // Has to come before the division, which rounds towards zero: pixel 3 has offset -1 and would
    // otherwise count as cell 0.
    if (pixel < 4)
        return -1;
    const int offset = pixel - 4;
    const int cell = offset / areaSize;
    // The last pixel of each square is the gap. With an areaSize of 8, pixels 4 to 10 are cell 0,
    // pixel 11 is a gap and pixel 12 starts cell 1.
    return cell > boardMax || offset % areaSize == areaSize - 1 ? -1 : cell;
}

QRgb expectedPixel(int px, int py, const Grids& grids, int areaSize, QRgb live)
{
    const int cx = cellAlong(px, areaSize, grids.boardMax());
    const int cy = cellAlong(py, areaSize, grids.boardMax());
    if (cx < 0 || cy < 0)
        return kWhite;
    return grids.board(cx, cy) != 0 ? live : kDead;
}

}  // namespace

// Compares row by row and stops at the first mismatch; an empty string means that the whole image
// agrees. The origin is where the image's top-left pixel lies on the board surface, so a part of
// the surface can be checked, and the message gives surface coordinates.
std::string firstWrongPixel(const QImage& image, const Grids& grids, int areaSize, QRgb live,
                            QPoint origin)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = expectedPixel(x + origin.x(), y + origin.y(), grids, areaSize, live);
            // Alpha is forced to opaque so that only the colour decides.
            const QRgb got = image.pixel(x, y) | 0xff000000;
            if (got != want) {
                return "pixel (" + std::to_string(x + origin.x()) + ", " +
                       std::to_string(y + origin.y()) + "): " + QColor(got).name().toStdString() +
                       " instead of " + QColor(want).name().toStdString();
            }
        }
    }
    return {};
}

QRgb squareColour(const QImage& image, int x, int y, int areaSize)
{
    // For an areaSize of 8 this is 4 + 3 = 7, the middle of the seven drawn pixels 4 to 10.
    const int centre = 4 + (areaSize - 1) / 2;
    return image.pixel(centre + x * areaSize, centre + y * areaSize) | 0xff000000;
}

MainWindowServices quietServices()
{
    MainWindowServices services;
    services.loadSettings = [](AppState&) {};
    services.saveSettings = [](const AppState&) {};
    services.endProgram = [] {};
    return services;
}

TestWindow::TestWindow(const QByteArray* configText)
{
    // Comes first because Qt widgets need an application object before they are constructed.
    application();
    const QString path = configPath();
    if (configText)
        writeFile(path, *configText);
    MainWindowServices services;
    // The callbacks share ownership of the log instead of capturing this, so it lives as long as
    // they do.
    std::shared_ptr<ServiceLog> log = m_log;
    services.loadSettings = [log, path](AppState& state) {
        ++log->loads;
        loadSettings(state, path);
    };
    services.saveSettings = [log, path](const AppState& state) {
        ++log->saves;
        saveSettings(state, path);
    };
    // Filled in below, once the window exists: ending stops its run.
    auto window = std::make_shared<frmMain*>(nullptr);
    services.endProgram = [log, window] {
        ++log->ends;
        // Records the order: true only if a save had already happened when the program was ended.
        log->savedBeforeEnd = log->saves > 0;
        if (*window)
            (*window)->state().running = false;
    };
    m_window = std::make_unique<frmMain>(std::move(services));
    *window = m_window.get();
}

}  // namespace zellwerk::test
