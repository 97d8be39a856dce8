#pragma once
#include <string>

#include "engine/core/behaviour.hpp"

// A button's fixed web link; an empty one does nothing. Only http and https addresses open.
class OpenUrlController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(OpenUrlController, engine::Behaviour)
public:
    std::string url;

    void OpenURL();
};
