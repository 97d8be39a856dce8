/*
 * Encodes values onto the end of one growing buffer, integers lowest byte first. Floats and
 * doubles pass through the integer writes as bit patterns, and strings and collections put their
 * size in front. PatchInt is the exception, changing bytes already written.
 */
#include "foundation/save/save_writer.hpp"

#include <bit>
#include <limits>

#include "foundation/save/save_errors.hpp"

namespace SaveFormat {

namespace {
std::int32_t CountOf(std::size_t n) {
    // Sizes are stored as signed 32-bit values, and a larger one would wrap to a count the reader
    // refuses or misreads.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SaveError("collection too large to save");
    return static_cast<std::int32_t>(n);
}
}  // namespace

void SaveWriter::WriteInt(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<std::uint8_t>(u >> (8 * i)));
}

void SaveWriter::WriteLong(std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) WriteByte(static_cast<std::uint8_t>(u >> (8 * i)));
}

void SaveWriter::WriteFloat(float v) {
    WriteInt(std::bit_cast<std::int32_t>(v));
}

void SaveWriter::WriteDouble(double v) {
    WriteLong(std::bit_cast<std::int64_t>(v));
}

void SaveWriter::WriteDecimal(const engine::Decimal& v) {
    const auto b = v.ToBytes();
    bytes_.append(reinterpret_cast<const char*>(b.data()), b.size());
}

void SaveWriter::WriteString(std::string_view utf8) {
    // The length counts bytes, not characters.
    Write7BitLength(static_cast<std::uint32_t>(CountOf(utf8.size())));
    bytes_.append(utf8);
}

void SaveWriter::WriteVector3(const engine::Vector3& v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void SaveWriter::Write7BitLength(std::uint32_t n) {
    // The cast keeps the low eight bits, with the high bit set to announce another byte: 300
    // writes AC, leaves 2, then writes 02.
    while (n >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(n));
}

void SaveWriter::WriteListHeader(std::size_t count) {
    WriteByte(0);
    WriteInt(CountOf(count));
}

void SaveWriter::WriteDictionaryHeader(std::size_t count) {
    WriteByte(0);
    WriteByte(0);
    WriteInt(CountOf(count));
}

void SaveWriter::PatchInt(std::size_t offset, std::int32_t v) {
    // The four bytes from offset must already exist, as nothing here checks the range or grows the
    // buffer.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>(u >> (8 * i));
}

}  // namespace SaveFormat
