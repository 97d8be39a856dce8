#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace tween_test {

// Stand-ins for widgets: the shapes the colour, alpha and fill tweens expect.
class FakeImage : public engine::Component {
public:
    engine::Color color() const { return color_; }
    void SetColor(engine::Color c) {
        color_ = c;
        ++writes;
    }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }
    int writes = 0;

private:
    engine::Color color_ = engine::Color::white();
    float fill_ = 1;
};

class FakeGroup : public engine::Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1;
};

}  // namespace tween_test
