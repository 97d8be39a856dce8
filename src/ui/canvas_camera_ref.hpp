#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"

// The camera that renders the interface canvas, for turning world points into interface points.
class CanvasCameraRef : public engine::Behaviour {
public:
    static inline engine::Ref<CanvasCameraRef> Instance;
    engine::Ref<engine::Camera> UICamera;

    void Start() override {
        Instance = this;
        UICamera = GetComponent<engine::Camera>();
    }
};
