// Records for the JSON tests, the fuzz target and the benchmark: one of
// every field type the dictionary lacks (with a nested group, arrays of
// strings, numbers and groups), and a queue row with an ANY field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/values/anyvalue.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"

namespace tevo::jsontest {

#pragma pack(push, 1)
struct Line {
    String<6> Code;
    DecimalField<7, 2> Qty;
};
struct Kinds {
    std::uint8_t Byte;
    std::int16_t Short;
    std::uint16_t UShort;
    std::int32_t Long;
    std::uint32_t ULong;
    double Real;
    DecimalField<16, 0> Big;
    DecimalField<16, 6> Fine;
    String<40> Text;
    CString<20> CText;
    std::int32_t Date;
    std::int32_t Time;
    std::int32_t ShownDate;   // "@D2" registered for it
    std::int32_t ShownTime;   // "@T4" registered for it
    String<8> Names[4];
    std::int32_t Counts[3];
    Line Lines[3];
    Line Single;
};
struct AnyRow {
    std::int32_t Id;
    AnySlot Value;
};
#pragma pack(pop)

inline const RecordLayout &kindsLayout()
{
    static const RecordLayout layout = layoutOf<Kinds>("Kinds", "KND", {
        field("KND:BYTE", &Kinds::Byte),
        field("KND:SHORT", &Kinds::Short),
        field("KND:USHORT", &Kinds::UShort),
        field("KND:LONG", &Kinds::Long),
        field("KND:ULONG", &Kinds::ULong),
        field("KND:REAL", &Kinds::Real),
        field("KND:BIG", &Kinds::Big),
        field("KND:FINE", &Kinds::Fine),
        field("KND:TEXT", &Kinds::Text),
        field("KND:CTEXT", &Kinds::CText),
        field("KND:DATE", &Kinds::Date),
        field("KND:TIME", &Kinds::Time),
        field("KND:SHOWNDATE", &Kinds::ShownDate),
        field("KND:SHOWNTIME", &Kinds::ShownTime),
        field("KND:NAMES", &Kinds::Names),
        field("KND:COUNTS", &Kinds::Counts),
        group("KND:LINES", &Kinds::Lines, {field("KND:CODE", &Line::Code), field("KND:QTY", &Line::Qty)}),
        group("KND:SINGLE", &Kinds::Single, {field("KND:SCODE", &Line::Code), field("KND:SQTY", &Line::Qty)}),
    });
    return layout;
}

inline const RecordLayout &anyRowLayout()
{
    static const RecordLayout layout =
        layoutOf<AnyRow>("AnyRow", "", {field("ID", &AnyRow::Id), field("VALUE", &AnyRow::Value)});
    return layout;
}

// A queue's entries as their bytes, to compare a queue before and after.
inline std::vector<std::string> entryBytes(const Queue &q)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const auto *p = static_cast<const char *>(q.entry(i));
        out.emplace_back(p, p + q.layout().size());
    }
    return out;
}

} // namespace tevo::jsontest
