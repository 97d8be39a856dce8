#pragma once
#include <string>

namespace engine {

// The device's unique identifier: a random identifier made once per install and kept in the
// file "device_id" of the data folder, so it stays the same across starts. Without a data
// folder it is made afresh for the world and lives only as long as it.
struct DeviceIdentity {
    static constexpr const char* kFileName = "device_id";
    static std::string UniqueIdentifier();
};

}  // namespace engine
