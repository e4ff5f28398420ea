// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_check.h"

#include <QString>

#include <utility>

#include "messages.h"
#include "properties_check.h"
#include "scratch_files.h"
#include "settings.h"
#include "settings_range.h"

namespace zellwerk::fuzzchecks {

namespace {

// Tests the Config.ini mapping by a round trip on arbitrary bytes. checkSettingsLoad writes the
// input to a scratch file and loads it; text must then survive a save and a second load, while
// anything else goes to checkRefusedFile. A CountingSink records the messages shown on the way.
// The table kSettingFields drives printing, comparing and resetting, with stopOnRepeat handled
// beside it each time. A check returns an empty string on success, otherwise a description of what
// broke.
const std::string kReadError = "Config.ini 読み込み中にエラーが発生しました";
const std::string kUpdateError = "Config.ini 更新時にエラーが発生しました";

// Registers itself for as long as it lives. The destructor clears the registration instead of
// restoring an earlier sink, so two must not overlap; a copy is forbidden because its destructor
// would unregister the original.
class CountingSink : public MessageSink {
public:
    CountingSink() { setMessageSink(this); }
    ~CountingSink() override { setMessageSink(nullptr); }
    CountingSink(const CountingSink&) = delete;
    CountingSink& operator=(const CountingSink&) = delete;

    void showMessage(const QString& text, MessageIcon, const QString&) override
    {
        ++m_count;
        m_last = text.toStdString();
    }
    int count() const { return m_count; }
    const std::string& last() const { return m_last; }

private:
    int m_count = 0;
    std::string m_last;
};

std::string outside(const char* field, int value, int low, int high)
{
    return std::string(field) + " is " + std::to_string(value) + ", outside " +
           std::to_string(low) + ".." + std::to_string(high);
}

// The persisted settings of AppState, by name.
struct SettingField {
    const char* name;
    // Only int16_t members fit this pointer type. A setting added to the table is printed,
    // compared and reset without further changes.
    std::int16_t AppState::*field;
};

// clang-format off
constexpr SettingField kSettingFields[] = {
    {"boardMax", &AppState::boardMax}, {"areaSize", &AppState::areaSize}, {"areaR", &AppState::areaR},
    {"areaG", &AppState::areaG},       {"areaB", &AppState::areaB},       {"waitMs", &AppState::waitMs},
    {"autoChangeSize", &AppState::autoChangeSize},
};
// clang-format on

std::string settingsText(const AppState& s)
{
    std::string text;
    for (const SettingField& setting : kSettingFields)
        text += std::string(setting.name) + " " + std::to_string(s.*setting.field) + ", ";
    return text + "stopOnRepeat " + std::to_string(s.stopOnRepeat);
}

bool sameSettings(const AppState& a, const AppState& b)
{
    for (const SettingField& setting : kSettingFields)
        if (a.*setting.field != b.*setting.field)
            return false;
    return a.stopOnRepeat == b.stopOnRepeat;
}

const AppState& defaultState()
{
    static const AppState defaults;
    return defaults;
}

// The state with the built-in settings again. The checks keep their states for the whole process
// and reset only the settings, so an input costs no new board.
AppState& withDefaultSettings(AppState& state)
{
    for (const SettingField& setting : kSettingFields)
        state.*setting.field = defaultState().*setting.field;
    state.stopOnRepeat = defaultState().stopOnRepeat;
    return state;
}

// A file that is no text: refused at start with the read message (defaults kept) and at close
// with the update message, and left as it was.
std::string checkRefusedFile(const CountingSink& messages, const AppState& loaded,
                             const QString& path, std::string_view data)
{
    // The count and the last text together prove that this message came alone.
    if (messages.count() != 1 || messages.last() != kReadError)
        return "loading a file that is no text did not show the read message alone";
    // The caller reset the state to the defaults before loading, so a difference here comes from
    // the load.
    if (!sameSettings(loaded, defaultState()))
        return "loading a file that is no text changed the settings: " + settingsText(loaded);
    saveSettings(loaded, path);
    // The sink counts over both steps: one message from loading plus one from saving makes 2.
    if (messages.count() != 2 || messages.last() != kUpdateError)
        return "saving into a file that is no text did not show the update message";
    // Compared with an explicit length, so zero bytes inside the input count too.
    if (readBytes(path) != QByteArray(data.data(), qsizetype(data.size())))
        return "saving into a file that is no text changed it";
    return {};
}

}  // namespace

std::string checkSettingsInRange(const AppState& s)
{
    // Checked first, because the upper limit for boardMax is computed from areaSize.
    if (s.areaSize < kMinAreaSize || s.areaSize > kMaxAreaSize)
        return outside("areaSize", s.areaSize, kMinAreaSize, kMaxAreaSize);
    if (s.boardMax < 0 || s.boardMax > maxBoardMaxFor(s.areaSize))
        return outside("boardMax", s.boardMax, 0, maxBoardMaxFor(s.areaSize));
    // boardMax is the highest cell index, hence the + 1: boardMax 99 with areaSize 5 gives 500
    // pixels plus the margins. The int16_t values are widened to int before multiplying.
    if ((s.boardMax + 1) * s.areaSize + kBoardMargins > kMaxPixelExtent)
        return "the board surface is wider than " + std::to_string(kMaxPixelExtent) + " pixels";
    const std::pair<const char*, std::int16_t> colour[] = {
        {"areaR", s.areaR}, {"areaG", s.areaG}, {"areaB", s.areaB}};
    for (const auto& [name, part] : colour)
        if (part < 0 || part > kMaxColourPart)
            return outside(name, part, 0, kMaxColourPart);
    if (s.waitMs < kMinWaitMs || s.waitMs > kMaxWaitMs)
        return outside("waitMs", s.waitMs, kMinWaitMs, kMaxWaitMs);
    return {};
}

std::string checkSettingsLoad(std::string_view data)
{
    const QString path = scratchPath("Config.ini");
    if (!writeBytes(path, data))
        return "could not write the scratch file";
    // Must exist before the first load, or the messages of that load would go uncounted.
    CountingSink messages;

    static AppState loadedState;
    AppState& loaded = withDefaultSettings(loadedState);
    loadSettings(loaded, path);
    if (isNoText(data))
        return checkRefusedFile(messages, loaded, path, data);
    if (messages.count() != 0)
        return "loading a readable file showed: " + messages.last();
    if (std::string broken = checkSettingsInRange(loaded); !broken.empty())
        return "loaded: " + broken;

    // Saves over the input itself, so the settings must also survive being merged into whatever
    // the file already held.
    saveSettings(loaded, path);
    if (messages.count() != 0)
        return "saving showed: " + messages.last();
    static AppState againState;
    // A second state, reset to the defaults: a changed setting that the save dropped comes back as
    // its default and shows up as a difference.
    AppState& again = withDefaultSettings(againState);
    loadSettings(again, path);
    if (!sameSettings(loaded, again))
        return "saved and loaded again: " + settingsText(again) + ", expected " +
               settingsText(loaded);
    return {};
}

}  // namespace zellwerk::fuzzchecks
