#pragma once

// Lets authored animations call back into popups and animated objects.
class IAnimatedGameobject {
public:
    virtual ~IAnimatedGameobject() = default;
    virtual void OnFinishAnimation() = 0;
    virtual void OnStartExitAnimation() = 0;
    virtual void CallGenericEvent(int eventId) = 0;
};
