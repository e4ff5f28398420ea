// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept_board.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zellwerk {

namespace {

// An unlinked file of its own in `folder`, opened for reading and writing; -1 when none can be made.
int unlinkedFile(const std::string& folder)
{
    int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return file;
    // The file system has no unnamed files: a named one, unlinked at once.
    std::string path = folder + "/zellwerk-board-XXXXXX";
    file = ::mkostemp(path.data(), O_CLOEXEC);
    if (file >= 0)
        ::unlink(path.c_str());
    return file;
}

// Moves all of `count` bytes at `offset` with pread or pwrite, however many calls it takes; false on
// any failure, a full device and a file that ends before them included.
template <class Bytes, class Transfer>
bool transferAll(Transfer transfer, int file, Bytes* bytes, std::size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t done = transfer(file, bytes, count, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        count -= std::size_t(done);
        offset += done;
    }
    return true;
}

bool writeAll(int file, const char* bytes, std::size_t count, off_t offset)
{
    return transferAll(::pwrite, file, bytes, count, offset);
}

bool readAll(int file, char* bytes, std::size_t count, off_t offset)
{
    return transferAll(::pread, file, bytes, count, offset);
}

// The board's planes one after the other from the file's start; false when they do not all fit.
bool writePlanes(int file, const Grids& grids)
{
    off_t offset = 0;
    for (std::span<const std::uint64_t> plane : grids.boardPlanes()) {
        if (!writeAll(file, reinterpret_cast<const char*>(plane.data()), plane.size_bytes(),
                      offset))
            return false;
        offset += off_t(plane.size_bytes());
    }
    return true;
}

}  // namespace

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// The planes go to the file straight from `grids`: no copy of them is made unless the file fails.
KeptBoard::KeptBoard(const Grids& grids, const std::optional<std::string>& folder)
    : m_board(grids.boardOnlyWithoutPlanes())
{
    if (folder)
        m_file = unlinkedFile(*folder);
    if (m_file >= 0 && !writePlanes(m_file, grids)) {
        ::close(m_file);
        m_file = -1;
    }
    if (m_file < 0)
        m_board = grids.boardOnly();
}

KeptBoard::~KeptBoard()
{
    if (m_file >= 0)
        ::close(m_file);
}

void KeptBoard::restoreInto(std::optional<Grids>& grids) const
{
    grids.reset();
    grids = m_board;
    if (!inFile())
        return;
    off_t offset = 0;
    bool whole = true;
    grids->refillBoardPlanes([&](std::span<std::uint64_t> plane) {
        whole = whole &&
                readAll(m_file, reinterpret_cast<char*>(plane.data()), plane.size_bytes(), offset);
        offset += off_t(plane.size_bytes());
    });
    if (!whole) {
        grids.reset();  // never a board made of what could be read
        throw KeptBoardLost("the start board's temporary file could not be read back");
    }
}

}  // namespace zellwerk
