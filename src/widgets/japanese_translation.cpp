// SPDX-License-Identifier: GPL-3.0-or-later
#include "japanese_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zellwerk {

// Turns Qt's own texts and default locale to Japanese through two independent calls.
bool installJapaneseTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        // The application is already its parent and would otherwise keep the unused translator
        // until it ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

// Existing QLocale objects keep their locale, so this belongs before the widgets are made.
void useJapaneseLocale() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

}  // namespace zellwerk
