// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's file list in Japanese.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "clscommondialog_file_list.h"
#include "temp_files.h"
#include "test_application.h"

namespace zellwerk {
namespace {

// Qt's list takes these from the system locale; the chooser shows them in Japanese.
TEST(JapaneseFileList, FolderTypeSizesAndDatesInJapanese)
{
    // The application comes first because the model reports a loaded folder through the event
    // loop.
    test::application();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    test::writeFile(dir.filePath(QStringLiteral("small.life")), QByteArray(5, 'x'));
    test::writeFile(dir.filePath(QStringLiteral("large.life")), QByteArray(2500, 'x'));

    QFileSystemModel files;
    // The model reads the folder in a thread of its own. The spy is connected before setRootPath()
    // so that the signal cannot be missed, and the rows are looked up only after it has come.
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    files.setRootPath(dir.path());
    ASSERT_TRUE(loaded.wait(5000));
    JapaneseFileList list;
    list.setSourceModel(&files);
    const auto shown = [&](const char* name, int column) {
        // The file is found by its path in the source model and then mapped, so the order of the
        // rows does not matter.
        const QModelIndex source = files.index(dir.filePath(QLatin1String(name)), column);
        return list.mapFromSource(source).data().toString();
    };

    // Columns of QFileSystemModel: 0 name, 1 size, 2 type, 3 date.
    EXPECT_EQ(shown("sub", 2), QStringLiteral("フォルダー"));
    EXPECT_EQ(shown("sub", 1), QString());
    EXPECT_EQ(shown("small.life", 1), QStringLiteral("5 バイト"));
    // 2500 / 1024 = 2.44, shown with one decimal.
    EXPECT_EQ(shown("large.life", 1), QStringLiteral("2.4 KB"));
    const QDateTime modified =
        files.lastModified(files.index(dir.filePath(QStringLiteral("small.life"))));
    EXPECT_EQ(shown("small.life", 3),
              QLocale(QLocale::Japanese, QLocale::Japan).toString(modified, QLocale::ShortFormat));
    // Pins the date to a form with slashes, whatever the locale's short format gives above.
    EXPECT_TRUE(shown("small.life", 3).contains(u'/'));
    EXPECT_EQ(shown("small.life", 0), QStringLiteral("small.life"));
}

}  // namespace
}  // namespace zellwerk
