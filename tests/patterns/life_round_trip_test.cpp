// SPDX-License-Identifier: GPL-3.0-or-later
// .life files taken through RLE and plaintext and back come back byte for byte.

#include <gtest/gtest.h>

#include <QFile>

#include <sstream>

#include "file_bytes.h"
#include "life_format.h"
#include "pattern_placement.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {
namespace {

using test::readBytes;

std::string fixture(const char* name) { return std::string(ZELLWERK_RUN_FIXTURES) + "/" + name; }

Grids readLife(const std::string& path)
{
    // The calls follow the file's order: readSideLine fills in boardMax, the largest index, and
    // readBoard then needs the cells per side, which is one more.
    LifeReader reader;
    SideLine sideLine;
    EXPECT_EQ(reader.open(QString::fromStdString(path)), LifeReadError::None);
    EXPECT_EQ(reader.readSideLine(sideLine), LifeReadError::None);
    Grids grids;
    EXPECT_EQ(reader.readBoard(sideLine.boardMax + 1, grids), LifeReadError::None);
    return grids;
}

using Writer = PatternBytes (*)(const Grids&);
using Reader = PatternRead (*)(std::istream&);

// Gives writePlaintext the one-argument shape that Writer points to; the name it can also take has
// no place in that type.
PatternBytes writePlaintextUnnamed(const Grids& grids) { return writePlaintext(grids); }

TEST(LifeRoundTrip, ThroughEachFormatByteForByte)
{
    struct Format {
        const char* name;
        Writer write;
        Reader read;
    };
    const Format formats[] = {{"RLE", writeRle, readRle},
                              {"plaintext", writePlaintextUnnamed, readPlaintext}};
    for (const char* name :
         {"formats_glider_7.life", "formats_corners_5.life", "formats_empty_3.life",
          "formats_r_pentomino_12.life", "glider.life"}) {
        const std::string original = readBytes(fixture(name)).value();
        for (const Format& format : formats) {
            SCOPED_TRACE(std::string(name) + " through " + format.name);
            const PatternBytes written = format.write(readLife(fixture(name)));
            ASSERT_TRUE(written.ok()) << written.error;
            std::istringstream in(written.bytes);
            const PatternRead read = format.read(in);
            ASSERT_TRUE(read.ok()) << read.error;
            Grids back;
            // RLE brings a torus side, which decides the board's side. Plaintext has none, so
            // there the pattern's own width and height decide.
            const int side = chooseBoardSide(read.pattern, 0, read.torusSide);
            ASSERT_EQ(placePattern(read.pattern, side, std::nullopt, back), "");
            const QByteArray bytes = patternBytes(back);
            EXPECT_EQ(std::string(bytes.constData(), std::size_t(bytes.size())), original);
        }
    }
}

}  // namespace
}  // namespace zellwerk
