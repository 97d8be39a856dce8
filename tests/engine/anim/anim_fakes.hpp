#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_alpha.hpp"
#include "engine/anim/animated_sprite.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/component.hpp"

namespace anim_test {

// Takes animation events by name and records them; `after` runs after each one.
class Receiver : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Receiver, engine::Behaviour)
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> after;

    void OnFinishAnimation() { Rec("finish"); }
    void OnStartExitAnimation() { Rec("exit"); }
    void CallGenericEvent(int id) { Rec("generic " + std::to_string(id)); }
    // std::to_string writes six decimals, so 1.5 is recorded as "value 1.500000".
    void OnValue(float v) { Rec("value " + std::to_string(v)); }
    void OnText(std::string s) { Rec("text " + s); }
    void Jump() { Rec("jump"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

private:
    // The call is stored before the callback runs, so a callback that hides or destroys objects
    // does not lose the record.
    void Rec(const std::string& call) {
        calls.push_back(call);
        if (after) after(call);
    }
};

// A renderer as the animator sees one: an opacity and a picture by name.
class FakeRenderer : public engine::Component,
                     public engine::IAnimatedAlpha,
                     public engine::IAnimatedSprite {
public:
    float alpha = 1;
    std::string sprite = "idle";
    // Counts writes even when the name is the same, which exposes needless repeats.
    int spriteWrites = 0;
    float animatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float a) override { alpha = a; }
    std::string animatedSprite() const override { return sprite; }
    void SetAnimatedSprite(std::string_view s) override {
        sprite = std::string(s);
        ++spriteWrites;
    }
};

}  // namespace anim_test
