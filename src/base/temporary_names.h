#pragma once
// The names of the temporary files of saves: "." + the file's name + ".zellwerk-" + the process
// id + "-" + six random letters or digits, beside the file. The process id tells the leftover of
// a save that was killed (its process has ended) from the file of a save still going on in
// another process, which must not be touched.

#include <string>

namespace zellwerk {

// A fresh temporary name for a file called fileName (a name, not a path), at most 255 bytes.
std::string temporaryNameFor(const std::string& fileName);
// Whether name is a temporary name of this naming made by a process that no longer runs.
bool isLeftoverOfEndedSave(const std::string& name);
// Removes from folder every regular file whose name is a leftover of an ended save.
void removeLeftoversOfEndedSaves(const std::string& folder);

}  // namespace zellwerk
