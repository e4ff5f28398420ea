/*
 * Moves boards between Grids and pattern text, in files or on the standard streams, and turns each
 * failure it detects into a message that begins with the name of the input or output. Loading
 * takes a LifeReader through a fixed order, open, side line, rows, and stops at the first error.
 * Saving goes through saveContent, which lets the content produce itself piece by piece and sends
 * it either straight to an open descriptor or to savePatternFile.
 */
#include "life_board.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QFile>

#include <unistd.h>

#include "life_format.h"
#include "numbers.h"
#include "standard_output.h"

namespace zellwerk {

namespace {

constexpr char kStandardStream[] = "-";

std::string withName(const std::string& name, const std::string& message)
{
    return name + ": " + message;
}

std::string inputName(const std::string& input)
{
    return input == kStandardStream ? "標準入力" : input;
}

// The file name as Qt takes it; false when the name does not survive the system code page (bytes
// that are not UTF-8), which would silently make it a different file.
bool toQtPath(const std::string& name, QString& path)
{
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    path = QFile::decodeName(bytes);
    return QFile::encodeName(path) == bytes;
}

const char kUnusableName[] = "ファイル名にシステムの文字コード（UTF-8）で表せない部分があり、扱えません。";

// The side line's verdict for this program: empty when 1 to kMaxRunSide cells per side.
std::string sideError(const SideLine& sideLine)
{
    // boardMax is the highest cell index, one less than the side: 8191 gives side 8192 and passes,
    // 8192 gives 8193 and is refused, -1 gives 0 and is refused.
    const std::string range = "（1 から " + decimalText(kMaxRunSide) + " まで）";
    if (!sideLine.hasNumber)
        return "2行目に盤面の一辺のセル数がありません" + range + "。";
    const int side = sideLine.boardMax + 1;
    if (side < 1)
        return "盤面の一辺のセル数が 1 未満です" + range + "。";
    if (side > kMaxRunSide)
        return "盤面の一辺のセル数が大きすぎます" + range + "。";
    return {};
}

}  // namespace

std::string loadLifeBoard(const std::string& input, Grids& grids)
{
    const std::string name = inputName(input);
    LifeReader reader;
    LifeReadError error = LifeReadError::None;
    if (input == kStandardStream) {
        error = reader.openStandardInput();
    } else {
        QString path;
        if (!toQtPath(input, path))
            return withName(name, kUnusableName);
        error = reader.open(path);
    }
    SideLine sideLine;
    if (error == LifeReadError::None)
        error = reader.readSideLine(sideLine);
    if (error != LifeReadError::None)
        return withName(name, lifeReadErrorMessage(error).toStdString());
    // Must come before the Grids below is built, so that a side out of range never decides how
    // much memory is asked for.
    if (const std::string refusal = sideError(sideLine); !refusal.empty())
        return withName(name, refusal);

    // Row by row into grids of their own, handed over whole once every row has been read.
    Grids loaded(sideLine.boardMax);
    // One bit per cell: x = 70 goes to word 1, bit 6. The buffer serves all rows, so it is cleared
    // for each, or live cells of the row before would stay set.
    std::vector<std::uint64_t> ones(static_cast<std::size_t>(loaded.words()));
    error = reader.readRows(sideLine.boardMax + 1, [&](int y, const std::uint8_t* digits) {
        std::fill(ones.begin(), ones.end(), 0);
        for (int x = 0; x < loaded.side(); ++x)
            ones[static_cast<std::size_t>(x / 64)] |= std::uint64_t(digits[x] == 1) << (x % 64);
        loaded.setLiveRow(y, ones.data());
        // Digits above 1 left a 0 in the bits and are set here cell by cell.
        for (int x = 0; x < loaded.side(); ++x)
            if (digits[x] > 1)
                loaded.setBoard(x, y, digits[x]);
    });
    if (error != LifeReadError::None)
        return withName(name, lifeReadErrorMessage(error).toStdString());
    // Each earlier return, and an exception such as std::bad_alloc, leaves the caller's grids as
    // it was.
    grids = std::move(loaded);
    return {};
}

std::string saveLifeBoard(const Grids& grids, const std::string& output)
{
    return saveContent([&](const PutBytes& put) { writePattern(grids, put); }, output);
}

std::string saveContent(const WriteContent& content, const std::string& output)
{
    const bool standard = output == kStandardStream;
    // A path for which standardStreamAt gives a descriptor is written through that descriptor like
    // "-", but keeps its own name in the error message.
    if (const int stream = standard ? STDOUT_FILENO : standardStreamAt(output); stream >= 0) {
        bool written = true;
        // The callback cannot stop the content, so after a failed write the remaining pieces are
        // still made but no longer written, and the failure is kept until the end.
        content([&](std::string_view piece) { written = written && writeAllTo(stream, piece.data(), piece.size()); });
        return written ? std::string() : withName(standard ? "標準出力" : output, "書き込めませんでした。");
    }
    QString path;
    // Checked before anything is written, so an unusable name touches no file.
    if (!toQtPath(output, path))
        return withName(output, kUnusableName);
    const LifeWriteError error = savePatternFile(path, content, FifoReader::Wait);
    return error == LifeWriteError::None ? std::string()
                                         : withName(output, lifeWriteErrorMessage(error).toStdString());
}

}  // namespace zellwerk
