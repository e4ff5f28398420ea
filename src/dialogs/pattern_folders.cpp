// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app_info.h"
#include "sample_patterns.h"

namespace zellwerk {

namespace {
// Picks the folder the file dialogs start in. patternDialogFolder gathers the candidates and
// choosePatternDialogFolder takes the first that fits. The last used folder lives in a function
// static that rememberPatternFolder fills, so it is gone when the program ends.
QString& lastUsedFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

QString choosePatternDialogFolder(bool portable, const QString& applicationDir,
                                  const QString& lastUsed, const QString& documents,
                                  const QString& home)
{
    if (portable)
        return applicationDir;
    // A folder deleted since its last use is passed over.
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir())
        return lastUsed;
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return home;
}

QString patternDialogFolder()
{
    return choosePatternDialogFolder(
        isPortableCopy(), applicationDirectory(), lastUsedFolder(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

void rememberPatternFolder(const QString& chosenPath)
{
    // Empty text (a cancelled dialog) keeps the earlier folder; /a/b.rle stores /a.
    if (!chosenPath.isEmpty())
        lastUsedFolder() = QFileInfo(chosenPath).absolutePath();
}

QStringList patternSidebarFolders()
{
    if (isPortableCopy())
        return {};
    // Only the first candidate that exists is offered.
    for (const QString& folder : samplePatternFolders()) {
        if (QFileInfo(folder).isDir())
            return {folder};
    }
    return {};
}

}  // namespace zellwerk
