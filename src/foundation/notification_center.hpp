#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/notification_keys.hpp"
#include "foundation/singleton.hpp"

namespace Misc {

// Named messages from a poster to every component registered for the name. Delivery is the
// engine's call by method name on the observer's object: every component there with a method of
// exactly the message's name runs it, with the record or with no argument.
class NotificationCenter : public Singletons::PersistentSingleton<NotificationCenter> {
public:
    using DataTable = std::map<std::string, std::any>;

    class Notification {
    public:
        Notification(engine::Component* sender, std::string name)
            : sender(sender), name(std::move(name)) {}
        Notification(engine::Component* sender, std::string name, DataTable data)
            : sender(sender), name(std::move(name)), data(std::move(data)) {}

        engine::Ref<engine::Component> sender;
        std::string name;
        std::optional<DataTable> data;  // absent unless posted with one
    };

    void AddObserver(engine::Component* observer, std::string_view name);
    void AddObserver(engine::Component* observer, std::string_view name, engine::Component* sender);
    void RemoveObserver(engine::Component* observer, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name, DataTable data);
    void PostNotification(const Notification& notification);

    // The same, naming the message by its key.
    void AddObserver(engine::Component* observer, Save::NotificationKeys key) {
        AddObserver(observer, Save::ToString(key));
    }
    void RemoveObserver(engine::Component* observer, Save::NotificationKeys key) {
        RemoveObserver(observer, Save::ToString(key));
    }
    void PostNotification(engine::Component* sender, Save::NotificationKeys key) {
        PostNotification(sender, Save::ToString(key));
    }
    void PostNotification(engine::Component* sender, Save::NotificationKeys key, DataTable data) {
        PostNotification(sender, Save::ToString(key), std::move(data));
    }

    // For tests and tools: the observers registered for a name (dead ones included until pruned),
    // and whether the name has a list at all.
    std::size_t ObserverCount(std::string_view name) const;
    // The live observers of a name in delivery order.
    std::vector<const engine::Component*> Observers(std::string_view name) const;
    bool HasList(std::string_view name) const;

private:
    using Observers_ = std::vector<engine::Ref<engine::Component>>;
    std::map<std::string, Observers_, std::less<>> notifications;
    // The copies walked by the posts in progress, one per nesting level, kept for the next post
    // so that a message posted every frame allocates nothing.
    std::vector<Observers_> walking_;
    std::size_t depth_ = 0;
};

}  // namespace Misc
