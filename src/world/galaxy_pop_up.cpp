/*
 * Runs the paged galaxy popup: choosing a page, drawing it, and buying or entering its galaxy. The
 * menu, the swipes and the music shortcut set currentPopUpIndex and then call ShowPopup, which
 * derives the rest of the page from it, including the GalaxyId and diamondPrice that the unlock
 * button later uses. For an owned galaxy that is not the current one, ShowPopup also starts a
 * coroutine that counts up the coins in its piggy bank. Buying and travelling both end in the data
 * manager's LoadPath, and a finished load resets the preview's offline share.
 */
#include "world/galaxy_pop_up.hpp"

#include <string>

#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "localization/localize_text.hpp"
#include "services/analytics_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/pokedex_popup.hpp"
#include "ui/ui_numbers.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(GalaxyPopup, ENGINE_M(ChangeGalaxyRight), ENGINE_M(ChangeGalaxyLeft),
               ENGINE_M(ShowMusicGalaxy), ENGINE_M(ClickUnlockButton), ENGINE_M(ClickCoolButton),
               ENGINE_M(OpenMonkeyPokedex), ENGINE_M(OpenTrophyPokedex),
               ENGINE_M(CountGalaxyOfflineCoins))

namespace {
// Must match the coroutine's method name, since the preview is started and stopped by this string.
constexpr const char* kPreviewTask = "CountGalaxyOfflineCoins";
// The preview runs a few seconds ahead of the payout the player will find there.
constexpr int kPreviewLeadSeconds = 4;
constexpr int kMusicGalaxyPage = 1;
constexpr int kGalaxies = 2;  // the book's galaxy pages
constexpr int kFinalRoomIndex = 3;

// The coins per second a galaxy's monkeys earn, over all its rooms (locked ones too).
double GalaxyRate(PathData& path) {
    double rate = 0;
    for (const auto& room : path.RoomsData().UnlockedRooms().roomReferences) {
        if (!room) continue;
        // A stack counts in full: 3 monkeys at 2.5 coins each add 7.5 to the rate.
        for (const Save::Monkey& m : room->monkeyReferences) rate += m.coinsPerSecond * m.amount;
    }
    return rate;
}

// The piggy bank's duration in that galaxy; 0 when the galaxy has no power-up records yet.
int PiggyDuration(PathData& path) {
    const auto& items = path.ShopData().PowerUpItems;
    return !items.empty() && items.front() ? items.front()->currentDuration : 0;
}

// A Game row's text; none for -1 or a row the table does not have.
std::string ShowRow(int row) {
    if (row < 0) return {};
    return Localization::LocalizeText::GetTextOnRow(static_cast<Localization::GameRowId>(row));
}

// This helper and the two after it skip an empty reference, so a part of the popup that is not
// wired is left out and the rest still draws.
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& name) {
    if (engine::Image* i = image.get()) i->SetSprite(engine::SpriteLibrary::Load(name));
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void GalaxyPopup::Awake() {
    instance = this;
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe(
        *this, [this] { OnFinishLoadingData(); });
}

void GalaxyPopup::Start() {
    // The handler and the pager are wired after the popup is added, so they are heard here.
    if (GenericPopUpHandler* h = handler.get())
        menu_ = h->OnStartMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool shown) { ShowPopupFromMenu(p, shown); });
    if (engine::PageScroller* pager = scrollRect.get()) {
        swipeLeft_ = pager->onSwipeLeft.Subscribe(*this, [this] { ChangeGalaxyLeft(); });
        swipeRight_ = pager->onSwipeRight.Subscribe(*this, [this] { ChangeGalaxyRight(); });
    }
}

void GalaxyPopup::OnDestroy() {
    // Clears the shared reference only while it still points here, so a popup that registered
    // itself later is not unregistered by the old one's end.
    if (instance.get() == this) instance = nullptr;
}

GalaxyPopupManager* GalaxyPopup::Manager() {
    // Asks HasInstance first so that looking at a page never brings a manager into being.
    if (!popUpManager && GalaxyPopupManager::HasInstance())
        popUpManager = &GalaxyPopupManager::Instance();
    return popUpManager.get();
}

const GalaxyItemSO* GalaxyPopup::PageItem() {
    GalaxyPopupManager* m = Manager();
    if (!m) return nullptr;
    // Indices past the list, and negative ones, fall through to the coming-soon entry: with two
    // galaxies listed, page 2 is that page.
    if (currentPopUpIndex >= 0 &&
        static_cast<std::size_t>(currentPopUpIndex) < m->GalaxyList.size())
        return m->GalaxyList[static_cast<std::size_t>(currentPopUpIndex)].get();
    return m->comingSoonGalaxy.get();
}

const GalaxyItemSO* GalaxyPopup::Catalogued(int id) {
    if (GalaxyPopupManager* m = Manager()) {
        auto it = m->GalaxyDictionary.find(id);
        if (it != m->GalaxyDictionary.end() && it->second) return it->second.get();
    }
    engine::Log::Error("GalaxyPopup: galaxy " + std::to_string(id) + " is not in the catalogue");
    return nullptr;
}

