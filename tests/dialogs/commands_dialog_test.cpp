// SPDX-License-Identifier: GPL-3.0-or-later
// clsCommonDialog driven through Qt's real file dialog, offscreen.

#include "clscommondialog.h"
#include "commands_modal_driver.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

#include "case_names.h"
#include "pattern_folders.h"

namespace zellwerk {
namespace {

using test::ModalDriver;

// Filter lists hold NULs inside the text, so they are joined from this character and compared as
// whole QStrings, which keep their own length.
const QChar kNul{u'\0'};
const QString kAllFiles = QStringLiteral("全てのファイル (*.*)");
const QString kLifeFiles = QStringLiteral("ライフゲームファイル (*.life)");

// Labels and patterns alternate, each ended by a NUL: life label, *.life, all-files label, *.*,
// which makes two entries. Filter index 1 therefore means the life files and 2 means all files.
QString patternFilterList()
{
    return kLifeFiles + kNul + QStringLiteral("*.life") + kNul + kAllFiles + kNul +
           QStringLiteral("*.*") + kNul;
}

enum class Mode { Open, Save };

using test::PrintTo;

class FileDialogTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no dialog opens on a folder
    // that was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Builds the name only; nothing has to exist there. Tests use it both for making files and for
    // the expected results.
    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    // A failed ASSERT leaves this helper only, not the calling test, but the test is still marked
    // as failed. The file closes when the local QFile goes out of scope.
    void makeFile(const QString& relative) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // Blocks until the dialog closes, so a ModalDriver with its steps must be set up before the
    // call. The filter index counts from 1. Only Save is given a default extension, "life"; Open
    // has none to add.
    QString show(Mode mode, const QString& firstDir, std::int16_t filterIndex = 1)
    {
        if (mode == Mode::Open)
            return m_chooser.ShowOpen(QStringLiteral("開く"), filterIndex, firstDir, &m_owner);
        return m_chooser.ShowSave(QStringLiteral("保存"), filterIndex, firstDir,
                                  QStringLiteral("life"), &m_owner);
    }
    QString show(Mode mode) { return show(mode, m_dir.path()); }

