/*
 * Vectors and fixed arrays are both reduced to a pointer and a length, so one loop serves the two.
 */
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"

// In-place shuffles (Fisher-Yates from the end) on the world's random numbers.
struct ShuffleLists {
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleRange(list.data(), static_cast<int>(list.size()));
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array) {
        ShuffleRange(array.data(), static_cast<int>(N));
    }

private:
    template <class T>
    static void ShuffleRange(T* data, int n) {
        // With three elements, index 2 is settled first, then index 1; lists of none or one draw
        // no number.
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(data[k], data[n]);
        }
    }
};
