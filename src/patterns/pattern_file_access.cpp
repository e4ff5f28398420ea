// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_file_access.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk {

namespace {

// Guards the opening of pattern files and words the outcomes of reading and saving in Japanese. A
// path is judged twice, by its status before the open and by the status of the descriptor
// obtained, both times through the same check. Refusals travel as LifeReadError values, system
// errors folded into two of them, and become text only when a caller asks for the sentence. No
// state is kept between calls; the one resource is the descriptor, which passes to the caller on
// success.
LifeReadError errorFromErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? LifeReadError::NotFound
                                               : LifeReadError::Unreadable;
}

LifeReadError checkStatus(const struct stat& status)
{
    // The type is tested first because the size counts only for a regular file. The limit itself
    // is allowed: 536870912 bytes pass, one more is TooLarge.
    if (!S_ISREG(status.st_mode))
        return LifeReadError::NotRegularFile;
    if (status.st_size > kMaxPatternFileBytes)
        return LifeReadError::TooLarge;
    return LifeReadError::None;
}

}  // namespace

QString lifeReadErrorMessage(LifeReadError error)
{
    switch (error) {
    case LifeReadError::None:
        return {};
    case LifeReadError::NotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case LifeReadError::NotRegularFile:
        return QStringLiteral(
            "通常のファイルではありません。フォルダや特殊なファイルは開けません。");
    case LifeReadError::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（512 MiB まで）。");
    case LifeReadError::Unreadable:
        return QStringLiteral("ファイルを読み込めません。");
    case LifeReadError::Empty:
        return QStringLiteral("ファイルが空です。");
    case LifeReadError::NoSideLine:
        return QStringLiteral("ファイルに2行目（盤面の一辺のセル数）がありません。");
    case LifeReadError::UnpackedTooLarge:
        return QStringLiteral(
            "圧縮されたファイルを展開すると大きすぎます（展開して 512 MiB まで）。");
    // There is no default label; a value outside the enumerators falls through to the empty string
    // at the end.
    case LifeReadError::CompressedTruncated:
        return QStringLiteral("圧縮されたファイルが途中で切れています。");
    case LifeReadError::CompressedDamaged:
        return QStringLiteral("圧縮されたファイルが壊れていて、展開できません。");
    }
    return {};
}

LifeReadError openPatternFile(const char* name, int& fd)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes. On a refusal before the
    // open, fd is left as the caller had it.
    if (::stat(name, &status) != 0)
        return errorFromErrno(errno);
    if (const LifeReadError error = checkStatus(status); error != LifeReadError::None)
        return error;
    // Non-blocking, so that a FIFO put at the path since the check cannot stall the open; what was
    // opened is checked again. On a regular file the flag has no effect.
    fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errorFromErrno(errno);
    LifeReadError error =
        ::fstat(fd, &status) == 0 ? checkStatus(status) : LifeReadError::Unreadable;
    if (error != LifeReadError::None) {
        ::close(fd);
        // Resetting fd after the close keeps the caller from using or closing a number that may
        // since belong to another file.
        fd = -1;
    }
    return error;
}

LifeReadError checkStandardInput()
{
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0)
        return LifeReadError::Unreadable;
    if (S_ISDIR(status.st_mode))
        return LifeReadError::NotRegularFile;
    // Size is checked only for a regular file; a pipe or terminal passes here whatever it will
    // deliver.
    if (S_ISREG(status.st_mode) && status.st_size > kMaxPatternFileBytes)
        return LifeReadError::TooLarge;
    return LifeReadError::None;
}

QString unusableNameMessage()
{
    return QStringLiteral(
        "ファイル名にシステムの文字コード（UTF-8）で表せない部分があり、扱えません。");
}

QString writeResultMessage(AtomicWriteResult result, bool originalExisted)
{
    const QString originalKept =
        originalExisted ? QStringLiteral("元のファイルはそのままです。") : QString();
    switch (result) {
    case AtomicWriteResult::Written:
        return {};
    case AtomicWriteResult::CannotOpen:
        return QStringLiteral(
            "ファイルを書き込み用に開けません。保存先のフォルダと名前を確かめてください。");
    case AtomicWriteResult::WriteFailed:
        return QStringLiteral(
                   "ファイルを書き込めませんでした。ディスクの空きを確かめてください。") +
               originalKept;
    // CommitFailed shares the general sentence after the switch, which also reports that the
    // original was kept.
    case AtomicWriteResult::CommitFailed:
        break;
    case AtomicWriteResult::NotAFile:
        return QStringLiteral("通常のファイルではありません。ブロックデバイスなどの特殊なファイルに"
                              "は保存できません。");
    case AtomicWriteResult::LinkLoop:
        return QStringLiteral("シンボリックリンクが循環しているため、保存できません。");
    // originalKept is left out here: the file was being rewritten in place, so its old content may
    // be partly gone.
    case AtomicWriteResult::RewriteFailed:
        return QStringLiteral("ファイルを書き込めませんでした。ハードリンクのあるファイルをその場で"
                              "書き換えていたため、"
                              "ファイルの内容が途中まで書き換わっているおそれがあります。");
    }
    return QStringLiteral("ファイルを保存できませんでした。") + originalKept;
}

}  // namespace zellwerk