    // Removed with all its contents at the end of each test, so cases never see each other's
    // files.
    QTemporaryDir m_dir;
    QWidget m_owner;
    // A new object for each test, so the filters start from the default list unless the test sets
    // others.
    clsCommonDialog m_chooser;
};

TEST(CommonDialogFilter, StartsWithAllFilesAndKeepsWhatIsWritten)
{
    clsCommonDialog chooser;
    // The default is a list with one entry, ended by a NUL like the longer lists.
    EXPECT_EQ(chooser.Filter(), kAllFiles + kNul + QStringLiteral("*.*") + kNul);
    chooser.Filter(patternFilterList());
    EXPECT_EQ(chooser.Filter(), patternFilterList());
}

// What the dialog shows when it opens.
struct LookCase {
    const char* name;
    Mode mode;
    bool patternFilters;  // otherwise the object's own default list
    // Counts from 1. With two entries, 2 picks the second, while 0 and 3 are out of range and fall
    // back to the first.
    std::int16_t filterIndex;
    // Labels in list order; the patterns between them are not shown as entries.
    QStringList offered;
    QString selected;
};

class DialogLook : public FileDialogTest, public ::testing::WithParamInterface<LookCase> {};

// The step copies what the open dialog shows into a local record and cancels. The comparisons come
// after show returns, when the dialog has been dismissed.
TEST_P(DialogLook, ShowsTitleFiltersAndFolderModalToOwner)
{
    const LookCase& c = GetParam();
    if (c.patternFilters)
        m_chooser.Filter(patternFilterList());
    const QString title = c.mode == Mode::Open ? QStringLiteral("開く") : QStringLiteral("保存");
    struct Seen {
        QString title, folder, typed, selected;
        QStringList offered;
        // The start values from here on differ from the expected ones, so a value that was never
        // filled in cannot pass. For the check boxes, -1 keeps "not looked" apart from a real
        // count of 0.
        QWidget* parent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        qsizetype checkBoxes = -1;
    } seen;
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        // The braces fill the record by position. The first four members are all QString, so
        // swapping two of them would still compile and only mix up the checks.
        seen = {dialog.windowTitle(),         dialog.directory().absolutePath(),
                test::typedFileName(dialog),  test::selectedFilter(dialog),
                test::offeredFilters(dialog), dialog.parentWidget(),
                dialog.windowModality(),      dialog.findChildren<QCheckBox*>().size()};
        test::pressCancel(dialog);
    });
    EXPECT_EQ(show(c.mode, m_dir.path(), c.filterIndex), QString());
    // If the step did not run, the record holds only its start values and the comparisons below
    // would say nothing.
    ASSERT_TRUE(driver.allStepsRan());
    EXPECT_EQ(seen.title, title);
    EXPECT_EQ(seen.offered, c.offered);
    EXPECT_EQ(seen.selected, c.selected);
    // Both sides go through absolutePath, so a difference in spelling such as a trailing slash
    // does not count.
    EXPECT_EQ(seen.folder, QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(seen.typed, QString());
    EXPECT_EQ(seen.parent, &m_owner);
    // Passing an owner sets the parent only; the dialog still blocks every window of the
    // application, not just its owner.
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.checkBoxes, 0) << "no read-only check box";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Entries, DialogLook,
    ::testing::Values(
        LookCase{"open_default_list", Mode::Open, false, 1, {kAllFiles}, kAllFiles},
        LookCase{"save_default_list", Mode::Save, false, 1, {kAllFiles}, kAllFiles},
        LookCase{"open_pattern_list_first", Mode::Open, true, 1, {kLifeFiles, kAllFiles}, kLifeFiles},
        LookCase{"save_pattern_list_first", Mode::Save, true, 1, {kLifeFiles, kAllFiles}, kLifeFiles},
        LookCase{"second_entry", Mode::Open, true, 2, {kLifeFiles, kAllFiles}, kAllFiles},
        LookCase{"index_zero_takes_first", Mode::Save, true, 0, {kLifeFiles, kAllFiles}, kLifeFiles},
        LookCase{"index_past_end_takes_first", Mode::Open, true, 3, {kLifeFiles, kAllFiles},
                 kLifeFiles}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The side bar keeps Qt's own places and adds the folders asked for; the list is the Japanese one.
TEST_F(FileDialogTest, SideBarOffersTheFoldersAskedForAndTheListIsJapanese)
{
    makeFolder(QStringLiteral("samples"));
    m_chooser.setSidebarFolders({path(QStringLiteral("samples"))});
    QList<QUrl> places;
    QString folderType;
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        places = dialog.sidebarUrls();
        // The file system model fills in the background, so the row is read only once it is there.
        // If it never appears, folderType stays empty and the check further down fails.
        if (test::waitUntilListed(dialog, QStringLiteral("samples"))) {
            const QAbstractProxyModel* list = dialog.proxyModel();
            // The wait above ends the program when the dialog has no such model, so this pointer
            // is not null here.
            auto* files = dialog.findChild<QFileSystemModel*>();
            // Column 2 of a QFileSystemModel is the file type; 0 is the name and 1 the size.
            const QModelIndex source = files->index(path(QStringLiteral("samples")), 2);
            // The index belongs to the source model, and the view reads through the proxy. Mapping
            // it first gives the text that the list really shows, with any translation the proxy
            // makes.
            folderType = list->mapFromSource(source).data().toString();
        }
        test::pressCancel(dialog);
    });
    EXPECT_EQ(show(Mode::Open), QString());
    ASSERT_TRUE(driver.allStepsRan());
    ASSERT_FALSE(places.isEmpty());
    // Added folders follow Qt's own places, so the one asked for is the last.
    EXPECT_EQ(places.constLast(), QUrl::fromLocalFile(path(QStringLiteral("samples"))));
    EXPECT_EQ(folderType, QStringLiteral("フォルダー"));

    // Qt remembers the side bar; the next dialog does not offer the folder twice.
    ModalDriver again;
    // The first driver still exists, but its only step is used up, so it leaves this dialog to the
    // new one.
    again.onFileDialog([&](QFileDialog& dialog) {
        places = dialog.sidebarUrls();
        test::pressCancel(dialog);
    });
    EXPECT_EQ(show(Mode::Open), QString());
    ASSERT_TRUE(again.allStepsRan());
    // The same chooser still holds the folder in its own list and Qt has it from the first dialog,
    // yet it may appear only once.
    EXPECT_EQ(places.count(QUrl::fromLocalFile(path(QStringLiteral("samples")))), 1);
}

