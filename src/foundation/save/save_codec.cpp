#include "foundation/save/save_codec.hpp"

#include <algorithm>
#include <span>

#include "engine/core/log.hpp"
#include "engine/sys/crypto.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_reader.hpp"
#include "foundation/save/save_writer.hpp"

namespace SaveFormat {

namespace {
constexpr std::uint8_t kSalt[15] = {0x5a, 0x1c, 0x93, 0xe0, 0x7f, 0xb2, 0x4d, 0x68,
                                    0x1e, 0xc7, 0x03, 0x9a, 0xb5, 0xf2, 0xd4};

std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Hex(std::uint32_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
    return out;
}

struct Header {
    bool encrypted = false;
    bool obfuscated = false;
    std::uint8_t kind = 0;
    std::int32_t valueHash = 0;
};

// Reads the header after L; leaves the reader at the payload.
Header ReadHeader(SaveReader& r) {
    Header h;
    for (;;) {
        const std::uint8_t b = r.ReadByte();
        if (b == SaveCodec::kTerminator) continue;
        if (b == SaveCodec::kAesMarker) {
            h.encrypted = true;
            continue;
        }
        if (b == SaveCodec::kObfuscationMarker) {
            h.obfuscated = true;
            continue;
        }
        if (b >= 0x51 && b <= 0x64) {
            h.kind = b;
            if (b == 0x52) {
                if (r.ReadByte() != SaveCodec::kTypeHashMarker) r.Fail("bad dictionary header");
                h.valueHash = r.ReadInt();
                r.ReadInt();  // the key type's hash
                return h;
            }
            continue;
        }
        if (b == SaveCodec::kTypeHashMarker) {
            h.valueHash = r.ReadInt();
            return h;
        }
        // 0x50 and below would be a one-byte type code of an older layout this reader does not
        // know; above 0x64 nothing else can occur.
        r.Fail("header byte " + Hex(b).substr(8) + " cannot occur");
    }
}
}  // namespace

std::string_view SaveCodec::Salt() {
    return {reinterpret_cast<const char*>(kSalt), sizeof kSalt};
}

std::string SaveCodec::EncodeRecord(std::string_view tag, std::uint8_t kind, std::int32_t valueHash,
                                    std::string_view plaintext,
                                    std::optional<std::string_view> password) {
    SaveWriter w;
    w.WriteByte(kRecordMarker);
    w.WriteString(tag);
    const std::size_t lengthAt = w.size();
    w.WriteInt(0);
    if (password) w.WriteByte(kAesMarker);
    if (kind != 0) w.WriteByte(kind);
    w.WriteByte(kTypeHashMarker);
    w.WriteInt(valueHash);
    if (password) {
        const auto key = engine::Crypto::DeriveAesKey(*password, Bytes(Salt()), kKeyIterations);
        const auto cipher = engine::Crypto::AesCbcEncrypt(key.key, key.iv, Bytes(plaintext));
        w.WriteInt(static_cast<std::int32_t>(cipher.size()));
        w.WriteBytes({reinterpret_cast<const char*>(cipher.data()), cipher.size()});
    } else {
        w.WriteBytes(plaintext);
    }
    w.WriteByte(kTerminator);
    w.PatchInt(lengthAt, static_cast<std::int32_t>(w.size() - lengthAt - 4));
    return std::move(w).Take();
}

RecordRef SaveCodec::ReadRecordAt(std::string_view file, std::size_t pos) {
    SaveReader r(file);
    r.Skip(pos);
    if (r.ReadByte() != kRecordMarker) {
        throw InvalidDataError("no record marker at byte " + std::to_string(pos));
    }
    RecordRef rec;
    rec.begin = pos;
    rec.tag = std::string(r.ReadBytes(r.Read7BitLength()));
    const std::int32_t length = r.ReadInt();
    if (length < 0) r.Fail("negative record length");
    if (static_cast<std::size_t>(length) > r.remaining()) r.Fail("record length beyond the file");
    rec.body = r.position();
    rec.end = rec.body + static_cast<std::size_t>(length);
    return rec;
}

std::optional<RecordRef> SaveCodec::Find(std::string_view file, std::string_view tag) {
    std::size_t pos = 0;
    while (pos < file.size() && file[pos] != '\0') {
        RecordRef rec = ReadRecordAt(file, pos);
        if (rec.tag == tag) return rec;
        pos = rec.end;
    }
    return std::nullopt;
}

bool SaveCodec::LooksLikeRecord(std::string_view file, const RecordRef& rec) {
    if (rec.end <= rec.body || static_cast<std::uint8_t>(file[rec.end - 1]) != kTerminator)
        return false;
    try {
        SaveReader r(file.substr(rec.body, rec.end - rec.body));
        const Header h = ReadHeader(r);
        if (!h.encrypted) return true;
        const std::int32_t n = r.ReadInt();
        return n >= 16 && n % 16 == 0 && static_cast<std::size_t>(n) + 1 == r.remaining();
    } catch (const InvalidDataError&) {
        return false;
    }
}

SaveCodec::Salvage SaveCodec::ScanForRewrite(std::string_view file) {
    Salvage out;
    std::size_t pos = 0;
    while (pos < file.size() && file[pos] != '\0') {
        try {
            RecordRef rec = ReadRecordAt(file, pos);
            pos = rec.end;
            out.records.push_back(std::move(rec));
            continue;
        } catch (const InvalidDataError& e) {
            if (!out.damaged) out.error = e.what();
            out.damaged = true;
        }
        // Look past the damage for the next record that is plainly whole.
        std::size_t next = std::string_view::npos;
        for (std::size_t q = file.find(static_cast<char>(kRecordMarker), pos + 1);
             q != std::string_view::npos; q = file.find(static_cast<char>(kRecordMarker), q + 1)) {
            try {
                if (LooksLikeRecord(file, ReadRecordAt(file, q))) {
                    next = q;
                    break;
                }
            } catch (const InvalidDataError&) {
            }
        }
        if (next == std::string_view::npos) break;
        pos = next;
    }
    return out;
}

std::string SaveCodec::ReadPayload(std::string_view file, const RecordRef& rec,
                                   std::string_view password, const ExpectedHeader& expected) {
    SaveReader r(file.substr(rec.body, rec.end - rec.body));
    const Header h = ReadHeader(r);
    if (h.kind != expected.kind) {
        engine::Log::Error("Save data: \"" + rec.tag + "\" is stored with collection kind " +
                           std::to_string(h.kind) + " where " + std::to_string(expected.kind) +
                           " was expected");
    }
    if (h.valueHash != expected.valueHash) {
        engine::Log::Error("Save data: \"" + rec.tag + "\" is stored with type hash " +
                           Hex(static_cast<std::uint32_t>(h.valueHash)) + " where " +
                           Hex(static_cast<std::uint32_t>(expected.valueHash)) + " was expected");
    }
    if (h.obfuscated) {
        throw DecryptionError("\"" + rec.tag + "\" uses a cipher this game does not");
    }
    if (!h.encrypted) return std::string(r.ReadBytes(r.remaining()));
    const std::int32_t n = r.ReadInt();
    if (n < 0) r.Fail("negative ciphertext length");
    if (static_cast<std::size_t>(n) > r.remaining()) r.Fail("ciphertext length beyond the record");
    const std::string_view cipher = r.ReadBytes(static_cast<std::size_t>(n));
    const auto key = engine::Crypto::DeriveAesKey(password, Bytes(Salt()), kKeyIterations);
    auto plain = engine::Crypto::AesCbcDecrypt(key.key, key.iv, Bytes(cipher));
    if (!plain) throw DecryptionError("\"" + rec.tag + "\" does not decrypt");
    return std::string(plain->begin(), plain->end());
}

std::string SaveCodec::Rewrite(std::string_view oldFile, const std::vector<RecordRef>& oldRecords,
                               const std::vector<EncodedRecord>& saved) {
    std::vector<std::string_view> written;
    std::size_t total = 0;
    for (const auto& s : saved) total += s.bytes.size();
    for (const auto& r : oldRecords) total += r.end - r.begin;
    std::string out;
    out.reserve(total);
    auto isWritten = [&](std::string_view tag) {
        return std::find(written.begin(), written.end(), tag) != written.end();
    };
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (isWritten(it->tag)) continue;
        written.push_back(it->tag);
        out += it->bytes;
    }
    for (const auto& r : oldRecords) {
        if (!isWritten(r.tag)) out.append(oldFile.substr(r.begin, r.end - r.begin));
    }
    return out;
}

}  // namespace SaveFormat
