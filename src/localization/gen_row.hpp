#pragma once
#include <string>
#include <string_view>

namespace Localization {

// What every row of every text table answers, whatever its table.
class IGenRow {
public:
    virtual ~IGenRow() = default;
    virtual const std::string& GetStringData(std::string_view code) const = 0;
    virtual std::string ToString() const = 0;
};

// What every text table answers: a row by the name of its id.
class IGenTable {
public:
    virtual ~IGenTable() = default;
    virtual const IGenRow* GetGenRow(std::string_view name) const = 0;
};

}  // namespace Localization
