// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_messages.h"

#include "numbers.h"

namespace zellwerk {

namespace {

std::string withName(const std::string& name, const std::string& message)
{
    return name + ": " + message;
}

// problem comes without its full stop, because the allowed range in brackets and the closing mark
// are added here.
std::string sideLineMessage(const char* problem)
{
    return std::string(problem) + "（1 から " + decimalText(kMaxPatternSide) + " まで）。";
}

// Gives only the reason, without the file's name, and empty text for a board that was loaded. The
// return after the switch covers a value outside the enum.
std::string loadReason(const BoardLoad& load)
{
    switch (load.outcome) {
    case BoardLoadOutcome::Loaded:
        return {};
    case BoardLoadOutcome::UnusableName:
        return unusableNameMessage().toStdString();
    case BoardLoadOutcome::ReadFailed:
        return lifeReadErrorMessage(load.readError).toStdString();
    // For these two outcomes the text already travels in load.message, so it is passed on
    // unchanged.
    case BoardLoadOutcome::NotAPattern:
    case BoardLoadOutcome::NotPlaced:
        return load.message;
    case BoardLoadOutcome::NoSideNumber:
        return sideLineMessage("2行目に盤面の一辺のセル数がありません");
    case BoardLoadOutcome::SideLineBelowOne:
        return sideLineMessage("盤面の一辺のセル数が 1 未満です");
    case BoardLoadOutcome::SideLineTooLarge:
        return sideLineMessage("盤面の一辺のセル数が大きすぎます");
    case BoardLoadOutcome::BoardTooLarge:
        return unusableSideMessage(load.side);
    }
    return {};
}

std::string saveReason(const BoardSave& save)
{
    switch (save.outcome) {
    case BoardSaveOutcome::Saved:
        return {};
    case BoardSaveOutcome::UnusableName:
        return unusableNameMessage().toStdString();
    case BoardSaveOutcome::NotDeadAndLive:
        return save.message;
    case BoardSaveOutcome::StreamFailed:
        return "書き込めませんでした。";
    case BoardSaveOutcome::WriteFailed:
        // The message depends on whether a file was there before the write as well as on how the
        // write ended, so both are handed on.
        return writeResultMessage(save.writeResult, save.originalExisted).toStdString();
    }
    return {};
}

}  // namespace

// Call this only for a load that failed: for a loaded board the reason is empty and the text would
// end after the colon.
std::string loadFailureMessage(const std::string& input, const BoardLoad& load)
{
    return withName(input == "-" ? "標準入力" : input, loadReason(load));
}

std::string saveFailureMessage(const std::string& output, const BoardSave& save)
{
    // Only the exact name "-" stands for the stream; other names appear as they were given.
    return withName(output == "-" ? "標準出力" : output, saveReason(save));
}

}  // namespace zellwerk
