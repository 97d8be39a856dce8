#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

class GenericPopUpHandler;

// The rate-the-game popup's three answers. Each one marks the prompt answered; only "remind me
// later" lets a later monkey description bring it back.
class RateMe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RateMe, engine::Behaviour)
public:
    static constexpr const char* kCanShowRateWindow = "CanShowRateWindow";
    static constexpr const char* kMaybeLaterRate = "MaybeLaterRate";
    // The game's page in the store; no page is built in.
    static constexpr const char* kStorePageSetting = "StorePageAddress";

    engine::Ref<GenericPopUpHandler> popUp;

    void Start() override;
    void Rate();
    void DontRate();
    void RemindLater();

private:
    void Answer(int maybeLater);
};
