// The three packed strings by which an owner describes the fields of an
// enhanced list: the column definitions, the per-column sort definitions and
// the common sort components; their reader and one encoder, so that code and
// tests write tables rather than bytes.
//
// Layout: a text is one length byte and that many characters; a count or a
// width two bytes, low byte first; the tab control four bytes of which the
// first two are the value. A column definition is, in order: field name,
// width, header, picture, description, justification letter, displayed,
// colours, icon, style, tip and view-field flags, tab control, totals and
// graph flags, graph type, ascending sort order number, locator letter. A
// sort group is the column's name, a count and that many components (name,
// direction byte, picture); the common string is the apply-to-all byte, a
// count and the components, and holds none when it is shorter than four
// characters without its trailing blanks.
//
// Invariants: reading never goes past the text: what is missing at its end
// reads as zero bytes and empty texts, and reading stops there, so a short
// or hand-made string gives fewer entries, never garbage or a crash. The
// encoder writes what the reader reads back equal, a text cut to the 255
// characters its length byte can say.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

struct VantryColumnDef {
    std::string field{};              // "PRE:NAME"
    std::int16_t width = 0;           // dialog units
    std::string header{};
    std::string picture{};
    std::string description{};
    char justify = 'L';
    std::uint8_t displayed = 0;
    std::uint8_t colours = 0;
    std::uint8_t icon = 0;
    std::uint8_t style = 0;
    std::uint8_t tip = 0;
    std::uint8_t viewField = 0;
    std::int16_t tabControl = 0;
    std::uint8_t totals = 0;
    std::uint8_t graph = 0;
    std::uint8_t graphType = 0;
    std::uint8_t sortField = 0;       // the column's ascending sort order; 0 none
    char locator = ' ';
    bool operator==(const VantryColumnDef &) const = default;
};

struct VantrySortComponent {
    std::string field{};
    std::uint8_t descending = 0;
    std::string picture{};
    bool operator==(const VantrySortComponent &) const = default;
};

struct VantrySortGroup {
    std::string column{};             // the FIELD of the column it orders
    std::vector<VantrySortComponent> components{};
    bool operator==(const VantrySortGroup &) const = default;
};

struct VantryCommonSort {
    std::uint8_t applyAll = 0;
    std::vector<VantrySortComponent> components{};
    bool operator==(const VantryCommonSort &) const = default;
};

std::string packColumnDefinitions(const std::vector<VantryColumnDef> &defs);
std::string packSortDefinitions(const std::vector<VantrySortGroup> &groups);
std::string packCommonSort(const VantryCommonSort &common);

// `count` definitions or groups at most: fewer when the text ends first.
std::vector<VantryColumnDef> readColumnDefinitions(std::string_view packed, int count);
std::vector<VantrySortGroup> readSortDefinitions(std::string_view packed, int count);
VantryCommonSort readCommonSort(std::string_view packed);

} // namespace tevo
