/*
 * Keeps a phone's notification schedule as two lists, waiting and delivered, in the current
 * world's state and mirrors them to a JSON file. Every public call goes through State(), which
 * loads the file on the first use in a world and gives null when there is no world; callers then
 * do nothing or return empty results. Calls that change something rewrite the whole file through
 * Save. Entries come due only in MoveDue, which runs at load and in DeliverDue, so the game must
 * keep calling DeliverDue for Received to be raised.
 */
#include "engine/platform/local_notifications.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

struct NotificationState final : WorldState {
    bool loaded = false;
    std::string path;  // empty: not kept in a file
    // Saved with the lists, so ids go on counting after a restart and a cancelled id is not handed
    // out again.
    long long nextId = 1;
    LocalNotifications::Permissions permissions;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> delivered;
    // Both events live in the world's state, so subscriptions end with the world.
    Event<const LocalNotification&> received;
    Event<const LocalNotification&> launchedFrom;
};

// fireTicks is what FromJson reads back; fireDate is the same moment in readable form and is
// ignored on loading.
nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"ticker", n.ticker},
            {"fireDate", n.fireDate.ToString(kDateFormat)},
            {"fireTicks", n.fireDate.Ticks()},
            {"sound", n.sound},
            {"badge", n.badge},
            {"hasAction", n.hasAction}};
}

// A fire time is required: an entry without whole-number ticks that FromTicks accepts is dropped.
// Other fields that are missing or of the wrong type fall back to empty, 0 or false.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto text = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto ticks = j.find("fireTicks");
    if (ticks == j.end() || !ticks->is_number_integer()) return std::nullopt;
    const std::optional<DateTime> date =
        DateTime::FromTicks(ticks->get<std::int64_t>(), DateTimeKind::Local);
    if (!date) return std::nullopt;
    LocalNotification n;
    n.id = text("id");
    n.title = text("title");
    n.body = text("body");
    n.ticker = text("ticker");
    n.sound = text("sound");
    n.fireDate = *date;
    const auto badge = j.find("badge");
    if (badge != j.end() && badge->is_number_integer()) n.badge = badge->get<int>();
    const auto action = j.find("hasAction");
    n.hasAction = action != j.end() && action->is_boolean() && action->get<bool>();
    return n;
}

void ReadList(const nlohmann::json& j, const char* key, std::vector<LocalNotification>& into) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const nlohmann::json& entry : *it)
        if (std::optional<LocalNotification> n = FromJson(entry)) into.push_back(std::move(*n));
}

void Save(const NotificationState& s) {
    if (s.path.empty()) return;
    nlohmann::json scheduled = nlohmann::json::array();
    for (const LocalNotification& n : s.scheduled) scheduled.push_back(ToJson(n));
    nlohmann::json delivered = nlohmann::json::array();
    for (const LocalNotification& n : s.delivered) delivered.push_back(ToJson(n));
    const nlohmann::json j = {{"nextId", s.nextId},
                              {"permissions",
                               {{"asked", s.permissions.asked},
                                {"alert", s.permissions.alert},
                                {"badge", s.permissions.badge},
                                {"sound", s.permissions.sound}}},
                              {"scheduled", scheduled},
                              {"delivered", delivered}};
    std::string why;
    // Invalid UTF-8 in a title or body is replaced, since dump would otherwise throw. A failed
    // write is logged and the lists in memory stay as they are.
    if (!WriteFileAtomic(s.path, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                         &why))
        Log::Warning("Local notifications: could not write " + s.path + ": " + why);
}

// Moves the due notifications to the delivered list; the moved ones, in scheduled order.
std::vector<LocalNotification> MoveDue(NotificationState& s) {
    const DateTime now = DateTime::Now();
    std::vector<LocalNotification> due;
    std::vector<LocalNotification> waiting;
    // A fire date equal to now counts as due. Entries are copied, so the early return below leaves
    // the scheduled list untouched.
    for (LocalNotification& n : s.scheduled) (n.fireDate <= now ? due : waiting).push_back(n);
    if (due.empty()) return due;
    s.scheduled = std::move(waiting);
    s.delivered.insert(s.delivered.end(), due.begin(), due.end());
    Save(s);
    return due;
}

