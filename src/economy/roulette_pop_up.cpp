/*
 * Runs the roulette from the notification that opens it to the last card. ShowRoulette draws the
 * monkey first, and the wheel then only acts out that result: a wait, a short pre-spin, slowing
 * turns to the stop angle of the monkey's room, a pause and the card. The steps are chained by
 * delayed calls and tween callbacks, so closing has to cancel both kinds. currentMonkeyOrder and
 * monkeyRoomIndex carry the draw through the chain, and the cards call back into ActivateItemCard
 * and CloseRoulettePopUp.
 */
#include "economy/roulette_pop_up.hpp"

#include <string>
#include <vector>

#include "economy/roulette_card.hpp"
#include "economy/roulette_manager.hpp"
#include "effects/effect_controller.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/shuffle_lists.hpp"
#include "services/ads_controller.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"

// Invoke and CancelInvoke refer to methods by string, so a renamed method needs its entry here and
// those strings changed together.
ENGINE_METHODS(RoulettePopUp, ENGINE_M(ShowRoulette), ENGINE_M(SpinRouletteAgain),
               ENGINE_M(ActivateItemCard), ENGINE_M(CloseRoulettePopUp),
               ENGINE_M(FirstRouletteSpin), ENGINE_M(ActivateMonkeyCard))

namespace {
FinalRoomData& FinalRoom() {
    auto& hub = GameDataManager::Instance();
    if (!hub.finalRoomData) hub.finalRoomData = std::make_shared<FinalRoomData>();
    return *hub.finalRoomData;
}

// The portrait, or the monkey's own picture where there is no portrait art.
engine::Sprite PortraitOf(const MonkeySO& m) {
    // A path alone is not enough: the art must also exist, otherwise the monkey's plain sprite is
    // loaded.
    const bool portrait =
        !m.portraitImage.empty() && engine::SpriteLibrary::Exists(m.portraitImage);
    return engine::SpriteLibrary::Load(portrait ? m.portraitImage : m.sprite);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}

// The galaxy a notification names; none without one.
std::optional<std::string> GalaxyOf(const Misc::NotificationCenter::Notification& n) {
    if (!n.data) return std::nullopt;
    auto it = n.data->find("galaxy");
    if (it == n.data->end()) return std::nullopt;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so both
    // string types can be tried in turn.
    if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
    // The extra check on c keeps a null pointer out of the std::string constructor, where it would
    // be undefined behaviour.
    if (const auto* c = std::any_cast<const char*>(&it->second); c && *c) return std::string(*c);
    return std::nullopt;
}
}  // namespace

void RoulettePopUp::Awake() {
    instance = this;
}

void RoulettePopUp::Start() {
    Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::ShowRoulette);
    SetActive(rouletteMarker, false);
    SetMarkerSpeed(0);
    // However the handler closes the popup (the back key too), the spin behind it stops.
    if (GenericPopUpHandler* h = handler.get())
        closing_ = h->OnStartMyAnimation.Subscribe(*this, [this](IPopupBehavior&, bool shown) {
            if (!shown) StopForClose();
        });
}

void RoulettePopUp::OnDestroy() {
    // The callback captures this, so the subscription is dropped with the popup.
    closing_ = {};
}

// Halts the chain at whichever step it has reached: a delayed call, the pre-spin or the main loop.
// Closing before a card is up grants nothing, since both cards are inactive then and TakeOnClose
// skips them.
void RoulettePopUp::StopForClose() {
    CancelInvoke("FirstRouletteSpin");
    CancelInvoke("ActivateMonkeyCard");
    loopTween.Kill();
    SetMarkerSpeed(0);
    SetActive(rouletteMarker, false);
    if (engine::GameObject* wheel = rouletteObject.get()) engine::Tween::Kill(wheel->transform());
    HideLargeImages();
    for (RouletteCard* card : {NormalCard(), SadCard()})
        if (card) card->TakeOnClose();
}

RouletteCard* RoulettePopUp::NormalCard() const {
    return normalCardObject ? normalCardObject->GetComponent<RouletteCard>() : nullptr;
}

