/*
 * Ties each planet object to its definition and its saved record, and changes that record as
 * monkeys are delivered or the planet opens. PlanetsManager does the binding when loading
 * finishes, creating records that do not exist yet. From then on PlanetStructure works on the
 * shared record, so its changes show up in the saved list without a copy back.
 */
#include "world/planets_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "world/planet_popups_manager.hpp"

ENGINE_METHODS(PlanetBehaviour)
ENGINE_METHODS(PlanetsManager, ENGINE_M(OnFinishLoadingData))

void PlanetStructure::UpdateMonkeysProvided(int order) {
    // A reference to the record's own list; a copy would lose the additions below.
    auto& provided = monkeysProvidedForUnlock();
    auto it = std::find_if(provided.begin(), provided.end(),
                           [&](const Save::Monkey& m) { return m.monkeyOrder == order; });
    if (it == provided.end()) {
        // The first monkey of an order creates its entry, later ones raise the amount: two calls
        // with order 4 leave one entry with amount 2.
        provided.push_back({order, 1, 0});
    } else {
        it->amount += 1;
    }
}

bool PlanetStructure::IsMonkeyRequestFulfilled(int order) const {
    const auto byOrder = [&](const Save::Monkey& m) { return m.monkeyOrder == order; };
    const auto& provided = saveReference->lockedMonkeysProvided;
    auto req =
        std::find_if(monkeysRequiredForUnlock.begin(), monkeysRequiredForUnlock.end(), byOrder);
    auto got = std::find_if(provided.begin(), provided.end(), byOrder);
    // Both entries must exist and the amounts must be equal. For a request of 3, having 2 or 4
    // provided gives false, and so does an order nobody asked for.
    return req != monkeysRequiredForUnlock.end() && got != provided.end() &&
           req->amount == got->amount;
}

void PlanetStructure::CountDeliveredMonkey() {
    if (currentRequieredMonkeyAmount < maxRequieredMonkeyAmount) currentRequieredMonkeyAmount += 1;
    // Written even at the cap, so the record always matches the running count after a call.
    saveReference->currentRequiredMonkeysAmount = currentRequieredMonkeyAmount;
}

void PlanetBehaviour::Init(std::shared_ptr<const PlanetSO> definition,
                           std::shared_ptr<Save::Planet> record) {
    assignedPlanet = std::move(definition);
    // Read before `record` is moved away below; without a record the planet starts locked.
    isUnlocked = record && record->isUnlocked;
    if (assignedPlanet) {
        structure.name = assignedPlanet->name;
        structure.maxRequieredMonkeyAmount = assignedPlanet->maxRequiredMonkeys;
        structure.monkeysRequiredForUnlock = assignedPlanet->lockMonkeys;
    }
    // Without a record the structure keeps its present one, so saveReference never becomes null
    // here.
    if (record) {
        structure.saveReference = std::move(record);
        structure.currentRequieredMonkeyAmount =
            structure.saveReference->currentRequiredMonkeysAmount;
    }
}

void PlanetBehaviour::ShowPopUp() {
    if (isUnlocked) {
        PlanetPopupsManager::OpenUnlockedPlanetPopUp(structure);
    } else {
        PlanetPopupsManager::OpenLockedPlanetPopUp(*this);
    }
}

void PlanetBehaviour::Unlock() {
    isUnlocked = true;
    // The flag is held twice: the planet's own steers ShowPopUp, the record's is read back by
    // Init.
    structure.saveReference->isUnlocked = true;
}

void PlanetsManager::Awake() {
    instance = this;
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

PlanetBehaviour* PlanetsManager::GetPlanet(int index) const {
    // Checked while still signed, since a negative index would turn into a huge one in the cast.
    if (index < 0 || index >= static_cast<int>(planets.size())) return nullptr;
    return planets[static_cast<std::size_t>(index)].get();
}

void PlanetsManager::OnFinishLoadingData() {
    // PlanetsData points into this object, so the member keeps hold of it and both must be
    // replaced together.
    pathData_ = GameDataManager::Instance().PathData();
    PlanetsData = &pathData_->PlanetsData();
    auto& records = PlanetsData->UnlockedPlanets().planetReferences;
    for (std::size_t i = 0; i < availablePlanetsStructure.size(); ++i) {
        const int index = static_cast<int>(i);
        // Matched by the stored index, not by position, so the records may come in any order and
        // null entries are skipped.
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const auto& r) { return r && r->index == index; });
        std::shared_ptr<Save::Planet> record;
        if (found == records.end()) {
            record = std::make_shared<Save::Planet>();
            record->index = index;
            // The list and the planet share this one object, which is how later changes reach the
            // saved data. It is added even if no planet object exists for the index.
            records.push_back(record);
        } else {
            record = *found;
        }
        if (PlanetBehaviour* planet = GetPlanet(index)) {
            planet->Init(availablePlanetsStructure[i], record);
        } else {
            engine::Log::Warning("Planet " + std::to_string(index) + " has no planet object");
        }
    }
}

void PlanetsManager::UnlockMoon() {
    // Calling front() on an empty list is undefined.
    if (availablePlanetsStructure.empty()) return;
    Misc::NotificationCenter::DataTable data;
    data["UnlockedPlanet"] = availablePlanetsStructure.front();
    // Only announces the first planet as unlocked; neither its flag nor its record is changed
    // here.
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::OnPlanetUnlocked, std::move(data));
}
