#pragma once
#include <stdexcept>

namespace SaveFormat {

// Raised by the save file reader and handed to whoever asked for the value; only the two guarded
// loads of SaveManager turn them into defaults.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes are not a well-formed file or record: a bad marker, a header byte that cannot occur,
// or a length or count that reaches past the bytes that remain.
class InvalidDataError : public SaveError {
public:
    using SaveError::SaveError;
};

// The ciphertext does not decrypt: a wrong password or a cut text.
class DecryptionError : public SaveError {
public:
    using SaveError::SaveError;
};

}  // namespace SaveFormat