void GalaxyPopup::ShowPopupFromMenu(IPopupBehavior&, bool) {
    GameDataManager& hub = GameDataManager::Instance();
    int page = hub.CurrentPathIndex;
    auto path = hub.PathData();
    // From the final room the next galaxy is offered: path 0 at room index 3 opens page 1. A page
    // beyond the last wraps to 0, so path 2 in its final room gives 3 and then 0.
    if (path && path->RoomsData().RoomIndex >= kFinalRoomIndex) ++page;
    if (page > maxGalaxiesIndex) page = 0;
    currentPopUpIndex = page;
    ShowPopup(true);
}

void GalaxyPopup::ShowPopup(bool show) {
    if (!show) return;
    Manager();
    for (std::size_t i = 0; i < dotsImages.size(); ++i)
        if (engine::Image* dot = dotsImages[i].get())
            dot->SetSprite(static_cast<int>(i) == currentPopUpIndex ? blackDotSprite
                                                                    : whiteDotSprite);

    GameDataManager& hub = GameDataManager::Instance();
    const bool owned = hub.IsPathUnlocked(currentPopUpIndex);
    // Cleared first so that a page without path data does not keep the previous page's galaxy.
    currentPathData = nullptr;
    if (currentPopUpIndex >= 0 &&
        static_cast<std::size_t>(currentPopUpIndex) < hub.pathsData.size())
        currentPathData = hub.pathsData[static_cast<std::size_t>(currentPopUpIndex)];

    const GalaxyItemSO* item = PageItem();
    if (!item) {
        engine::Log::Error("GalaxyPopup: no catalogue entry for page " +
                           std::to_string(currentPopUpIndex));
        return;
    }
    // The coming-soon entry is recognised by a negative id, which ClickUnlockButton refuses.
    GalaxyId = item->itemID;

    SetSprite(GalaxyIcon, item->iconPreview);
    SetText(GalaxyTitle, ShowRow(item->nameKey));
    SetText(GalaxySubtitle, ShowRow(item->subtitleKey));
    SetSprite(GalaxyPreview, item->itemPreview);
    SetSprite(coinImage, item->coinSprite);
    // Both full-bank marks start hidden on every page; the preview coroutine shows them again when
    // the bank is full.
    Show(dangerSign, false);
    Show(fullText, false);
    SetPlanetsImages(*item);

    int monkeys = 0;
    if (currentPathData) {
        monkeys = currentPathData->MonkeysData().MaxMonkeyOrder;
        // An order above 18 has 18 taken off once, giving the place within the galaxy: 18 stays 18
        // and 25 shows as 7.
        if (monkeys > maxMonkeysAndTrophies) monkeys -= maxMonkeysAndTrophies;
    }
    const std::string ofAll = " / " + std::to_string(maxMonkeysAndTrophies);
    SetText(monkeyCounter, std::to_string(monkeys) + ofAll);
    SetText(trophyCounter,
            std::to_string(
                Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(item->galaxy_key)) +
                ofAll);

    diamondPrice = item->diamondPrice;
    const bool discounted = hub.finalRoomData && !hub.finalRoomData->TrophyMonkeysData().empty();
    // Integer halving rounds down, so 75 becomes 37. The result stays in diamondPrice, which is
    // what ClickUnlockButton compares and charges, so the price shown is the price paid.
    if (discounted) diamondPrice /= 2;
    SetText(PriceText, UI_Numbers::ToNumberUI(static_cast<std::int32_t>(diamondPrice)));
    SetText(discountPrice, std::to_string(diamondPrice));

    const bool comingSoon = item->itemID < 0;
    // The three conditions exclude one another, so at most one button shows, and none on the
    // coming-soon page.
    Show(CoolBtn, !comingSoon && owned);
    Show(discountButton, !comingSoon && !owned && discounted);
    Show(UnlockBtn, !comingSoon && !owned && !discounted);

    if (owned && currentPopUpIndex != hub.CurrentPathIndex) {
        // The coroutine holds on to the galaxy it started with, so turning to another page has to
        // stop it and start a new one.
        StopCoroutine(kPreviewTask);
        StartCoroutine(kPreviewTask);
        Show(piggyBankObject, true);
    } else {
        StopCoroutine(kPreviewTask);
        Show(piggyBankObject, false);
    }
}

void GalaxyPopup::SetPlanetsImages(const GalaxyItemSO& item) {
    // Every planet is locked first, so sprites from the previous page never linger and a page
    // without path data shows locks alone.
    for (auto& image : planetsImages)
        if (engine::Image* i = image.get()) i->SetSprite(lockPlanetSprite);
    if (!currentPathData) return;
    std::size_t unlocked = 0;
    for (const auto& room : currentPathData->RoomsData().UnlockedRooms().roomReferences)
        if (room && room->isUnlocked) ++unlocked;
    // Sprites fill the row from the front by the number of unlocked rooms; the other two bounds
    // cover a row or a sprite list shorter than that number.
    for (std::size_t i = 0;
         i < unlocked && i < planetsImages.size() && i < item.PlanetSelectorSprites.size(); ++i)
        SetSprite(planetsImages[i], item.PlanetSelectorSprites[i]);
}

