// SPDX-License-Identifier: GPL-3.0-or-later
// The program: one main window. Nothing is taken from the command line.
#include "frmmain.h"
#include "guarded_application.h"
#include "japanese_translation.h"
#include "message_box_sink.h"
#include "messages.h"
#include "save_signals.h"

int main(int /*argc*/, char** argv)
{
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
    return application.exec();
}
