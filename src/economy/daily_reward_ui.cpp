/*
 * Displays the mission held by DailyRewardManager and passes claims back to it. The manager drives
 * the window: it has rows built, updated and cleared, and calls InitUI once a mission exists. A
 * tap on a row goes to ClaimMonkeyReward, and the row turns grey only if that call succeeds. Rows
 * come from a pool, so they carry the look of their last use until they are set up again. The
 * badge controller works apart from the window, listening to notifications and asking the manager
 * for the current state.
 */
#include "economy/daily_reward_ui.hpp"

#include <cmath>
#include <cstdio>

#include "economy/daily_reward_manager.hpp"
#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/daily_reward_structure.hpp"
#include "foundation/save/missions_data.hpp"
#include "localization/language_controller.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/monkey_manager.hpp"

// Invoke names several of these methods by string, so a renamed method needs its entry here and
// those strings changed together.
ENGINE_METHODS(DailyRewardRequirement, ENGINE_M(ClaimReward), ENGINE_M(SetMonkeyNameCalledbyEvent))
ENGINE_METHODS(DailyRewardUI, ENGINE_M(InitUI), ENGINE_M(EnableButtonAnimation),
               ENGINE_M(DelayedInit), ENGINE_M(HideAnimationButton), ENGINE_M(RefreshLayout))
ENGINE_METHODS(DailyRewardNotificationController, ENGINE_M(OnFinishLoadingData),
               ENGINE_M(MissionReclaimed), ENGINE_M(MissionFinished), ENGINE_M(Refresh))

namespace {
constexpr int kKoreanColumn = 10;  // its sentence has no word for "get" before the number
constexpr engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};
constexpr engine::Color kNormal{1, 1, 1, 1};

// An empty sprite name leaves the present picture in place.
void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(engine::SpriteLibrary::Load(sprite));
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// --- DailyRewardRequirement ---

void DailyRewardRequirement::Awake() {
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { SetMonkeyNameCalledbyEvent(); });
}

// Dropping the connection keeps a later language change from calling into a destroyed row.
void DailyRewardRequirement::OnDestroy() {
    languageChanged_ = {};
}

float DailyRewardRequirement::Progress(int current, int required) {
    if (required <= 0) return 1;
    // 2 of 5 gives 0.4, and 7 of 5 is held at 1. The test above also keeps a zero requirement from
    // dividing by zero.
    return std::clamp(static_cast<float>(current) / static_cast<float>(required), 0.f, 1.f);
}

// Reads monkeyOrder for the portrait, so that field must be set first. A monkey not yet unlocked
// shows the unknown picture; an unlocked one shows its portrait, or its plain sprite if no
// portrait is named.
void DailyRewardRequirement::SetCountAndFill(int current, int required) {
    if (requiredMonkeysText)
        requiredMonkeysText->SetText(std::to_string(current) + "/" + std::to_string(required));
    if (slideImage) slideImage->SetFillAmount(Progress(current, required));
    std::string portrait = unknownMonkeySprite;
    MonkeyManager& monkeys = MonkeyManager::Instance();
    if (monkeys.MonkeyIsAlreadyUnlocked(monkeyOrder))
        if (const MonkeySO* data = monkeys.GetMonkeyDataByOrder(monkeyOrder))
            portrait = data->portraitImage.empty() ? data->sprite : data->portraitImage;
    SetSprite(monkeyImage.get(), portrait);
}

// Changes only what differs from a row in progress; hiding the complete mark and restoring the
// coin is left to SetRewardAssets.
void DailyRewardRequirement::SetClaimable() {
    if (reclaimButton) reclaimButton->SetInteractable(true);
    SetSprite(claimButtonImage.get(), canClaimButtonSprite);
    SetActive(notificationImage.get(), true);
    if (monkeyImage) monkeyImage->SetColor(kNormal);
}

// Sets up a row completely, whatever it showed before. The fields are stored first because
// SetCountAndFill and SetMonkeyName read them.
void DailyRewardRequirement::SetRewardAssets(int newId, int reward, int order, int required,
                                             int current, bool isComplete, bool hasClaimedReward) {
    id = newId;
    monkeyOrder = order;
    required_ = required;
    if (coinRewardText) coinRewardText->SetText(std::to_string(reward));
    if (monkeyAmount) monkeyAmount->SetText("x" + std::to_string(required));
    SetCountAndFill(current, required);
    SetMonkeyName();
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    if (galaxy) SetSprite(coinImage.get(), galaxy->UICoinSprite);
    // SetReclaimed may have tinted the coin grey during the row's previous use.
    if (coinImage) coinImage->SetColor(kNormal);
    SetActive(completeMissionObject.get(), false);
    SetActive(numberText.get(), true);
    // The claimed state is tested first: a requirement that is both complete and claimed would
    // otherwise get an active button again.
    if (hasClaimedReward) {
        SetReclaimed();
    } else if (isComplete) {
        SetClaimable();
    } else {
        if (reclaimButton) reclaimButton->SetInteractable(false);
        SetSprite(claimButtonImage.get(), normalButtonSprite);
        SetActive(notificationImage.get(), false);
        if (monkeyImage) monkeyImage->SetColor(kNormal);
    }
}

