/*
 * Passes a non-empty link to the platform's opener and ignores whether it opened.
 */
#include "services/open_url_controller.hpp"

#include "engine/platform/link_opener.hpp"

ENGINE_METHODS(OpenUrlController, ENGINE_M(OpenURL))

void OpenUrlController::OpenURL() {
    if (!url.empty()) engine::LinkOpener::Current().Open(url);
}