RouletteCard* RoulettePopUp::SadCard() const {
    return sadCardObject ? sadCardObject->GetComponent<RouletteCard>() : nullptr;
}

// Visibility is read from the content's scale, so a popup still growing or shrinking counts as
// shown.
bool RoulettePopUp::ContentShown() const {
    return content && content->transform().localScale().x > 0;
}

void RoulettePopUp::Open() {
    // The handler call is a toggle, so calling it on a popup that is already shown would close it.
    if (!ContentShown())
        if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
}

void RoulettePopUp::ShowRoulette(const Misc::NotificationCenter::Notification& notification) {
    if (std::optional<std::string> galaxy = GalaxyOf(notification)) {
        currentMonkeyGalaxyName = *galaxy;
    } else {
        // A spin again: the video's reward has arrived, so the owned monkey's card is done with.
        isDuplicatedMonkey = false;
    }
    // Both cards are hidden before the early returns below, so an old card does not stay up when
    // no new spin starts.
    SetActive(normalCardObject, false);
    SetActive(sadCardObject, false);
    if (FinalRoom().HasAllTrophyMonkeysInGalaxy(currentMonkeyGalaxyName)) return;
    RouletteManager* manager = RouletteManager::instance.get();
    if (!manager) return;
    currentMonkeyOrder = manager->GetMonkeyToUnlock(currentMonkeyGalaxyName);
    monkeyRoomIndex = MonkeyManager::GetRoomMonkeyBelongs(currentMonkeyOrder);
    // No monkey was drawn, so the method leaves before the appearance is saved and the popup
    // opens.
    if (currentMonkeyOrder < 0) return;
    Misc::SaveManager::Instance().SaveRouletteAppear();
    SetMonkeyImages();
    Open();
    SetActive(rouletteObject, true);
    SetActive(rouletteTitle, true);
    RouletteAnimation();
}

void RoulettePopUp::SetMonkeyImages() {
    if (!MonkeyManager::HasInstance()) return;
    std::vector<MonkeySO> monkeys =
        MonkeyManager::Instance().GetMonkeyListByGalaxyName(currentMonkeyGalaxyName);
    // The shuffle changes which slot a monkey gets within its room, not the room's set of slots,
    // so the stop angle for a room stays valid.
    ShuffleLists::Shuffle(monkeys);
    // One counter per room, holding how many of that room's slots are filled.
    std::array<std::size_t, 3> next{};
    FinalRoomData& finalRoom = FinalRoom();
    for (const MonkeySO& m : monkeys) {
        const auto room = static_cast<std::size_t>(MonkeyManager::GetRoomMonkeyBelongs(m.order));
        if (next[room] >= kRoomSlots[room].size()) continue;
        // The first three shuffled monkeys of room 0 go to slots 2, 5 and 8, the first three of
        // room 1 to 0, 3 and 6.
        const auto slot = static_cast<std::size_t>(kRoomSlots[room][next[room]++]);
        engine::Image* image = monkeyImages[slot].get();
        if (!image) continue;
        image->SetSprite(PortraitOf(m));
        image->SetGrey(finalRoom.IsMonkeyTrophyUnlocked(m.order));
    }
}

void RoulettePopUp::SetTrueMonkeyImage() {
    // The position in this array is the room index: 0 red, 1 blue, 2 yellow. It must agree with
    // the rows of kRoomSlots and kStopAngles.
    const std::array<engine::Image*, 3> byRoom{redMonkeyImage.get(), blueMonkeyImage.get(),
                                               yellowMonkeyImage.get()};
    const MonkeySO* m = MonkeyManager::HasInstance()
                            ? MonkeyManager::Instance().GetMonkeyDataByOrder(currentMonkeyOrder)
                            : nullptr;
    for (std::size_t room = 0; room < byRoom.size(); ++room) {
        engine::Image* image = byRoom[room];
        if (!image) continue;
        // At most one large image is switched on; without monkey data all of them are switched
        // off.
        const bool mine = static_cast<int>(room) == monkeyRoomIndex && m;
        image->gameObject().SetActive(mine);
        if (!mine) continue;
        image->SetSprite(PortraitOf(*m));
        image->SetGrey(FinalRoom().IsMonkeyTrophyUnlocked(currentMonkeyOrder));
    }
}

