#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "localization/gen_row.hpp"
#include "localization/text_row.hpp"

namespace Localization {

namespace detail {

// Row names to row positions, for the lookup by name; no allocation per lookup.
class RowNameIndex {
public:
    explicit RowNameIndex(std::span<const std::string_view> names);
    // The position of the row of that name (exact match), or -1.
    int Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, int>> sorted_;
};

// The log lines of a failed lookup.
void LogIdNotFound(std::string_view table, int id, int rowCount);
void LogNameNotFound(std::string_view name);

}  // namespace detail

// A text table: its rows in id order, looked up by id or by the id's name. Ids is the table's
// rowIds enumeration, numbered from 0 in row order; N its number of rows.
template <class Row, class Ids, std::size_t N>
class TextTable : public IGenTable {
public:
    using rowIds = Ids;
    static constexpr int kRowCount = static_cast<int>(N);

    // The row at position id; an id outside the table yields no row and one log line.
    const Row* GetRow(Ids id) const {
        const int i = static_cast<int>(id);
        if (i < 0 || i >= kRowCount) {
            detail::LogIdNotFound(tableName_, i, kRowCount);
            return nullptr;
        }
        return &Rows_[static_cast<std::size_t>(i)];
    }
    // The row whose id has exactly that name; any other name yields no row and one log line.
    const Row* GetRow(std::string_view name) const {
        const int i = index_.Find(name);
        if (i < 0) {
            detail::LogNameNotFound(name);
            return nullptr;
        }
        return &Rows_[static_cast<std::size_t>(i)];
    }
    const IGenRow* GetGenRow(Ids id) const { return GetRow(id); }
    const IGenRow* GetGenRow(std::string_view name) const override { return GetRow(name); }

    // The names of the row ids, in row order.
    const std::array<std::string_view, N>& rowNames() const { return rowNames_; }
    const std::vector<Row>& Rows() const { return Rows_; }
    std::string_view tableName() const { return tableName_; }

protected:
    TextTable(std::string_view tableName, const std::array<std::string_view, N>& names,
              const std::array<RowTexts, N>& texts)
        : tableName_(tableName), rowNames_(names), index_(names) {
        Rows_.reserve(N);
        for (const RowTexts& t : texts) Rows_.emplace_back(t);
    }

private:
    std::string_view tableName_;
    std::array<std::string_view, N> rowNames_;
    std::vector<Row> Rows_;
    detail::RowNameIndex index_;
};

}  // namespace Localization