void GalaxyPopup::ChangeGalaxyRight() {
    // Wraps past the last page: with maxGalaxiesIndex at 2, page 2 is followed by page 0.
    currentPopUpIndex = currentPopUpIndex + 1 > maxGalaxiesIndex ? 0 : currentPopUpIndex + 1;
    ShowPopup(true);
}

void GalaxyPopup::ChangeGalaxyLeft() {
    currentPopUpIndex = currentPopUpIndex - 1 < 0 ? maxGalaxiesIndex : currentPopUpIndex - 1;
    ShowPopup(true);
}

void GalaxyPopup::ShowMusicGalaxy() {
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
    // Set after the toggle, because a menu event raised during it makes ShowPopupFromMenu pick a
    // page of its own, which would replace an index set earlier.
    currentPopUpIndex = kMusicGalaxyPage;
    ShowPopup(true);
}

void GalaxyPopup::ClickUnlockButton() {
    GameDataManager& hub = GameDataManager::Instance();
    // A second press while the popup closes (or while the galaxy loads) would charge again.
    if (GalaxyId < 0 || hub.IsPathUnlocked(GalaxyId) || hub.loading()) return;
    const GalaxyItemSO* item = Catalogued(GalaxyId);
    if (!item) return;
    // A balance equal to the price is enough: 50 diamonds buy a galaxy priced at 50.
    if (hub.CurrentDiamonds < diamondPrice) {
        EffectController::Instance().playProhibedStore();
        return;
    }
    GameManager::Instance().UpdateDiamonds(-diamondPrice);
    // Ownership is recorded before the load starts, so the check at the top turns away a further
    // press.
    hub.UnlockPath(GalaxyId);
    hub.LoadPath(GalaxyId, *item, true);
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
    EffectController::Instance().playBuyPowerUp();
    AnalyticsManager::PurchasedGalaxies(item->galaxy_key);
}

void GalaxyPopup::ClickCoolButton() {
    GameDataManager& hub = GameDataManager::Instance();
    // On the current, owned galaxy there is nowhere to travel, so the button only toggles the
    // popup.
    if (currentPopUpIndex != hub.CurrentPathIndex || !hub.IsPathUnlocked(currentPopUpIndex)) {
        if (const GalaxyItemSO* item = Catalogued(currentPopUpIndex))
            hub.LoadPath(currentPopUpIndex, *item, false);
    }
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
}

void GalaxyPopup::OpenMonkeyPokedex() {
    if (PokedexPopup* book = PokedexPopup::Instance.get())
        book->SelectGalaxy(currentPopUpIndex < kGalaxies ? currentPopUpIndex : 0);
}

void GalaxyPopup::OpenTrophyPokedex() {
    if (PokedexPopup* book = PokedexPopup::Instance.get()) book->SelectTrophies();
}

void GalaxyPopup::OnFinishLoadingData() {
    // hasCheckBaseCoins is left as it is, so once a preview has taken the offline seconds they are
    // not added again after a load.
    baseCoins = 0;
    offlineTime = 0;
}

engine::Task GalaxyPopup::CountGalaxyOfflineCoins() {
    // A copy of its own keeps the galaxy alive across frames, even when a page turn replaces
    // currentPathData.
    std::shared_ptr<PathData> galaxy = currentPathData;
    if (!galaxy) co_return;
    const double rate = GalaxyRate(*galaxy);
    coinsPerSecondInGalaxy = rate;
    const int max = PiggyDuration(*galaxy);
    TimeCounterManager* clock = TimeCounterManager::instance.get();
    if (!hasCheckBaseCoins) {
        offlineTime = clock ? clock->GetSecondsOffline() : 0;
        baseCoins = offlineTime * rate;
        hasCheckBaseCoins = true;
    }
    // An offline time longer than the bank's duration means it is already full, so the counting is
    // skipped.
    if (offlineTime <= static_cast<float>(max)) {
        while (true) {
            const int played = clock ? clock->GalaxyOfflineTime() : 0;
            // With a rate of 10, no base coins and 56 seconds played, the counter shows 10 x (56 +
            // 4) = 600.
            SetText(piggyBankCounter,
                    UI_Numbers::ToNumberUI(baseCoins + rate * (played + kPreviewLeadSeconds)));
            if (played >= max) break;
            co_await engine::WaitForNextFrame{};
            // The clock may have gone while the coroutine waited, so it is looked up again each
            // frame; without one the played time reads 0.
            clock = TimeCounterManager::instance.get();
        }
    }
    Show(fullText, true);
    Show(dangerSign, true);
    // The final amount is capped at duration times rate. For 600 seconds at 10 with no base coins
    // this writes 6000 over the 6040 that the lead seconds had produced.
    SetText(piggyBankCounter, UI_Numbers::ToNumberUI(static_cast<double>(max) * rate));
}
