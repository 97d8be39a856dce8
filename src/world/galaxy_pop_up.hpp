#pragma once
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/page_scroller.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/i_popup_behavior.hpp"

class GalaxyItemSO;
class GalaxyPopupManager;
class PathData;

// The galaxy catalogue, one page per galaxy and a coming-soon page after the last: each page
// shows the galaxy's progress, its price or the way there, and the coins its piggy bank holds.
class GalaxyPopup : public GenericPopUp {
    ENGINE_BEHAVIOUR(GalaxyPopup, GenericPopUp)
public:
    static inline engine::Ref<GalaxyPopup> instance;

    engine::Ref<engine::Image> GalaxyIcon;
    engine::Ref<engine::Image> GalaxyPreview;
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::Text> GalaxyTitle;
    engine::Ref<engine::Text> GalaxySubtitle;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> discountPrice;
    engine::Ref<engine::Text> monkeyCounter;
    engine::Ref<engine::Text> trophyCounter;
    engine::Ref<engine::Text> piggyBankCounter;
    std::vector<engine::Ref<engine::Image>> dotsImages;  // one per page
    engine::Sprite whiteDotSprite;
    engine::Sprite blackDotSprite;
    std::vector<engine::Ref<engine::Image>> planetsImages;  // one per room
    engine::Sprite lockPlanetSprite;
    engine::Ref<engine::GameObject> fullText;
    engine::Ref<engine::GameObject> dangerSign;
    engine::Ref<engine::GameObject> UnlockBtn;
    engine::Ref<engine::GameObject> CoolBtn;
    engine::Ref<engine::GameObject> discountButton;
    engine::Ref<engine::GameObject> piggyBankObject;
    engine::Ref<engine::PageScroller> scrollRect;
    engine::Ref<GalaxyPopupManager> popUpManager;  // found on first use when not wired

    int currentPopUpIndex = 0;
    int maxGalaxiesIndex = 2;  // the coming-soon page
    int maxMonkeysAndTrophies = 18;
    int GalaxyId = -1;
    int diamondPrice = 0;
    std::shared_ptr<PathData> currentPathData;
    double coinsPerSecondInGalaxy = 0;
    double baseCoins = 0;
    float offlineTime = 0;
    bool hasCheckBaseCoins = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opening and closing both pick the first page: the current galaxy, or the next one from
    // its final room.
    void ShowPopupFromMenu(IPopupBehavior& popup, bool shown);
    void ShowPopup(bool show);
    void ChangeGalaxyRight();
    void ChangeGalaxyLeft();
    void ShowMusicGalaxy();
    // Buys the page's galaxy and enters it with its first monkey.
    void ClickUnlockButton();
    // Travels to the page's galaxy.
    void ClickCoolButton();
    // The collection book's page of the page's galaxy (the first for the coming-soon page),
    // or its trophies.
    void OpenMonkeyPokedex();
    void OpenTrophyPokedex();
    void OnFinishLoadingData();
    // The piggy-bank preview of the page's galaxy (started by name).
    engine::Task CountGalaxyOfflineCoins();

private:
    GalaxyPopupManager* Manager();
    const GalaxyItemSO* PageItem();
    // The catalogue's entry for a path index; null, with an error line, when there is none.
    const GalaxyItemSO* Catalogued(int id);
    void SetPlanetsImages(const GalaxyItemSO& item);
    engine::Connection menu_;
    engine::Connection loaded_;
    engine::Connection swipeLeft_;
    engine::Connection swipeRight_;
};
