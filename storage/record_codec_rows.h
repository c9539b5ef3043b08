// The record codec's loops over a back end's own row reader and binder:
// included by back ends only, each instantiating them once for its
// concrete statement type.
//
// A Row answers integer(col), real(col), bytes(col) (the stored bytes of
// a text or blob column, valid until the next step) and kind(col); a Binder
// answers bind(i, int64), bind(i, double), bindText, bindTextInPlace and
// bindBlob. The codec's rules (what fits a field, how text is padded and
// converted) are in these functions and in record_codec.cpp, nowhere else.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"
#include "storage/record_codec.h"

namespace tevo::codec_detail {

template <class T>
T load(const std::uint8_t *p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
void store(std::uint8_t *p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Range of each whole-number type, for the checks on read.
inline bool fitsWhole(FieldType t, std::int64_t v) {
    switch (t) {
    case FieldType::Byte: return v >= 0 && v <= 0xFF;
    case FieldType::Short: return v >= INT16_MIN && v <= INT16_MAX;
    case FieldType::UShort: return v >= 0 && v <= 0xFFFF;
    case FieldType::Long: return v >= INT32_MIN && v <= INT32_MAX;
    case FieldType::ULong: return v >= 0 && v <= 0xFFFFFFFFLL;
    default: return false;
    }
}

// The scaled integer of a DECIMAL of w <= 9 bytes (17 digits fit 64 bits).
inline std::int64_t loadDecimal(const std::uint8_t *p, std::uint32_t w) {
    std::uint64_t u = 0;
    std::uint32_t n = w < 8 ? w : 8;
    std::memcpy(&u, p, n);
    if (n < 8 && (p[n - 1] & 0x80))
        u |= ~std::uint64_t(0) << (8 * n);
    return std::int64_t(u);
}

inline constexpr std::array<std::int64_t, 19> kPowersOfTen = [] {
    std::array<std::int64_t, 19> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

inline bool storeDecimal(std::uint8_t *p, std::uint32_t w, std::int64_t v) {
    // A field of w bytes holds 2w - 1 digits; from 19 digits on, every
    // 64-bit value fits.
    const std::uint32_t digits = 2 * w - 1;
    if (digits < kPowersOfTen.size() && (v <= -kPowersOfTen[digits] || v >= kPowersOfTen[digits]))
        return false;
    std::uint64_t u = std::uint64_t(v);
    std::uint32_t n = w < 8 ? w : 8;
    std::memcpy(p, &u, n);
    if (w > 8)
        p[8] = v < 0 ? 0xFF : 0x00;
    return true;
}

inline std::string_view textOf(const Column &c, const std::uint8_t *rec) {
    std::string_view s(reinterpret_cast<const char *>(rec + c.offset), c.size);
    if (c.type == FieldType::CString) {
        auto z = s.find('\0');
        s = s.substr(0, z == std::string_view::npos ? (c.size ? c.size - 1 : 0) : z);
    }
    return CLIP(s);
}

} // namespace tevo::codec_detail

namespace tevo {

template <class Row>
Cell RecordCodec::readCellFrom(Row &row, int col) {
    Cell c;
    switch (row.kind(col)) {
    case ColumnKind::Int: c.i = row.integer(col); break;
    case ColumnKind::Real:
        c.kind = Cell::Kind::Real;
        c.d = row.real(col);
        break;
    case ColumnKind::Blob:
        c.kind = Cell::Kind::Blob;
        c.s = row.bytes(col);
        break;
    default:
        c.kind = Cell::Kind::Text;
        c.s = row.bytes(col);
        break;
    }
    return c;
}

template <class Binder>
void RecordCodec::bindRecordTo(Binder &q, int first, const std::uint8_t *rec, const char *only) const {
    using namespace codec_detail;
    std::string text;
    int at = first - 1;
    for (int i = 0; i < recordColumns_; ++i) {
        if (only && only[i] != '1')
            continue;
        ++at;
        const Column &c = columns_[std::size_t(i)];
        const std::uint8_t *p = rec + c.offset;
        switch (c.type) {
        case FieldType::Byte: q.bind(at, std::int64_t(*p)); break;
        case FieldType::Short: q.bind(at, std::int64_t(load<std::int16_t>(p))); break;
        case FieldType::UShort: q.bind(at, std::int64_t(load<std::uint16_t>(p))); break;
        case FieldType::Long: q.bind(at, std::int64_t(load<std::int32_t>(p))); break;
        case FieldType::ULong: q.bind(at, std::int64_t(load<std::uint32_t>(p))); break;
        case FieldType::Decimal: q.bind(at, loadDecimal(p, c.size)); break;
        case FieldType::Real: q.bind(at, load<double>(p)); break;
        case FieldType::String:
        case FieldType::CString: {
            // ASCII reads the same in UTF-8: bound where it lies in the
            // record, which outlives the query.
            const std::string_view latin = textOf(c, rec);
            if (std::all_of(latin.begin(), latin.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
                // An empty view may have no address, which a database may
                // take for NULL.
                q.bindTextInPlace(at, latin.empty() ? std::string_view("") : latin);
                break;
            }
            text.clear();
            latin1ToUtf8(latin, text);
            q.bindText(at, text);
            break;
        }
        default: q.bindBlob(at, p, int(c.size)); break;
        }
    }
}

template <class Row>
Status RecordCodec::readRecordFrom(Row &row, int first, std::uint8_t *rec, std::string_view file) const {
    using namespace codec_detail;
    for (int i = 0; i < recordColumns_; ++i) {
        const Column &c = columns_[std::size_t(i)];
        int col = first + i;
        bool ok;
        if (c.type == FieldType::String || c.type == FieldType::CString) {
            // The common case without a Cell: ASCII text straight into the
            // field.
            const std::string_view t = row.bytes(col);
            const std::size_t n = t.size();
            std::size_t room = c.type == FieldType::CString ? c.size - 1 : c.size;
            bool ascii = n <= room;
            for (std::size_t k = 0; ascii && k < n; ++k)
                ascii = static_cast<unsigned char>(t[k]) < 0x80;
            if (ascii) {
                std::memset(rec + c.offset, c.type == FieldType::CString ? 0 : ' ', c.size);
                if (n)
                    std::memcpy(rec + c.offset, t.data(), n);
                continue;
            }
            ok = putCell(i, readCellFrom(row, col), rec);
        } else if (c.type == FieldType::Long || c.type == FieldType::Decimal || c.type == FieldType::Byte) {
            // Stored as integers: straight into the field, without a Cell.
            const std::int64_t v = row.integer(col);
            std::uint8_t *p = rec + c.offset;
            if (row.kind(col) != ColumnKind::Int)
                ok = false;
            else if (c.type == FieldType::Decimal)
                ok = storeDecimal(p, c.size, v);
            else if ((ok = fitsWhole(c.type, v)) && c.type == FieldType::Byte)
                *p = std::uint8_t(v);
            else if (ok)
                store(p, std::uint32_t(v));
        } else {
            ok = putCell(i, readCellFrom(row, col), rec);
        }
        if (!ok)
            return fail(ErrorCode::ValueTooLarge, file, "stored value of " + c.name + " does not fit its field");
    }
    return {};
}

} // namespace tevo
