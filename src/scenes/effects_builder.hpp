#pragma once
#include <string>
#include <vector>

namespace game::scenes {

// The mixer and the sound controller (after the room mover), the effect controller with its six
// sources and clips, and the sound manager.
void BuildSound();
// The effects' sound clips BuildSound loads, by name.
std::vector<std::string> EffectSoundNames();
// The nine effect prefabs ("Particle_<kind>") and the particle manager with one pool per kind.
void RegisterParticlePrefabs();
void BuildParticles();

}  // namespace game::scenes
