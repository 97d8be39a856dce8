/*
 * Creates the reward managers from data assets, then the windows that show their state and the
 * head-up buttons that open those windows. BuildRewardManagers comes first because
 * BuildRewardScreens takes its result and links the two sides, through references stored on the
 * managers and method listeners on buttons. Mission rows and achievement cards are not built with
 * their windows: they are prefabs that pools look up by name, so they are registered before the
 * first pool is made. The mission and check-in windows also accept a null manager and then leave
 * those links out.
 */
#include "scenes/rewards_builder.hpp"

#include <memory>
#include <string>

#include "economy/achievement_manager.hpp"
#include "economy/achievements_ui.hpp"
#include "economy/daily_reward_gem_manager.hpp"
#include "economy/daily_reward_manager.hpp"
#include "economy/daily_reward_ui.hpp"
#include "economy/tester_gift_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/achievement_so.hpp"
#include "foundation/data_assets/daily_check_in_so.hpp"
#include "foundation/data_assets/daily_reward_so.hpp"
#include "localization/localize_text.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/reward_buttons_layout.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;
using Localization::LocalizeText;

constexpr int kRewardButtonsSortingOrder = 15;  // over the display, under every popup
constexpr int kRewardScreensSortingOrder = 28;  // over the store screens, under the options
constexpr int kMissionRows = 4;                 // the most requirements a mission has
// Sizes both the card pool and the scrolled content, so the two change together.
constexpr int kAchievementCards = 12;
// Rows are 140 high, which leaves 10 between neighbours.
constexpr float kMissionRowSpacing = 150;
// Cards are 120 high, which leaves 10 between neighbours.
constexpr float kCardSpacing = 130;
constexpr engine::Color kGold{1, 0.88f, 0.35f, 1};
// These two names tie RegisterRewardPrefabs to MakePool: a pool finds its prefab by the string
// alone.
const char* const kRowPrefab = "DailyRewardRequirement";
const char* const kCardPrefab = "AchievementCard";

// The badge starts switched off; callers hand its address to a component's notificationImage.
GameObject& MakeBadge(Transform& parent, Vector2 position) {
    GameObject& badge = MakeImage("Badge", parent, {40, 40}, position, "hud/badge").gameObject();
    badge.SetActive(false);
    return badge;
}

// A progress bar: its back, the fill (returned) and a count over it.
engine::Image& MakeBar(Transform& parent, Vector2 size, Vector2 position, Text*& countOut) {
    // Later siblings draw over earlier ones, so the order here is back, fill, count.
    MakePanel("BarBack", parent, size, position, "hud/bar_back");
    // The fill leaves 2 units of the back visible on each side: a 300 by 40 bar gets a 296 by 36
    // fill and a count of font size 30.
    engine::Image& fill =
        MakeImage("BarFill", parent, {size.x - 4, size.y - 4}, position, "hud/bar_fill");
    // A filled image draws only the share set by its fill amount, from 0 to 1, so the bar starts
    // empty.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    countOut = &MakeText("Count", parent, {size.x, size.y}, position, size.y * 0.75f);
    return fill;
}

// A round head-up button; the reward buttons' layout places it.
engine::Button& MakeHudButton(const std::string& name, Transform& hud, const std::string& sprite) {
    GameObject& go = engine::CreateUIObject(name, &hud);
    engine::RectTransform& r = Rect(go);
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({100, 100});
    go.AddComponent<engine::Image>().SetSprite(engine::SpriteLibrary::Load(sprite));
    // The hud must already carry a RewardButtonsLayout, because the button joins that component's
    // list here. The list keeps the order in which the buttons are built.
    hud.gameObject().GetComponent<RewardButtonsLayout>()->buttons.emplace_back(&r);
    return go.AddComponent<engine::Button>();
}

