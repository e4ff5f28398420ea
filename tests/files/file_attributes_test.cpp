// SPDX-License-Identifier: GPL-3.0-or-later
// A replaced file keeps what the old one had beside its content: the access control list (whose
// mask the group bits of the mode show, never handed to the group), the set-group-ID bit and the
// extended attributes.

#include "atomic_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace zellwerk {
namespace {

// What command prints on standard output, and whether it succeeded.
bool commandOutput(const std::string& command, std::string& output)
{
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return false;
    output.clear();
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, count);
    return ::pclose(pipe) == 0;
}

std::string accessControlList(const std::string& path)
{
    std::string list;
    return commandOutput("getfacl --omit-header '" + path + "'", list) ? list : "(getfacl failed)";
}

std::string attribute(const std::string& path, const char* name)
{
    std::string value(256, '\0');
    const ssize_t length = ::getxattr(path.c_str(), name, value.data(), value.size());
    return length >= 0 ? value.substr(0, std::size_t(length)) : "(none)";
}

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FileAttributes, TheAccessControlListModeAndExtendedAttributesAreKept)
{
    QTemporaryDir dir;
    const std::string file = QFile::encodeName(dir.filePath(QStringLiteral("f"))).toStdString();
    {
        QFile old(QString::fromStdString(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::chmod(file.c_str(), 02600), 0);
    std::string ignored;
    if (!commandOutput("setfacl -m u:nobody:rw,g::--- '" + file + "'", ignored))
        GTEST_SKIP() << "setfacl failed: the test folder's file system has no access control lists "
                        "(or the package acl is missing)";
    if (::setxattr(file.c_str(), "user.zellwerk", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the test folder's file system has no user extended attributes (errno "
                     << errno << ")";
    const std::string list = accessControlList(file);
    const mode_t mode = modeOf(file);
    ASSERT_NE(list.find("user:nobody:rw-"), std::string::npos) << list;

    EXPECT_EQ(replaceFileAtomically(QString::fromStdString(file), "new"),
              AtomicWriteResult::Written);

    EXPECT_EQ(accessControlList(file), list);
    EXPECT_EQ(modeOf(file), mode) << std::oct << modeOf(file);
    EXPECT_EQ(attribute(file, "user.zellwerk"), "kept");
}

}  // namespace
}  // namespace zellwerk
