/*
 * Hands the stored address to the platform's link opener on request.
 */
#include "services/go_to_web.hpp"

#include "engine/platform/link_opener.hpp"

ENGINE_METHODS(GoToWeb, ENGINE_M(OpenWebPage), ENGINE_M(SetWebLink))

void GoToWeb::OpenWebPage() {
    engine::LinkOpener::Current().Open(webpage);
}