// One requirement row of the mission window (a pooled clone).
void BuildRequirementRow(GameObject& go) {
    // The art hangs on a child panel, while the row component sits on the root object that the
    // pool handles.
    engine::Image& panel = MakePanel("Row", go.transform(), {600, 140}, {0, 0}, "hud/row_panel");
    Transform& t = panel.transform();
    auto& row = go.AddComponent<DailyRewardRequirement>();
    row.monkeyImage = MakeImage("Monkey", t, {100, 100}, {-235, 10}, "hud/unknown_monkey");
    row.monkeyImage->SetPreserveAspect(true);
    row.monkeyAmount = MakeText("Amount", t, {100, 34}, {-235, -50}, 28);
    row.monkeyName = MakeText("Name", t, {300, 48}, {-25, 34}, 30, engine::TextAnchor::MiddleLeft);
    Text* count = nullptr;
    row.slideImage = MakeBar(t, {300, 40}, {-25, -24}, count);
    row.requiredMonkeysText = count;
    // The count is stored twice: as the text to write to and as the object that can be switched.
    row.numberText = &count->gameObject();

    engine::Button& claim = MakeButton("Claim", t, {150, 90}, {205, 0}, "hud/button_grey");
    row.reclaimButton = claim;
    row.claimButtonImage = claim.GetComponent<engine::Image>();
    // The listener targets this row's own component, so a button claims the prize of the row it
    // sits in.
    claim.AddMethodListener(row, "ClaimReward");
    engine::Image& coin = MakeImage("Coin", claim.transform(), {44, 44}, {-44, 0}, "hud/coin");
    coin.SetPreserveAspect(true);
    row.coinImage = coin;
    row.coinRewardText =
        MakeText("Prize", claim.transform(), {90, 50}, {22, 0}, 30, engine::TextAnchor::MiddleLeft);
    // An object without art: the row keeps it only as a position, 20 above the middle of the claim
    // button.
    GameObject& spawn = engine::CreateUIObject("CoinSpawn", &claim.transform());
    Rect(spawn).SetCentered({10, 10}, {0, 20});
    row.spawnCoinPosition = &Rect(spawn);
    row.notificationImage = &MakeBadge(claim.transform(), {68, 38});
    // The check mark shares the claim button's centre at (205, 0), so it would cover the button's
    // middle when switched on. It starts off.
    GameObject& done = MakeImage("Complete", t, {72, 72}, {205, 0}, "hud/check_mark").gameObject();
    done.SetActive(false);
    row.completeMissionObject = &done;
    // The button and the picture were built with the normal and unknown sprites, so a row that has
    // not been filled yet looks unclaimable.
    row.canClaimButtonSprite = "hud/button_green";
    row.normalButtonSprite = "hud/button_grey";
    row.unknownMonkeySprite = "hud/unknown_monkey";
    row.grayCoinSprite = "hud/coin_grey";
}

// One achievement card (a pooled clone).
void BuildAchievementCard(GameObject& go) {
    // Laid out like a mission row but without the monkey picture. The freed width goes to a bar of
    // 360 instead of 300 and a claim button of 170 instead of 150.
    engine::Image& panel = MakePanel("Card", go.transform(), {600, 120}, {0, 0}, "hud/row_panel");
    Transform& t = panel.transform();
    auto& card = go.AddComponent<AchievementCard_UI>();
    card.monkeyName =
        MakeText("Title", t, {360, 46}, {-85, 28}, 30, engine::TextAnchor::MiddleLeft);
    Text* count = nullptr;
    card.slideImage = MakeBar(t, {360, 38}, {-85, -24}, count);
    card.requiredMonkeysText = count;
    card.numberText = &count->gameObject();
    engine::Button& claim = MakeButton("Claim", t, {170, 90}, {200, 0}, "hud/button_grey");
    card.reclaimButton = claim;
    card.claimButtonImage = claim.GetComponent<engine::Image>();
    claim.AddMethodListener(card, "ClaimReward");
    engine::Image& icon = MakeImage("Prize", claim.transform(), {44, 44}, {-52, 0}, "hud/coin");
    icon.SetPreserveAspect(true);
    card.coinImage = icon;
    card.coinRewardText = MakeText("Amount", claim.transform(), {110, 50}, {22, 0}, 28,
                                   engine::TextAnchor::MiddleLeft);
    GameObject& spawn = engine::CreateUIObject("CoinSpawn", &claim.transform());
    Rect(spawn).SetCentered({10, 10}, {0, 20});
    card.spawnCoinPosition = &Rect(spawn);
    // Sits near the button's top right corner, which is at (85, 45) from its centre.
    card.notificationImage = &MakeBadge(claim.transform(), {78, 38});
    GameObject& done = MakeImage("Complete", t, {72, 72}, {200, 0}, "hud/check_mark").gameObject();
    done.SetActive(false);
    card.completeMissionObject = &done;
    card.canClaimButtonSprite = "hud/button_green";
    card.normalButtonSprite = "hud/button_grey";
    card.grayCoinSprite = "hud/coin_grey";
}

