#pragma once
#include <stdexcept>
#include <string>
#include <vector>

struct ArrayUtility {
    // `length` elements of `data` from `startIndex` on. A range outside the data is an error
    // (std::out_of_range), never a read past the end.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int startIndex, int length) {
        if (startIndex < 0 || length < 0 ||
            static_cast<long long>(startIndex) + length > static_cast<long long>(data.size())) {
            throw std::out_of_range("SubArray: " + std::to_string(length) + " elements from " +
                                    std::to_string(startIndex) + " outside " +
                                    std::to_string(data.size()));
        }
        return std::vector<T>(data.begin() + startIndex, data.begin() + startIndex + length);
    }
};
