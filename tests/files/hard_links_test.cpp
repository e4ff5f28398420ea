// SPDX-License-Identifier: GPL-3.0-or-later
// A file with more than one hard link is rewritten in place: every name sees the new content,
// which is complete in memory before the first byte is written; a file size limit leaves it whole.

#include "atomic_file.h"
#include "case_names.h"
#include "temp_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zellwerk {
namespace {

using test::PrintTo;
using test::readFile;
using test::writeFile;

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A file "f" with a second name "g".
class HardLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile(m_f, m_old);
        ASSERT_EQ(::link(QFile::encodeName(m_f).constData(), QFile::encodeName(m_g).constData()),
                  0);
        m_inode = statusOf(m_f).st_ino;
    }

    void expectBothNamesHold(const QByteArray& bytes) const
    {
        EXPECT_EQ(readFile(m_f), bytes);
        EXPECT_EQ(readFile(m_g), bytes);
        EXPECT_EQ(statusOf(m_f).st_ino, m_inode) << "f is another file now";
        EXPECT_EQ(statusOf(m_f).st_nlink, 2u);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("f"), QStringLiteral("g")}));
    }

    QTemporaryDir m_dir;
    const QString m_f = m_dir.filePath(QStringLiteral("f"));
    const QString m_g = m_dir.filePath(QStringLiteral("g"));
    const QByteArray m_old = QByteArray("the old content of both names\r\n").repeated(100);
    ino_t m_inode = 0;
};

struct RewriteCase {
    const char* name;
    QByteArray fresh;
    bool inPieces;  // the streamed overload, in pieces of 7 bytes
};

class HardLinkRewrite : public HardLinkTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(HardLinkRewrite, EveryNameSeesTheNewContent)
{
    const RewriteCase& c = GetParam();
    AtomicWriteResult result = AtomicWriteResult::CannotOpen;
    if (c.inPieces) {
        result = replaceFileAtomically(m_f, [&](const PutBytes& put) {
            for (qsizetype at = 0; at < c.fresh.size(); at += 7) {
                // Nothing is written while the content is being made.
                EXPECT_EQ(readFile(m_g), m_old) << "at byte " << at;
                put(std::string_view(c.fresh.constData() + at,
                                     std::size_t(std::min<qsizetype>(7, c.fresh.size() - at))));
            }
        });
    } else {
        result = replaceFileAtomically(m_f, c.fresh);
    }
    EXPECT_EQ(result, AtomicWriteResult::Written);
    expectBothNamesHold(c.fresh);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Contents, HardLinkRewrite,
    ::testing::Values(RewriteCase{"shorter", "new", false},
                      RewriteCase{"longer", QByteArray("a longer new content\r\n").repeated(400), false},
                      RewriteCase{"empty", "", false},
                      RewriteCase{"shorter_in_pieces", QByteArray("new in pieces "), true},
                      RewriteCase{"longer_in_pieces", QByteArray("a longer new content\r\n").repeated(400), true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Under a file size limit below the new content's size, nothing is written: the old content stays.
TEST_F(HardLinkTest, AFileSizeLimitLeavesTheOldContent)
{
    const QByteArray fresh = QByteArray("x").repeated(m_old.size() * 2);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(m_old.size() + 10), rlim_t(m_old.size() + 10)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(static_cast<int>(replaceFileAtomically(m_f, fresh)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(AtomicWriteResult::WriteFailed));
    expectBothNamesHold(m_old);
}

}  // namespace
}  // namespace zellwerk
