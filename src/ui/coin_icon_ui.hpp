#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

// A coin icon that follows the current galaxy's coin art.
class CoinIconUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CoinIconUI, engine::Behaviour)
public:
    bool autoUpdate = true;  // updates itself at every load; otherwise the display updates it
    engine::Ref<engine::Image> iconImage;

    // For icons without autoUpdate.
    void CallUpdateIcon();
    void OnFinishLoadingData();

    void Awake() override;

private:
    void UpdateIcon();
};
