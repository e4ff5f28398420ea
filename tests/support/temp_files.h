// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support: the temporary folder of temp_dir.h with Qt paths, open for an unprivileged child to
// reach, its files read and written as raw bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "temp_dir.h"

namespace zellwerk::test {

class TempFolder {
public:
    TempFolder();
    // The folder itself, and a path inside it.
    QString path() const;
    QString path(const QString& name) const;

    void write(const QString& name, const QByteArray& bytes) const;
    // The file's bytes, or nothing when no regular file is there.
    std::optional<QByteArray> read(const QString& name) const;
    // The names in a folder inside, or in the folder itself.
    QStringList entries(const QString& name = QString()) const;
    // The permission bits of what is at a path inside (links followed), or -1.
    int mode(const QString& name) const;

private:
    TempDir m_dir;
};

// Replaces the file's content; throws when it cannot (file_bytes.h, with a Qt path and bytes).
void writeFile(const QString& path, const QByteArray& bytes);
// The bytes of the regular file at path; nothing when none is there or it cannot be read.
std::optional<QByteArray> readFile(const QString& path);

}  // namespace zellwerk::test
