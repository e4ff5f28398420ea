// SPDX-License-Identifier: GPL-3.0-or-later
// The eighth key of Config.ini, StopOnRepeat: read as on only from "1", written only when on, so a
// file of defaults stays the seven keys it always was.

#include <gtest/gtest.h>

#include <optional>

#include "qt_printers.h"
#include "recording_sink.h"
#include "settings.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

// Saves settings to a Config.ini in a test folder and compares its exact bytes, or loads a given
// file and checks the flag it yields. Each save and each load starts from a fresh AppState, so a
// value can pass from one to the other only through the file. GoogleTest builds a new fixture for
// every test, so no folder or recorded message carries over.
const QByteArray kDefaultFile =
    "Size=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=0\r\nWait=500";

class StopOnRepeatKey : public ::testing::Test {
protected:
    QString path() const { return m_folder.path("Config.ini"); }
    void save(bool on)
    {
        AppState state;
        state.stopOnRepeat = on;
        saveSettings(state, path());
    }
    bool loaded(const QByteArray& file)
    {
        m_folder.write("Config.ini", file);
        AppState state;
        loadSettings(state, path());
        return state.stopOnRepeat;
    }

    test::TempFolder m_folder;
    test::RecordingSink m_sink;
};

TEST_F(StopOnRepeatKey, OffIsNotWritten)
{
    save(false);
    EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile);
    EXPECT_TRUE(m_sink.messages.empty());
}

TEST_F(StopOnRepeatKey, OnIsAppendedAfterTheSeven)
{
    save(true);
    EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile + "\r\nStopOnRepeat=1");
}

TEST_F(StopOnRepeatKey, TurnedOffAgainItsLineGoesAndEveryOtherStays)
{
    // Wait=100 becomes 500 because save writes a default AppState. The line keeps its place, the
    // comment and the unknown key Other stay, and the six keys the file lacked follow at the end.
    m_folder.write("Config.ini", "# mine\r\nStopOnRepeat=1\r\nWait=100\r\nOther=x");
    save(false);
    EXPECT_EQ(
        m_folder.read("Config.ini"),
        "# mine\r\nWait=500\r\nOther=x\r\nSize=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0"
        "\r\nAutoChangeSize=0");
}

TEST_F(StopOnRepeatKey, ReadAsOnOnlyFromOne)
{
    EXPECT_TRUE(loaded("StopOnRepeat=1"));
    EXPECT_TRUE(loaded(" StopOnRepeat = 1 "));
    EXPECT_FALSE(loaded("StopOnRepeat=0"));
    EXPECT_FALSE(loaded("StopOnRepeat=yes"));
    EXPECT_FALSE(loaded(kDefaultFile));
}

TEST_F(StopOnRepeatKey, SavedOnLoadsOn)
{
    save(true);
    AppState state;
    loadSettings(state, path());
    EXPECT_TRUE(state.stopOnRepeat);
}

}  // namespace
}  // namespace zellwerk
