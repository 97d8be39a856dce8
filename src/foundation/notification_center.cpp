/*
 * Keeps a list of observers for each message name and delivers posted messages to them in order of
 * registration. Each overload ends in one shared method that does the work. References to
 * destroyed observers are skipped during a post and pruned after it, so an observer that goes away
 * without unregistering does not break delivery.
 */
#include "foundation/notification_center.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace Misc {

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name) {
    if (name.empty()) {
        engine::Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    auto it = notifications.find(name);
    if (it == notifications.end())
        it = notifications.emplace(std::string(name), std::vector<engine::Ref<engine::Component>>{})
                 .first;
    auto& list = it->second;
    // Registering the same component twice for a name keeps one entry, so one removal is enough.
    const bool present =
        std::any_of(list.begin(), list.end(),
                    [&](const engine::Ref<engine::Component>& r) { return r.get() == observer; });
    if (!present && observer) list.emplace_back(observer);
}

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name,
                                     engine::Component* /*sender*/) {
    // The sender does not filter anything: the observer hears the message from every poster.
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, std::string_view name) {
    auto it = notifications.find(name);
    if (it == notifications.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const engine::Ref<engine::Component>& r) {
        return r.get() == observer;
    });
    if (pos != list.end()) list.erase(pos);
    // The name goes with its last observer, after which HasList is false for it.
    if (list.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name) {
    PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name,
                                          DataTable data) {
    PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    if (notification.name.empty()) {
        engine::Log::Info("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications.find(notification.name);
    if (it == notifications.end()) return;
    // Walk a copy: a handler may register or remove observers, or post again (nested). Each
    // nesting level reuses its own copy; an index, not a reference, survives the list growing.
    const std::size_t level = depth_++;
    if (walking_.size() <= level) walking_.resize(level + 1);
    walking_[level].assign(it->second.begin(), it->second.end());
    bool sawDead = false;
    const engine::Name method(notification.name);
    for (std::size_t i = 0; i < walking_[level].size(); ++i) {
        // The reference is resolved just before delivery, so an observer destroyed by an earlier
        // handler is skipped. One that was merely unregistered during this post still gets the
        // message.
        engine::Component* c = walking_[level][i].get();
        if (!c) {
            sawDead = true;
            continue;
        }
        // The engine logs a handler that throws and goes on with the next component.
        c->gameObject().SendMessage(method, notification);
    }
    // clear keeps the vector's capacity, which is what lets the next post at this level reuse it.
    walking_[level].clear();
    --depth_;
    if (!sawDead) return;
    // Looked up afresh because a handler may have removed the last observer and with it the list,
    // leaving the earlier iterator invalid.
    auto again = notifications.find(notification.name);
    if (again == notifications.end()) return;
    // Pruning may leave an empty list in place, unlike RemoveObserver.
    std::erase_if(again->second, [](const engine::Ref<engine::Component>& r) { return !r; });
}

std::size_t NotificationCenter::ObserverCount(std::string_view name) const {
    auto it = notifications.find(name);
    return it == notifications.end() ? 0 : it->second.size();
}

std::vector<const engine::Component*> NotificationCenter::Observers(std::string_view name) const {
    std::vector<const engine::Component*> out;
    auto it = notifications.find(name);
    if (it == notifications.end()) return out;
    for (const auto& ref : it->second)
        if (const engine::Component* c = ref.get()) out.push_back(c);
    return out;
}

bool NotificationCenter::HasList(std::string_view name) const {
    return notifications.find(name) != notifications.end();
}

}  // namespace Misc
