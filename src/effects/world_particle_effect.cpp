/*
 * Restarts the particle systems found under the object on activation, clearing leftover particles
 * before each plays.
 */
#include "effects/world_particle_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/fx/particle_system.hpp"

void WorldParticleEffect::OnEnable() {
    for (engine::ParticleSystem* ps :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
        ps->Clear();
        ps->Play();
    }
}
