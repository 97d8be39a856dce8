#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Localization {

// Reads comma-separated text as RFC 4180 writes it: records end with CRLF or LF, a field in
// double quotes may hold commas, line breaks and doubled quotes, a UTF-8 byte-order mark at the
// start is skipped. A malformed text gives no records and names the line of the fault.
class CsvReader {
public:
    using Record = std::vector<std::string>;

    struct Limits {
        std::size_t maxRecords = 100000;
        std::size_t maxFields = 256;
    };

    // False, with `error` set and `records` empty, on a malformed text or one beyond the limits.
    static bool Parse(std::string_view text, std::vector<Record>& records, std::string& error);
    static bool Parse(std::string_view text, std::vector<Record>& records, std::string& error,
                      const Limits& limits);
};

}  // namespace Localization
