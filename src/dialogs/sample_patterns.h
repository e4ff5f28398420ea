// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sample patterns of the パターン menu: the RLE files installed in share/zellwerk/patterns, or,
// for a program run from its build tree, the same files in the source tree's data/patterns.

#include <vector>

#include <QString>
#include <QStringList>

namespace zellwerk {

struct SamplePattern {
    QString name;  // the file's #N line, else its name without the extension
    QString path;
};

// Where the program looks for the samples, first first: share/zellwerk/patterns beside the
// executable's bin directory, then the source tree's data/patterns. Needs a QCoreApplication.
QStringList samplePatternFolders();
// The .rle files of the first of `folders` that holds any, ordered by name (letter case ignored).
std::vector<SamplePattern> samplePatterns(const QStringList& folders = samplePatternFolders());

}  // namespace zellwerk
