#pragma once
#include <string>

#include "engine/core/behaviour.hpp"

// A button's web link. The address is opened through the platform's link opener, which opens
// only http and https addresses.
class GoToWeb : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GoToWeb, engine::Behaviour)
public:
    std::string webpage;

    void OpenWebPage();
    void SetWebLink(const std::string& value) { webpage = value; }
};
