// SPDX-License-Identifier: GPL-3.0-or-later
#include "clscommondialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include <vector>

#include "clscommondialog_file_list.h"

namespace zellwerk {

namespace {

constexpr QChar kNul{u'\0'};

struct FilterEntry {
    QString description;  // what the user sees
    QString patterns;     // for Qt: space-separated wildcards
};

// "*.*" means every file, as users of the "all files" entry expect; Qt's "*.*" would hide names
// without a dot.
QString qtPatterns(const QString& patterns)
{
    QStringList result;
    for (const QString& part : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString wildcard = part.trimmed();
        if (!wildcard.isEmpty())
            result << (wildcard == QStringLiteral("*.*") ? QStringLiteral("*") : wildcard);
    }
    return result.join(u' ');
}

// Description, NUL, patterns, NUL for each entry; an unpaired last description is dropped.
std::vector<FilterEntry> parseFilterList(const QString& filter)
{
    const QStringList parts = filter.split(kNul);
    std::vector<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;  // the double NUL that ends a list
        entries.push_back({parts[i], qtPatterns(parts[i + 1])});
    }
    return entries;
}

// Qt's own file dialog, refusing in Save a name whose folder does not exist.
class FileChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == AcceptSave && !selectedFiles().isEmpty()) {
            const QFileInfo chosen(selectedFiles().constFirst());
            if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                // Qt's own wording, translated with the rest of the dialog.
                QMessageBox::warning(this, windowTitle(),
                                     QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                     "correct directory name was given.")
                                         .arg(chosen.absolutePath()));
                return;
            }
        }
        QFileDialog::accept();
    }
};

// Offers the entries in order, entry filterIndex (from 1) selected, the first when out of range.
// The combo box shows each description exactly as given; Qt filters by the entry's patterns.
void offerFilters(QFileDialog& dialog, const QString& filter, std::int16_t filterIndex)
{
    const std::vector<FilterEntry> entries = parseFilterList(filter);
    if (entries.empty())
        return;
    QStringList qtFilters;
    for (const FilterEntry& entry : entries)
        qtFilters << entry.description + QStringLiteral(" (") + entry.patterns + u')';
    dialog.setNameFilters(qtFilters);
    const bool inRange =
        filterIndex >= 1 && static_cast<std::size_t>(filterIndex) <= entries.size();
    dialog.selectNameFilter(qtFilters[inRange ? filterIndex - 1 : 0]);
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count() && i < static_cast<int>(entries.size()); ++i)
            types->setItemText(i, entries[static_cast<std::size_t>(i)].description);
    }
}

struct ChooserRequest {
    QFileDialog::AcceptMode mode;
    QString filter;
    QString title;
    std::int16_t filterIndex;
    QString firstDir;
    QString defaultExtension;
    QStringList sidebarFolders;
};

QString runChooser(const ChooserRequest& request, QWidget* owner)
{
    FileChooser dialog(owner, request.title, request.firstDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileList(&dialog));
    dialog.setAcceptMode(request.mode);
    // Open takes a typed name without testing that it exists; Save asks before replacing.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setWindowModality(Qt::ApplicationModal);
    offerFilters(dialog, request.filter, request.filterIndex);
    // Qt keeps the side bar between dialogs (in its own settings), so a folder is added only once.
    if (!request.sidebarFolders.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString& folder : request.sidebarFolders) {
            if (!places.contains(QUrl::fromLocalFile(folder)))
                places << QUrl::fromLocalFile(folder);
        }
        dialog.setSidebarUrls(places);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace

clsCommonDialog::clsCommonDialog()
    : m_filter(QStringLiteral("全てのファイル (*.*)") + kNul + QStringLiteral("*.*") + kNul)
{
}

QString clsCommonDialog::ShowOpen(const QString& title, std::int16_t filterIndex,
                                  const QString& firstDir, QWidget* ownerhWnd)
{
    return runChooser({QFileDialog::AcceptOpen, m_filter, title, filterIndex, firstDir, QString(),
                       m_sidebarFolders},
                      ownerhWnd);
}

QString clsCommonDialog::ShowSave(const QString& title, std::int16_t filterIndex,
                                  const QString& firstDir, const QString& defaultExtension,
                                  QWidget* ownerhWnd)
{
    return runChooser({QFileDialog::AcceptSave, m_filter, title, filterIndex, firstDir,
                       defaultExtension, m_sidebarFolders},
                      ownerhWnd);
}

}  // namespace zellwerk
