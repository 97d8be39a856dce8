/*
 * Shows a game's social picture in an image widget. A change of game or widget, and Start, lead to
 * Download, which runs a coroutine that fetches the picture and sets the sprite.
 */
#include "services/brask_cross_game_banner.hpp"

#include "engine/core/game_object.hpp"
#include "services/web_picture.hpp"

using Tarnwick::CrossPromotion::WebPicture;

void BraskCrossGameBanner::Awake() {
    if (!_image) _image = GetComponent<engine::Image>();
}

void BraskCrossGameBanner::Start() {
    Download();
}

void BraskCrossGameBanner::SetGame(const Tarnwick::CrossPromotion::BraskGame& game) {
    _game = game;
    Download();
}

void BraskCrossGameBanner::SetImage(engine::Image* image) {
    _image = image;
    Download();
}

void BraskCrossGameBanner::Download() {
    // A call made too early is dropped, not queued; a later Start, SetGame or SetImage tries
    // again.
    if (!_game || !gameObject().activeInHierarchy()) return;
    StartCoroutine(DownloadRoutine(_game->socialImage));
}

engine::Task BraskCrossGameBanner::DownloadRoutine(std::string url) {
    WebPicture picture;
    co_await WebPicture::Download(url, &picture);
    // A failed download leaves the current sprite in place.
    if (!picture) co_return;
    if (engine::Image* image = _image.get()) image->SetSprite(picture.sprite());
}
