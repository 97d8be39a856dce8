#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine::pixel {

// Pixels are 32-bit values with premultiplied alpha, laid out in memory as the bytes R, G, B, A
// (the value r | g << 8 | b << 16 | a << 24 on a little-endian machine). Integer arithmetic only,
// so a frame is the same bit for bit in every build.

constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t R(std::uint32_t p) {
    return p & 0xFF;
}
constexpr std::uint32_t G(std::uint32_t p) {
    return (p >> 8) & 0xFF;
}
constexpr std::uint32_t B(std::uint32_t p) {
    return (p >> 16) & 0xFF;
}
constexpr std::uint32_t A(std::uint32_t p) {
    return p >> 24;
}

// x / 255 rounded to nearest, exact for 0 <= x <= 65025 + 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // lround of the product, without the library call: the float sum plus a half is exact in
    // double, so truncating it rounds halves away from zero as lround does.
    return static_cast<std::uint8_t>(static_cast<double>(v * 255.0f) + 0.5);
}

// A straight-alpha colour as a premultiplied pixel.
inline std::uint32_t FromColor(Color c) {
    const std::uint32_t a = ToByte(c.a);
    return Pack(Div255(ToByte(c.r) * a), Div255(ToByte(c.g) * a), Div255(ToByte(c.b) * a), a);
}

// A premultiplied pixel as a straight-alpha colour.
inline Color ToColor(std::uint32_t p) {
    const std::uint32_t a = A(p);
    if (a == 0) return Color::clear();
    auto un = [a](std::uint32_t v) {
        return std::min(1.0f, static_cast<float>(v) / static_cast<float>(a));
    };
    return {un(R(p)), un(G(p)), un(B(p)), static_cast<float>(a) / 255.0f};
}

// Straight RGBA bytes to a premultiplied pixel and back.
constexpr std::uint32_t Premultiply(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                    std::uint32_t a) {
    return Pack(Div255(r * a), Div255(g * a), Div255(b * a), a);
}
inline void Unpremultiply(std::uint32_t p, std::uint8_t out[4]) {
    const std::uint32_t a = A(p);
    if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    auto un = [a](std::uint32_t v) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
    };
    out[0] = un(R(p));
    out[1] = un(G(p));
    out[2] = un(B(p));
    out[3] = static_cast<std::uint8_t>(a);
}

// Each channel of p scaled by the premultiplied tint t.
constexpr std::uint32_t Modulate(std::uint32_t p, std::uint32_t t) {
    return Pack(Div255(R(p) * R(t)), Div255(G(p) * G(t)), Div255(B(p) * B(t)), Div255(A(p) * A(t)));
}

// Source over destination, both premultiplied.
constexpr std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t ia = 255 - A(src);
    return Pack(R(src) + Div255(R(dst) * ia), G(src) + Div255(G(dst) * ia),
                B(src) + Div255(B(dst) * ia), A(src) + Div255(A(dst) * ia));
}

// p scaled by a coverage of 0..255.
constexpr std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
    return Pack(Div255(R(p) * k), Div255(G(p) * k), Div255(B(p) * k), Div255(A(p) * k));
}

// The grey of a premultiplied pixel (luma weights 77/150/29 of 256), blended in by amount 0..256.
constexpr std::uint32_t Grey(std::uint32_t p, std::uint32_t amount) {
    const std::uint32_t y = (R(p) * 77 + G(p) * 150 + B(p) * 29) >> 8;
    auto mix = [&](std::uint32_t c) { return (c * (256 - amount) + y * amount) >> 8; };
    return Pack(mix(R(p)), mix(G(p)), mix(B(p)), A(p));
}

}  // namespace engine::pixel
