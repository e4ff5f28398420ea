// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Open and Save commands of the File menu: the board to and from a pattern file, by the name's
// extension (any letter case) an RLE file (.rle), a plaintext file (.cells) or else a .life file.
//
// Both read and write through loadBoard and saveBoard (pattern_files.h), and ask for the file name
// through a prompt, by default clsCommonDialog over the window. Every failure (a file that cannot
// be read or written, a file that is not a pattern, a side the window cannot take) is shown to the
// user in Japanese, and the board, its size and the window stay as they were; a failed Save leaves
// the old file whole.

#include <functional>

#include <QString>

#include "board_window.h"

class QWidget;

namespace zellwerk {

// Asks the user for a path, with the dialog owned by `owner`; the empty text means cancelled.
using PathPrompt = std::function<QString(QWidget* owner)>;

// The filter list of Save: .life pattern files first, then every file.
QString patternFilterList();
// The filter list of Open: Save's, then RLE and plaintext files.
QString openFilterList();
// clsCommonDialog titled "ファイルを保存" / "ファイルを開く", starting in patternDialogFolder() (the
// application directory of a portable copy); Save gives a name typed without an extension ".life".
QString askSavePath(QWidget* owner);
QString askOpenPath(QWidget* owner);

// Writes `board` to the chosen file. Changes nothing in the state or on screen. RLE and plaintext
// are refused for a board holding values other than 0 and 1.
void savePattern(BoardWindow& window, const PathPrompt& askPath = askSavePath);
// Reads the chosen file into `board`. With autoChangeSize 1 the board first takes the file's side,
// and the window is laid out again (init); otherwise the side line is not used. lblGen is not touched.
// An RLE or plaintext pattern goes into the middle of an empty board; with autoChangeSize 1 the
// board takes the side of an RLE :T<n>,<n> suffix, else the pattern's larger extent (at least 3).
// A pattern larger than the board and a rule other than Conway's are refused.
void openPattern(BoardWindow& window, const PathPrompt& askPath = askOpenPath);
// openPattern of the file at `path`, without asking; `path` is shown in the messages as given.
void openPatternFile(BoardWindow& window, const QString& path);

// The menu handlers. Open recounts the live cells afterwards, also after a cancel or a refusal,
// and does nothing during a run.
void onMenuSave(BoardWindow& window, const PathPrompt& askPath = askSavePath);
void onMenuOpen(BoardWindow& window, const PathPrompt& askPath = askOpenPath);
// onMenuOpen of a path given without the dialog (the command line).
void onOpenFile(BoardWindow& window, const QString& path);

}  // namespace zellwerk
