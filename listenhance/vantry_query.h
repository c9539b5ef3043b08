// VantryQueryClass: the query-by-example limits of a browse-bound list,
// one set per registered field, written by GetFilter as one expression of
// the runtime's filter language (runtime/expr/expr.h) for the list's view.
//
// A limit set through SetLimit is a value as the user typed it: its
// leading comparison characters, "^" (compare in capitals) and the query
// indicator (contains, begins with) are read from it. A cell limit
// (SetCellLimit, the popup's quick filters) is a cell's value as stored,
// compared as it stands: none of its characters is read as a marker.
//
// Invariants:
//   - every condition GetFilter writes compiles: a value is quoted, its
//     quotes doubled, unless it is a plain number put against a field
//     without a string picture; the comparisons are the language's own;
//   - nothing is cut: values, conditions and the expression are as long
//     as they need to be;
//   - a limit for a field that is not registered changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listenhance/filter_literals.h"

namespace tevo {

class VantryQueryClass {
public:
    struct Field {
        std::string Name;            // as it stands in the expression, upper case
        std::string Title;
        std::string Picture;         // without its "@"; "S255" when none was given
        std::string QueryString;     // the limit's value
        bool Low = false;            // greater than
        bool Middle = false;         // equal
        bool High = false;           // less than
        std::uint8_t ForceEditPicture = 0;
        std::string CellComparison;  // a cell limit's "=", "~=", "<", "<=", ">", ">="; "" otherwise
        bool CellCaseFree = false;   // a cell limit compared in capitals
    };

    virtual ~VantryQueryClass() = default;

    void Init();
    virtual void Kill();
    void AddItem(std::string_view Name, std::string_view Title, std::optional<std::string_view> Picture,
                 std::uint8_t ForceEditPicture);
    // Replaces every limit of the field; an empty value clears its mark.
    void SetLimit(std::string_view Name, std::string_view Low = {}, std::string_view High = {},
                  std::string_view Middle = {});
    // Replaces every limit of the field by one comparison with `value` as
    // it stands (in capitals when caseFree and the field shows text).
    void SetCellLimit(std::string_view Name, std::string_view comparison, std::string_view value, bool caseFree);
    void Reset();
    void Reset(std::string_view Name);
    std::string GetFilter() const;
    void SetQIndicator(std::string_view indicator);
    std::string GetQIndicator() const { return QueryIndicator; }
    void Ptd(std::string_view text) const;
    void PtdFieldQ(std::string_view Message, std::optional<std::string_view> Name = std::nullopt) const;

    // The registered fields in registration order; null before Init.
    const std::vector<Field> *Fields() const { return fields_.get(); }

    std::string QueryIndicator;

private:
    Field *find(std::string_view name);

    std::unique_ptr<std::vector<Field>> fields_;
    std::size_t current_ = 0;        // the entry last registered or limited, from 1; 0 none
};

} // namespace tevo
