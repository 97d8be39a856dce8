#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/record_layouts.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save/type_hash.hpp"

namespace SaveFormat {

// Typed records over the byte layer: a value of type T saved under a tag, and read back. Lists
// are std::vector; records shared by reference are written from const R& and read as
// shared_ptr<R>.
class SaveFile {
public:
    template <class T>
    static EncodedRecord Encode(std::string_view tag, const T& value, FileVersions versions,
                                std::optional<std::string_view> password) {
        const std::string plain = EncodePayload(value, versions);
        return {std::string(tag),
                SaveCodec::EncodeRecord(tag, TopLevel<T>::kKind, HashOf<T>(), plain, password)};
    }

    // The first record with the tag in the file's bytes, decoded; nullopt when there is none.
    template <class T>
    static std::optional<T> Decode(std::string_view file, std::string_view tag,
                                   FileVersions versions, std::string_view password) {
        auto rec = SaveCodec::Find(file, tag);
        if (!rec) return std::nullopt;
        return DecodeRecord<T>(file, *rec, versions, password);
    }

    // A record already found in the file's bytes, decoded.
    template <class T>
    static T DecodeRecord(std::string_view file, const RecordRef& rec, FileVersions versions,
                          std::string_view password) {
        const std::string plain =
            SaveCodec::ReadPayload(file, rec, password, {TopLevel<T>::kKind, HashOf<T>()});
        return DecodePayload<T>(plain, versions);
    }

    template <class T>
    static std::int32_t HashOf() {
        static const std::int32_t hash = TypeHash::Of(TopLevel<T>::kTypeName);
        return hash;
    }
};

}  // namespace SaveFormat
