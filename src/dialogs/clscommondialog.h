// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// clsCommonDialog: the file chooser behind Open and Save. Texts go in (a filter list, a title, a
// folder, an extension) and a full path comes out, or the empty text when the user cancels.
//
// The filter list is NUL-separated: for each entry its description, NUL, its patterns (several
// separated by ";"), NUL. The chooser is Qt's own (non-native) file dialog, so it looks and behaves
// the same on every desktop. There is no limit on the length of the path it hands back.

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace zellwerk {

class clsCommonDialog {
public:
    // Starts with the one entry "全てのファイル (*.*)", which offers every file.
    clsCommonDialog();

    // Modal to ownerhWnd (may be null). Entry filterIndex (from 1) is selected; an index outside the
    // list selects the first entry. Returns the full path of the chosen or typed file, which need
    // not exist, or the empty text after a cancel.
    QString ShowOpen(const QString& title, std::int16_t filterIndex, const QString& firstDir,
                     QWidget* ownerhWnd);
    // As ShowOpen, and: a name in a folder that does not exist is refused (the dialog stays open),
    // replacing an existing file is asked first, and a name typed without an extension gets
    // "." + defaultExtension (when that is not empty).
    QString ShowSave(const QString& title, std::int16_t filterIndex, const QString& firstDir,
                     const QString& defaultExtension, QWidget* ownerhWnd);

    QString Filter() const { return m_filter; }
    void Filter(const QString& strFilter) { m_filter = strFilter; }

    // Folders added to the side bar of the next dialog, after Qt's own entries.
    void setSidebarFolders(const QStringList& folders) { m_sidebarFolders = folders; }

private:
    QString m_filter;
    QStringList m_sidebarFolders;
};

}  // namespace zellwerk
