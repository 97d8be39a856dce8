#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "localization/trophy.hpp"

// One collectible object of the final room, hidden until it is found.
class FinalRoomCollectible : public engine::Behaviour {
public:
    Save::CollectibleKeys collectibleType = Save::CollectibleKeys::ArcadeDog;
    // Its name's row in the collectible text table.
    Localization::TrophyRowId googleNameKey = Localization::TrophyRowId::COLLECTIBLE_GEMDOG;

    // Looked up once and kept.
    engine::SpriteRenderer* spriteRenderer() {
        if (!spriteRenderer_) spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
        return spriteRenderer_.get();
    }

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};