void RoulettePopUp::RouletteAnimation() {
    // The spin starts after 1.6 s, well past the 0.6 s bounce started below.
    Invoke("FirstRouletteSpin", kWaitBeforeSpin);
    SetActive(rouletteMarker, false);
    // "CC_ruleta": the wheel comes in with a bounce while it waits.
    if (engine::GameObject* wheel = rouletteObject.get()) {
        engine::Transform& t = wheel->transform();
        engine::Tween::Kill(t);
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalScale({0.6f, 0.6f, 1});
        engine::Tween::Scale(t, 1.0f, 0.6f).SetEase(engine::Ease::OutBack).SetTarget(t);
    }
    HideLargeImages();
}

void RoulettePopUp::FirstRouletteSpin() {
    engine::GameObject* wheel = rouletteObject.get();
    if (!wheel) return;
    engine::Transform& t = wheel->transform();
    engine::Tween::Kill(t);
    // Killing the entry tween can leave the wheel at a partial size, so full scale is set by hand.
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    finalRotation.z = kPreSpinAngle;
    // Turns 30 degrees in one second, then ActivateRoulette takes over from the completion
    // callback.
    engine::Tween::LocalRotate(t, {0, 0, kPreSpinAngle}, kPreSpinSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(t)
        .OnComplete([this] { ActivateRoulette(); });
}

void RoulettePopUp::ActivateRoulette() {
    SetTrueMonkeyImage();
    engine::GameObject* wheel = rouletteObject.get();
    if (!wheel) return;
    engine::Transform& t = wheel->transform();
    // The main spin is measured from zero, so the pre-spin angle must not be carried into it.
    t.SetLocalEulerAngles({0, 0, 0});
    SetActive(rouletteMarker, true);
    SetMarkerSpeed(kMarkerSpeed);
    const auto room = static_cast<std::size_t>(monkeyRoomIndex);
    // Room 2 stops at -340, the same position as +20 degrees. An index outside the table uses the
    // angle of room 0; a negative one becomes a huge size_t in the cast and so lands there too.
    finalRotation.z = kStopAngles[room < kStopAngles.size() ? room : 0];
    // Kept in a member because OnRouletteLoopComplete changes its time scale while it runs and
    // StopForClose must be able to kill it.
    loopTween = engine::Tween::LocalRotate(t, {0, 0, finalRotation.z}, rouletteLoopTime,
                                           engine::RotateMode::FullSignedAngle)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(rouletteLoops)
                    .SetTarget(t)
                    .OnLoopComplete([this] { OnRouletteLoopComplete(); })
                    .OnComplete([this] { StopRouletteMarker(); });
}

void RoulettePopUp::OnRouletteLoopComplete() {
    // Each turn runs slower than the last.
    float scale = loopTween.timeScale() - 0.1f;
    // At zero the tween would stand still and never complete, and the card would not appear, so
    // the scale is held at a small positive value.
    if (scale <= 0) scale = 0.05f;
    loopTween.SetTimeScale(scale);
    // The marker slows along with the wheel: from 1.2 to 1.1 after the first turn, then to 1.0.
    SetMarkerSpeed(markerSpeed_ - 0.1f);
}

void RoulettePopUp::StopRouletteMarker() {
    markerTween_.Kill();
    // The swing can be cut off at any angle, so the marker is set upright for the pause before the
    // card.
    if (engine::GameObject* marker = rouletteMarker.get())
        marker->transform().SetLocalEulerAngles({0, 0, 0});
    markerSpeed_ = 0;
    Invoke("ActivateMonkeyCard", kSettleSeconds);
}

void RoulettePopUp::SetMarkerSpeed(float speed) {
    // Negative speeds count as zero, so repeated subtraction ends in a stopped marker.
    markerSpeed_ = speed > 0 ? speed : 0;
    engine::GameObject* marker = rouletteMarker.get();
    if (!marker) return;
    if (markerSpeed_ <= 0) {
        markerTween_.Kill();
        return;
    }
    // The swing is created once and later calls only change its time scale; restarting it would
    // throw the marker back to -12 degrees on every turn.
    if (!markerTween_.IsActive()) {
        engine::Transform& t = marker->transform();
        t.SetLocalEulerAngles({0, 0, -12});
        markerTween_ = engine::Tween::LocalRotate(t, {0, 0, 12}, 0.12f)
                           .SetEase(engine::Ease::InOutSine)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetTarget(t);
    }
    // One sweep takes 0.12 s at scale 1, so at the starting speed of 1.2 it takes 0.1 s.
    markerTween_.SetTimeScale(markerSpeed_);
}

void RoulettePopUp::HideLargeImages() {
    for (const auto& image : {redMonkeyImage, blueMonkeyImage, yellowMonkeyImage})
        if (engine::Image* i = image.get()) i->gameObject().SetActive(false);
}

void RoulettePopUp::ActivateMonkeyCard() {
    HideLargeImages();
    SetActive(rouletteObject, false);
    SetActive(rouletteTitle, false);
    SetActive(rouletteMarker, false);
    engine::GameObject* card = nullptr;
    // The trophy is granted only when the card is continued or closed, so at this point a newly
    // drawn monkey still counts as missing.
    if (FinalRoom().IsMonkeyTrophyUnlocked(currentMonkeyOrder)) {
        isDuplicatedMonkey = true;
        card = sadCardObject.get();
    } else {
        isDuplicatedMonkey = false;
        if (EffectController::HasInstance()) EffectController::Instance().PlayRoulleteCinematic();
        card = normalCardObject.get();
    }
    if (!card) return;
    // The card is filled before it is activated, so its entry animation starts with the new
    // content.
    if (auto* c = card->GetComponent<RouletteCard>()) c->SetItemsData(currentMonkeyOrder);
    card->SetActive(true);
}

void RoulettePopUp::ActivateItemCard() {
    HideLargeImages();
    SetActive(rouletteObject, false);
    SetActive(rouletteTitle, false);
    SetActive(rouletteMarker, false);
    const int found =
        Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(currentMonkeyGalaxyName);
    // Closes without a second card when the galaxy has reached its limit of collectibles or when
    // the monkey was already owned.
    if (found > FinalRoomCollectiblesManager::galaxyMaxCollectibles - 1 || isDuplicatedMonkey) {
        CloseRoulettePopUp();
        return;
    }
    RouletteManager* manager = RouletteManager::instance.get();
    std::optional<Save::CollectibleKeys> key =
        manager ? manager->GetRandomCollectible() : std::nullopt;
    // Nothing left to find: no card to show.
    if (!key) {
        CloseRoulettePopUp();
        return;
    }
    Open();
    currentCollectible = *key;
    // GetRandomCollectible does not store its draw. Writing it here makes the manager's grant
    // match the card; manager is not null, because a key came back.
    manager->currentCollectible = *key;
    RouletteCard* card = NormalCard();
    if (!card) return;
    card->SetItemsData(*key);
    // After the monkey's exit the card is still active but scaled to zero, so OnEnable will not
    // run and the entry has to be played by hand.
    card->PlayState("CC_carta_ruleta");
    if (!card->gameObject().activeSelf()) card->gameObject().SetActive(true);
}

void RoulettePopUp::SpinRouletteAgain() {
    // The owned monkey's card stays what it is until the video pays: a video that never comes
    // must not turn its continue into a collectible.
    if (AdsController* ads = AdsController::instance.get()) ads->SpinRouletteAd();
}

void RoulettePopUp::CloseRoulettePopUp() {
    // Without this check a second close request would toggle a hidden popup open again.
    if (ContentShown())
        if (GenericPopUpHandler* h = handler.get()) h->Toggle();
}
