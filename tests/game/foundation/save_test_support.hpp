/*
 * Helpers for the save format tests, of two kinds. One kind turns records into bytes and back:
 * Bytes runs a value through a SaveWriter, Read takes bytes back through a SaveReader, and Hex and
 * ToHex let a test write or print those bytes as text. The other is FullPathData, which builds a
 * well-filled PathData to feed through them. Writer and reader each take the same FileVersions
 * argument, so a test of an older layout has to pass equal versions to both sides.
 */
#pragma once
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/save/record_layouts.hpp"

namespace savetest {

// "7E 08 44" -> the bytes; spaces and line breaks are ignored.
inline std::string Hex(std::string_view text) {
    std::string out;
    // The first digit of a pair waits here, with -1 for no digit waiting. For "7E", 7 is kept,
    // then E gives 7 * 16 + 14 = 126. A byte is only written at its second digit, so spaces may
    // even fall inside a pair.
    int hi = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        const int v =
            std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<char>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        // The space goes before each byte but the first, so the result has no trailing space and
        // compares directly with a literal such as "7e 08 44"; the digits are lower case.
        if (!out.empty()) out += ' ';
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

template <class T>
std::string Bytes(T& value, SaveFormat::FileVersions v = {}) {
    SaveFormat::SaveWriter w(v);
    SaveFormat::WriteValue(w, value);
    return std::move(w).Take();
}

template <class T>
T Read(std::string_view bytes, SaveFormat::FileVersions v = {}) {
    SaveFormat::SaveReader r(bytes, v);
    T out = SaveFormat::ReadValue<T>(r);
    // A record that reads well but stops early would otherwise pass, so leftover bytes count as a
    // failure of the layout too.
    if (!r.AtEnd()) throw std::runtime_error("bytes left over after the record");
    return out;
}

// A galaxy with something in every part, every field away from its default.
inline std::shared_ptr<PathData> FullPathData(int pathIndex) {
    auto p = std::make_shared<PathData>();
    p->PathIndex = pathIndex;
    p->PathUnlocked = true;
    p->ExitPathTime = engine::DateTime(2024, 5, 6, 7, 8, 9);
    p->Coins = engine::Decimal(123456789, 0, 0, false, 2);
    // The float and double values in this function are sums of powers of two, such as 12.5 and
    // 600.25, so they can be compared exactly after a round trip.
    p->LootBoxRemainingTime = 12.5f;
    p->BonusCoinsRemainingTime = 600.25f;
    auto& monkeys = p->MonkeysData();
    monkeys.TotalMonkeysDiscovered = 7;
    monkeys.MaxMonkeyOrder = 9;
    monkeys.UnlockedMonkeys().monkeyReferences = {{1, 1, 0.5}, {2, 1, 1.5}};
    p->RoomsData().RoomIndex = 2;
    for (int r = 0; r < 3; ++r) {
        auto room = std::make_shared<Save::Room>();
        room->index = r;
        room->isUnlocked = true;
        // True for room 0 only, so the flag differs between rooms while isUnlocked is the same in
        // all three.
        room->unlockedMaxMonkeyOrder = r == 0;
        room->monkeyReferences = {{r + 1, 16, 2.0 * r}, {r + 2, 3, 0.25}};
        room->monkeyContainers = {{{1.5f, -2.f, -2.f}}, {{0.f, 3.25f, 3.25f}}};
        room->monkeyBoxes = {{r + 3, {4.f, 5.f, 5.f}}};
        p->RoomsData().UnlockedRooms().roomReferences.push_back(room);
    }
    for (int i = 0; i < 3; ++i) {
        auto planet = std::make_shared<Save::Planet>();
        planet->index = i;
        // Planets 0 and 1 are unlocked and planet 2 is not, which puts both states in one list.
        planet->isUnlocked = i < 2;
        planet->lockedMonkeysProvided = {{i + 5, 2, 0}};
        planet->currentPhase = i;
        planet->currentRequiredMonkeysAmount = 6 - i;
        planet->queueMonkeys = 4;
        p->PlanetsData().UnlockedPlanets().planetReferences.push_back(planet);
    }
    auto rocket = [](int planet, float t, bool queue, int id) {
        auto r = std::make_shared<RocketStructure>();
        r->planetIndex = planet;
        r->timeRemaining = t;
        r->isQueue = queue;
        r->rocketId = id;
        return r;
    };
    // Set on its own, not counted from the lists below: 42 sent against two launched and one
    // queued.
    p->RocketsData().SentRockets = 42;
    p->RocketsData().LaunchedRockets = {rocket(0, 12.f, false, 7), rocket(1, 3.5f, false, 8)};
    p->RocketsData().QueuedRockets = {rocket(1, 10.f, true, 9)};
    auto& missions = p->MissionsData();
    missions.MissionsRemainingTime = 3600;
    missions.CurrentMission = std::make_shared<DailyRewardStructure>();
    missions.CurrentMission->id = 3;
    missions.CurrentMission->timeToComplete = 7200;
    missions.CurrentMission->diamondsReward = 5;
    missions.CurrentMission->requiredMonkeys = {
        std::make_shared<Save::MonkeyForDailyMission>(1, 4, 3, 2, false, 1, false),
        std::make_shared<Save::MonkeyForDailyMission>(2, 5, 1, 1, true, 1, true)};
    for (int i = 0; i < 4; ++i) {
        // A new object in each pass; the lists hold shared pointers, so reusing one would make all
        // entries show the last values.
        auto item = std::make_shared<Save::MonkeyItem>();
        item->id = i;
        item->currentPrice = engine::Decimal(1500 + i);
        item->currentDiamondPrice = 10 + i;
        item->currentXGrowth = engine::Decimal(115, 0, 0, false, 2);
        p->ShopData().MonkeyItems.push_back(item);
        auto power = std::make_shared<Save::PowerUpItem>();
        power->id = i;
        power->currentDuration = 60 * (i + 1);
        power->currentSpawnRatio = 0.5f;
        power->currentRemainingTime = 30.f;
        power->currentLevel = i + 1;
        p->ShopData().PowerUpItems.push_back(power);
    }
    return p;
}

}  // namespace savetest
