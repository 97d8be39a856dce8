/*
 * Loads the dialog texts from a CSV resource on first use and serves them by key and language.
 * Parse checks the whole file before anything is accepted, and Get keeps the result for the run.
 * GetText picks the column from the language set here or, if none was set, from the player's
 * language, and falls back to English where a translation is empty.
 */
#include "localization/localization_package.hpp"

#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/sys/file_io.hpp"
#include "localization/csv_reader.hpp"
#include "localization/language_column_map.hpp"
#include "localization/localization_state.hpp"
#include "localization/player_language.hpp"

namespace Localization {

namespace {
// The resource is a few dozen lines; anything far larger is not ours.
constexpr std::size_t kMaxResourceBytes = 1 << 20;
// Bounds the keys accepted from the file and also how much of an unknown key is written to the
// log.
constexpr std::size_t kMaxKeyLength = 128;
}  // namespace

struct LocalizationPackage::Resource {
    Table texts;
    bool loaded = false;
};

std::string LocalizationPackage::ResourcePath() {
    return engine::Resources::AssetsRoot() + "/localization/dialog.csv";
}

// On failure out is empty and error says why: either the CSV reader or the header stops it before
// any row is added, or the row checks clear what was added.
bool LocalizationPackage::Parse(std::string_view csv, Table& out, std::string& error) {
    out.clear();
    std::vector<CsvReader::Record> records;
    if (!CsvReader::Parse(csv, records, error)) return false;
    // The key column comes first, so a header has 1 + 13 = 14 fields and column c sits in field c
    // + 1.
    if (records.empty() || records[0].size() != 1 + kColumnCount || records[0][0] != "key") {
        error = "the header must be key and the 13 column codes";
        return false;
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (records[0][c + 1] != kColumnCodes[c]) {
            // Counted from 1 for a person reading the file: c = 0 is the second column, behind the
            // key.
            error = "column " + std::to_string(c + 2) + " of the header must be " +
                    std::string(kColumnCodes[c]);
            return false;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvReader::Record& rec = records[r];
        if (rec.size() == 1 && rec[0].empty()) continue;  // a blank line
        // The header is record 1, so r = 2 is reported as record 3. Blank lines count too, but a
        // quoted line break does not, so this can differ from the line number.
        const std::string where = "record " + std::to_string(r + 1) + ": ";
        if (rec.size() != 1 + kColumnCount) {
            error = where + std::to_string(rec.size()) + " fields instead of 14";
            out.clear();
            return false;
        }
        // Trimmed before the checks, so a key of spaces counts as missing and two keys that differ
        // only in outer white space count as the same.
        const std::string_view key = TrimWhiteSpace(rec[0]);
        if (key.empty() || key.size() > kMaxKeyLength) {
            error = where + "no key, or one too long";
            out.clear();
            return false;
        }
        Texts texts;
        for (int c = 0; c < kColumnCount; ++c) texts[c] = std::string(TrimWhiteSpace(rec[c + 1]));
        // emplace does not replace an existing entry; its false result is what reveals a duplicate
        // key.
        if (!out.emplace(std::string(key), std::move(texts)).second) {
            error = where + "the key " + std::string(key) + " is there twice";
            out.clear();
            return false;
        }
    }
    return true;
}

const LocalizationPackage::Resource& LocalizationPackage::Get() {
    // Runs once, even when several threads arrive together. A failure is kept as well: it is
    // logged once, the table stays empty and the file is not tried again.
    static const Resource resource = [] {
        Resource r;
        const std::string path = ResourcePath();
        const std::optional<std::string> bytes = engine::ReadFile(path);
        std::string error;
        if (!bytes) {
            // Completes the log line below, where it follows the path.
            error = "cannot be read";
        } else if (bytes->size() > kMaxResourceBytes) {
            error = "is too large";
        } else if (Parse(*bytes, r.texts, error)) {
            r.loaded = true;
        }
        if (!r.loaded) engine::Log::Error("dialog texts: " + path + " " + error);
        return r;
    }();
    return resource;
}

bool LocalizationPackage::IsLoaded() {
    return Get().loaded;
}

const LocalizationPackage::Table& LocalizationPackage::AllTexts() {
    return Get().texts;
}

bool LocalizationPackage::HasKey(std::string_view key) {
    return Get().texts.contains(key);
}

void LocalizationPackage::SetLanguage(int languageNumber) {
    LocalizationState::Current().packageLanguage = languageNumber;
}

int LocalizationPackage::CurrentLanguage() {
    const std::optional<int>& set = LocalizationState::Current().packageLanguage;
    // A language set through SetLanguage wins; until then the player's language is read afresh at
    // each call.
    return set ? *set : PlayerLanguage::Number();
}

std::string LocalizationPackage::GetText(std::string_view key) {
    // An empty key gives an empty text without the warning that an unknown key causes.
    if (key.empty()) return {};
    const Table& texts = Get().texts;
    auto it = texts.find(key);
    if (it == texts.end()) {
        engine::Log::Warning("no dialog text for the key " +
                             std::string(key.substr(0, kMaxKeyLength)));
        return {};
    }
    // ColumnOf answers with a valid column for every number, so this index needs no check.
    const std::string& text = it->second[LanguageColumnMap::ColumnOf(CurrentLanguage())];
    // If the Thai text is empty, for example, the English one is returned, which may itself be
    // empty.
    return text.empty() ? it->second[static_cast<int>(Column::EN)] : text;
}

}  // namespace Localization
