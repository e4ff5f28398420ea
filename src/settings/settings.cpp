// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <optional>

#include "app_info.h"
#include "messages.h"
#include "numbers.h"
#include "properties.h"
#include "rule.h"
#include "settings_range.h"

namespace zellwerk {

namespace {

const QString kCommentMark = QStringLiteral("#");
// The eighth key, after the seven: "1" when runs stop on a repeat; its line exists only then.
const QString kStopOnRepeatKey = QStringLiteral("StopOnRepeat");
const QString kOn = QStringLiteral("1");
// The ninth: the rule when it is not Conway's on the torus (ruleSetting's text); its line exists
// only then, or when the file's line could not be read as a rule.
const QString kRuleKey = QStringLiteral("Rule");

// The keys in the order they are read and written. The file holds the field plus storedOffset
// (Size counts cells, boardMax is the highest index).
struct SettingKey {
    const char16_t* key;
    std::int16_t AppState::*field;
    int storedOffset;
};

// clang-format off
constexpr SettingKey kKeys[] = {
    {u"Size", &AppState::boardMax, 1},
    {u"AreaSize", &AppState::areaSize, 0},
    {u"AreaR", &AppState::areaR, 0},
    {u"AreaG", &AppState::areaG, 0},
    {u"AreaB", &AppState::areaB, 0},
    {u"AutoChangeSize", &AppState::autoChangeSize, 0},
    {u"Wait", &AppState::waitMs, 0},
};
// clang-format on

QString storedText(const AppState& state, const SettingKey& key)
{
    return QString::fromStdString(decimalText(std::int64_t(state.*key.field) + key.storedOffset));
}

// A key the file lacks gives the field's own value back, except AutoChangeSize: a file without it
// turns resizing on.
QString defaultText(const AppState& state, const SettingKey& key)
{
    if (key.field == &AppState::autoChangeSize)
        return QStringLiteral("1");
    return storedText(state, key);
}

// The rule a Rule line names: its counts and topology; a size belongs to a board, not to the
// setting, so a text with one is not read either.
std::optional<Rule> ruleOfSetting(const QString& text)
{
    const ParsedRule parsed = parseRule(text.toStdString());
    if (!parsed.ok() || parsed.side != 0)
        return std::nullopt;
    return parsed.rule;
}

void loadRule(AppState& state, const Properties& config)
{
    // A file without the key leaves the rule as it is, as for the other keys.
    const QString text =
        config.getProperty(kRuleKey, QString::fromStdString(ruleSetting(state.grids.rule())));
    if (const std::optional<Rule> rule = ruleOfSetting(text))
        state.grids.setRule(*rule);
    else
        state.keepRuleLine = true;
}

// Conway's torus is the default and is not written: a line left from another rule is removed, but
// a line that could not be read stays as the user wrote it.
void storeRule(const AppState& state, Properties& config)
{
    const Rule& rule = state.grids.rule();
    if (rule.isConwayTorus() && state.keepRuleLine)
        return;
    config.setProperty(kRuleKey, QString::fromStdString(ruleSetting(rule)));
    if (rule.isConwayTorus())
        config.deleteProperty(kRuleKey);
}

}  // namespace

QString configFilePath() { return applicationDirectory() + QStringLiteral("/Config.ini"); }

void loadSettings(AppState& state) { loadSettings(state, configFilePath()); }

void saveSettings(const AppState& state) { saveSettings(state, configFilePath()); }

// No event hook: at start-up and at close, handling window events in the middle of the file could
// run handlers against a window that is not yet built or is already closing.
void loadSettings(AppState& state, const QString& path)
{
    Properties config;
    switch (config.load(path, kCommentMark)) {
    case 1:
        for (const SettingKey& key : kKeys) {
            const QString text =
                config.getProperty(QString::fromUtf16(key.key), defaultText(state, key));
            state.*key.field = readInt16(text.toStdString(), key.storedOffset);
        }
        bringIntoRange(state);
        state.stopOnRepeat = config.getProperty(kStopOnRepeatKey) == kOn;
        loadRule(state, config);
        break;
    case 0:
        showMessage(QStringLiteral("Config.ini 読み込み中にエラーが発生しました"),
                    MessageIcon::Exclamation);
        break;
    default:  // no file: the built-in defaults stay
        break;
    }
}

void saveSettings(const AppState& state, const QString& path)
{
    Properties config;
    for (const SettingKey& key : kKeys)
        config.setProperty(QString::fromUtf16(key.key), storedText(state, key));
    // Off is the default and is not written: a line left from an earlier "on" is removed.
    config.setProperty(kStopOnRepeatKey, kOn);
    if (!state.stopOnRepeat)
        config.deleteProperty(kStopOnRepeatKey);
    storeRule(state, config);
    if (config.store(path, kCommentMark) == 0)
        showMessage(QStringLiteral("Config.ini 更新時にエラーが発生しました"),
                    MessageIcon::Exclamation);
}

}  // namespace zellwerk
