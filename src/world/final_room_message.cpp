/*
 * Keeps the two texts of the final room's sign current. Refresh is where both are filled from
 * outside the cycling task, and the notifications, the room event, the language event and enabling
 * the object all lead to it. It reads the loaded path afresh on each call, so the order in which
 * those sources fire does not matter.
 */
#include "world/final_room_message.hpp"

#include "engine/sys/culture.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "world/room_movement.hpp"

ENGINE_METHODS(FinalRoomMessage, ENGINE_M(LanguageChanged), ENGINE_M(OnFinishLoadingData),
               ENGINE_M(ChangeMessages))

void FinalRoomMessage::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::LanguageChanged);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    roomChanged_ =
        CameraBehaviour::RoomMovement::RoomChanged.Subscribe(*this, [this](int) { Refresh(); });
}

void FinalRoomMessage::OnEnable() {
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { Refresh(); });
    // The language subscription is dropped while disabled, so a change made meanwhile is picked up
    // here.
    Refresh();
}

void FinalRoomMessage::OnDisable() {
    languageChanged_.Disconnect();
}

void FinalRoomMessage::Refresh() {
    using Localization::GameRowId;
    if (engine::Text* t = dadaText.get())
        t->SetText(Localization::LocalizeText::GetTextOnRow(GameRowId::THANKS_FOR_PLAYING));
    if (engine::Text* t = monkeysDiscoveredText.get()) {
        int discovered = 0;
        // The count stays 0 until path data is there, so an early refresh draws a zero.
        if (GameDataManager::HasInstance() && GameDataManager::Instance().LoadedPathData)
            if (const auto path = GameDataManager::Instance().PathData())
                discovered = path->MonkeysData().TotalMonkeysDiscovered;
        t->SetText(engine::Culture::Current().FormatGrouped(discovered));
    }
}

engine::Task FinalRoomMessage::ChangeMessages() {
    using Localization::GameRowId;
    const GameRowId rows[] = {GameRowId::FULL_GAME_SOON, GameRowId::THANKS_FOR_PLAYING,
                              GameRowId::WORKING_NEW_LEVELS};
    for (;;) {
        for (GameRowId row : rows) {
            // Resolved again after each wait, since the text may be gone by then; a round takes 3
            // x 1.5 = 4.5 seconds.
            if (engine::Text* t = dadaText.get())
                t->SetText(Localization::LocalizeText::GetTextOnRow(row));
            co_await engine::WaitForSeconds(kCycleSeconds);
        }
    }
}
