// frmMain: the menus after the original two, 実行 (run) and パターン (the sample patterns).
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "frm_main.h"
#include "pattern_commands.h"
#include "sample_patterns.h"

namespace zellwerk {

// Runs before formLoad, which ticks the item made here from the loaded settings.
void frmMain::createRunMenu()
{
    QMenu* menuRun = menuBar()->addMenu(QStringLiteral("実行(&R)"));
    menuRun->setObjectName(QStringLiteral("menuRun"));
    m_menuStopOnRepeat = menuRun->addAction(QStringLiteral("繰り返しで停止"));
    m_menuStopOnRepeat->setObjectName(QStringLiteral("menuStopOnRepeat"));
    m_menuStopOnRepeat->setCheckable(true);
    // toggled also fires when formLoad sets the tick, and then writes back the value it came from.
    connect(m_menuStopOnRepeat, &QAction::toggled, this,
            [this](bool checked) { m_state.stopOnRepeat = checked; });
}

// Each sample opens as Open opens the file it names.
void frmMain::createPatternMenu()
{
    QMenu* menuPatterns = menuBar()->addMenu(QStringLiteral("パターン(&P)"));
    menuPatterns->setObjectName(QStringLiteral("menuPatterns"));
    m_menuPatterns = menuPatterns->menuAction();
    const std::vector<SamplePattern> samples = samplePatterns();
    // Without samples, one greyed entry keeps the menu from being empty.
    if (samples.empty())
        menuPatterns->addAction(QStringLiteral("パターンが見つかりません"))->setEnabled(false);
    for (const SamplePattern& sample : samples) {
        // Qt reads a single & as the mark of an access key, so the name A&B is passed as A&&B to
        // be shown unchanged.
        QAction* item = menuPatterns->addAction(QString(sample.name).replace(u'&', QStringLiteral("&&")));
        // Copied into the lambda, since samples is gone by the time the item is clicked.
        const QString path = sample.path;
        connect(item, &QAction::triggered, this,
                [this, path] { onMenuOpen(*this, [path](QWidget*) { return path; }); });
    }
}

}  // namespace zellwerk
