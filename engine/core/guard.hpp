#pragma once
#include <exception>
#include <string_view>

namespace engine {

class Object;

namespace detail {
void LogCallbackError(const Object* o, std::string_view what, const char* message);
}

// Runs one callback; an exception ends only that callback and is logged.
template <class F>
void Guarded(const Object* o, std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        detail::LogCallbackError(o, what, e.what());
    } catch (...) {
        detail::LogCallbackError(o, what, "unknown exception");
    }
}

}  // namespace engine
