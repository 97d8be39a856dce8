#pragma once
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save/save_monkey.hpp"
#include "foundation/singleton.hpp"

// A bubble saying a monkey is out of stock: it rises a little as it shows, then fades.
class OutOfStockComponent : public Misc::Singletons::Singleton<OutOfStockComponent> {
    ENGINE_BEHAVIOUR(OutOfStockComponent, Misc::Singletons::Singleton<OutOfStockComponent>)
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRise = 10;

    engine::Vector3 initialLocalPosition;  // taken when it starts

    // Shows the bubble at `target` (a local position beside it) raised by `upwardOffset`.
    void Show(engine::Vector3 target, float upwardOffset);
    // Stops its tweens and hides it.
    void Reset();

    void Start() override;
};

// A required-monkey button of the earlier unlock: the count given against the count asked, and
// the monkey's picture by how far the request has come.
class LockedMonkeyBtn : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LockedMonkeyBtn, engine::Behaviour)
public:
    enum class Status { Unkown = 0, InProgress = 1, Complete = 2 };
    using SpritePair = std::array<engine::Sprite, 2>;  // in progress, complete
    static constexpr float kOutOfStockOffset = 170;

    engine::Ref<engine::Text> statusText;
    Save::Monkey requiredMonkey;
    engine::Sprite uknowMonkeySprite;
    SpritePair monkey1Sprites, monkey6Sprites, monkey12Sprites, monkey18Sprites, monkey24Sprites;
    Status currentStatus = Status::Unkown;

    void Init(const Save::Monkey& required, int provided);
    void UpdateStatusText(int provided, int required);
    // The picture (the button's own image) for the current status; orders without a pair
    // leave it as it is.
    void SetMonkeyImage(int order);
    void SetCompleteImage(int order);
    void ShowOutOfStock();

private:
    SpritePair* PairOf(int order);
};
