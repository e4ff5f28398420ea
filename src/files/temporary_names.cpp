// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporary_names.h"

#include <random>

#include <unistd.h>

namespace zellwerk {

namespace {

constexpr char kMark[] = ".zellwerk-";
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;
// A file name may have 255 bytes; the part taken from the file's name leaves room for the rest.
constexpr std::size_t kLongestNamePart = 200;

}  // namespace

std::string temporaryNameFor(const std::string& fileName)
{
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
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

}  // namespace zellwerk
