/*
 * Decodes values from a byte view by moving one cursor, pos_, forward. The larger reads are built
 * on the byte, integer and block reads, so the bounds check in those covers them too. A failure
 * throws with the cursor's position in the message, which is why several reads step back before
 * failing: the message then names where the bad value starts.
 */
#include "foundation/save/save_reader.hpp"

#include <bit>
#include <span>

#include "foundation/save/save_errors.hpp"

namespace SaveFormat {

void SaveReader::Fail(std::string_view what) const {
    throw InvalidDataError(std::string(what) + " at byte " + std::to_string(pos_));
}

std::uint8_t SaveReader::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::string_view SaveReader::ReadBytes(std::size_t n) {
    Need(n);
    // The result points into the reader's own view, so it is valid only while the underlying
    // buffer lives.
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
}

std::int32_t SaveReader::ReadInt() {
    Need(4);
    // Gathered lowest byte first in an unsigned value, so the top byte can be shifted in without
    // touching a sign bit: 01 02 00 00 gives 1 + 512 = 513.
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
}

std::int64_t SaveReader::ReadLong() {
    Need(8);
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return static_cast<std::int64_t>(u);
}

float SaveReader::ReadFloat() {
    return std::bit_cast<float>(ReadInt());
}

double SaveReader::ReadDouble() {
    return std::bit_cast<double>(ReadLong());
}

engine::Decimal SaveReader::ReadDecimal() {
    std::string_view raw = ReadBytes(16);
    std::span<const std::uint8_t, 16> bytes(reinterpret_cast<const std::uint8_t*>(raw.data()), 16);
    auto d = engine::Decimal::FromBytes(bytes);
    if (!d) {
        pos_ -= 16;
        Fail("invalid decimal");
    }
    return *d;
}

std::string SaveReader::ReadString() {
    const std::uint32_t n = Read7BitLength();
    return std::string(ReadBytes(n));
}

engine::DateTime SaveReader::ReadDateTime() {
    const std::int64_t ticks = ReadLong();
    auto d = engine::DateTime::FromTicks(ticks);
    if (!d) {
        pos_ -= 8;
        Fail("date out of range");
    }
    return *d;
}

engine::Vector3 SaveReader::ReadVector3() {
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return {x, y, z};
}

std::uint32_t SaveReader::Read7BitLength() {
    std::uint32_t value = 0;
    // Each byte adds seven bits, lowest group first, and its high bit says that another follows:
    // AC 02 gives 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t b = ReadByte();
        // The fifth byte may fill only bits 28 to 30. Anything above 0x07 would pass the signed
        // 32-bit range or ask for a sixth byte.
        if (shift == 28 && b > 0x07) Fail("7-bit length out of range");
        value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            if (value > remaining()) Fail("length beyond the data");
            return value;
        }
    }
    Fail("7-bit length out of range");
}

std::size_t SaveReader::ReadCount() {
    const std::int32_t n = ReadInt();
    if (n < 0) {
        pos_ -= 4;
        Fail("negative count");
    }
    if (static_cast<std::size_t>(n) > remaining()) {
        pos_ -= 4;
        Fail("count beyond the data");
    }
    return static_cast<std::size_t>(n);
}

std::size_t SaveReader::ReadListHeader() {
    if (ReadByte() != 0) {
        --pos_;
        Fail("bad list prefix");
    }
    return ReadCount();
}

std::size_t SaveReader::ReadDictionaryHeader() {
    // The second byte is read only when the first is zero, so stepping back one lands on the
    // offending byte in both cases.
    if (ReadByte() != 0 || ReadByte() != 0) {
        --pos_;
        Fail("bad dictionary prefix");
    }
    return ReadCount();
}

}  // namespace SaveFormat
