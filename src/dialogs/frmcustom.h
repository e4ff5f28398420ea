// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmCustom: the modal settings dialog. It loads its controls from the window's AppState; OK writes
// the cell size, cells per side, live colour and auto-resize choice back, rebuilds the window with
// init() and recounts the live cells; Cancel changes nothing. Created afresh for every opening.

#include <QDialog>
#include <QImage>

#include "board_window.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zellwerk {

class PictureSurface;

class frmCustom : public QDialog {
    Q_OBJECT

public:
    // Parented to window.dialogOwner(), over which it is centred and modal; window must outlive it.
    explicit frmCustom(BoardWindow& window);
    ~frmCustom() override;

    // What picSample shows.
    const QImage& sampleImage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Draws the chosen cell size and colour into picSample: a square of side s in the colour of the
    // sliders inside a one-pixel white frame, centred.
    void drawSample();
    void createControls();
    void loadFromState();
    void connectControls();
    void showSliderValue(QScrollBar* slider, QLabel* label);

    // The Click of Command1 (OK): refuses a board size the window cannot lay out, otherwise applies
    // the choices, rebuilds the window and closes.
    void okClicked();

    BoardWindow& m_window;

    // The controls that are read or changed after creation; the captions are plain children.
    QComboBox* m_cmbAreaSize = nullptr;
    QComboBox* m_cmbSize = nullptr;
    PictureSurface* m_picSample = nullptr;
    PictureSurface* m_picColor = nullptr;  // hidden, in the colour of the sliders
    QScrollBar* m_scrR = nullptr;
    QScrollBar* m_scrG = nullptr;
    QScrollBar* m_scrB = nullptr;
    QLabel* m_lblR = nullptr;
    QLabel* m_lblG = nullptr;
    QLabel* m_lblB = nullptr;
    QCheckBox* m_chkChangeSize = nullptr;
    bool m_changeSizeShown = false;  // the box's state when the dialog opened
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
};

}  // namespace zellwerk
