// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the sample patterns: the first folder that holds RLE files, each named by its #N line.

#include "sample_patterns.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands_files.h"

namespace zellwerk {
namespace {

// Builds a temporary tree of folders, runs the sample search over it and compares the names, order
// and paths that come back; a second test checks the default folders. The helper reduces the
// results to their names, in the order found, so that one comparison covers both.
QStringList namesIn(const std::vector<SamplePattern>& samples)
{
    QStringList names;
    for (const SamplePattern& sample : samples)
        names << sample.name;
    return names;
}

TEST(SamplePatterns, FirstFolderHoldingRleFilesNamedByTheirNameLine)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char* folder : {"empty", "other", "samples", "later"})
        root.mkdir(QString::fromLatin1(folder));
    test::writeFile(root.filePath("other/glider.life"), "Zellwerk Ver.0.26\r\n3\r\n010");
    test::writeFile(root.filePath("samples/b.rle"),
                    "#C first a comment\n#N  Beta ship \nx = 1, y = 1\no!");
    // #N counts only ahead of the header line: here it follows x = 1, so the sample takes its
    // file's base name, alpha.
    test::writeFile(root.filePath("samples/alpha.rle"), "x = 1, y = 1\n#N not a name here\no!");
    test::writeFile(root.filePath("samples/notes.txt"), "#N Notes");
    test::writeFile(root.filePath("later/c.rle"), "#N Gamma\nx = 1, y = 1\no!");

    // The folder missing is never created, empty holds nothing and other holds only a .life file,
    // so the search goes on to samples; later must add nothing.
    const std::vector<SamplePattern> samples =
        samplePatterns({root.filePath("missing"), root.filePath("empty"), root.filePath("other"),
                        root.filePath("samples"), root.filePath("later")});
    // A plain character code sort of the names would put Beta ship first, as B comes before a.
    EXPECT_EQ(namesIn(samples), (QStringList{"alpha", "Beta ship"}));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].path, root.filePath("samples/alpha.rle"));
    EXPECT_EQ(samples[1].path, root.filePath("samples/b.rle"));
}

// From the build tree the program finds the source tree's samples; installed, share/zellwerk/patterns.
TEST(SamplePatterns, FoldersAreTheInstalledThenTheSourceTree)
{
    const QStringList folders = samplePatternFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_TRUE(folders[0].endsWith(QStringLiteral("/share/zellwerk/patterns")));
    EXPECT_TRUE(folders[1].endsWith(QStringLiteral("/data/patterns")));
    EXPECT_EQ(samplePatterns().size(), 8u);
}

}  // namespace
}  // namespace zellwerk
