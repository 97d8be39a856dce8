// Ray casts and point queries over the world's colliders: who takes part, the pick order when
// colliders overlap, and bad arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/sorting_source.hpp"
#include "engine/testing/test_world.hpp"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::TestWorld;
using engine::Vector2;
using engine::Vector3;

namespace {

class Sorting : public engine::Component, public engine::ISortingSource {
public:
    int layer = 0;
    int order = 0;
    int sortingLayer() const override { return layer; }
    int sortingOrder() const override { return order; }
};

BoxCollider2D& Box(const char* name, Vector3 pos, Vector2 size = {1, 1}) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    return box;
}

const char* NameAt(Vector2 p, int mask = Physics2D::kDefaultRaycastLayers) {
    Collider2D* c = Physics2D::OverlapPoint(p, mask);
    return c ? c->gameObject().name().c_str() : "none";
}

TEST(Physics2DQuery, RaycastFindsTheNearestColliderAlongTheRay) {
    TestWorld tw;
    Box("near", {3, 0});
    Box("far", {6, 0});
    GameObject& c = GameObject::Create("circle");
    c.transform().SetPosition({0, 4, 0});
    c.AddComponent<CircleCollider2D>().SetRadius(1);

    const auto hit = Physics2D::Raycast({0, 0}, {10, 0});  // the direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5);
    EXPECT_EQ(hit.normal, (Vector2{-1, 0}));
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));  // too short
    const auto bounded = Physics2D::Raycast({0, 0}, {1, 0}, 5.0f);
    EXPECT_NEAR(bounded.fraction, 0.5f, 1e-5);

    const auto up = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider->gameObject().name(), "circle");
    EXPECT_NEAR(up.distance, 3, 1e-5);

    std::vector<std::string> all;
    for (const auto& h : Physics2D::RaycastAll({0, 0}, {1, 0}))
        all.push_back(h.collider->gameObject().name());
    EXPECT_THAT(all, ::testing::ElementsAre("near", "far"));
}

TEST(Physics2DQuery, OnlyCollidersThatTakePartAreFoundAndSizesChangeAtRunTime) {
    TestWorld tw;
    BoxCollider2D& box = Box("box", {0, 0});
    EXPECT_STREQ(NameAt({0.4f, 0}), "box");
    box.SetSize({0.5f, 0.5f});
    EXPECT_STREQ(NameAt({0.4f, 0}), "none");
    box.SetOffset({0.3f, 0});
    EXPECT_STREQ(NameAt({0.4f, 0}), "box");
    box.transform().SetLocalScale({4, 4, 1});  // offset and size scale: centre 1.2, half size 1
    EXPECT_STREQ(NameAt({2.1f, 0}), "box");
    EXPECT_STREQ(NameAt({0.1f, 0}), "none");
    box.transform().SetLocalScale({1, 1, 1});

    box.SetEnabled(false);
    EXPECT_STREQ(NameAt({0.4f, 0}), "none");
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_STREQ(NameAt({0.4f, 0}), "none");
    box.gameObject().SetActive(true);
    EXPECT_STREQ(NameAt({0.4f, 0}), "box");

    // Layers: the ignore-raycast layer is left out by default; any layer can be asked for.
    box.gameObject().SetLayer(Physics2D::kIgnoreRaycastLayer);
    EXPECT_STREQ(NameAt({0.4f, 0}), "none");
    EXPECT_STREQ(NameAt({0.4f, 0}, Physics2D::kAllLayers), "box");
    box.gameObject().SetLayer(5);
    EXPECT_STREQ(NameAt({0.4f, 0}, 1 << 4), "none");
    EXPECT_STREQ(NameAt({0.4f, 0}, 1 << 5), "box");
    box.gameObject().SetLayer(40);  // not a layer at all
    EXPECT_STREQ(NameAt({0.4f, 0}, Physics2D::kAllLayers), "none");

    // A child collider under a scaled and moved parent.
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 10, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.AddComponent<CircleCollider2D>().SetRadius(0.5f);  // centre (12, 10), radius 1
    EXPECT_STREQ(NameAt({12.9f, 10}), "child");
    EXPECT_STREQ(NameAt({13.1f, 10}), "none");
}

TEST(Physics2DQuery, OverlappingCollidersArePickedTopmostFirst) {
    TestWorld tw;
    // Same place: the later one wins; a nearer z wins over that; a larger sorting order over both.
    Box("old", {0, 0, 0});
    Box("new", {0, 0, 0});
    EXPECT_STREQ(NameAt({0, 0}), "new");
    BoxCollider2D& nearer = Box("nearer", {0, 0, -1});
    EXPECT_STREQ(NameAt({0, 0}), "nearer");
    BoxCollider2D& sorted = Box("sorted", {0, 0, 5});
    sorted.gameObject().AddComponent<Sorting>().order = 3;
    EXPECT_STREQ(NameAt({0, 0}), "sorted");
    // A renderer on a child counts for its parent's collider.
    GameObject& art = GameObject::Create("art", &nearer.transform());
    art.AddComponent<Sorting>().order = 4;
    EXPECT_STREQ(NameAt({0, 0}), "nearer");

    std::vector<std::string> order;
    for (Collider2D* c : Physics2D::OverlapPointAll({0, 0}))
        order.push_back(c->gameObject().name());
    EXPECT_THAT(order, ::testing::ElementsAre("nearer", "sorted", "new", "old"));
    // A zero-length ray cast picks the same one, at distance 0.
    const auto hit = Physics2D::Raycast({0, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "nearer");
    EXPECT_EQ(hit.distance, 0);
    // Along a ray, distance comes first: equal entry distances fall back to the pick order.
    std::vector<std::string> ray;
    for (const auto& h : Physics2D::RaycastAll({-5, 0}, {1, 0}))
        ray.push_back(h.collider->gameObject().name());
    EXPECT_THAT(ray, ::testing::ElementsAre("nearer", "sorted", "new", "old"));
}

TEST(Physics2DQuery, BadArgumentsGiveNoHitsAndNoCrash) {
    TestWorld tw;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));  // no physics yet
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Box("box", {0, 0});
    Box("flat", {0, 0}, {0, 1});
    Box("negative", {0, 0}, {-1, -1});
    GameObject::Create("dot").AddComponent<CircleCollider2D>().SetRadius(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);  // only the box has an area
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {nan, 0}));         // a point cast
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, -3));       // counts as zero length
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, inf));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, nan));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1e-30f, 0}));  // too short to have a direction
}

}  // namespace