struct FolderRuleCase {
    const char* name;
    bool portable;
    const char* lastUsed;   // relative to the temporary folder; "" none
    const char* documents;  // "" none; "missing" a folder that does not exist
    const char* expected;   // "app", "last", "documents" or "home"
};

// Takes the temporary folder from the fixture; no dialog is opened in these cases.
class PatternFolderRule : public FileDialogTest,
                          public ::testing::WithParamInterface<FolderRuleCase> {};

// The cases fix the order. A portable copy takes the application folder even when the others
// exist. Otherwise the last used folder wins, then documents, then home, and a folder that is
// empty text or does not exist is passed over.
TEST_P(PatternFolderRule, PicksTheFirstFolderOfTheDialogs)
{
    const FolderRuleCase& c = GetParam();
    // "missing" is left out on purpose: it becomes a full path to a folder that is not there.
    for (const char* folder : {"app", "last", "documents", "home"})
        makeFolder(QLatin1String(folder));
    // An empty name must stay an empty text. Passed through path it would become the temporary
    // folder itself, which exists and could be picked.
    const auto at = [&](const char* name) { return *name ? path(QLatin1String(name)) : QString(); };
    EXPECT_EQ(choosePatternDialogFolder(c.portable, at("app"), at(c.lastUsed), at(c.documents),
                                        at("home")),
              at(c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternFolderRule,
    ::testing::Values(
        FolderRuleCase{"portable_copy_always_its_own_folder", true, "last", "documents", "app"},
        FolderRuleCase{"installed_last_used_in_this_session", false, "last", "documents", "last"},
        FolderRuleCase{"installed_documents_first_time", false, "", "documents", "documents"},
        FolderRuleCase{"installed_home_without_documents", false, "", "", "home"},
        FolderRuleCase{"installed_home_when_documents_missing", false, "", "missing", "home"},
        FolderRuleCase{"installed_last_used_since_removed", false, "missing", "documents", "documents"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Every way of leaving without a choice gives the empty text, even with a name typed.
struct DismissCase {
    const char* name;
    Mode mode;
    bool byClosing;  // the window's close box; otherwise the Cancel button
};

class DialogDismiss : public FileDialogTest, public ::testing::WithParamInterface<DismissCase> {};

// A name is typed first, so an empty result shows that the text left in the edit is dropped and
// not returned.
TEST_P(DialogDismiss, GivesEmptyText)
{
    const DismissCase& c = GetParam();
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        test::typeFileName(dialog, QStringLiteral("glider"));
        // close() goes through the window's close event, while the other branch clicks a button.
        // Both have to end as a rejection.
        if (c.byClosing)
            dialog.close();
        else
            test::pressCancel(dialog);
    });
    EXPECT_EQ(show(c.mode), QString());
    EXPECT_TRUE(driver.allStepsRan());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, DialogDismiss,
                         ::testing::Values(DismissCase{"open_cancel", Mode::Open, false},
                                           DismissCase{"open_close", Mode::Open, true},
                                           DismissCase{"save_cancel", Mode::Save, false},
                                           DismissCase{"save_close", Mode::Save, true}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A typed name comes back as a full path; Save gives a name without an extension the default one.
struct TypedCase {
    const char* name;
    Mode mode;
    // Relative names are resolved against the folder the dialog opened in.
    QString typed;
    QString expected;  // relative to the first folder
};

class DialogTypedName : public FileDialogTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    // The base SetUp comes first because it checks the folder that the next two lines write into.
    // "sub" serves the subfolder case and "there.life" the one for opening an existing file; the
    // other typed names match nothing on disk.
    void SetUp() override
    {
        FileDialogTest::SetUp();
        makeFolder(QStringLiteral("sub"));
        makeFile(QStringLiteral("there.life"));
    }
};

// Save turns "sub/glider" into sub/glider.life but leaves "glider.txt" alone. Open returns
// "glider" unchanged and also hands back names of files and folders that do not exist, so a path
// from Open is no proof of a file.
TEST_P(DialogTypedName, ComesBackAsFullPath)
{
    const TypedCase& c = GetParam();
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        test::typeFileName(dialog, c.typed);
        test::pressAccept(dialog);
    });
    EXPECT_EQ(show(c.mode), path(c.expected));
    EXPECT_TRUE(driver.allStepsRan());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, DialogTypedName,
    ::testing::Values(
        TypedCase{"save_adds_extension", Mode::Save, "glider", "glider.life"},
        TypedCase{"save_keeps_own_extension", Mode::Save, "glider.txt", "glider.txt"},
        TypedCase{"save_keeps_life_extension", Mode::Save, "glider.life", "glider.life"},
        TypedCase{"save_in_subfolder", Mode::Save, "sub/glider", "sub/glider.life"},
        TypedCase{"save_japanese_name", Mode::Save, "グライダー", "グライダー.life"},
        TypedCase{"open_missing_file", Mode::Open, "missing.life", "missing.life"},
        TypedCase{"open_missing_folder", Mode::Open, "nosuch/x.life", "nosuch/x.life"},
        TypedCase{"open_adds_no_extension", Mode::Open, "glider", "glider"},
        TypedCase{"open_existing_file", Mode::Open, "there.life", "there.life"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Replacing an existing file is asked first; declining keeps the dialog open.
struct ReplaceCase {
    const char* name;
    bool confirm;
};

class DialogReplace : public FileDialogTest, public ::testing::WithParamInterface<ReplaceCase> {};

// The typed "glider" has no extension while the file on disk is glider.life, so the question
// appears only if the extension is added before looking for an existing file.
TEST_P(DialogReplace, AsksBeforeReplacing)
{
    const ReplaceCase& c = GetParam();
    makeFile(QStringLiteral("glider.life"));
    bool asked = false;
    bool stillOpen = false;
    ModalDriver driver;
    // The click on Save does not return while the message box is up. The driver goes on polling
    // inside the box's event loop and finds the second step there.
    driver
        .onFileDialog([](QFileDialog& dialog) {
            test::typeFileName(dialog, QStringLiteral("glider"));
            test::pressAccept(dialog);
        })
        .onMessageBox([&](QMessageBox& box) {
            asked = true;
            box.button(c.confirm ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    // Only a refusal leaves a file dialog to deal with. After Yes the dialog closes, and a third
    // step would wait for a window that never comes and make allStepsRan false.
    if (!c.confirm) {
        driver.onFileDialog([&](QFileDialog& dialog) {
            stillOpen = dialog.isVisible();
            test::pressCancel(dialog);
        });
    }
    const QString result = show(Mode::Save);
    EXPECT_TRUE(driver.allStepsRan());
    EXPECT_TRUE(asked);
    EXPECT_EQ(result, c.confirm ? path(QStringLiteral("glider.life")) : QString());
    EXPECT_EQ(stillOpen, !c.confirm);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, DialogReplace,
                         ::testing::Values(ReplaceCase{"confirmed", true},
                                           ReplaceCase{"declined", false}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Save refuses a name whose folder is missing and stays open for another name.
struct MissingFolderCase {
    const char* name;
    QString typed;
};

class DialogMissingFolder : public FileDialogTest,
                            public ::testing::WithParamInterface<MissingFolderCase> {};

// Three steps in order: accept the bad name, dismiss the warning, then cancel the dialog that is
// still there. Open differs, as it returns such a path without asking.
TEST_P(DialogMissingFolder, SaveRefusesAndStaysOpen)
{
    // Stands where "plain.txt/glider" needs a folder: the parent exists but is a file, which must
    // be refused like a missing one.
    makeFile(QStringLiteral("plain.txt"));
    // Stays empty when no box appears, so the comparison fails instead of matching some default
    // icon.
    std::optional<QMessageBox::Icon> warning;
    bool stillOpen = false;
    ModalDriver driver;
    driver
        .onFileDialog([&](QFileDialog& dialog) {
            test::typeFileName(dialog, GetParam().typed);
            test::pressAccept(dialog);
        })
        .onMessageBox([&](QMessageBox& box) {
            warning = box.icon();
            // The box has to go first; while it is up it is the active modal window and the next
            // step would not match.
            box.button(QMessageBox::Ok)->click();
        })
        .onFileDialog([&](QFileDialog& dialog) {
            stillOpen = dialog.isVisible();
            test::pressCancel(dialog);
        });
    EXPECT_EQ(show(Mode::Save), QString());
    EXPECT_TRUE(driver.allStepsRan());
    EXPECT_EQ(warning, QMessageBox::Warning);
    EXPECT_TRUE(stillOpen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Folders, DialogMissingFolder,
    ::testing::Values(MissingFolderCase{"missing_folder", "nosuch/glider"},
                      MissingFolderCase{"missing_nested_folder", "a/b/glider.life"},
                      MissingFolderCase{"folder_is_a_file", "plain.txt/glider"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A path far beyond 254 bytes comes back whole, and the system can open it.
class DialogLongPath : public FileDialogTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(DialogLongPath, ComesBackWhole)
{
    QString folder = QStringLiteral("ライフゲームの記録");  // 27 bytes in UTF-8
    // Twelve parts of 27 bytes with 11 slashes make 335 bytes, and "/glider.life" adds 12, so the
    // path is 347 bytes even before the temporary folder's own. Each single name stays short; only
    // the whole is long.
    for (int i = 0; i < 11; ++i)
        folder += QStringLiteral("/ライフゲームの記録");
    makeFolder(folder);
    const QString expected = path(folder + QStringLiteral("/glider.life"));
    ASSERT_GT(expected.toUtf8().size(), 300);
    ModalDriver driver;
    driver.onFileDialog([](QFileDialog& dialog) {
        test::typeFileName(dialog, QStringLiteral("glider.life"));
        test::pressAccept(dialog);
    });
    // The dialog starts in the deep folder and only the short name is typed, so the long part has
    // to survive from the start folder to the result.
    const QString result = show(GetParam(), path(folder));
    EXPECT_TRUE(driver.allStepsRan());
    EXPECT_EQ(result, expected);
    // Nothing was created under this name, so opening for writing makes the file and shows that
    // the system accepts the returned path.
    QFile file(result);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, DialogLongPath, ::testing::Values(Mode::Open, Mode::Save),
                         [](const auto& info) {
                             return std::string(info.param == Mode::Open ? "open" : "save");
                         });
// clang-format on

// "全てのファイル (*.*)" lists every file, and choosing it keeps the typed name as it is.
TEST_F(FileDialogTest, AllFilesEntryListsNamesWithoutDotAndKeepsTypedName)
{
    makeFile(QStringLiteral("README"));
    makeFile(QStringLiteral("glider.life"));
    m_chooser.Filter(patternFilterList());
    // Both flags start opposite to what is expected, so a step that does not run cannot pass.
    bool listedUnderLife = true;
    bool listedUnderAll = false;
    QString typedAfterSwitch;
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        // Once this file is listed the folder has been read, so README being absent next is the
        // work of the *.life filter and not of a listing still loading.
        EXPECT_TRUE(test::waitUntilListed(dialog, QStringLiteral("glider.life")));
        listedUnderLife = !test::waitUntilNotListed(dialog, QStringLiteral("README"));
        test::typeFileName(dialog, QStringLiteral("new.life"));
        // The combo box counts from 0, so 1 is the all-files entry here, although the filter index
        // given to show counts from 1.
        test::chooseFilter(dialog, 1);
        // Read right after the switch, since changing the filter is the moment when a dialog might
        // rewrite the typed name.
        typedAfterSwitch = test::typedFileName(dialog);
        listedUnderAll = test::waitUntilListed(dialog, QStringLiteral("README"));
        test::pressCancel(dialog);
    });
    show(Mode::Save);
    EXPECT_TRUE(driver.allStepsRan());
    EXPECT_FALSE(listedUnderLife);
    EXPECT_TRUE(listedUnderAll);
    EXPECT_EQ(typedAfterSwitch, QStringLiteral("new.life"));
}

}  // namespace
}  // namespace zellwerk
