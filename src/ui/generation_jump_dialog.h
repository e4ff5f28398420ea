// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 指定の世代へ進む: asks for a generation and goes there without drawing (GenerationJump), in
// slices of a few milliseconds with the window's events between them, showing how far it got.
// キャンセル before the start closes it without a change; during the jump it stops at the
// generation reached, which the board keeps. A board that ends a run by itself on the way ends
// the jump there.

#include <cstdint>
#include <optional>

#include <QDialog>
#include <QTimer>

#include "band_workers.h"
#include "generation_jump.h"
#include "grids.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zellwerk {

// Where a jump ended.
struct JumpOutcome {
    std::int64_t generation = 0;
    std::int32_t liveCount = 0;
};

class GenerationJumpDialog : public QDialog {
    Q_OBJECT
public:
    // The jump steps `grids`, whose board is at generation `present`; the grids must outlive the
    // dialog and stay unchanged by anything else while it is open.
    GenerationJumpDialog(Grids& grids, std::int64_t present, QWidget* parent);
    ~GenerationJumpDialog() override;

    // Accepted when the board went on by at least one generation; then, where it ended.
    const std::optional<JumpOutcome>& outcome() const { return m_outcome; }

public slots:
    // キャンセル, Escape and the close button: closes, or stops the jump where it got to.
    void reject() override;

private:
    void cmdJumpOkClick();
    void makeSlice();
    void showProgress();
    void endJump();

    Grids& m_grids;
    std::int64_t m_present;
    QLineEdit* m_txtGeneration = nullptr;
    QProgressBar* m_prgJump = nullptr;
    QLabel* m_lblProgress = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QTimer m_slices;
    std::optional<BandWorkers> m_workers;
    std::optional<GenerationJump> m_jump;
    std::optional<JumpOutcome> m_outcome;
};

}  // namespace zellwerk
