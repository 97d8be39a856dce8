/*
 * Packs save records into framed bytes, finds them again in a file, and encrypts or decrypts what
 * they hold. A file is a run of records, each a marker, a tag, a byte length and a body; a zero
 * byte where a record would start ends the run. Find and ScanForRewrite both step from frame to
 * frame, but Find throws on damage while ScanForRewrite notes it and resumes at the next record
 * that looks whole. Both hand out offsets, so ReadPayload and Rewrite must get the same file bytes
 * those offsets were taken from.
 */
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
// Goes into the AES key derivation for both writing and reading; changing a byte makes encrypted
// records already stored unreadable.
constexpr std::uint8_t kSalt[15] = {0x5a, 0x1c, 0x93, 0xe0, 0x7f, 0xb2, 0x4d, 0x68,
                                    0x1e, 0xc7, 0x03, 0x9a, 0xb5, 0xf2, 0xd4};

// A view, not a copy: the bytes behind `s` must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Always eight digits, highest four bits first: 0x7F becomes "0x0000007F", so substr(8) leaves
// just "7F" for a single byte.
std::string Hex(std::uint32_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
    return out;
}

// What precedes a record's payload. A `kind` of 0 means no collection byte was stored.
struct Header {
    bool encrypted = false;
    bool obfuscated = false;
    std::uint8_t kind = 0;
    std::int32_t valueHash = 0;
};

