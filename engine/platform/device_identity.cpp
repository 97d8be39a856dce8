/*
 * Finds the device's identifier by trying the world's cached copy, then the file in the data
 * folder, and at last making a new one. Whatever is found or made is cached in IdentityState, so
 * later calls in the same world return the same text without touching the file.
 */
#include "engine/platform/device_identity.hpp"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/log.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {

struct IdentityState : WorldState {
    std::string id;
};

// 32 lower-case hex digits in the 8-4-4-4-12 form of a random (version 4) identifier.
std::string MakeIdentifier() {
    std::random_device device;
    std::array<std::uint8_t, 16> b{};
    for (std::size_t i = 0; i < b.size(); i += 4) {
        const std::uint32_t r = device();
        for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // The top four bits become 4 for the version: 0xAB turns into 0x4B. In byte 8 the top two bits
    // become 10 for the variant: 0xFF turns into 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 0x0F];
    }
    return out;
}

// Tests the shape alone: the version and variant digits are not checked, and upper-case hex is
// refused.
bool LooksLikeIdentifier(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    // Nothing can be cached without a world, so each such call makes a new identifier.
    if (!World::HasCurrent()) return MakeIdentifier();
    World& world = World::Current();
    IdentityState& state = world.GetOrAddState<IdentityState>();
    if (!state.id.empty()) return state.id;
    if (world.dataDir().empty()) {
        state.id = MakeIdentifier();
        return state.id;
    }
    const std::string path = world.dataDir() + "/" + kFileName;
    if (std::optional<std::string> text = ReadFile(path)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (LooksLikeIdentifier(id)) {
            state.id = id;
            return state.id;
        }
        Log::Warning("The device identifier file is damaged; making a new identifier");
    }
    state.id = MakeIdentifier();
    // If this fails the identifier still holds for this world, but the next start may make
    // another.
    if (!WriteFileAtomic(path, state.id + "\n"))
        Log::Warning("Could not keep the device identifier in " + path);
    return state.id;
}

}  // namespace engine
