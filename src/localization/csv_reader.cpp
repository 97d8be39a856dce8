/*
 * Walks the text once with a single index. Each turn of the main loop reads one field, quoted or
 * plain, then looks at the character behind it to decide whether the record goes on or ends.
 * Faults leave through one helper that puts the line number in the message and drops the records
 * gathered so far, so a caller gets the whole table or none of it.
 */
#include "localization/csv_reader.hpp"

namespace Localization {

bool CsvReader::Parse(std::string_view text, std::vector<Record>& records, std::string& error) {
    return Parse(text, records, error, Limits{});
}

bool CsvReader::Parse(std::string_view text, std::vector<Record>& records, std::string& error,
                      const Limits& limits) {
    records.clear();
    error.clear();
    // Left in place, these three bytes would become part of the first field, and a comparison with
    // a header name would fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::size_t line = 1;
    auto fail = [&](std::string_view what) {
        error = "line " + std::to_string(line) + ": " + std::string(what);
        records.clear();
        return false;
    };

    Record record;
    std::string field;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // One field.
        field.clear();
        if (text[i] == '"') {
            const std::size_t opened = line;
            ++i;
            for (;;) {
                if (i >= n) {
                    line = opened;
                    return fail("a quoted field is not closed");
                }
                const char c = text[i++];
                if (c == '"') {
                    // Two quotes in a row stand for one, so "a""b" gives a"b; a lone quote closes
                    // the field.
                    if (i < n && text[i] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                if (c == '\n') ++line;
                field += c;
            }
            if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                return fail("text after the closing quote of a field");
        } else {
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"') return fail("a quote inside an unquoted field");
                field += text[i++];
            }
        }
        if (record.size() >= limits.maxFields) return fail("too many fields");
        record.push_back(std::move(field));

        // What ends it.
        if (i >= n) break;
        if (text[i] == ',') {
            ++i;
            if (i == n) record.emplace_back();  // a trailing comma ends with an empty field
            continue;
        }
        if (text[i] == '\r') {
            ++i;
            if (i >= n || text[i] != '\n') return fail("a carriage return without a line feed");
        }
        ++i;  // the line feed
        if (records.size() >= limits.maxRecords) return fail("too many records");
        // An empty line arrives here as a record of one empty field; skipping it is left to the
        // caller.
        records.push_back(std::move(record));
        record.clear();
        ++line;
    }
    // Takes a last record without a line feed. After a closing line feed the record is empty, so a
    // text of one terminated line gives one record, not two.
    if (!record.empty()) {
        if (records.size() >= limits.maxRecords) return fail("too many records");
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace Localization