// Reads the header after L; leaves the reader at the payload.
Header ReadHeader(SaveReader& r) {
    Header h;
    // Markers add up until a type hash ends the header. For example, the AES marker, 0x51, the
    // type hash marker and four bytes give encrypted, kind 0x51 and that hash.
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
            // A dictionary carries two hashes, value type first, so its header ends here and not
            // at the single-hash case below.
            if (b == 0x52) {
                if (r.ReadByte() != SaveCodec::kTypeHashMarker) r.Fail("bad dictionary header");
                h.valueHash = r.ReadInt();
                // Read only to move past it; otherwise its four bytes would be taken for payload.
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

// Body order is the optional AES marker, the optional kind, the type hash, the payload and the
// terminator. ReadHeader and LooksLikeRecord both parse this order, so a change here has to be
// made in them too.
std::string SaveCodec::EncodeRecord(std::string_view tag, std::uint8_t kind, std::int32_t valueHash,
                                    std::string_view plaintext,
                                    std::optional<std::string_view> password) {
    SaveWriter w;
    w.WriteByte(kRecordMarker);
    w.WriteString(tag);
    const std::size_t lengthAt = w.size();
    // Placeholder: the length is known only once the body is written, and PatchInt fills it in
    // below.
    w.WriteInt(0);
    if (password) w.WriteByte(kAesMarker);
    if (kind != 0) w.WriteByte(kind);
    w.WriteByte(kTypeHashMarker);
    w.WriteInt(valueHash);
    if (password) {
        const auto key = engine::Crypto::DeriveAesKey(*password, Bytes(Salt()), kKeyIterations);
        const auto cipher = engine::Crypto::AesCbcEncrypt(key.key, key.iv, Bytes(plaintext));
        // The ciphertext carries its own length, which lets the reader stop before the terminator.
        w.WriteInt(static_cast<std::int32_t>(cipher.size()));
        w.WriteBytes({reinterpret_cast<const char*>(cipher.data()), cipher.size()});
    } else {
        w.WriteBytes(plaintext);
    }
    w.WriteByte(kTerminator);
    // Counts the bytes after the length field, terminator included. A plain 10-byte payload with
    // kind 0 gives 1 + 4 + 10 + 1 = 16.
    w.PatchInt(lengthAt, static_cast<std::int32_t>(w.size() - lengthAt - 4));
    return std::move(w).Take();
}

// Checks only the frame, not the header or payload. With a one-byte tag and length 16 at position
// 0, the tag is at 2, the body at 7 and the end at 23.
SaveCodec::Frame SaveCodec::ReadFrameAt(std::string_view file, std::size_t pos) {
    SaveReader r(file);
    r.Skip(pos);
    if (r.ReadByte() != kRecordMarker) {
        throw InvalidDataError("no record marker at byte " + std::to_string(pos));
    }
    Frame f;
    f.begin = pos;
    f.tagLength = r.Read7BitLength();
    f.tagAt = r.position();
    // Only a view of the tag until the record is accepted: copying every candidate's tag would
    // make looking past damage quadratic in the file's size.
    r.Skip(f.tagLength);
    const std::int32_t length = r.ReadInt();
    if (length < 0) r.Fail("negative record length");
    // Compared with what remains, so `end` can never lie past the file and later substr calls stay
    // in range.
    if (static_cast<std::size_t>(length) > r.remaining()) r.Fail("record length beyond the file");
    f.body = r.position();
    f.end = f.body + static_cast<std::size_t>(length);
    return f;
}

// The tag is copied, but the offsets still refer to `file`.
RecordRef SaveCodec::ToRecord(std::string_view file, const Frame& f) {
    return {std::string(file.substr(f.tagAt, f.tagLength)), f.begin, f.body, f.end};
}

bool SaveCodec::OnlyZerosFrom(std::string_view file, std::size_t pos) {
    return file.find_first_not_of('\0', pos) == std::string_view::npos;
}

// Returns the first record with the tag. Damage before it throws; damage after it goes unnoticed,
// since the walk stops at the match.
std::optional<RecordRef> SaveCodec::Find(std::string_view file, std::string_view tag) {
    std::size_t pos = 0;
    while (pos < file.size()) {
        if (file[pos] == '\0') {
            if (OnlyZerosFrom(file, pos)) break;
            throw InvalidDataError("bytes after the end marker at byte " + std::to_string(pos));
        }
        const Frame f = ReadFrameAt(file, pos);
        if (file.substr(f.tagAt, f.tagLength) == tag) return ToRecord(file, f);
        pos = f.end;
    }
    return std::nullopt;
}

namespace {
// Little-endian whatever the platform: bytes 10 01 00 00 (hex) give 272. The caller must make sure
// four bytes are there.
std::int32_t IntAt(std::string_view bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}
}  // namespace

// The search past damage meets a candidate every few bytes of a crafted file: it checks them
// without exceptions and with a bounded amount of work each, so it stays linear.
std::optional<SaveCodec::Frame> SaveCodec::ProbeFrameAt(std::string_view file, std::size_t pos) {
    std::size_t p = pos;
    if (p >= file.size() || static_cast<std::uint8_t>(file[p]) != kRecordMarker)
        return std::nullopt;
    ++p;
    std::uint32_t tagLength = 0;
    // Seven bits per byte, lowest first, the high bit meaning more follow: 0x85 0x01 is 5 + 128 =
    // 133.
    for (int shift = 0;; shift += 7) {
        if (shift >= 35 || p >= file.size()) return std::nullopt;
        const auto b = static_cast<std::uint8_t>(file[p++]);
        // The fifth byte may add only three bits, which keeps the length within 31 bits.
        if (shift == 28 && b > 0x07) return std::nullopt;
        tagLength |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Subtracting from the file size, rather than adding to `p`, avoids overflow on a huge length.
    if (tagLength > file.size() - p) return std::nullopt;
    Frame f;
    f.begin = pos;
    f.tagAt = p;
    f.tagLength = tagLength;
    p += tagLength;
    if (file.size() - p < 4) return std::nullopt;
    const std::int32_t length = IntAt(file, p);
    p += 4;
    if (length < 0 || static_cast<std::size_t>(length) > file.size() - p) return std::nullopt;
    f.body = p;
    f.end = p + static_cast<std::size_t>(length);
    return f;
}

// Stricter than ReadFrameAt, because a marker byte can turn up by chance inside damaged data or
// ciphertext. `rec` must already lie within the file, as ProbeFrameAt ensures.
bool SaveCodec::LooksLikeRecord(std::string_view file, const Frame& rec) {
    if (rec.end <= rec.body || static_cast<std::uint8_t>(file[rec.end - 1]) != kTerminator)
        return false;
    const std::string_view body = file.substr(rec.body, rec.end - rec.body);
    // The header as ReadHeader reads it; one this game writes is a few bytes, so a longer one is
    // not looked into.
    bool encrypted = false;
    std::size_t at = 0;
    for (;; ++at) {
        if (at >= body.size() || at >= kMaxHeaderBytes) return false;
        const auto b = static_cast<std::uint8_t>(body[at]);
        if (b == kTerminator || b == kObfuscationMarker || (b >= 0x51 && b <= 0x64 && b != 0x52))
            continue;
        if (b == kAesMarker) {
            encrypted = true;
            continue;
        }
        if (b == 0x52) {
            if (at + 1 >= body.size() || static_cast<std::uint8_t>(body[at + 1]) != kTypeHashMarker)
                return false;
            // Kind byte, type hash marker and two four-byte hashes: `at` now stands at the
            // payload, as it does after the single hash below.
            at += 2 + 8;
            break;
        }
        if (b == kTypeHashMarker) {
            at += 1 + 4;
            break;
        }
        return false;
    }
    // The jumps over the hashes are not bounds-checked, so a body cut off inside them is caught
    // here, before `body.size() - at` could wrap around.
    if (at > body.size()) return false;
    if (!encrypted) return true;
    if (body.size() - at < 4) return false;
    const std::int32_t n = IntAt(body, at);
    // CBC output comes in whole 16-byte blocks, and only the terminator may follow it: for n = 32,
    // exactly 33 bytes must remain after the length.
    return n >= 16 && n % 16 == 0 && static_cast<std::size_t>(n) + 1 == body.size() - at - 4;
}

SaveCodec::Salvage SaveCodec::ScanForRewrite(std::string_view file) {
    Salvage out;
    // Keeps the first message only; later damage is often just a consequence of it.
    auto damage = [&](const std::string& what) {
        if (!out.damaged) out.error = what;
        out.damaged = true;
    };
    std::size_t pos = 0;
    while (pos < file.size()) {
        if (file[pos] == '\0') {
            // The end marker; zero padding after it is no damage, anything else is.
            if (OnlyZerosFrom(file, pos)) break;
            damage("bytes after the end marker at byte " + std::to_string(pos));
        } else {
            try {
                const Frame f = ReadFrameAt(file, pos);
                // Set only after the frame was read, so on an exception `pos` still marks where
                // the damage starts.
                pos = f.end;
                out.records.push_back(ToRecord(file, f));
                continue;
            } catch (const InvalidDataError& e) {
                damage(e.what());
            }
        }
        // Look past the damage for the next record that is plainly whole. Each candidate costs
        // a bounded amount of work, so the search stays linear.
        std::size_t next = std::string_view::npos;
        // Starts one byte further on, so each round advances even when the damaged spot itself
        // begins with a record marker.
        for (std::size_t q = file.find(static_cast<char>(kRecordMarker), pos + 1);
             q != std::string_view::npos; q = file.find(static_cast<char>(kRecordMarker), q + 1)) {
            const auto f = ProbeFrameAt(file, q);
            if (f && LooksLikeRecord(file, *f)) {
                next = q;
                break;
            }
        }
        // Nothing whole follows; the records gathered so far are still returned.
        if (next == std::string_view::npos) break;
        pos = next;
    }
    return out;
}

// First match wins, as in Find. The pointer is into `scan` and lasts no longer than it; null when
// the tag is absent.
const RecordRef* SaveCodec::FindIn(const Salvage& scan, std::string_view tag) {
    for (const RecordRef& r : scan.records) {
        if (r.tag == tag) return &r;
    }
    return nullptr;
}

// A kind or type hash other than expected is only logged, and the payload is still returned. The
// password is used only if the record's own header says it is encrypted.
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
    // Takes everything up to the end of the body, so the terminator comes along as the last byte.
    if (!h.encrypted) return std::string(r.ReadBytes(r.remaining()));
    const std::int32_t n = r.ReadInt();
    if (n < 0) r.Fail("negative ciphertext length");
    if (static_cast<std::size_t>(n) > r.remaining()) r.Fail("ciphertext length beyond the record");
    const std::string_view cipher = r.ReadBytes(static_cast<std::size_t>(n));
    // Must match the derivation in EncodeRecord: same salt, same iteration count.
    const auto key = engine::Crypto::DeriveAesKey(password, Bytes(Salt()), kKeyIterations);
    auto plain = engine::Crypto::AesCbcDecrypt(key.key, key.iv, Bytes(cipher));
    if (!plain) throw DecryptionError("\"" + rec.tag + "\" does not decrypt");
    return std::string(plain->begin(), plain->end());
}

// New records go first, then the old ones whose tags were not saved again, copied byte for byte
// without decoding.
std::string SaveCodec::Rewrite(std::string_view oldFile, const std::vector<RecordRef>& oldRecords,
                               const std::vector<EncodedRecord>& saved) {
    std::vector<std::string_view> written;
    std::size_t total = 0;
    for (const auto& s : saved) total += s.bytes.size();
    // An upper bound, as replaced records are counted too; it only spares reallocations.
    for (const auto& r : oldRecords) total += r.end - r.begin;
    std::string out;
    out.reserve(total);
    auto isWritten = [&](std::string_view tag) {
        return std::find(written.begin(), written.end(), tag) != written.end();
    };
    // Backwards, so that when a tag was saved twice the later one is kept: A1, B, A2 is written as
    // A2, B.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (isWritten(it->tag)) continue;
        written.push_back(it->tag);
        out += it->bytes;
    }
    // Old records keep their order, so among several with one tag Find still meets the same one
    // first.
    for (const auto& r : oldRecords) {
        if (!isWritten(r.tag)) out.append(oldFile.substr(r.begin, r.end - r.begin));
    }
    return out;
}

}  // namespace SaveFormat
