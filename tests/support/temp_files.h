#pragma once
// Test support: real files in a temporary folder, read and written as raw bytes, and a child
// process in which writes fail in ways root cannot bypass.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace zellwerk::testfiles {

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
    QTemporaryDir m_dir;
};

// How the child of runInChild is held back.
enum class ChildLimit {
    Unprivileged,  // runs as the user nobody when started as root, so permission bits hold
    FileSize16,    // files may grow to 16 bytes at most (RLIMIT_FSIZE); SIGXFSZ is ignored
};

// Runs body in a forked child under the limit and returns its result (0 to 255), or -1 when the
// child could not be started or held back as asked.
int runInChild(ChildLimit limit, const std::function<int()>& body);

}  // namespace zellwerk::testfiles
