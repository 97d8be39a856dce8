#pragma once
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/ui/image.hpp"
#include "services/brask_game.hpp"

// The store icon of a list entry, downloaded whenever its game or its picture widget changes.
class BraskCrossGameIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _image;
    std::optional<Tarnwick::CrossPromotion::BraskGame> _game;

    void Awake() override;
    void Start() override;
    void SetGame(const Tarnwick::CrossPromotion::BraskGame& game);
    void SetImage(engine::Image* image);

private:
    void Download();
    engine::Task DownloadRoutine(std::string url);
};
