#pragma once
#include <string_view>

namespace engine {

// Whether the text is an http or https address with a host and no spaces or control
// characters: the only addresses the game requests or opens.
bool IsWebAddress(std::string_view url);

}  // namespace engine
