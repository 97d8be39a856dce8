#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/image.hpp"

// The badge on the galaxy button: shown once another galaxy's piggy bank has had time to fill
// since the current galaxy loaded; hidden again at the next load.
class GalaxyNotification : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GalaxyNotification, engine::Behaviour)
public:
    engine::Ref<engine::Image> notificationImage;
    int currentPathData = 0;  // the path index at the last load
    bool hasInitData = false;
    float offlineTime = 0;

    void Awake() override;
    void Start() override;
    void OnLoadingData();
    engine::Task CheckForPiggyBankTime();

private:
    void ShowBadge(bool on);
    engine::Connection loaded_;
};
