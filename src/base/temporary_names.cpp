/*
 * Makes names for temporary files and recognises them again in a folder. The process id inside a
 * name links the two halves: the clean-up parses it back out, asks the system whether that process
 * still exists, and unlinks the file only if it does not. A change to the name's layout must
 * therefore be made in both the maker and the parser.
 */
#include "temporary_names.h"

#include <cerrno>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk {

namespace {

constexpr char kMark[] = ".zellwerk-";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;
// A file name may have 255 bytes; the part taken from the file's name leaves room for the rest.
constexpr std::size_t kLongestNamePart = 200;

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Signal 0 delivers nothing and only tests for the process. Failure with EPERM means it exists
// under another user, so only ESRCH counts as ended.
bool processHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string temporaryNameFor(const std::string& fileName)
{
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    // The bounds are inclusive and sizeof counts the closing NUL, hence minus 2: 62 characters
    // give indexes 0 to 61.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on a chain of operator+ here.
    std::string name = ".";
    name.append(fileName, 0, kLongestNamePart);
    name += kMark;
    name += std::to_string(::getpid());
    name += '-';
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kLetters[letter(random)];
    return name;
}

bool isLeftoverOfEndedSave(const std::string& name)
{
    // The last mark is taken because the file's own name may contain one too.
    const std::size_t mark = name.rfind(kMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2)
        return false;
    const std::size_t digits = mark + kMarkLength;
    const std::size_t dash = name.find('-', digits);
    // At most nine digits, so the sum below cannot overflow a 32-bit pid_t.
    if (dash == std::string::npos || dash == digits || dash - digits > 9 ||
        name.size() != dash + 1 + kRandomLength)
        return false;
    pid_t pid = 0;
    for (std::size_t i = digits; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        pid = pid * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!isLetterOrDigit(name[i]))
            return false;
    return pid > 0 && processHasEnded(pid);
}

void removeLeftoversOfEndedSaves(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return;
    const int folderFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        struct stat status {};
        // Links are not followed, so a symbolic link with a matching name is not a regular file
        // here and stays.
        if (isLeftoverOfEndedSave(name) &&
            ::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::closedir(directory);
}

}  // namespace zellwerk
