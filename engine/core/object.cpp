#include "engine/core/object.hpp"

#include <atomic>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
std::atomic<int> gNextId{0};
}

Object::Object() : instanceId_(++gNextId), handle_(std::make_shared<detail::ObjectHandle>()) {
    handle_->object = this;
}

Object::~Object() {
    handle_->object = nullptr;
}

namespace detail {
void LogCallbackError(const Object* o, std::string_view what, const char* message) {
    std::string line = "Exception in ";
    line += what;
    if (o) {
        line += " of '";
        line += o->name();
        line += "'";
    }
    line += ": ";
    line += message;
    Log::Error(line);
}

void LogEventHandlerError(const char* what) {
    Log::Error(std::string("Exception in event handler: ") + what);
}
}  // namespace detail

}  // namespace engine