// Used while a mission runs, so it only refreshes the count and opens the claim; the texts and
// prize from SetRewardAssets stay.
void DailyRewardRequirement::UpdateAssets(const Save::MonkeyForDailyMission& requirement) {
    SetCountAndFill(requirement.currentMonkeys, requirement.amount);
    if (requirement.IsComplete() && !requirement.hasClaimedReward) SetClaimable();
}

void DailyRewardRequirement::SetReclaimed() {
    SetActive(completeMissionObject.get(), true);
    SetSprite(coinImage.get(), grayCoinSprite);
    // The tint stands in for a grey coin picture when none is named.
    if (coinImage && grayCoinSprite.empty()) coinImage->SetColor(kGrey);
    SetActive(numberText.get(), false);
    SetActive(notificationImage.get(), false);
    if (reclaimButton) reclaimButton->SetInteractable(false);
    SetSprite(claimButtonImage.get(), normalButtonSprite);
    if (monkeyImage) monkeyImage->SetColor(kGrey);
}

// Built from the stored amount and order, so a language change can redo it without the mission. An
// amount of 5 gives the "get" word, then 5 and the monkey's name; the Korean column starts with
// the number.
void DailyRewardRequirement::SetMonkeyName() {
    if (!monkeyName) return;
    std::string text;
    if (Localization::LocalizeText::CurrentLanguageIndex() != kKoreanColumn)
        text = Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::GET) + " ";
    text += std::to_string(required_) + " " +
            Localization::LanguageController::GetLocalizedMonkeyName(monkeyOrder);
    monkeyName->SetText(text);
}

void DailyRewardRequirement::DeactivateCompleteObject() {
    SetActive(completeMissionObject.get(), false);
}

void DailyRewardRequirement::ClaimReward() {
    DailyRewardManager* manager = DailyRewardManager::instance.get();
    // The manager decides whether the claim pays. A refused or repeated tap ends here, before any
    // effect is played.
    if (!manager || !manager->ClaimMonkeyReward(monkeyOrder)) return;
    EffectController::Instance().ClaimMissionPrize();
    // The particle's parent is sought two levels above the row; it is null if the row is not
    // nested that deep or that object is not a RectTransform.
    engine::Transform* parent = transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    auto* rect = dynamic_cast<engine::RectTransform*>(grand);
    const engine::Vector3 at =
        spawnCoinPosition ? spawnCoinPosition->position() : transform().position();
    if (InGame::ParticleManager::HasInstance())
        InGame::ParticleManager::Instance().GenerateUIParticle(
            InGame::ParticleType::CoinCompleteMission, rect, at, false, false);
    // ClaimMonkeyReward has already refreshed the stars and the final button, so only this row is
    // left to change.
    SetReclaimed();
}

// --- DailyRewardUI ---

std::string DailyRewardUI::FormatTime(float seconds) {
    // Negative time counts as 0 and fractions are cut. For 93784 seconds, which is 1 day, 2 hours,
    // 3 minutes and 4 seconds, the result is "02:03:04".
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60,
                  total % 60);
    return buf;
}

void DailyRewardUI::Start() {
    // InitUI only rewrites texts, stars and the button, so this late call does no harm if the
    // manager has already made one.
    Invoke("DelayedInit", 1);
    // The handler is wired after creation; each opening refreshes the rows' layout.
    if (GenericPopUpHandler* h = handler.get())
        popupStart_ = h->OnStartMyAnimation.Subscribe(*this, [this](IPopupBehavior&, bool shown) {
            if (shown) Invoke("RefreshLayout", 0.1);
        });
}

void DailyRewardUI::OnEnable() {
    Invoke("RefreshLayout", 0.1);
}

// The container is switched off and on in one go and ends up active, even if it was inactive
// before. The rows and their data are not touched.
void DailyRewardUI::RefreshLayout() {
    if (engine::Transform* c = requirementContainer.get()) {
        c->gameObject().SetActive(false);
        c->gameObject().SetActive(true);
    }
}

void DailyRewardUI::ShowClaimButton() {
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    SetActive(claimRewardButton.get(), manager && manager->CanReclaimReward());
}

// Fills the prize, stars and claim button but builds no rows; the manager requests those
// separately. Without a mission it logs and leaves the window as it was.
void DailyRewardUI::InitUI() {
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    const DailyRewardStructure* mission = manager ? manager->CurrentDailyReward() : nullptr;
    if (!mission) {
        engine::Log::Error("Called init but Dailyrewardmanager should not be null");
        return;
    }
    const std::string prize = std::to_string(mission->diamondsReward);
    if (rewardText) rewardText->SetText(prize);
    if (animationTextReward) animationTextReward->SetText(prize);
    SetStars();
}