void Load(NotificationState& s, const std::string& dataDir) {
    // Set first, so a missing or damaged file is not read again on each call.
    s.loaded = true;
    if (dataDir.empty()) return;
    s.path = dataDir + "/" + LocalNotifications::kFileName;
    const std::optional<std::string> text = ReadFile(s.path);
    if (!text) return;
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so takes
    // the branch below.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("Local notifications: " + s.path + " is damaged; starting empty");
        return;
    }
    // A stored number below 1 is raised to 1; a missing one leaves the default of 1.
    const auto next = j.find("nextId");
    if (next != j.end() && next->is_number_integer())
        s.nextId = std::max<long long>(1, next->get<long long>());
    if (const auto p = j.find("permissions"); p != j.end() && p->is_object()) {
        const auto flag = [&](const char* key) {
            const auto it = p->find(key);
            return it != p->end() && it->is_boolean() && it->get<bool>();
        };
        s.permissions = {flag("asked"), flag("alert"), flag("badge"), flag("sound")};
    }
    ReadList(j, "scheduled", s.scheduled);
    ReadList(j, "delivered", s.delivered);
    // What came due while the game was closed was shown by the phone then.
    MoveDue(s);
}

NotificationState* State() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    NotificationState& s = world.GetOrAddState<NotificationState>();
    if (!s.loaded) Load(s, world.dataDir());
    return &s;
}

}  // namespace

void LocalNotifications::RequestPermissions(bool alert, bool badge, bool sound) {
    NotificationState* s = State();
    if (!s) return;
    s->permissions = {true, alert, badge, sound};
    Save(*s);
}

LocalNotifications::Permissions LocalNotifications::Requested() {
    const NotificationState* s = State();
    return s ? s->permissions : Permissions{};
}

std::string LocalNotifications::Schedule(LocalNotification notification) {
    NotificationState* s = State();
    if (!s) return {};
    // With nothing stored, the first id is "1" and nextId moves to 2. The fire date is not
    // checked: one already past waits until the next DeliverDue or load.
    notification.id = std::to_string(s->nextId++);
    s->scheduled.push_back(std::move(notification));
    Save(*s);
    // The argument was moved from, so the id is read from the list.
    return s->scheduled.back().id;
}

void LocalNotifications::CancelAll() {
    NotificationState* s = State();
    // An empty list needs no change, which saves a file write.
    if (!s || s->scheduled.empty()) return;
    s->scheduled.clear();
    Save(*s);
}

void LocalNotifications::ClearDelivered() {
    NotificationState* s = State();
    if (!s || s->delivered.empty()) return;
    s->delivered.clear();
    Save(*s);
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
    const NotificationState* s = State();
    return s ? s->scheduled : std::vector<LocalNotification>{};
}

std::vector<LocalNotification> LocalNotifications::Delivered() {
    const NotificationState* s = State();
    return s ? s->delivered : std::vector<LocalNotification>{};
}

void LocalNotifications::DeliverDue() {
    NotificationState* s = State();
    if (!s) return;
    // MoveDue has saved the lists and returned its own copies before the first event, so a
    // listener may schedule, cancel or clear here. Something it schedules as already due waits for
    // the next DeliverDue.
    for (const LocalNotification& n : MoveDue(*s)) s->received.Raise(n);
}

Event<const LocalNotification&>& LocalNotifications::Received() {
    if (NotificationState* s = State()) return s->received;
    // Without a world, subscribers get a shared event that DeliverDue does not raise.
    static Event<const LocalNotification&> none;
    return none;
}

Event<const LocalNotification&>& LocalNotifications::LaunchedFrom() {
    if (NotificationState* s = State()) return s->launchedFrom;
    static Event<const LocalNotification&> none;
    return none;
}

}  // namespace engine