// The prefab name must be registered before this call, because it is looked up at once and not
// when the pool wakes.
Misc::Poolers::SimpleObjectPooler& MakePool(const std::string& name, Transform& parent,
                                            const char* prefab, int size) {
    GameObject& go = GameObject::Create(name, &parent);
    go.SetActive(false);  // filled when it wakes, once its prefab is set
    auto& pool = go.AddComponent<Misc::Poolers::SimpleObjectPooler>();
    pool.ObjectToPool = engine::Prefabs::Get(prefab);
    pool.PoolSize = size;
    pool.PoolCanExpand = true;
    // A row in a closed window is still taken: only its own switch says it is free.
    pool.CheckHierarchy = false;
    go.SetActive(true);
    return pool;
}

// Logs a missing asset and returns null, so the caller decides what a gap means. Below, a missing
// table or mission template is skipped, while a missing first mission or achievement is stored as
// null.
template <class T>
std::shared_ptr<const T> LoadAsset(const std::string& name) {
    auto asset = engine::Resources::Load<T>(name);
    if (!asset) engine::Log::Error("Rewards: no data asset " + name);
    return asset;
}

// Fills the popup from top to bottom: time left, stars, requirement rows, final prize. The popup
// component gets references to the parts that change, and a manager, when given, gets a reference
// to the popup.
GenericPopUpHandler& BuildMissionWindow(Transform& canvas, DailyRewardManager* manager) {
    Transform* panel = nullptr;
    auto& ui = MakePopup<DailyRewardUI>("DailyRewardUI", canvas, {660, 960},
                                        GameRowId::DAILY_MISSIONS, panel);
    engine::Image& time = MakePanel("RemainingTime", *panel, {260, 64}, {0, 350}, "hud/panel");
    ui.remainingTimeText = MakeText("Time", time.transform(), {240, 56}, {0, 0}, 36);
    for (int i = 0; i < kMissionRows; ++i) {
        // Centres the stars around x = 0: with four of them, i = 0 to 3 gives -105, -35, 35 and
        // 105.
        const float x = 70.0f * (static_cast<float>(i) - (kMissionRows - 1) / 2.0f);
        // The unlit star stays in place and the lit one is drawn over it, so switching the lit one
        // alone changes what is seen.
        MakeImage("StarBack_" + std::to_string(i), *panel, {56, 56}, {x, 280}, "hud/star_off");
        GameObject& star =
            MakeImage("Star_" + std::to_string(i), *panel, {56, 56}, {x, 280}, "hud/star_on")
                .gameObject();
        star.SetActive(false);
        ui.stars.emplace_back(&star);
    }
    GameObject& rows = engine::CreateUIObject("Requirements", panel);
    Rect(rows).SetCentered({600, 10}, {0, 185});
    ui.requirementContainer = &rows.transform();
    ui.rowSpacing = kMissionRowSpacing;
    // Sized for a full mission, so even the longest one needs no clone beyond the first fill.
    ui.PoolRequirementMission = MakePool("RequirementPool", canvas, kRowPrefab, kMissionRows);

    // The final prize: its diamonds, and its claim once every requirement was claimed.
    MakeRowLabel("FinalPrize", *panel, {300, 44}, {-130, -340}, 28, GameRowId::REWARDS);
    MakeImage("Gem", *panel, {56, 56}, {-130, -392}, "hud/diamond").SetPreserveAspect(true);
    ui.rewardText =
        MakeText("Diamonds", *panel, {120, 56}, {-50, -392}, 40, engine::TextAnchor::MiddleLeft);
    engine::Button& claim =
        MakeButton("ClaimFinalPrize", *panel, {260, 96}, {150, -370}, "hud/button_gold");
    MakeRowLabel("Label", claim.transform(), {240, 76}, {0, 0}, 32, GameRowId::CLAIM_PRIZES);
    // With no manager the button keeps only the animation listener added further down.
    if (manager) claim.AddMethodListener(*manager, "ReclaimReward");
    ui.claimRewardButton = &claim.gameObject();
    claim.gameObject().SetActive(false);
    // It has the claim button's exact place and size and is made after it, so it covers the button
    // while it is on.
    engine::Image& shine =
        MakePanel("PrizeAnimation", *panel, {260, 96}, {150, -370}, "hud/button_green");
    MakeImage("Gem", shine.transform(), {50, 50}, {-60, 0}, "hud/diamond").SetPreserveAspect(true);
    ui.animationTextReward = MakeText("Diamonds", shine.transform(), {150, 70}, {30, 0}, 40);
    ui.animationTextReward->SetColor(kGold);
    ui.rewardAnimationButton = &shine.gameObject();
    shine.gameObject().SetActive(false);
    // The claim plays the prize's animation before the new mission fills the window.
    claim.AddMethodListener(ui, "EnableButtonAnimation");
    if (manager) manager->rewardUI = ui;
    return *ui.handler;
}

