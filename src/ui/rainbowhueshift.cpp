/*
 * Derives the colour from the clock each frame, storing no phase.
 */
#include "ui/rainbowhueshift.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprite_renderer.hpp"

ENGINE_METHODS(rainbowhueshift)

float rainbowhueshift::PingPong(double t) {
    // The cycle lasts 2: 0.5 gives 0.5, and 1.5 gives 0.5 on the way back.
    const double m = std::fmod(std::fabs(t), 2.0);
    return static_cast<float>(m <= 1 ? m : 2 - m);
}

void rainbowhueshift::Update() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(engine::Color::Lerp(A, B, PingPong(engine::Time::time() * speed)));
}
