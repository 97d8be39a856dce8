#pragma once
#include <stdexcept>

namespace engine {

// Errors raised by the value types of engine/sys. Arithmetic never wraps or saturates silently:
// a result that cannot be represented raises one of these; parsers of outside data return
// std::optional instead of throwing.
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OverflowError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

class DivideByZeroError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

// A caller passed a value outside the documented range (a month of 13, a scale of 29, ...).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
