/*
 * Counts timeLeft down once per frame in a coroutine started by Awake, and refreshes the text as
 * it goes. The coroutine idles while timeLeft is 0 and begins counting when initTimer sets a
 * positive time. It ends for good once the time has run out.
 */
#include "foundation/generic_timer.hpp"
#include "engine/core/math.hpp"

#include <cmath>

#include "engine/core/time.hpp"

void genericTimer::Awake() {
    finished = false;
    timeLeft = 0;
    timerText = " ";
    StartCoroutine(CountDown());
}

engine::Task genericTimer::CountDown() {
    while (true) {
        // Once counting has begun, reaching exactly 0 finishes too (else the timer would idle
        // at "0:0:0" forever).
        if (timeLeft < 0 || (counting_ && timeLeft <= 0)) {
            timerText = "0:0:0";
            finished = true;
            co_return;
        }
        if (timeLeft > 0) {
            counting_ = true;
            finished = false;
            timeLeft -= engine::Time::deltaTime();
            // The text reaches zero in this frame, but finished is set by the check at the top of
            // the loop in the next one.
            if (timeLeft <= 0) {
                timerText = "0:0:0";
            } else {
                // Whole seconds are rounded down before the split: 3725.9 becomes 3725, shown as
                // "1:2:5", without zero padding.
                const long long total =
                    engine::Mathf::SaturatingCast<long long>(std::floor(timeLeft));
                const long long h = total / 3600;
                const long long m = (total % 3600) / 60;
                const long long s = total % 60;
                timerText = std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
            }
        }
        if (timeLeft == 0) timerText = "0:0:0";
        co_await engine::WaitForNextFrame();
    }
}