// The seven day slots are built whether or not there is a manager. The time label is made only for
// a manager, since the manager is what holds it.
GenericPopUpHandler& BuildCheckInWindow(Transform& canvas, DailyRewardGemManager* manager) {
    Transform* panel = nullptr;
    auto& ui = MakePopup<DailyRewardGemUI>("DailyRewardGemUI", canvas, {660, 900},
                                           GameRowId::DAILY_REWARD, panel);
    // The panel that MakePopup set as content also serves as this popup's window.
    ui.window = ui.content;
    ui.TodayTitleText = MakeText("Today", *panel, {400, 56}, {0, 300}, 40);
    ui.TodayTitleText->SetColor(kGold);
    ui.productImage = MakeImage("TodayReward", *panel, {150, 150}, {-50, 180}, "hud/today_gems_1");
    ui.productImage->SetPreserveAspect(true);
    ui.DiamondAmount =
        MakeText("Amount", *panel, {120, 80}, {80, 180}, 60, engine::TextAnchor::MiddleLeft);
    // The week: four days above, three below.
    for (int d = 0; d < 7; ++d) {
        // Places day d in its row and centres that row. For d = 5: row 1, inRow 1, rowLength 3, so
        // x = 140 * (1 - 1) = 0 and y = -170. The upper row stands at x = -210, -70, 70 and 210.
        const int row = d < 4 ? 0 : 1;
        const int inRow = row == 0 ? d : d - 4;
        const int rowLength = row == 0 ? 4 : 3;
        const float x = 140.0f * (static_cast<float>(inRow) - (rowLength - 1) / 2.0f);
        const float y = row == 0 ? 10.0f : -170.0f;
        // The next day's gold frame lies under the slot's panel.
        GameObject& slot = engine::CreateUIObject("Day_" + std::to_string(d + 1), panel);
        Rect(slot).SetCentered({126, 160}, {x, y});
        Transform& st = slot.transform();
        // The frame is 7 units larger than the slot on each side. At 140 wide with slots 140
        // apart, the frames of two neighbours would just touch.
        GameObject& indicator =
            MakePanel("Indicator", st, {140, 174}, {0, 0}, "hud/panel").gameObject();
        indicator.GetComponent<engine::Image>()->SetColor(kGold);
        indicator.SetActive(false);
        Transform& bt = MakePanel("Back", st, {126, 160}, {0, 0}, "hud/panel").transform();
        LocalizeText& label = MakeRowLabel("Label", bt, {120, 36}, {0, 56}, 26, GameRowId::DAY);
        // d counts from 0, the days shown count from 1.
        label.poststring = std::to_string(d + 1);
        auto& day = slot.AddComponent<DailyRewardDay>();
        day.mainSprite = MakeImage("Picture", bt, {90, 90}, {0, -14}, "hud/gems_1");
        day.mainSprite->SetPreserveAspect(true);
        day.Indicator = &indicator;
        // Slots are added in day order, so index 0 is day 1.
        ui.allDailyRewards.emplace_back(&day);
    }
    if (manager) {
        manager->TimeLeftLabel = MakeText("TimeLeft", *panel, {560, 44}, {0, -290}, 30);
        manager->slot = ui;
        manager->dailyRewardPopUp = ui.handler;
    }
    engine::Button& claim = MakeButton("Claim", *panel, {240, 86}, {0, -375}, "hud/button_green");
    MakeRowLabel("Label", claim.transform(), {220, 66}, {0, 0}, 36, GameRowId::CLAIM);
    // The button itself only hides the popup; no call to the manager is bound to it here.
    claim.AddMethodListener(*ui.handler, "HideAnimation");
    ui.ClaimButtonGameobject = claim;
    ui.button = claim.GetComponent<engine::Image>();
    // Told to a player of one galaxy who is ready for a second one.
    LocalizeText& hint =
        MakeRowLabel("NewGalaxy", *panel, {560, 40}, {0, -240}, 26, GameRowId::Travel_galaxy);
    hint.uiText->SetColor(kGold);
    ui.newGalaxyObject = &hint.gameObject();
    hint.gameObject().SetActive(false);
    return *ui.handler;
}

