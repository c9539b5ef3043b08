// Writing columns as a list format string (ListFormat::toString).
//
// Invariants: what is written reads back to the same columns (after the
// normalisation listformat.h names); anything that would not (a '~' in a
// header, a picture with an inner '@' or none that reads, a negative field
// number, a text over kListFormatMaxLength) is refused with the 1-based
// position in the text where it would have gone, and no text is given.
#include <string>

#include "runtime/windows/listformat.h"
#include "runtime/windows/listformat_rules.h"

namespace tevo {

namespace {

using listformat::kColumnFlags;

struct Refused {
    ListFormatError error;
};

class Writer {
public:
    void column(const ListColumn &c)
    {
        out_ += std::to_string(c.width);
        justification(c.justify, c.indent);
        flag(kColumnFlags[0], c);
        if (c.icon != ColumnIcon::None)
            out_ += c.icon == ColumnIcon::Transparent ? listformat::kTransparentIcon : listformat::kPlainIcon;
        for (std::size_t i = 1; i < std::size(kColumnFlags); ++i)
            flag(kColumnFlags[i], c);
        if (c.header) {
            if (const std::size_t tilde = c.header->find('~'); tilde != std::string::npos)
                refuse(out_.size() + 1 + tilde, "a column header cannot hold '~'");
            out_ += '~' + *c.header + '~';
            justification(c.headerJustify, c.headerIndent);
        }
        if (!c.picture.empty()) {
            const std::string picture = c.picture.front() == '@' ? c.picture : '@' + c.picture;
            if (std::string fault = listformat::pictureFault(picture); !fault.empty())
                refuse(out_.size(), fault);
            out_ += picture + '@';
        }
        if (c.field < 0)
            refuse(out_.size(), "a field number is 1 or more");
        if (c.field != 0)
            out_ += '#' + std::to_string(c.field) + '#';
        if (c.colours != ColumnColours{})
            colours(c.colours);
    }

    std::string text()
    {
        if (out_.size() > kListFormatMaxLength)
            refuse(kListFormatMaxLength, "a list format holds at most " +
                                             std::to_string(kListFormatMaxLength) + " characters");
        return std::move(out_);
    }

private:
    [[noreturn]] static void refuse(std::size_t at, std::string message)
    {
        throw Refused{{at + 1, std::move(message)}};
    }

    void justification(Justify j, std::uint8_t indent)
    {
        out_ += char(j);
        if (indent != 0)
            out_ += '(' + std::to_string(indent) + ')';
    }

    void flag(const listformat::ColumnFlag &f, const ListColumn &c)
    {
        if (c.*f.member)
            out_ += f.letter;
    }

    void colours(const ColumnColours &c)
    {
        out_ += "E(";
        const char *separator = "";
        for (std::int32_t v : {c.text, c.background, c.selectedText, c.selectedBackground}) {
            out_ += separator;
            if (v != -1)
                out_ += std::to_string(v);
            separator = ",";
        }
        out_ += ')';
    }

    std::string out_;
};

} // namespace

ListFormatResult<std::string> ListFormat::toString() const
{
    try {
        Writer w;
        for (const ListColumn &c : columns)
            w.column(c);
        return {w.text(), {}};
    } catch (const Refused &r) {
        return {std::nullopt, r.error};
    }
}

} // namespace tevo
