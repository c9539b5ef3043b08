// Reading comma-separated record files into record buffers; the rules are in
// csvfile.h.
#include "storage/csvfile.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

// Characters a text field holds.
std::size_t textCapacity(const FieldDesc &d)
{
    return d.type == FieldType::CString ? d.size - 1 : d.size;
}

// Why `text` cannot go into the field, or nothing when it can.
std::optional<std::pair<ErrorCode, std::string>> unfit(const FieldDesc &d, std::string_view text)
{
    if (isNumericType(d.type)) {
        std::string_view bare = trimBoth(text);
        if (bare.empty())
            return std::nullopt;
        std::optional<Decimal> n = Decimal::parse(bare);
        if (!NUMERIC(bare) || !n)
            return std::pair(ErrorCode::BadLine, "is not a number");
        if (d.type != FieldType::Decimal && d.type != FieldType::Real && !n->isWhole())
            return std::pair(ErrorCode::BadLine, "is not a whole number");
        return std::nullopt;
    }
    // No text field takes a NUL: a CSTRING would end there, and the server's
    // text cannot hold one, so a file imports alike on either back end.
    if (isStringType(d.type) && text.find('\0') != std::string_view::npos)
        return std::pair(ErrorCode::BadLine, "holds a NUL character");
    if (isStringType(d.type) && CLIP(text).size() > textCapacity(d))
        return std::pair(ErrorCode::ValueTooLarge,
                         "is longer than " + std::to_string(textCapacity(d)) + " characters");
    return std::nullopt;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// UTF-8 text from `from` on (past a byte-order mark) turned into Latin-1;
// the offset of the first character that is not valid UTF-8 or has no
// Latin-1 form, or npos when all converted.
std::size_t latin1FromUtf8(std::string &text, std::size_t from)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = from; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c != 0xC2 && c != 0xC3) || (next & 0xC0) != 0x80)
            return i;
        out += char(((c & 0x03) << 6) | (next & 0x3F));
        ++i;
    }
    text = std::move(out);
    return std::string::npos;
}

std::string shown(std::string_view text)
{
    constexpr std::size_t most = 40;
    std::string s = "\"";
    s.append(text.substr(0, most));
    s += text.size() > most ? "...\"" : "\"";
    return s;
}

} // namespace

CsvFile::CsvFile(const RecordLayout &layout, void *record) : layout_(layout), record_(record)
{
    for (int i = 0; i < layout.count(); ++i) {
        const FieldDesc &d = layout.field(i);
        if (d.type == FieldType::Group)
            continue;
        for (std::uint32_t e = 0; e < d.elements(); ++e)
            slots_.push_back({i, int(e)});
    }
    scratch_.resize(layout.size());
}

Status CsvFile::notOpen() const
{
    return fail(ErrorCode::FileNotOpen, path_);
}

Status CsvFile::open(std::string_view name)
{
    if (open_)
        return fail(ErrorCode::AlreadyOpen, path_);
    std::string text;
    if (Status s = readFileBytes(name, text); !s.ok())
        return s;
    path_.assign(CLIP(name));
    // UTF-8 with the mark (as spreadsheets save "UTF-8 CSV") or without it
    // (as most editors save) is read as UTF-8; anything else as Latin-1.
    const bool marked = text.starts_with(kByteOrderMark);
    if (marked || looksUtf8(text)) {
        if (std::size_t bad = latin1FromUtf8(text, marked ? kByteOrderMark.size() : 0); bad != std::string::npos) {
            long line = 1 + std::count(text.begin(), text.begin() + long(bad), '\n');
            return fail(ErrorCode::BadLine, path_,
                        "line " + std::to_string(line) + ": a character that is not Latin-1");
        }
    }
    text_ = std::move(text);
    scanner_ = CsvScanner(text_);
    count_ = -1;
    open_ = true;
    return succeed();
}

Status CsvFile::close()
{
    if (!open_)
        return notOpen();
    open_ = false;
    text_.clear();
    text_.shrink_to_fit();
    scanner_ = CsvScanner({});
    return succeed();
}

Status CsvFile::set()
{
    if (!open_)
        return notOpen();
    scanner_.rewind();
    return succeed();
}

Status CsvFile::records(std::int64_t &count)
{
    count = 0;
    if (!open_)
        return notOpen();
    if (count_ < 0)
        count_ = CsvScanner(text_).countRest();
    count = count_;
    return succeed();
}

Status CsvFile::next()
{
    if (!open_)
        return notOpen();
    switch (scanner_.next(fields_)) {
    case CsvScan::End:
        return fail(ErrorCode::EndOfFile, path_);
    case CsvScan::Unterminated:
        return fail(ErrorCode::BadLine, path_,
                    "line " + std::to_string(scanner_.recordLine()) + ": field " +
                        std::to_string(scanner_.faultField()) + " opens a quote that is never closed");
    case CsvScan::JunkAfterQuote:
        return fail(ErrorCode::BadLine, path_,
                    "line " + std::to_string(scanner_.recordLine()) + ": field " +
                        std::to_string(scanner_.faultField()) + " has text after its closing quote");
    case CsvScan::Record:
        break;
    }
    return take(fields_);
}

// Fills a copy of the record and hands it over only when every field fitted.
Status CsvFile::take(const std::vector<std::string> &fields)
{
    auto line = [&] { return "line " + std::to_string(scanner_.recordLine()); };
    if (fields.size() != slots_.size())
        return fail(ErrorCode::BadLine, path_,
                    line() + ": " + std::to_string(fields.size()) + " fields where " +
                        std::to_string(slots_.size()) + " are expected");
    clearGroup(layout_, scratch_.data(), -1);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        FieldRef f = fieldAt(layout_, scratch_.data(), slots_[i].field, slots_[i].element);
        std::optional<std::pair<ErrorCode, std::string>> fault = unfit(*f.desc, fields[i]);
        if (!fault && !f.setText(trimBoth(fields[i]).empty() && isNumericType(f.desc->type)
                                     ? std::string_view("0")
                                     : std::string_view(fields[i])))
            fault = std::pair(ErrorCode::ValueTooLarge, std::string("does not fit the field"));
        if (fault)
            return fail(fault->first, path_,
                        line() + ": field " + std::to_string(i + 1) + " (" + f.desc->label + ") " +
                            shown(fields[i]) + " " + fault->second);
    }
    std::memcpy(record_, scratch_.data(), scratch_.size());
    return succeed();
}

} // namespace tevo