void DailyRewardUI::SetStars() {
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    const int done = manager ? manager->SubMissionsCompleted() : 0;
    // Stars show how many requirements are claimed, not which: with two claimed, the first two
    // light up, whatever their rows. Claims beyond the number of stars have no effect.
    for (std::size_t i = 0; i < stars.size(); ++i)
        SetActive(stars[i].get(), static_cast<int>(i) < done);
    ShowClaimButton();
}

// Adds rows to those already listed, so ResetElements has to run between two missions.
void DailyRewardUI::SetMonkeyRequirementsObjects() {
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    const DailyRewardStructure* mission = manager ? manager->CurrentDailyReward() : nullptr;
    Misc::Poolers::SimpleObjectPooler* pool = PoolRequirementMission.get();
    if (!mission || !pool) return;
    for (const auto& m : mission->requiredMonkeys) {
        if (!m) continue;
        engine::GameObject* go = pool->GetPooledObject();
        if (!go) continue;
        go->SetActive(true);
        go->transform().SetParent(requirementContainer.get(), false);
        // The list's size serves as the row index, putting rows at 0, -160 and -320 with the
        // default spacing. A requirement skipped for want of a pooled object leaves no gap.
        go->transform().SetLocalPosition(
            {0, -rowSpacing * static_cast<float>(rewardsRequirimentList.size()), 0});
        auto* row = go->GetComponent<DailyRewardRequirement>();
        if (!row) continue;
        row->SetRewardAssets(m->id, m->diamondReward, m->monkeyOrder, m->amount, m->currentMonkeys,
                             m->IsComplete(), m->hasClaimedReward);
        rewardsRequirimentList.emplace_back(row);
    }
}

// Rows are hidden, not destroyed, because they belong to the pool. Emptying the list also makes
// the next row start at the top.
void DailyRewardUI::ResetElements() {
    for (const auto& ref : rewardsRequirimentList) {
        DailyRewardRequirement* row = ref.get();
        if (!row) continue;
        row->DeactivateCompleteObject();
        row->gameObject().SetActive(false);
    }
    rewardsRequirimentList.clear();
}

void DailyRewardUI::UpdateRewardRequirements(const Save::MonkeyForDailyMission& requirement) {
    for (const auto& ref : rewardsRequirimentList)
        if (DailyRewardRequirement* row = ref.get();
            row && row->MonkeyOrder() == requirement.monkeyOrder)
            row->UpdateAssets(requirement);
    ShowClaimButton();
}

// Swaps the claim button for the animated one for four seconds. HideAnimationButton does not bring
// the claim button back; that is left to ShowClaimButton at the next refresh.
void DailyRewardUI::EnableButtonAnimation() {
    SetActive(claimRewardButton.get(), false);
    SetActive(rewardAnimationButton.get(), true);
    Invoke("HideAnimationButton", 4);
}

void DailyRewardUI::HideAnimationButton() {
    SetActive(rewardAnimationButton.get(), false);
}

void DailyRewardUI::Update() {
    // Nothing is computed while the window is hidden or no path data is loaded.
    if (!GameDataManager::Instance().LoadedPathData || !content || !content->activeInHierarchy())
        return;
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    if (!manager || !remainingTimeText) return;
    const float left = std::max(0.f, manager->RemainingTime());
    const auto total = static_cast<long long>(left);
    // These parts must be split the same way as in FormatTime, since they decide whether its text
    // is out of date.
    currentTimespan = {static_cast<float>(total / 3600 % 24), static_cast<float>(total / 60 % 60),
                       static_cast<float>(total % 60)};
    // The text is rewritten only when a shown number changes: 59.9 and 59.2 seconds both read as
    // 59. The initial -1 values match no real time, so the first pass writes it.
    if (currentTimespan == lastShowedTime) return;
    remainingTimeText->SetText(FormatTime(left));
    lastShowedTime = currentTimespan;
}

// --- DailyRewardNotificationController ---

void DailyRewardNotificationController::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::MissionReclaimed);
    center.AddObserver(this, Save::NotificationKeys::MissionFinished);
}

void DailyRewardNotificationController::OnFinishLoadingData() {
    SetActive(notificationImage.get(), false);
    // The manager sets up the mission on this same notification, so the delay keeps the badge from
    // depending on which of the two is told first.
    Invoke("Refresh", 1);
}

// Asks the manager afresh each time and keeps no state of its own. Without a mission it returns
// early and the badge stays as it was.
void DailyRewardNotificationController::Refresh() {
    const DailyRewardManager* manager = DailyRewardManager::instance.get();
    if (!manager || !manager->CurrentDailyReward()) {
        engine::Log::Info("Data not loaded correctly");
        return;
    }
    SetActive(notificationImage.get(),
              manager->HasAnActiveMission() || manager->CanReclaimReward());
}
