/*
 * Tests the framing of the save file: records with marker, tag, length, type header, ciphertext
 * and terminator, one after another. Record and Int build them through SaveFile::Encode, and Load
 * looks one up by tag, with three outcomes: a value, nullopt when the tag is absent, or an
 * exception. Rewriting takes a second path, where ScanForRewrite collects the whole records even
 * from a damaged file and Rewrite puts new ones in front of them. Several tests patch bytes at
 * fixed offsets, so they depend on the exact header sizes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_file.hpp"
#include "foundation/save/type_hash.hpp"
#include "save_test_support.hpp"

using SaveFormat::DecryptionError;
using SaveFormat::EncodedRecord;
using SaveFormat::FileVersions;
using SaveFormat::InvalidDataError;
using SaveFormat::SaveCodec;
using SaveFormat::SaveFile;
using SaveFormat::TypeHash;
using savetest::Hex;

namespace {

constexpr std::string_view kPassword = "R47WJEM83TUXD";

// Writes with default versions while Load reads with 6 and 6. This works for the ints, bools and
// int lists used here, since they have no layout tags.
template <class T>
std::string Record(std::string_view tag, T value, std::string_view password = kPassword) {
    return SaveFile::Encode(tag, value, FileVersions{}, password).bytes;
}

template <class T>
std::optional<T> Load(std::string_view file, std::string_view tag,
                      std::string_view password = kPassword) {
    return SaveFile::Decode<T>(file, tag, FileVersions{6, 6}, password);
}

// Returns the whole EncodedRecord and not just its bytes, because that is what Rewrite takes.
EncodedRecord Int(std::string_view tag, int v) {
    return SaveFile::Encode(tag, v, FileVersions{}, kPassword);
}

// A file as a series of saves leaves it.
std::string SaveSeries(const std::vector<EncodedRecord>& saves) {
    // Starts from an empty file. Each round scans what the last one left and puts the new record
    // in front, so a file always begins with the latest save.
    std::string file;
    for (const auto& s : saves) {
        file = SaveCodec::Rewrite(file, SaveCodec::ScanForRewrite(file).records, {s});
    }
    return file;
}

TEST(TypeHash, MatchesTheFormatsTestValues) {
    // The hashes turn up in the files low byte first: 0xE2A80856 is the 56 08 A8 E2 in the headers
    // below.
    struct Case {
        std::string_view name;
        std::uint32_t hash;
    } cases[] = {{"System.Int32", 0xE2A80856u},
                 {"abc", 0x7AAF7D48u},  // odd length: one code unit left over
                 {"", 0u},
                 {"PathData", 0x6163405Cu},
                 {"Save.CollectibleGalaxy", 0xA53C2019u}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(TypeHash::Of(c.name)), c.hash) << c.name;
}

TEST(SaveCodec, DiamondsRecordIsTheWorkedExampleByteForByte) {
    const std::string bytes = Record<int>("DIAMONDS", 250);
    // Marker, tag, L = 27, AES marker, hash marker, hash of System.Int32, N = 16, ciphertext of
    // FA 00 00 00 under the key derived from the default password, terminator.
    EXPECT_EQ(bytes, Hex("7E 08 44 49 41 4D 4F 4E 44 53 1B 00 00 00 7F FF 56 08 A8 E2 10 00 00 00"
                         "63 54 18 04 32 db d7 c2 96 3b 0f f3 2d 8e 5b ff 7B"));
    // 1 marker, 1 tag length, 8 letters and 4 length bytes make 14. The 27 counted by L are 1 + 1
    // + 4 + 4 + 16 + 1, terminator included.
    EXPECT_EQ(bytes.size(), 41u);
    EXPECT_EQ(Load<int>(bytes, "DIAMONDS"), 250);
}

TEST(SaveCodec, CiphertextIsThePlaintextRoundedUpToWholeBlocks) {
    // N sits right after the header: 7E, tag, L (4), 7F, [kind], FF, hash (4).
    auto n = [](const std::string& record, std::size_t tagLength, bool list) {
        // A list has one more header byte, its kind, between 7F and FF. With a one-letter tag N is
        // therefore at offset 13 for plain values and at 14 for lists.
        SaveFormat::SaveReader r(record);
        r.Skip(1 + 1 + tagLength + 4 + 1 + (list ? 1 : 0) + 1 + 4);
        return r.ReadInt();
    };
    EXPECT_EQ(n(Record<int>("T", 7), 1, false), 16);
    EXPECT_EQ(n(Record<bool>("T", true), 1, false), 16);
    EXPECT_EQ(n(Record<std::int64_t>("T", 7), 1, false), 16);
    const std::string list = Record("L", std::vector<int>{1, 2, 3});
    EXPECT_EQ(static_cast<std::uint8_t>(list[8]), 0x53);  // the list kind after the AES marker
    EXPECT_EQ(n(list, 1, true), 32);                      // 0x00, count, three ints: 17 bytes
    // The last 33 bytes are the two cipher blocks and the terminator; taking 32 leaves the
    // terminator out.
    EXPECT_EQ(list.substr(list.size() - 33, 32),
              Hex("b20adbf030007dc14f64b872d0c443b245325fa9fe2bf39de9388c9aeeb01abb"));
    EXPECT_EQ(Load<std::vector<int>>(list, "L"), (std::vector<int>{1, 2, 3}));
}

TEST(SaveCodec, SavingATagAgainMovesItToTheFrontWithoutACopy) {
    const auto a1 = Int("A", 1), b = Int("B", 2), a3 = Int("A", 3);
    // The file goes from A=1 to B, A=1 and then to A=3, B: the old A is dropped when its tag is
    // saved again.
    const std::string file = SaveSeries({a1, b, a3});
    EXPECT_EQ(file, a3.bytes + b.bytes);
    // The same three saves in one rewrite leave the same bytes.
    EXPECT_EQ(SaveCodec::Rewrite("", {}, {a1, b, a3}), file);
    EXPECT_EQ(Load<int>(file, "A"), 3);
    EXPECT_EQ(Load<int>(file, "B"), 2);
}

TEST(SaveCodec, AZeroByteEndsTheFileOnlyWhenNothingButZerosFollows) {
    const std::string file = Record<int>("A", 1) + Record<int>("B", 2);
    EXPECT_EQ(Load<int>(file, "missing"), std::nullopt);
    EXPECT_EQ(Load<int>(file + std::string(5, '\0'), "missing"), std::nullopt);
    // Trailing zeros are no damage to the rewrite scan either, so both ways of reading agree on
    // where the file ends.
    EXPECT_FALSE(SaveCodec::ScanForRewrite(file + std::string(3, '\0')).damaged);
    // Records after the marker are not silently dropped: the file is damaged and they salvage.
    const std::string hidden = Record<int>("A", 1) + std::string(1, '\0') + Record<int>("B", 2);
    // The record of B is whole, but a plain load does not search behind the zero byte. Only the
    // scan below gets it back.
    EXPECT_THROW(Load<int>(hidden, "B"), InvalidDataError);
    const auto scan = SaveCodec::ScanForRewrite(hidden);
    EXPECT_TRUE(scan.damaged);
    ASSERT_EQ(scan.records.size(), 2u);
    EXPECT_EQ(scan.records[1].tag, "B");
    EXPECT_TRUE(SaveCodec::ScanForRewrite(file + std::string(5, '\0') + "garbage").damaged);
}

TEST(SaveCodec, AMismatchedHeaderIsLoggedAndReadingGoesOn) {
    engine::LogCapture log;
    // All four bytes are 01, so the int also reads as a true bool, and as a list it fails on its
    // first byte, which must be 00.
    const std::string file = Record<int>("X", 0x01010101);
    EXPECT_EQ(Load<bool>(file, "X"), true);  // first byte of the int, read as a bool
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "type hash"), 1);
    // An empty list that was stored comes back as a present, empty vector, unlike a missing tag,
    // which gives nullopt.
    EXPECT_EQ(Load<std::vector<int>>(Record("Y", std::vector<int>{}), "Y")->size(), 0u);
    EXPECT_THROW(Load<std::vector<int>>(file, "X"), InvalidDataError);  // 01: not a list
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "collection kind"), 1);
}

// Every length in the file is checked against the bytes that remain.
TEST(SaveCodec, HostileLengthsAndHeadersGiveTheInvalidDataError) {
    // Offsets for the patches below: marker 0, tag length 1, record length 3 to 6, header from 7,
    // hash 9 to 12, N 13 to 16, ciphertext from 17.
    const std::string good = Record<int>("A", 1);  // 7E 01 41 L(4) 7F FF hash(4) N(4) c(16) 7B
    // Overwrites in place without changing the file size, so only the patched field is wrong.
    auto with = [&](std::size_t at, std::string_view bytes) {
        std::string f = good;
        f.replace(at, bytes.size(), bytes);
        return f;
    };
    // Builds a record whose framing and encryption are right but whose plaintext is not, so that a
    // load gets through decryption and fails in the value reader.
    auto plainRecord = [](std::string_view plain, std::string_view hash = "56 08 A8 E2") {
        std::string body = Hex("7F FF") + Hex(hash);
        // The 13 bytes cut off next are marker, tag with its length, L, 7F FF and hash. What stays
        // is N, the ciphertext and the terminator.
        std::string cipherPart = SaveCodec::EncodeRecord("A", 0, 0, plain, kPassword);
        // Reuse the codec for N + ciphertext, keeping the chosen header.
        cipherPart = cipherPart.substr(1 + 2 + 4 + 2 + 4);
        std::string rec = Hex("7E 01 41");
        const auto l = static_cast<std::uint32_t>(body.size() + cipherPart.size());
        // Writes only the two low bytes of the length, which holds up to 65535. The bodies here
        // are far smaller; one cipher block gives 27.
        rec += std::string{static_cast<char>(l), static_cast<char>(l >> 8), 0, 0};
        return rec + body + cipherPart;
    };
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const std::string&)> load;
    };
    auto loadInt = [](const std::string& f) { Load<int>(f, "A"); };
    auto loadList = [](const std::string& f) { Load<std::vector<int>>(f, "A"); };
    auto loadGalaxies = [](const std::string& f) {
        Load<std::vector<Save::CollectibleGalaxy>>(f, "A");
    };
    auto loadPaths = [](const std::string& f) {
        Load<std::vector<std::shared_ptr<PathData>>>(f, "A");
    };
    // The first cases break the framing, the plainRecord ones the decrypted value. The bad
    // ciphertext lengths, -16 and 32, are multiples of 16, so the bounds must catch them and not
    // the block check. The list count FF FF FF 7F is 2147483647 with four bytes left. The string
    // length FF FF 03, in groups of seven bits, is 65535 with two bytes left.
    const Case cases[] = {
        {"bad record marker", with(0, "\x41"), loadInt},
        {"negative record length", with(3, Hex("FF FF FF FF")), loadInt},
        {"record length beyond the file", with(3, Hex("00 01 00 00")), loadInt},
        {"tag length beyond the file", with(1, Hex("7F")), loadInt},
        {"tag length of five full bytes", Hex("7E FF FF FF FF 0F"), loadInt},
        {"tag cut short", Hex("7E 05 41 42"), loadInt},
        {"header byte that cannot occur", with(7, Hex("70")), loadInt},
        {"old one-byte type code", with(7, Hex("40")), loadInt},
        {"negative ciphertext length", with(13, Hex("F0 FF FF FF")), loadInt},
        {"ciphertext length beyond the record", with(13, Hex("20 00 00 00")), loadInt},
        {"negative list count", plainRecord(Hex("00 FF FF FF FF")), loadList},
        {"list count beyond the data", plainRecord(Hex("00 FF FF FF 7F 01 00 00 00")), loadList},
        {"list prefix that is not 0", plainRecord(Hex("01 00 00 00 00")), loadList},
        {"string length beyond the data",
         plainRecord(Hex("00 01 00 00 00  01 00 00 00 07 00 00 00  FF FF 03 41 42")), loadGalaxies},
        {"list entries cut short", plainRecord(Hex("00 02 00 00 00 01 00 00 00")), loadList},
        {"record cut short", plainRecord(Hex("00 01 00 00 00 01 00 00 00")), loadPaths},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.load(c.file), InvalidDataError) << c.name;
    }
}

TEST(SaveCodec, AWrongPasswordOrACutCiphertextGivesTheDecryptionError) {
    const std::string good = Record<int>("A", 1);
    EXPECT_THROW(Load<int>(good, "A", "kqRPz481VmHcTLsJ"), DecryptionError);
    std::string cut = good;
    // 15 still fits into the record, so the bounds check passes and the block size is what fails.
    cut.replace(13, 4, Hex("0F 00 00 00"));  // N = 15: not whole blocks
    EXPECT_THROW(Load<int>(cut, "A"), DecryptionError);
}

TEST(SaveCodec, EveryTruncationIsEitherAShorterFileOrInvalidData) {
    const std::string first = Record<int>("A", 1);
    const std::string file = first + Record("B", std::vector<int>{1, 2, 3});
    for (std::size_t cut = 1; cut < file.size(); ++cut) {
        const std::string part = file.substr(0, cut);
        // The one cut that falls between two records: the file is whole, just without B, so the
        // answer is nullopt and not an error.
        if (cut == first.size()) {
            EXPECT_EQ(Load<std::vector<int>>(part, "B"), std::nullopt);
            continue;
        }
        if (cut > first.size()) {
            EXPECT_EQ(Load<int>(part, "A"), 1) << cut;  // found before the cut
        }
        EXPECT_THROW(Load<std::vector<int>>(part, "B"), InvalidDataError) << cut;
    }
}

TEST(SaveCodec, ARewriteCarriesOverTheRecordsAroundDamage) {
    const std::string a = Record<int>("A", 1), b = Record<int>("B", 2), c = Record<int>("C", 3);
    // The junk contains two bytes equal to the record marker, so the scan must not take a marker
    // alone as the start of a record.
    const std::string damaged = a + "\x13\x7E\x7E junk" + b + c;
    EXPECT_THROW(Load<int>(damaged, "B"), InvalidDataError);
    const auto scan = SaveCodec::ScanForRewrite(damaged);
    EXPECT_TRUE(scan.damaged);
    EXPECT_NE(scan.error.find("no record marker"), std::string::npos);
    ASSERT_EQ(scan.records.size(), 3u);
    const auto d = Int("D", 4);
    const std::string rewritten = SaveCodec::Rewrite(damaged, scan.records, {d});
    // The new record comes first and the rescued ones follow in their old order. The junk is gone,
    // which is why the next scan finds no damage.
    EXPECT_EQ(rewritten, d.bytes + a + b + c);
    EXPECT_FALSE(SaveCodec::ScanForRewrite(rewritten).damaged);
}

}  // namespace
