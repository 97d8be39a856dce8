/*
 * Gives each property that a tween can move the same static Get/Set shape, so one binding template
 * can drive transforms, interface elements and renderers alike. tween.hpp passes these types to
 * detail::MemberBinding as template arguments. AxisAccess wraps another accessor to narrow it to
 * one component. None of them holds state, and the target arrives by reference on each call.
 */
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine::detail {

// The properties tweens move, each as static Get and Set on its target type.

inline float& Component(Vector3& v, int axis) {
    // There is no range check: an axis other than 0 or 1 selects z.
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
inline float& Component(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

struct PositionAccess {
    static Vector3 Get(Transform& t) { return t.position(); }
    static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
struct LocalPositionAccess {
    static Vector3 Get(Transform& t) { return t.localPosition(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
struct LocalScaleAccess {
    static Vector3 Get(Transform& t) { return t.localScale(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};
struct EulerAccess {
    static Vector3 Get(Transform& t) { return t.eulerAngles(); }
    static void Set(Transform& t, Vector3 v) { t.SetEulerAngles(v); }
};
struct LocalEulerAccess {
    static Vector3 Get(Transform& t) { return t.localEulerAngles(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }
};

// One axis of a vector property; the other axes keep whatever they hold at each step.
template <class Access, int Axis>
struct AxisAccess {
    template <class Target>
    static float Get(Target& t) {
        auto v = Access::Get(t);
        return Component(v, Axis);
    }
    template <class Target>
    static void Set(Target& t, float value) {
        // Reading the whole vector anew lets tweens on different axes of one property run side by
        // side: writing x = 5 over (1, 2, 3) stores (5, 2, 3).
        auto v = Access::Get(t);
        Component(v, Axis) = value;
        Access::Set(t, v);
    }
};

struct AnchoredPositionAccess {
    template <class R>
    static Vector2 Get(R& r) {
        return r.anchoredPosition();
    }
    template <class R>
    static void Set(R& r, Vector2 v) {
        r.SetAnchoredPosition(v);
    }
};

struct ColorAccess {
    template <class G>
    static Color Get(G& g) {
        return g.color();
    }
    template <class G>
    static void Set(G& g, Color c) {
        g.SetColor(c);
    }
};

// The alpha of a target with alpha()/SetAlpha (a canvas group), else of its colour.
struct AlphaAccess {
    template <class G>
    static float Get(G& g) {
        // Get and Set test the same condition, so both use the same source. A type with alpha()
        // but no SetAlpha counts as a coloured one.
        if constexpr (requires {
                          g.alpha();
                          g.SetAlpha(1.0f);
                      }) {
            return g.alpha();
        } else {
            return g.color().a;
        }
    }
    template <class G>
    static void Set(G& g, float a) {
        if constexpr (requires {
                          g.alpha();
                          g.SetAlpha(1.0f);
                      }) {
            g.SetAlpha(a);
        } else {
            // The colour is read again at each step, so red, green and blue changes made elsewhere
            // survive the fade.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        }
    }
};

struct FillAccess {
    template <class I>
    static float Get(I& i) {
        return i.fillAmount();
    }
    template <class I>
    static void Set(I& i, float v) {
        i.SetFillAmount(v);
    }
};

}  // namespace engine::detail