GenericPopUpHandler& BuildAchievementsWindow(Transform& canvas) {
    Transform* panel = nullptr;
    auto& ui = MakePopup<Achievements_UI>("Achievements_UI", canvas, {660, 1060},
                                          GameRowId::REWARDS, panel);
    engine::Image& viewport = MakeImage("Viewport", *panel, {620, 900}, {0, -50});
    viewport.SetColor({0, 0, 0, 0.15f});
    // Clips the cards to the viewport, since the content is taller than the 900 units shown.
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    GameObject& content = engine::CreateUIObject("Content", &viewport.transform());
    engine::RectTransform& cr = Rect(content);
    // Anchored along the viewport's top edge with a top pivot, so the list starts at its first
    // card and grows downward. A width delta of 0 means as wide as the viewport. The height is 130
    // * 12 = 1560, which leaves 660 to scroll.
    cr.SetAnchorMin({0, 1});
    cr.SetAnchorMax({1, 1});
    cr.SetPivot({0.5f, 1});
    cr.SetSizeDelta({0, kCardSpacing * kAchievementCards});
    cr.SetAnchoredPosition({0, 0});
    scroll.SetViewport(&Rect(viewport.gameObject()));
    scroll.SetContent(&cr);
    ui.requirementContainer = &content.transform();
    ui.cardSpacing = kCardSpacing;
    ui.PoolAchievementCard =
        MakePool("AchievementCardPool", canvas, kCardPrefab, kAchievementCards);
    // Only the refresh message fills the window: opening it asks for one.
    ui.handler->OnStartMyAnimation
        .Subscribe(ui,
                   [](IPopupBehavior&, bool shown) {
                       // Runs only when the popup is being shown, not when it hides. The manager
                       // is looked up at that moment, so this builder needs no pointer to it.
                       if (shown) AchievementManager::Instance().UpdateUI();
                   })
        .Detach();
    return *ui.handler;
}

}  // namespace

// Has to run before a MakePool call that names either prefab; BuildRewardScreens does so first.
void RegisterRewardPrefabs() {
    engine::Prefabs::Register(kRowPrefab, BuildRequirementRow);
    engine::Prefabs::Register(kCardPrefab, BuildAchievementCard);
}

RewardManagers BuildRewardManagers() {
    auto& missions = GameObject::Create("DailyRewardManager").AddComponent<DailyRewardManager>();
    // The pool asset holds names, not missions: each name is loaded as an asset of its own.
    // Without the pool asset the manager simply gets no missions from here.
    if (auto pool = LoadAsset<DailyMissionPoolSO>("DailyMissionPool")) {
        missions.firstDailyMission = LoadAsset<DailyRewardSO>(pool->firstDailyMission);
        for (const std::string& name : pool->availableRewards)
            if (auto t = LoadAsset<DailyRewardSO>(name)) missions.availableRewards.push_back(t);
    }
    auto& checkIn =
        GameObject::Create("DailyRewardGemManager").AddComponent<DailyRewardGemManager>();
    if (auto table = LoadAsset<DailyCheckInSO>("DailyCheckIn"))
        checkIn.SaleProducts = table->SaleProducts;
    auto& achievements =
        GameObject::Create("AchievementManager").AddComponent<AchievementManager>();
    // Walks the enum by number, so its values must run from 0 without gaps. Each key loads the
    // asset named "Achievement_" plus the key's name, so a new key needs an asset with that exact
    // name.
    for (int i = 0; i < kAchievementKeysCount; ++i) {
        const auto key = static_cast<AchievementKeys>(i);
        achievements.Achievement(key) =
            LoadAsset<AchievementSO>("Achievement_" + std::string(AchievementKeyName(key)));
    }
    // The pointers do not own anything: the components belong to the game objects created above.
    return {&missions, &checkIn, &achievements};
}

