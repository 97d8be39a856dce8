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

// Reads values in the save file's encodings from a bounded view of bytes. Nothing is trusted:
// every read checks what remains, and every length or count is held against the bytes left, so
// a hostile file ends in InvalidDataError, never an overrun, a runaway loop or a huge allocation.
class SaveReader {
public:
    explicit SaveReader(std::string_view bytes, FileVersions versions = {})
        : bytes_(bytes), versions_(versions) {}

    const FileVersions& versions() const { return versions_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    void Skip(std::size_t n) { ReadBytes(n); }
    std::uint8_t ReadByte();
    std::string_view ReadBytes(std::size_t n);
    bool ReadBool() { return ReadByte() != 0; }
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    engine::Decimal ReadDecimal();
    std::string ReadString();
    // A clock reading without kind.
    engine::DateTime ReadDateTime();
    engine::Vector3 ReadVector3();
    // A 7-bit-group length: at most five bytes, never negative, never more than what remains.
    std::uint32_t Read7BitLength();
    // A record's version tag, or 0 when the loaded file's version does not carry tags.
    int ReadVersionTag() { return versions_.LoadedFileVersion > 0 ? ReadInt() : 0; }
    // The inline collections' prefixes; the count is checked against the bytes left, since
    // every entry takes at least one byte.
    std::size_t ReadListHeader();
    std::size_t ReadDictionaryHeader();

    [[noreturn]] void Fail(std::string_view what) const;

private:
    std::size_t ReadCount();
    void Need(std::size_t n) const {
        if (n > remaining()) Fail("unexpected end of data");
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    FileVersions versions_;
};

}  // namespace SaveFormat
