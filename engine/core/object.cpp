/*
 * Ties an object's life to the handle its Refs share: the constructor points the handle at the
 * object and the destructor clears it, so the Refs then read null. The rest turns callback,
 * null-read and event-handler failures into error lines in the Log.
 */
#include "engine/core/object.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// Raised before it is read, so the first id is 1.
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

void FailNullRef(const char* where) {
    const std::string line =
        std::string("Read through a Ref whose object is destroyed or was never set, in ") + where;
    Log::Error(line);
#ifndef NDEBUG
    // A muted Log prints nothing to stderr, so the reason is printed here before the abort.
    if (!Log::Echo()) std::fprintf(stderr, "error: %s\n", line.c_str());
    std::abort();
#else
    throw NullReferenceError(line);
#endif
}

void LogEventHandlerError(const char* what) {
    Log::Error(std::string("Exception in event handler: ") + what);
}
}  // namespace detail

}  // namespace engine
