#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SaveFormat {

// Where one record lies in a file's bytes.
struct RecordRef {
    std::string tag;
    std::size_t begin = 0;  // the 0x7E marker
    std::size_t body = 0;   // the first byte after L
    std::size_t end = 0;    // one past the record's last byte
};

// What a load expects to find in a header; a mismatch is logged and reading goes on.
struct ExpectedHeader {
    std::uint8_t kind = 0;  // collection kind, 0 for a single value or record
    std::int32_t valueHash = 0;
};

// A record about to be written: its tag and its whole encoded bytes.
struct EncodedRecord {
    std::string tag;
    std::string bytes;
};

// The byte layer of the save file: records placed back to back (marker, tag, length, header,
// encrypted payload, terminator), with nothing around them. Everything here works on bytes in
// memory; SaveStorage does the file system.
class SaveCodec {
public:
    static constexpr std::uint8_t kRecordMarker = 0x7E;
    static constexpr std::uint8_t kTerminator = 0x7B;
    static constexpr std::uint8_t kAesMarker = 0x7F;
    static constexpr std::uint8_t kObfuscationMarker = 0x79;
    static constexpr std::uint8_t kTypeHashMarker = 0xFF;
    static constexpr int kKeyIterations = 50;

    // The fixed salt of the key derivation.
    static std::string_view Salt();

    // One whole record: the payload encrypted with AES-128-CBC under the key and vector derived
    // from the password, or stored as it is without one.
    static std::string EncodeRecord(std::string_view tag, std::uint8_t kind, std::int32_t valueHash,
                                    std::string_view plaintext,
                                    std::optional<std::string_view> password);

    // The first record with the tag, scanning from the start; nullopt at the end of the data or
    // at a 0x00 byte where a record would start (the end marker) with only zeros after it.
    // InvalidDataError for damage met before it, non-zero bytes after the end marker included.
    static std::optional<RecordRef> Find(std::string_view file, std::string_view tag);

    // The records a load finds and a rewrite keeps: every one that reads as a record, in file
    // order. Damage (non-zero bytes after the end marker included) does not stop it: it looks
    // past it for the next well-formed record. Linear in the file's size.
    struct Salvage {
        std::vector<RecordRef> records;
        bool damaged = false;
        std::string error;  // what was wrong where the damage began
    };
    static Salvage ScanForRewrite(std::string_view file);

    // The payload of a found record, decrypted with the password when the header says so.
    // InvalidDataError for a bad header or length, DecryptionError when it does not decrypt.
    static std::string ReadPayload(std::string_view file, const RecordRef& record,
                                   std::string_view password, const ExpectedHeader& expected);

    // The file that saving `saved` (in save order) over the old records leaves: the saved tags
    // last-saved first, each once, then the old records of other tags in their order, unchanged.
    static std::string Rewrite(std::string_view oldFile, const std::vector<RecordRef>& oldRecords,
                               const std::vector<EncodedRecord>& saved);

    // The first record with the tag among the scanned ones.
    static const RecordRef* FindIn(const Salvage& scan, std::string_view tag);

private:
    static constexpr std::size_t kMaxHeaderBytes = 16;

    // A record's place before its tag is copied out.
    struct Frame {
        std::size_t begin = 0, tagAt = 0, tagLength = 0, body = 0, end = 0;
    };
    // The record at `pos` (marker, tag, L within the bytes); InvalidDataError otherwise.
    static Frame ReadFrameAt(std::string_view file, std::size_t pos);
    // The same checks without exceptions, for the search past damage.
    static std::optional<Frame> ProbeFrameAt(std::string_view file, std::size_t pos);
    static RecordRef ToRecord(std::string_view file, const Frame& frame);
    static bool OnlyZerosFrom(std::string_view file, std::size_t pos);
    // Stricter test used to find records again after damage.
    static bool LooksLikeRecord(std::string_view file, const Frame& record);
};

}  // namespace SaveFormat
