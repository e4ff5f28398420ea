// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the temporary files of saves: "." + the file's name + ".zellwerk-" + the process
// id + "-" + six random letters or digits, beside the file. A save makes its file under such a
// name only where none stands (another process's, or a user's own file of that shape), and never
// removes a file of that shape it has not made.

#include <string>

namespace zellwerk {

// A fresh temporary name for a file called fileName (a name, not a path), at most 255 bytes.
std::string temporaryNameFor(const std::string& fileName);

}  // namespace zellwerk
