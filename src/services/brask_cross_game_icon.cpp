/*
 * Downloads a game's store icon and puts it in an image widget. The game and the widget can arrive
 * in either order, since each setter tries the download again.
 */
#include "services/brask_cross_game_icon.hpp"

#include "engine/core/game_object.hpp"
#include "services/web_picture.hpp"

using Tarnwick::CrossPromotion::BraskGame;
using Tarnwick::CrossPromotion::WebPicture;

void BraskCrossGameIcon::Awake() {
    if (!_image) _image = GetComponent<engine::Image>();
}

void BraskCrossGameIcon::Start() {
    if (_game) Download();
}

void BraskCrossGameIcon::SetGame(const BraskGame& game) {
    _game = game;
    Download();
}

void BraskCrossGameIcon::SetImage(engine::Image* image) {
    _image = image;
    if (_game) Download();
}

void BraskCrossGameIcon::Download() {
    if (!_game || !gameObject().activeInHierarchy()) return;
    StartCoroutine(DownloadRoutine(_game->storeIcon));
}

// The address is a copy, so replacing _game during the wait cannot change it. The widget is looked
// up only after the wait.
engine::Task BraskCrossGameIcon::DownloadRoutine(std::string url) {
    WebPicture picture;
    co_await WebPicture::Download(url, &picture);
    if (!picture) co_return;
    if (engine::Image* image = _image.get()) image->SetSprite(picture.sprite());
}
