// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <cerrno>
#include <string>

#include <QFile>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "file_attributes.h"
#include "in_place_rewrite.h"
#include "temporary_file.h"

namespace zellwerk {

namespace {

// As many links as the kernel follows before it gives ELOOP.
constexpr int kMostLinksFollowed = 40;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The path the symbolic links at path end at (path itself when it is none); false for a loop.
bool followLinks(std::string& path)
{
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return true;
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return false;
}

// A connection to the Unix socket at path, or -1.
int connectToSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes every piece of content to fd; false when one could not be written all (the pieces after
// it are dropped).
bool writeContent(int fd, const WriteContent& content)
{
    bool written = true;
    content([&](std::string_view piece) {
        written = written && writeAllTo(fd, piece.data(), piece.size());
    });
    return written;
}

// A character device, FIFO or socket: the bytes go to it as they are, nothing is replaced.
AtomicWriteResult writeStream(const std::string& path, mode_t kind, const WriteContent& content,
                              FifoReader fifoReader)
{
    int fd = -1;
    if (S_ISSOCK(kind)) {
        fd = connectToSocket(path);
    } else {
        // Without a reader, a FIFO opened without O_NONBLOCK would block until one comes.
        const int wait = S_ISFIFO(kind) && fifoReader == FifoReader::MustBeThere ? O_NONBLOCK : 0;
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | wait);
        if (fd >= 0 && wait != 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (fd < 0)
        return AtomicWriteResult::CannotOpen;
    const bool written = writeContent(fd, content);
    return ::close(fd) == 0 && written ? AtomicWriteResult::Written
                                       : AtomicWriteResult::WriteFailed;
}

// A descriptor, closed when this ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Writes a temporary file completely and renames it over target.
AtomicWriteResult replaceRegularFile(const std::string& target, const struct stat* old,
                                     const WriteContent& content)
{
    const Descriptor folder(::open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() < 0)
        return AtomicWriteResult::CannotOpen;
    const std::string name = nameOf(target);
    // The old file stays open until after the rename: its blocks are freed when it is closed, not
    // within the rename, which keeps short the instant the new file has its temporary name.
    const Descriptor oldFile(old != nullptr ? openToReadAttributes(folder.fd(), name) : -1);
    TemporaryFile temporary(folder.fd(), name);
    if (temporary.fd() < 0)
        return AtomicWriteResult::CannotOpen;
    if (old != nullptr)
        takeOverAttributes(oldFile.fd(), *old, temporary.fd());
    if (!writeContent(temporary.fd(), content) || ::fsync(temporary.fd()) != 0)
        return AtomicWriteResult::WriteFailed;
    return temporary.commit();
}

// A file with hard links: the whole content in memory (as given, or gathered from its pieces),
// then written where the file stands.
AtomicWriteResult rewriteHardLinkedFile(const std::string& target, const WriteContent& content,
                                        const std::string_view* whole)
{
    std::string gathered;
    if (whole == nullptr)
        content([&](std::string_view piece) { gathered.append(piece); });
    return rewriteInPlace(target, whole != nullptr ? *whole : std::string_view(gathered));
}

// Either overload: whole is the content when it is already in memory.
AtomicWriteResult writeFile(const QString& path, const WriteContent& content, FifoReader fifoReader,
                            const std::string_view* whole)
{
    const std::string native = QFile::encodeName(path).toStdString();
    struct stat status {};
    if (::stat(native.c_str(), &status) != 0) {
        if (errno == ELOOP)
            return AtomicWriteResult::LinkLoop;
        if (errno != ENOENT)
            return AtomicWriteResult::CannotOpen;
        // Nothing there, or a link to nothing: the file is made where the links end.
        std::string target = native;
        if (!followLinks(target))
            return AtomicWriteResult::LinkLoop;
        return replaceRegularFile(target, nullptr, content);
    }
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return writeStream(native, status.st_mode, content, fifoReader);
    // A directory cannot be opened for writing, and has always been refused as such.
    if (S_ISDIR(status.st_mode))
        return AtomicWriteResult::CannotOpen;
    if (!S_ISREG(status.st_mode))
        return AtomicWriteResult::NotAFile;
    // A file this user may not write is left alone, even where the folder would allow replacing it.
    if (::access(native.c_str(), W_OK) != 0)
        return AtomicWriteResult::CannotOpen;
    std::string target = native;
    if (!followLinks(target))
        return AtomicWriteResult::LinkLoop;
    if (status.st_nlink > 1)
        return rewriteHardLinkedFile(target, content, whole);
    return replaceRegularFile(target, &status, content);
}

}  // namespace

AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes,
                                        FifoReader fifoReader)
{
    const std::string_view whole(bytes.constData(), std::size_t(bytes.size()));
    return writeFile(
        path, [&](const PutBytes& put) { put(whole); }, fifoReader, &whole);
}

AtomicWriteResult replaceFileAtomically(const QString& path, const WriteContent& content,
                                        FifoReader fifoReader)
{
    return writeFile(path, content, fifoReader, nullptr);
}

bool writeAllTo(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace zellwerk
