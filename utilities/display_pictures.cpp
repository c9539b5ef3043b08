// The display-picture table and its look-ups.
#include "utilities/display_pictures.h"

#include <array>
#include <string>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

using K = DisplayKind;

// Each row holds a kind, the picture, its format in words and an example. The order of rows is the
// order in which displayPicturesOf lists them. The array size must follow the number of rows: too
// many do not compile, while too few leave empty rows at the end.
constexpr std::array<DisplayPicture, 50> kTable{{
    {K::Date, "@D17", "Windows Short Date", ""},
    {K::Date, "@D18", "Windows Long Date", ""},
    {K::Date, "@D1", "mm/dd/yy", "10/31/59"},
    {K::Date, "@D01", "mm/dd/yy", "01/01/95"},
    {K::Date, "@D2", "mm/dd/yyyy", "10/31/1959"},
    {K::Date, "@D3", "mmm dd, yyyy", "OCT 31,1959"},
    {K::Date, "@D4", "mmmmmmmmm dd, yyyy", "October 31, 1959"},
    {K::Date, "@D5", "dd/mm/yy", "31/10/59"},
    {K::Date, "@D6", "dd/mm/yyyy", "31/10/1959"},
    {K::Date, "@D7", "dd mmm yy", "31 OCT 59"},
    {K::Date, "@D8", "dd mmm yyyy", "31 OCT 1959"},
    {K::Date, "@D9", "yy/mm/dd", "59/10/31"},
    {K::Date, "@D10", "yyyy/mm/dd", "1959/10/31"},
    {K::Date, "@D11", "yymmdd", "591031"},
    {K::Date, "@D12", "yyyymmdd", "19591031"},
    {K::Date, "@D13", "mm/yy", "10/59"},
    {K::Date, "@D14", "mm/yyyy", "10/1959"},
    {K::Date, "@D15", "yy/mm", "59/10"},
    {K::Date, "@D16", "yyyy/mm", "1959/10"},

    {K::Time, "@T7", "Windows Short Time", ""},
    {K::Time, "@T8", "Windows Long Time", ""},
    {K::Time, "@T1", "hh:mm", "17:30"},
    {K::Time, "@T2", "hhmm", "1730"},
    {K::Time, "@T3", "hh:mmXM", "5:30PM"},
    {K::Time, "@T4", "hh:mm:ss", "17:30:00"},
    {K::Time, "@T5", "hhmmss", "173000"},
    {K::Time, "@T6", "hh:mm:ssXM", "5:30:00PM"},

    {K::Numeric, "@n-15", "###,###,###,###", "123,456,789,012"},
    {K::Numeric, "@n-_15", "###############", "123,456,789,012"},
    {K::Numeric, "@n-015", "000000#########", "000000012345678"},
    {K::Numeric, "@n-*15", "*****##,###,###", "*****12,345,678"},
    {K::Numeric, "@n-15_", "###############", "123 456 789 012"},
    {K::Numeric, "@n-15.2", "####,###,###.##", "1234,567,890.99"},
    {K::Numeric, "@n-_15.2", "############.##", "123456789012.99"},
    {K::Numeric, "@n-015.2", "000000######.##", "000000012345.99"},
    {K::Numeric, "@n-*15.2", "*****###,###.##", "*****312,345.99"},
    {K::Numeric, "@n-15.2_", "#### ### ###.##", "1234 567 890.99"},
    {K::Numeric, "@n-15.4", "##,###,###.####", "34,567,890.9999"},
    {K::Numeric, "@n-_15.4", "##########.####", "3456789012.9999"},
    {K::Numeric, "@n-015.4", "00000#####.####", "0000002345.9999"},
    {K::Numeric, "@n-*15.4", "****##,###.####", "****12,345.9999"},
    {K::Numeric, "@n-15.4_", "## ### ###.####", "34 567 890.9999"},

    {K::String, "@s30", "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$", "30 Character string"},
    {K::String, "@s20", "$$$$$$$$$$$$$$$$$$$$", "20 Character string"},
    {K::String, "@s15", "$$$$$$$$$$$$$$$", "15 Character string"},
    {K::String, "@s10", "$$$$$$$$$$", "10 Character string"},
    {K::String, "@s5", "$$$$$", "5 Character string"},
    {K::String, "@P(###)###-####P", "(###)###-####", "(555)201-7733"},
    {K::String, "@P###/###-####P", "###/###-####", "000/201-7733"},
    {K::String, "@P###-##-####P", "###-##-####", "333-44-5555"},
}};

// The order must match DisplayKind, because displayKindName uses the kind as an index here and
// displayKindNamed turns an index back into a kind.
constexpr std::array<std::string_view, 4> kKindNames{"Date", "Time", "Numeric", "String"};

} // namespace

// The span views the constant table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const DisplayPicture> displayPictures() { return kTable; }

std::string_view displayKindName(DisplayKind kind) { return kKindNames[std::size_t(kind)]; }

// Trailing blanks are ignored but case is not: "Time  " gives Time, while "time" gives no kind.
std::optional<DisplayKind> displayKindNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == CLIP(name))
            return DisplayKind(i);
    return std::nullopt;
}

// Judges by the first letter after '@', wherever that pair stands in the text, and does not need
// the picture to be in the table. "@d2" is a date and "@n-15" a number; "@s30", "@P###-##-####P"
// and an empty text all come out as String.
DisplayKind displayKindOf(std::string_view picture)
{
    // Raised to upper case so that one search finds both "@d" and "@D".
    const std::string upper = UPPER(picture);
    if (upper.find("@D") != std::string::npos)
        return DisplayKind::Date;
    if (upper.find("@T") != std::string::npos)
        return DisplayKind::Time;
    if (upper.find("@N") != std::string::npos)
        return DisplayKind::Numeric;
    return DisplayKind::String;
}

// The pointers lead into the constant table, so they outlast the vector and must not be deleted.
std::vector<const DisplayPicture *> displayPicturesOf(DisplayKind kind)
{
    std::vector<const DisplayPicture *> rows;
    for (const DisplayPicture &row : kTable)
        if (row.kind == kind)
            rows.push_back(&row);
    return rows;
}

// The picture must be spelled as in the table, apart from trailing blanks: "@D2" gives
// "mm/dd/yyyy", but "@d2" gives nothing, although displayKindOf takes it for a date. A caller must
// therefore be ready for a picture that has a kind and no format.
std::optional<std::string_view> displayFormatOf(std::string_view picture)
{
    const std::string_view wanted = CLIP(picture);
    for (const DisplayPicture &row : kTable)
        if (row.picture == wanted)
            return row.format;
    return std::nullopt;
}

} // namespace tevo
