#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>

namespace Misc::Constants {

// A constant object with a number and a display name. Two are equal when they are of the same
// concrete class with the same number; they order and hash by the number.
class Enumeration {
public:
    virtual ~Enumeration() = 0;

    int Value() const { return value_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& ToString() const { return displayName_; }

    friend bool operator==(const Enumeration& a, const Enumeration& b) {
        return typeid(a) == typeid(b) && a.value_ == b.value_;
    }
    friend std::strong_ordering operator<=>(const Enumeration& a, const Enumeration& b) {
        return a.value_ <=> b.value_;
    }

protected:
    Enumeration(int value, std::string displayName)
        : value_(value), displayName_(std::move(displayName)) {}
    Enumeration(const Enumeration&) = default;
    Enumeration& operator=(const Enumeration&) = default;

private:
    int value_;
    std::string displayName_;
};

inline Enumeration::~Enumeration() = default;

}  // namespace Misc::Constants

template <>
struct std::hash<Misc::Constants::Enumeration> {
    std::size_t operator()(const Misc::Constants::Enumeration& e) const noexcept {
        return std::hash<int>{}(e.Value());
    }
};
