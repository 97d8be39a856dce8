#include "ui/bar_manager.hpp"

#include <string>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}
}  // namespace

engine::Transform* BarManager::InitialRocketStation(int planet) const {
    return At(stations, planet);
}

engine::Transform* BarManager::EndRocketStation(int planet) const {
    return At(stations, planet + 1);
}

void BarManager::UpdateBarQueue(int planet, int count) {
    engine::Text* badge = At(queueBadges, planet);
    if (!badge) return;
    badge->SetText(std::to_string(count));
    if (engine::Transform* holder = badge->transform().parent())
        holder->gameObject().SetActive(count > 0);
}
