#pragma once
#include <cstdint>
#include <string_view>

namespace SaveFormat {

// The hash of a type's full name ("System.Int32", "PathData", "Save.CollectibleGalaxy") that a
// record header carries: a 32-bit mix over the name's UTF-16 code units taken two at a time, so
// files agree with every other reader of the format.
class TypeHash {
public:
    static std::int32_t Of(std::string_view utf8Name);
    static std::int32_t Of(std::u16string_view name);
};

}  // namespace SaveFormat
