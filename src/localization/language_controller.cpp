/*
 * Loads, changes and saves a language index and posts a message after each change made through its
 * start, toggle or direct choice. The static lookups do not read that index: they turn a monkey
 * order or planet position into a world table and row, and LocalizeText supplies the text. Reading
 * a description also writes flags to the settings store, so it is more than a plain getter.
 */
#include "localization/language_controller.hpp"

#include <array>
#include <map>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_constants.hpp"
#include "localization/language_index_store.hpp"
#include "localization/localize_text.hpp"

namespace Localization {

ENGINE_METHODS(LanguageController, ENGINE_M(SetLanguage), ENGINE_M(ToggleCurrentLanguage),
               ENGINE_M(ChangeLanguage), ENGINE_M(UpdateIndex))

namespace {

constexpr int kMonkeys = 36;
constexpr int kPlanets = 6;

// The English names of orders 1 to 36: the monkey data passes these to the lookup by name.
constexpr std::array<std::string_view, kMonkeys> kEnglishNames = {
    "Albie",  "Momo",    "Curious Joe",  "Evolvo",   "Eugene",  "Dotcom",
    "Bozzo",  "Suri",    "Virgil",       "Chad",     "Jenkins", "Joche",
    "8-Bit",  "Bender",  "Monkey McFly", "Brainiac", "Tronkey", "Prime-8",
    "Billy",  "Gene",    "Monkilyn",     "Frankey",  "Kellie",  "Bluesby",
    "Manero", "Maurice", "Mona",         "Johnny",   "Glorya",  "Funkwell",
    "Flynn",  "Paco",    "Moné",         "Azurii",   "Melody",  "M.A.R.I.E."};

// Row `row` (0 planet name, 2k - 1 name of monkey k, 2k its description) of world table g, 1 to 6.
std::string WorldRow(int g, int row) {
    // Each world has its own row id type, so the table is picked by the type of the cast; the same
    // row number means the same kind of text in all six.
    switch (g) {
        case 1:
            return LocalizeText::GetTextOnRow(static_cast<World_01RowId>(row));
        case 2:
            return LocalizeText::GetTextOnRow(static_cast<World_02RowId>(row));
        case 3:
            return LocalizeText::GetTextOnRow(static_cast<World_03RowId>(row));
        case 4:
            return LocalizeText::GetTextOnRow(static_cast<World_04RowId>(row));
        case 5:
            return LocalizeText::GetTextOnRow(static_cast<World_05RowId>(row));
        case 6:
            return LocalizeText::GetTextOnRow(static_cast<World_06RowId>(row));
        default:
            return {};
    }
}

// Maps an English name to its position from 0, one less than the monkey order. The keys are views
// into the constant array above, which lives for the whole run.
const std::map<std::string_view, int, std::less<>>& EnglishNameIndex() {
    static const auto index = [] {
        std::map<std::string_view, int, std::less<>> m;
        for (int i = 0; i < kMonkeys; ++i) m.emplace(kEnglishNames[i], i);
        return m;
    }();
    return index;
}

}  // namespace

std::string LanguageController::GetLocalizedMonkeyName(int monkeyOrder) {
    if (monkeyOrder < 1 || monkeyOrder > kMonkeys) return "Dada";
    // Six monkeys share a world. Order 8 gives g = 2 and k = 2, so its name is row 3 of the second
    // table and its description row 4.
    const int g = (monkeyOrder - 1) / 6 + 1;
    const int k = (monkeyOrder - 1) % 6 + 1;
    return WorldRow(g, 2 * k - 1);
}

std::string LanguageController::GetLocalizedMonkeyNameByStringReference(std::string_view name) {
    const auto& index = EnglishNameIndex();
    auto it = index.find(name);
    if (it == index.end()) return "Dada";
    // Back from position to order: "Momo" is found at 1 and asked for as order 2.
    return GetLocalizedMonkeyName(it->second + 1);
}

std::string LanguageController::GetLocalizedMonkeyDescription(int monkeyOrder) {
    engine::Log::Info(" --- GetLocalizedMonkeyDescription ---");
    // Leaves before the flags below, so an order out of range changes no setting.
    if (monkeyOrder < 1 || monkeyOrder > kMonkeys) return "Plumvale";
    const int g = (monkeyOrder - 1) / 6 + 1;
    const int k = (monkeyOrder - 1) % 6 + 1;
    std::string description = WorldRow(g, 2 * k);

    // The first description read from order 7 on arms the rate prompt once; after a "later"
    // answer, orders 13, 20, 26 and 32 arm it again.
    if (monkeyOrder == 4) {
        // Order 4 sets a key of its own and leaves the rate prompt's flag alone.
        engine::Prefs::SetInt(kCanAskForPermission, 1);
    } else if (monkeyOrder == 13 || monkeyOrder == 20 || monkeyOrder == 26 || monkeyOrder == 32) {
        // These four orders never reach the general branch below: unless the "later" key reads 1,
        // they change nothing.
        if (engine::Prefs::GetInt(kMaybeLaterRate, 0) == 1)
            engine::Prefs::SetInt(kCanShowRateWindow, 1);
    } else if (monkeyOrder >= 7) {
        UptadeActions(true);
    }
    return description;
}

std::string LanguageController::GetLocalizedPlanetName(int galaxyIndex, int planetIndex) {
    // Computed wide so that no pair of ints overflows into a planet.
    const long long k = static_cast<long long>(galaxyIndex) * 3 + planetIndex;
    // Three positions are counted per galaxy: galaxy 1 with planet 2 gives 5, the last planet.
    // Only the sum is checked, so (0, 4) and (1, 1) both give planet 4.
    if (k < 0 || k >= kPlanets) return "MonkeyPlanet!";
    // Tables count from 1 while k counts from 0; row 0 holds the planet name.
    return WorldRow(static_cast<int>(k) + 1, 0);
}

void LanguageController::UptadeActions(bool rate) {
    // A value other than 0 is left as it is, so repeated calls write once until the flag is set
    // back to 0.
    if (rate && engine::Prefs::GetInt(kCanShowRateWindow, 0) == 0)
        engine::Prefs::SetInt(kCanShowRateWindow, 1);
}

void LanguageController::Start() {
    // Set before the message goes out, so that a listener calling instance() already finds this
    // controller.
    instance_ = this;
    SetLanguage();
}

void LanguageController::SetLanguage() {
    _currentLanguageIndex = LanguageIndexStore::Load();
    PostLanguageChanged();
}

void LanguageController::ToggleCurrentLanguage() {
    // UpdateIndex also saves the new index but posts nothing, so the message has to follow here.
    UpdateIndex();
    PostLanguageChanged();
}

void LanguageController::ChangeLanguage(int index) {
    // Taken and saved as given. If it lies outside the list, the next toggle brings it back to 0.
    _currentLanguageIndex = index;
    LanguageIndexStore::Save(_currentLanguageIndex);
    PostLanguageChanged();
}

void LanguageController::UpdateIndex() {
    // The loaded index is a device language number at first (10 for English), so anything
    // outside the list wraps to its start.
    const int count = static_cast<int>(Save::LanguageConstants::LanguagesInfoArray().size());
    // Widened so that adding 1 to the largest int cannot overflow. With two languages, 0 goes to
    // 1, and 1 goes to 0.
    const long long next = static_cast<long long>(_currentLanguageIndex) + 1;
    _currentLanguageIndex = (next < 0 || next >= count) ? 0 : static_cast<int>(next);
    LanguageIndexStore::Save(_currentLanguageIndex);
}

void LanguageController::PostLanguageChanged() {
    Misc::NotificationCenter::Instance().PostNotification(this,
                                                          Save::NotificationKeys::LanguageChanged);
}

}  // namespace Localization
