// Fuzz target of the comma-separated reader. An input is the text of a file,
// split by CsvScanner and read by CsvFile into a record of every kind of
// field (texts, whole numbers, a DECIMAL, a REAL, an array and a group).
//
// Promises checked:
//   - the scanner ends, its lines never go back, it reads the same again
//     after a rewind, counts what it reads, and every record's fields, each
//     written again in quotes, read back the same;
//   - CsvFile reads exactly the scanner's records: a refused line leaves the
//     buffer as it was; a line taken holds each field's value (texts
//     without their trailing blanks, numbers as read, a DECIMAL rounded to
//     its places, an empty number 0);
//   - the same text in UTF-8 after the byte-order mark reads the same;
//   - text that is valid UTF-8 without the mark reads as it does with it;
//   - a NUL in a text field is refused, naming its line.
#include "fuzz_support.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "storage/csvfile.h"
#include "storage/csvparse.h"
#include "storage/latin1_text.h"

namespace tevo::fuzz {
namespace {

#pragma pack(push, 1)
struct Pair {
    std::uint16_t Low;
    std::uint16_t High;
};
struct EveryKind {
    String<8> Name;
    CString<6> Code;
    std::uint8_t Type;
    std::int16_t Short;
    std::int32_t Number;
    DecimalField<5, 2> Amount;
    double Rate;
    std::int16_t Counts[2];
    Pair Pair_;
};
#pragma pack(pop)

RecordLayout layoutOfEveryKind()
{
    return layoutOf<EveryKind>("Every", "CSV", {
        field("CSV:NAME", &EveryKind::Name),
        field("CSV:CODE", &EveryKind::Code),
        field("CSV:TYPE", &EveryKind::Type),
        field("CSV:SHORT", &EveryKind::Short),
        field("CSV:NUMBER", &EveryKind::Number),
        field("CSV:AMOUNT", &EveryKind::Amount),
        field("CSV:RATE", &EveryKind::Rate),
        field("CSV:COUNTS", &EveryKind::Counts),
        group("CSV:PAIR", &EveryKind::Pair_, {field("CSV:LOW", &Pair::Low), field("CSV:HIGH", &Pair::High)}),
    });
}

const RecordLayout &layout()
{
    static const RecordLayout l = layoutOfEveryKind();
    return l;
}

// The line's fields, each in quotes.
std::string quoted(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &f : fields) {
        if (!line.empty())
            line += ',';
        line += '"';
        for (const char c : f)
            line.append(c == '"' ? 2 : 1, c);
        line += '"';
    }
    return line + "\r\n";
}

struct Scan {
    CsvScan kind;
    std::vector<std::string> fields;
};

std::vector<Scan> scanAll(CsvScanner &scanner, std::size_t most)
{
    std::vector<Scan> out;
    int line = 0;
    for (;;) {
        Scan s;
        s.kind = scanner.next(s.fields);
        if (s.kind == CsvScan::End)
            return out;
        require(scanner.recordLine() >= line, "record lines never go back");
        line = scanner.recordLine();
        out.push_back(std::move(s));
        require(out.size() <= most, "every read moves on");
    }
}

void checkScanner(std::string_view text)
{
    CsvScanner scanner(text);
    const std::vector<Scan> scans = scanAll(scanner, text.size());
    scanner.rewind();
    const std::vector<Scan> again = scanAll(scanner, text.size());
    require(again.size() == scans.size(), "a rewind reads the same records");
    for (std::size_t i = 0; i < scans.size(); ++i)
        require(again[i].kind == scans[i].kind && again[i].fields == scans[i].fields,
                "a rewind reads the same records");
    require(CsvScanner(text).countRest() == static_cast<long long>(scans.size()),
            "the count is the records read");
    for (const Scan &s : scans) {
        if (s.kind != CsvScan::Record)
            continue;
        const std::string line = quoted(s.fields);
        CsvScanner rescan(line);
        std::vector<std::string> fields;
        require(rescan.next(fields) == CsvScan::Record && fields == s.fields,
                "quoted fields read back");
    }
}

// The field's value is what the line gave it.
void checkField(const FieldRef &f, const std::string &given)
{
    const std::string_view bare = trimBoth(given);
    switch (f.desc->type) {
    case FieldType::String:
        require(f.text() == CLIP(given), "a text reads as given");
        require(given.find('\0') == std::string::npos, "no text field takes a NUL");
        break;
    case FieldType::CString:
        require(CLIP(f.text()) == CLIP(given), "a text reads as given");
        break;
    case FieldType::Real: {
        double r;
        std::memcpy(&r, f.addr, sizeof r);
        require(r == (bare.empty() ? 0.0 : Decimal::parse(bare)->toDouble()), "a REAL reads as given");
        break;
    }
    case FieldType::Decimal:
        require(f.number() == (bare.empty() ? Decimal() : Decimal::parse(bare)->rounded(f.desc->places)),
                "a DECIMAL reads rounded to its places");
        break;
    default:
        require(f.number() == (bare.empty() ? Decimal() : *Decimal::parse(bare)),
                "a whole number reads as given");
        break;
    }
}

// The fields of the record in the order a line gives them.
std::vector<FieldRef> slotsOf(void *record)
{
    std::vector<FieldRef> out;
    for (int i = 0; i < layout().count(); ++i) {
        const FieldDesc &d = layout().field(i);
        if (d.type == FieldType::Group)
            continue;
        for (std::uint32_t e = 0; e < d.elements(); ++e)
            out.push_back(fieldAt(layout(), record, i, int(e)));
    }
    return out;
}

struct Outcome {
    ErrorCode code;
    std::vector<unsigned char> record;
};

// Reads the file through, checking each line against the scanner's records
// of `plain` (the text as Latin-1) when given.
std::optional<std::vector<Outcome>> readFile(std::string_view bytes, const std::vector<Scan> *plain)
{
    std::vector<unsigned char> record(layout().size(), 0xA5);
    CsvFile file(layout(), record.data());
    if (!file.open(scratchFile("import.csv", bytes)).ok())
        return std::nullopt;
    std::int64_t count = 0;
    require(file.records(count).ok(), "an open file counts its records");
    std::vector<Outcome> out;
    for (;;) {
        const std::vector<unsigned char> before = record;
        const Status s = file.next();
        if (s.code == ErrorCode::EndOfFile)
            break;
        require(out.size() < static_cast<std::size_t>(count), "no more records than counted");
        const Scan *scan = plain ? &(*plain)[out.size()] : nullptr;
        if (s.ok()) {
            if (scan) {
                require(scan->kind == CsvScan::Record, "a line taken is a record");
                const std::vector<FieldRef> slots = slotsOf(record.data());
                require(slots.size() == scan->fields.size(), "a line taken has every field");
                for (std::size_t i = 0; i < slots.size(); ++i)
                    checkField(slots[i], scan->fields[i]);
            }
        } else {
            require(s.code == ErrorCode::BadLine || s.code == ErrorCode::ValueTooLarge,
                    "a line is refused as bad or too large");
            require(record == before, "a refused line leaves the buffer as it was");
        }
        out.push_back({s.code, record});
    }
    require(out.size() == static_cast<std::size_t>(count), "every counted record is read");
    require(!plain || out.size() == plain->size(), "the file reads the scanner's records");
    return out;
}

std::string utf8Of(std::string_view latin1)
{
    std::string out = "\xEF\xBB\xBF";
    for (const char c : latin1) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

bool sameOutcomes(const std::vector<Outcome> &a, const std::vector<Outcome> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].record != b[i].record)
            return false;
    return true;
}

} // namespace
} // namespace tevo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tevo;
    const std::string_view text = fuzz::textOf(data, size);
    fuzz::checkScanner(text);
    if (text.starts_with("\xEF\xBB\xBF")) {
        fuzz::readFile(text, nullptr);
        return 0;
    }
    if (looksUtf8(text)) {
        const std::optional<std::vector<fuzz::Outcome>> bare = fuzz::readFile(text, nullptr);
        const std::optional<std::vector<fuzz::Outcome>> marked =
            fuzz::readFile("\xEF\xBB\xBF" + std::string(text), nullptr);
        fuzz::require(bare.has_value() == marked.has_value() && (!bare || fuzz::sameOutcomes(*bare, *marked)),
                      "UTF-8 without its mark reads as with it");
        return 0;
    }
    CsvScanner scanner(text);
    const std::vector<fuzz::Scan> scans = fuzz::scanAll(scanner, text.size());
    const std::optional<std::vector<fuzz::Outcome>> plain = fuzz::readFile(text, &scans);
    if (!plain)
        return 0;
    const std::optional<std::vector<fuzz::Outcome>> utf8 = fuzz::readFile(fuzz::utf8Of(text), nullptr);
    fuzz::require(utf8 && fuzz::sameOutcomes(*plain, *utf8), "UTF-8 after its mark reads the same");
    return 0;
}