// The windows are built before the buttons, because each button's listener needs the handler of
// the window it opens.
void BuildRewardScreens(const RewardManagers& managers) {
    RegisterRewardPrefabs();
    GameObject& screens = MakeScreenCanvas("RewardScreens", kRewardScreensSortingOrder);
    Transform& root = screens.transform();
    DailyRewardManager* missions = managers.missions;
    DailyRewardGemManager* checkIn = managers.checkIn;
    GenericPopUpHandler& missionWindow = BuildMissionWindow(root, missions);
    GenericPopUpHandler& checkInWindow = BuildCheckInWindow(root, checkIn);
    GenericPopUpHandler& achievementsWindow = BuildAchievementsWindow(root);

    // The buttons have a canvas of their own under every popup, the store's too.
    GameObject& hud = MakeScreenCanvas("RewardButtons", kRewardButtonsSortingOrder);
    Transform& h = hud.transform();
    // Must come before the first MakeHudButton call, which adds its button to this component.
    hud.AddComponent<RewardButtonsLayout>();

    engine::Button& missionButton = MakeHudButton("MissionsButton", h, "hud/missions_button");
    // Toggle is bound instead of a plain show, so the same button can also close the window.
    missionButton.AddMethodListener(missionWindow, "Toggle");
    // The badge hangs on the button and moves with it wherever the layout puts the button.
    missionButton.gameObject().AddComponent<DailyRewardNotificationController>().notificationImage =
        &MakeBadge(missionButton.transform(), {38, 38});

    engine::Button& checkInButton = MakeHudButton("CheckInButton", h, "hud/checkin_button");
    checkInButton.AddMethodListener(checkInWindow, "Toggle");
    if (checkIn) {
        // Opened by hand it shows the day to come.
        checkInWindow.OnStartMyAnimation
            .Subscribe(
                *checkIn,
                [m = engine::Ref<DailyRewardGemManager>(checkIn)](IPopupBehavior&, bool shown) {
                    // The captured reference is tested first because the callback may run after
                    // the manager is gone. While a GiveReward call is still pending, the window
                    // was not simply opened by hand, so SetStore is left out and the content stays
                    // as it is.
                    if (shown && m && !m->IsInvoking("GiveReward")) m->SetStore();
                })
            .Detach();
    }

    engine::Button& achievementsButton =
        MakeHudButton("AchievementsButton", h, "hud/achievements_button");
    achievementsButton.AddMethodListener(achievementsWindow, "Toggle");
    achievementsButton.gameObject()
        .AddComponent<AchievementNotificationController>()
        .notificationImage = &MakeBadge(achievementsButton.transform(), {38, 38});

    // The hidden gift: an invisible spot between the coin and diamond panels.
    GameObject& gift = engine::CreateUIObject("TesterGift", &h);
    engine::RectTransform& gr = Rect(gift);
    // Hung from the middle of the screen's top edge: with the pivot at its own top, the 90 by 90
    // spot covers 15 to 105 units below the edge and 45 to either side.
    gr.SetAnchorMin({0.5f, 1});
    gr.SetAnchorMax({0.5f, 1});
    gr.SetPivot({0.5f, 1});
    gr.SetSizeDelta({90, 90});
    gr.SetAnchoredPosition({0, -15});
    gift.AddComponent<engine::Image>().SetColor({1, 1, 1, 0});
    auto& giftButton = gift.AddComponent<engine::Button>();
    auto& controller = gift.AddComponent<TesterGiftController>();
    controller.button = giftButton;
    giftButton.AddMethodListener(controller, "TapToGetReward");
}

}  // namespace game::scenes
