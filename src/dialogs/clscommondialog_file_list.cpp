// SPDX-License-Identifier: GPL-3.0-or-later
#include "clscommondialog_file_list.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace zellwerk {

namespace {

// The columns of Qt's file list.
enum Column { kSize = 1, kType = 2, kDateModified = 3 };

QString japaneseSize(qint64 bytes)
{
    if (bytes < 1000)
        return QStringLiteral("%1 バイト").arg(bytes);
    // Units here are powers of 1024 with one decimal, so 1536 bytes reads as 1.5 kB.
    return QLocale(QLocale::Japanese, QLocale::Japan)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

}  // namespace

QVariant JapaneseFileList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // The cast gives null for a missing source or one of another type; such a list, like the roles
    // other than the displayed text, passes through unchanged.
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file system model only understands its own indexes, so the proxy's must be mapped before
    // isDir, size or lastModified.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case kSize:
        return files->isDir(source) ? QString() : japaneseSize(files->size(source));
    case kType:
        if (files->isDir(source))
            return QStringLiteral("フォルダー");
        // A file's type keeps the source model's text, fetched below.
        break;
    case kDateModified:
        return QLocale(QLocale::Japanese, QLocale::Japan)
            .toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace zellwerk
