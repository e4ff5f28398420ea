// SPDX-License-Identifier: GPL-3.0-or-later
// The program: one main window, and on the command line at most one pattern file to open in it
// (window_arguments.h). Exit status: 0, or 2 when the arguments were refused.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "frmmain.h"
#include "guarded_application.h"
#include "japanese_translation.h"
#include "message_box_sink.h"
#include "messages.h"
#include "save_signals.h"
#include "window_arguments.h"

namespace {
constexpr int kExitUsage = 2;
}  // namespace

int main(int argc, char** argv)
{
    // Read before any window exists: --help, --version and refused arguments need no display.
    const zellwerk::WindowArguments arguments = zellwerk::parseWindowArguments(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (arguments.action) {
    case zellwerk::WindowArguments::Action::ShowHelp:
        std::fputs(zellwerk::windowUsageText().c_str(), stdout);
        return 0;
    case zellwerk::WindowArguments::Action::ShowVersion:
        std::fputs(zellwerk::windowVersionText().c_str(), stdout);
        return 0;
    case zellwerk::WindowArguments::Action::Refuse:
        std::fputs(zellwerk::windowRefusalText(arguments.error).c_str(), stderr);
        return kExitUsage;
    case zellwerk::WindowArguments::Action::Start:
        break;
    }

    // The toolkit sees only the program's name, so its own options have no effect either.
    static char fallbackName[] = "zellwerk";
    static char* toolkitArgv[] = {argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    static int toolkitArgc = 1;
    zellwerk::installSaveSignalHandling();
    zellwerk::GuardedApplication application(toolkitArgc, toolkitArgv);
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zellwerk.Zellwerk"));
    zellwerk::installJapaneseTranslation(application);
    zellwerk::useJapaneseLocale();
    // Installed first: reading Config.ini at start-up may already report an error.
    zellwerk::MessageBoxSink sink;
    zellwerk::setMessageSink(&sink);

    zellwerk::frmMain window;
    window.show();
    if (arguments.file) {
        // Relative to the working directory, and shown in full in a message, as the dialog gives it.
        const QString path =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(*arguments.file)))
                .absoluteFilePath();
        // Queued: the file opens once the window is shown, and a refusal's message comes over it.
        QTimer::singleShot(0, &window, [&window, path] { window.openFile(path); });
    }
    return application.exec();
}
