#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/save/file_versions.hpp"

namespace SaveFormat {

// Appends values in the save file's encodings (little-endian, 7-bit-group lengths) to a byte
// buffer. Record layouts write through it; the file versions it carries decide whether a
// record's version tag is written.
class SaveWriter {
public:
    explicit SaveWriter(FileVersions versions = {}) : versions_(versions) {}

    const FileVersions& versions() const { return versions_; }

    void WriteByte(std::uint8_t b) { bytes_.push_back(static_cast<char>(b)); }
    void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt(std::int32_t v);
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteDecimal(const engine::Decimal& v);
    void WriteString(std::string_view utf8);
    // A clock reading inside a record: its ticks only, no kind or zone.
    void WriteDateTime(const engine::DateTime& v) { WriteLong(v.Ticks()); }
    void WriteVector3(const engine::Vector3& v);
    void Write7BitLength(std::uint32_t n);
    // A record's version tag, only while the written format version is above 0.
    void WriteVersionTag(int tag) {
        if (versions_.CurrentFileVersion > 0) WriteInt(tag);
    }
    // The prefixes of the inline collections: 0x00 and the count for a list, 0x00 0x00 and the
    // count for a dictionary.
    void WriteListHeader(std::size_t count);
    void WriteDictionaryHeader(std::size_t count);

    // Overwrites four bytes written earlier (a length known only afterwards).
    void PatchInt(std::size_t offset, std::int32_t v);

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const& { return bytes_; }
    std::string Take() && { return std::move(bytes_); }

private:
    FileVersions versions_;
    std::string bytes_;
};

}  // namespace SaveFormat
