#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/save/ordered_dictionary.hpp"
#include "foundation/save/save_reader.hpp"
#include "foundation/save/save_writer.hpp"

namespace SaveFormat {

// The one layout of a saved record type, found by the type: record_layouts.hpp specialises it
// for every record the game saves. A layout has the record's type name (hashed into the header
// of a value saved under its own tag), Write and Read (a new record), both from the record's one
// list of stored fields.
template <class T>
struct Layout {
    static constexpr bool kIsRecord = false;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V>
struct IsDictionary<OrderedDictionary<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

// Collection kinds of a record header.
inline constexpr std::uint8_t kKindList = 0x53;
inline constexpr std::uint8_t kKindDictionary = 0x52;

// Writes a value in its payload form. Records shared by reference are held as shared_ptr (a null
// one is written as a new record) and lists of them as vectors of shared_ptr.
template <class T>
void WriteValue(SaveWriter& w, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        w.WriteBool(v);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        w.WriteInt(v);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        w.WriteLong(v);
    } else if constexpr (std::is_same_v<T, float>) {
        w.WriteFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        w.WriteDouble(v);
    } else if constexpr (std::is_same_v<T, engine::Decimal>) {
        w.WriteDecimal(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.WriteString(v);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        w.WriteDateTime(v);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        w.WriteVector3(v);
    } else if constexpr (std::is_enum_v<T>) {
        w.WriteInt(static_cast<std::int32_t>(v));
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using R = typename detail::IsSharedPtr<T>::Element;
        if (v) {
            Layout<R>::Write(w, *v);
        } else {
            Layout<R>::Write(w, R{});
        }
    } else if constexpr (detail::IsVector<T>::value) {
        w.WriteListHeader(v.size());
        for (const auto& e : v) WriteValue(w, e);
    } else if constexpr (detail::IsDictionary<T>::value) {
        w.WriteDictionaryHeader(v.size());
        for (const auto& [key, value] : v) {
            WriteValue(w, key);
            WriteValue(w, value);
        }
    } else if constexpr (Layout<T>::kIsRecord) {
        Layout<T>::Write(w, v);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no saved layout for this type");
    }
}

// Reads a value written by WriteValue; throws InvalidDataError when the bytes do not fit.
template <class T>
T ReadValue(SaveReader& r) {
    if constexpr (std::is_same_v<T, bool>) {
        return r.ReadBool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return r.ReadInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return r.ReadLong();
    } else if constexpr (std::is_same_v<T, float>) {
        return r.ReadFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        return r.ReadDouble();
    } else if constexpr (std::is_same_v<T, engine::Decimal>) {
        return r.ReadDecimal();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.ReadString();
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return r.ReadDateTime();
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return r.ReadVector3();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(r.ReadInt());
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return Layout<typename detail::IsSharedPtr<T>::Element>::Read(r);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Element;
        const std::size_t count = r.ReadListHeader();
        T out;
        for (std::size_t i = 0; i < count; ++i) out.push_back(ReadValue<E>(r));
        return out;
    } else if constexpr (detail::IsDictionary<T>::value) {
        using K = typename detail::IsDictionary<T>::Key;
        using V = typename detail::IsDictionary<T>::Value;
        const std::size_t count = r.ReadDictionaryHeader();
        T out;
        for (std::size_t i = 0; i < count; ++i) {
            K key = ReadValue<K>(r);
            out.Set(key, ReadValue<V>(r));
        }
        return out;
    } else if constexpr (Layout<T>::kIsRecord) {
        return Layout<T>::Read(r);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no saved layout for this type");
    }
}

// The name whose hash a header carries for a value of type T saved under its own tag.
template <class T>
constexpr std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return "System.Boolean";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "System.Int32";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "System.Int64";
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return Layout<typename detail::IsSharedPtr<T>::Element>::TypeName;
    } else if constexpr (Layout<T>::kIsRecord) {
        return Layout<T>::TypeName;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "not a type the game saves under its own tag");
    }
}

// What a header says about a top-level value: its collection kind (0 for none), the hash's type
// (the entry type for a list).
template <class T>
struct TopLevel {
    static constexpr std::uint8_t kKind = 0;
    static constexpr std::string_view kTypeName = TypeNameOf<T>();
};
template <class E>
struct TopLevel<std::vector<E>> {
    static constexpr std::uint8_t kKind = kKindList;
    static constexpr std::string_view kTypeName = TypeNameOf<E>();
};

// The payload of a top-level value, before encryption.
template <class T>
std::string EncodePayload(const T& value, FileVersions versions) {
    SaveWriter w(versions);
    WriteValue(w, value);
    return std::move(w).Take();
}

// Reads a top-level payload. A record shared by reference is read as std::shared_ptr<R>.
template <class T>
T DecodePayload(std::string_view plain, FileVersions versions) {
    SaveReader r(plain, versions);
    return ReadValue<T>(r);
}

}  // namespace SaveFormat
