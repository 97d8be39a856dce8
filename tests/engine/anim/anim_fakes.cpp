/*
 * Registers the Receiver methods that animation clips call by name in tests.
 */
#include "anim_fakes.hpp"

namespace anim_test {

ENGINE_METHODS(Receiver, ENGINE_M(OnFinishAnimation), ENGINE_M(OnStartExitAnimation),
               ENGINE_M(CallGenericEvent), ENGINE_M(OnValue), ENGINE_M(OnText), ENGINE_M(Jump))

}  // namespace anim_test
