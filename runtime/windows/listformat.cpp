// The parts of a list format that reading and writing share: justification
// letters, the picture test, and which queue field each column shows.
#include "runtime/windows/listformat.h"

#include "runtime/pictures/picture.h"
#include "runtime/windows/listformat_rules.h"

namespace tevo {

std::optional<Justify> justifyFromLetter(char c)
{
    // A stored blank justification is the left one; writing a blank would
    // break the format for the reader.
    return c == ' ' ? std::optional(Justify::Left) : listformat::justifyLetter(c);
}

int ListColumn::queueFieldsTaken() const
{
    int fields = 1 + (icon != ColumnIcon::None ? 1 : 0);
    for (const listformat::ColumnFlag &f : listformat::kColumnFlags)
        if (this->*f.member)
            fields += f.extraFields;
    return fields;
}

std::vector<int> ListFormat::queueFields() const
{
    std::vector<int> fields;
    fields.reserve(columns.size());
    int next = 1;
    for (const ListColumn &c : columns) {
        const int field = c.field != 0 ? c.field : next;
        fields.push_back(field);
        next = field + c.queueFieldsTaken();
    }
    return fields;
}

namespace listformat {

std::optional<Justify> justifyLetter(char c)
{
    switch (c) {
    case 'L': return Justify::Left;
    case 'C': return Justify::Center;
    case 'R': return Justify::Right;
    case 'D': return Justify::Decimal;
    default: return std::nullopt;
    }
}

std::string pictureFault(std::string_view picture)
{
    if (picture.find('@', 1) != std::string_view::npos)
        return "a picture in a list format cannot hold '@'";
    try {
        Picture{picture};
    } catch (const PictureError &e) {
        return e.what();
    }
    return {};
}

} // namespace listformat
} // namespace tevo
