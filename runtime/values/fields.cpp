// Field descriptors at work: finding fields by label, reading and assigning
// one field by its type, and clearing groups.
//
// Invariants: a RecordLayout only exists when every field (all its elements)
// lies inside the record and every member lies inside its group, so a
// FieldRef from fieldAt never reaches outside the record. An assignment
// either stores the whole converted value or leaves the field as it was.
// Whole numbers are read and written with memcpy: record buffers are packed.
#include "runtime/values/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "runtime/values/anyvalue.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// The whole-number types: their range and how they sit in memory.
struct IntKind {
    // Both bounds are held as long long because no narrower signed type covers both LONG's
    // negatives and ULONG's 4294967295.
    long long min, max;
    std::uint32_t size;
    // A plain function pair per type lets callers work on a field through its descriptor alone,
    // without a switch on the type at each use.
    long long (*load)(const void *);
    void (*store)(void *, long long);
};

template <class T>
long long loadInt(const void *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The caller must check the range first: T(v) keeps just the low bits, so 300 stored as a BYTE
// would become 44. setNumber does this with min and max before it calls store.
template <class T>
void storeInt(void *p, long long v)
{
    const T t = T(v);
    std::memcpy(p, &t, sizeof t);
}

template <class T>
constexpr IntKind intKind()
{
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), sizeof(T), loadInt<T>,
            storeInt<T>};
}

// A null result doubles as the test for "not a whole-number type", and callers branch on it before
// their own switch. The indices in the switch must follow the order of the table: a type inserted
// in one and not the other would read and write with the wrong width.
const IntKind *intKindOf(FieldType t)
{
    static const IntKind kinds[] = {
        intKind<std::uint8_t>(), intKind<std::int16_t>(), intKind<std::uint16_t>(),
        intKind<std::int32_t>(), intKind<std::uint32_t>(),
    };
    switch (t) {
    case FieldType::Byte: return &kinds[0];
    case FieldType::Short: return &kinds[1];
    case FieldType::UShort: return &kinds[2];
    case FieldType::Long: return &kinds[3];
    case FieldType::ULong: return &kinds[4];
    default: return nullptr;
    }
}

double loadReal(const void *p)
{
    double d;
    std::memcpy(&d, p, sizeof d);
    return d;
}

// The shortest text that reads back as `d`, written without an exponent
// ("9.99e+30" becomes "9990000000000000000000000000000"). `d` is finite.
std::string shortestPlain(double d)
{
    char buf[64];
    // Scientific form gives one digit, an optional point and a signed exponent, so the digits and
    // the place of the point can be taken apart and put together again below.
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string_view sci(buf, std::size_t(r.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    // The sign and the point are dropped here; the sign is put back when `out` is started.
    for (char c : sci.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so a '+' after the 'e' is stepped over by
    // hand.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // digits = d1 d2 ... dn means d1.d2...dn x 10^exponent
    const int point = exponent + 1;     // digits before the point
    std::string out = sci.front() == '-' ? "-" : "";
    // Three cases by where the point falls. 0.00125 is 1.25e-03: point is -2, giving "0." + "00" +
    // "125". 9.99e+30 has point 31 and three digits, so 28 zeros follow. 12.5 is 1.25e+01: point
    // is 2 and splits "125" into "12" and "5".
    if (point <= 0)
        out += "0." + std::string(std::size_t(-point), '0') + digits;
    else if (std::size_t(point) >= digits.size())
        out += digits + std::string(std::size_t(point) - digits.size(), '0');
    else
        out += digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
    return out;
}

// A double as the Decimal of its shortest round-trip text; places beyond
// Decimal's 30 are rounded off. Nothing when no Decimal holds it.
std::optional<Decimal> realToDecimal(double d)
{
    // A magnitude of 1e31 has 32 digits before the point, one more than a Decimal holds. NaN and
    // infinities must stop here too, since shortestPlain looks for an exponent they do not have.
    if (!std::isfinite(d) || std::fabs(d) >= 1e31)
        return std::nullopt;
    auto n = Decimal::parse(shortestPlain(d));
    if (!n)
        n = Decimal::fromDouble(d, Decimal::MaxScale);
    if (!n)
        return std::nullopt;
    return n->isZero() ? Decimal() : n->normalized();   // no "0.000..." for what rounded away
}

// Values a Decimal holds come out plain, and the rest fall back to to_chars, which may use an
// exponent: 1e31 gives "1e+31" and an infinity "inf".
std::string realText(double d)
{
    if (auto n = realToDecimal(d))
        return n->toString();
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Text as a number for a numeric field: not a number reads as 0; a number
// too long for a Decimal gives nothing (refused).
std::optional<Decimal> textToNumber(std::string_view s)
{
    if (auto n = Decimal::parse(s))
        return n;
    // parse has already failed, so text that NUMERIC still accepts is a number too long to hold.
    // That must be told apart from text like "abc", which becomes 0: callers refuse the first and
    // store the second.
    if (NUMERIC(s))
        return std::nullopt;
    return Decimal();
}

// What an ANY slot holds, as a field's value: REALs as REAL fields give them.
Value anyValueOf(const AnyValue *a)
{
    // A null pointer stands for a slot without a value and reads as a default Value.
    if (!a)
        return Value();
    if (const std::string *t = a->text())
        return Value(*t);
    if (const long long *n = a->whole())
        return Value(*n);
    if (const Decimal *d = a->decimal())
        return Value(*d);
    // The text, whole and decimal cases have returned by now, so the value is taken to be a REAL
    // and real() is dereferenced unchecked. A new kind of AnyValue needs its own branch above this
    // one.
    if (auto n = realToDecimal(*a->real()))
        return Value(*n);
    return Value(realText(*a->real()));
}

// Text into `size` bytes: truncated, the rest filled with `fill`.
void storeText(void *dst, std::uint32_t size, std::string_view s, char fill)
{
    const std::size_t n = s.size() < size ? s.size() : size;
    if (n > 0)   // an empty view may have no address, which memcpy must not be given
        std::memcpy(dst, s.data(), n);
    std::memset(static_cast<char *>(dst) + n, fill, size - n);
}

// Blanks or zeros into one element of a field that is not a group.
void clearScalar(const FieldDesc &d, void *addr)
{
    // A slot owns its value, so it is released through anyRelease; writing zeros over it would
    // lose the value without freeing it.
    if (d.type == FieldType::Any) {
        anyRelease(addr);
        return;
    }
    const bool blanks = d.type == FieldType::String || d.type == FieldType::Memo;
    std::memset(addr, blanks ? ' ' : 0, d.size);
}

// The members of group `g` at the group element starting at `groupAddr`.
void clearMembers(const RecordLayout &layout, int g, unsigned char *groupAddr)
{
    // Offsets count from the start of the record while groupAddr is the start of one group
    // element, so the group's own offset is taken off. With a group at 10 and a member at 14, the
    // member is at groupAddr + 4 in whichever element is being cleared.
    const std::uint32_t base = g < 0 ? 0 : layout.field(g).offset;
    // members() lists direct members only. Deeper levels are reached because clear() on a nested
    // group calls back into clearMembers for that group.
    for (int m : layout.members(g)) {
        const FieldDesc &d = layout.field(m);
        unsigned char *first = groupAddr + (d.offset - base);
        for (std::uint32_t e = 0; e < d.elements(); ++e)
            FieldRef{&d, first + std::size_t(e) * d.size, &layout}.clear();
    }
}

// Releases the ANY values inside a group before its bytes are overwritten.
void releaseAnys(const RecordLayout &layout, int g, unsigned char *groupAddr)
{
    // The offsets are applied to the start of the group element, not to the start of the record;
    // for g = -1 the two are the same.
    for (std::uint32_t at : anySlotOffsets(layout, g))
        anyRelease(groupAddr + at);
}

bool startsWithPrefix(std::string_view label, std::string_view prefix)
{
    // The size test comes before label[prefix.size()] so that the index stays inside the label. An
    // empty prefix matches nothing, so a label in a layout without a prefix is kept whole.
    return !prefix.empty() && label.size() > prefix.size() && label[prefix.size()] == ':'
           && equalsNoCase(label.substr(0, prefix.size()), prefix);
}

// The label without the layout's own prefix.
std::string_view bareName(std::string_view label, std::string_view prefix)
{
    return startsWithPrefix(label, prefix) ? label.substr(prefix.size() + 1) : label;
}

} // namespace

bool isStringType(FieldType t)
{
    return t == FieldType::String || t == FieldType::CString || t == FieldType::Memo;
}

bool isNumericType(FieldType t)
{
    // This leans on the order of the enumerators: Byte up to Decimal must stay together at the
    // front of FieldType, and a non-numeric type placed among them would count as a number.
    return t <= FieldType::Decimal;
}

std::optional<std::pair<long long, long long>> wholeNumberRange(FieldType t)
{
    const IntKind *k = intKindOf(t);
    return k ? std::optional(std::pair(k->min, k->max)) : std::nullopt;
}

// A dimension of 0 makes the product 0, and fieldAt then finds no valid element.
std::uint32_t FieldDesc::elements() const
{
    std::uint32_t n = 1;
    for (std::uint32_t d : dims)
        n *= d;
    return n;
}

RecordLayout::RecordLayout(std::string name, std::string prefix, std::uint32_t size,
                           std::vector<FieldDesc> fields)
    : name_(std::move(name)), prefix_(std::move(prefix)), size_(size), fields_(std::move(fields))
{
    // Fields are checked in order, and a parent must have a lower index, so a group has passed its
    // own checks before its members are measured against it. This also rules out cycles of
    // parents, which the upward walk in insideGroup depends on to end.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDesc &d = fields_[i];
        // The sum is made in 64 bits: an offset of 4294967290 plus 10 bytes would wrap to 4 in 32
        // bits and pass the check below.
        const std::uint64_t end = std::uint64_t(d.offset) + std::uint64_t(d.size) * d.elements();
        std::uint64_t lo = 0, hi = size_;
        if (d.parent >= 0) {
            if (std::size_t(d.parent) >= i || fields_[std::size_t(d.parent)].type != FieldType::Group)
                throw std::invalid_argument(name_ + ": " + d.label + " names no group before it");
            const FieldDesc &g = fields_[std::size_t(d.parent)];
            lo = g.offset;
            // The limit is the end of one group element, not of the whole array. Members are
            // described in the first element, and the other elements are reached by shifting the
            // base address.
            hi = std::uint64_t(g.offset) + g.size;
        }
        // Refusing a size of 0 also protects later code that computes size - 1 for the closing
        // zero of a CSTRING and 2 * size - 1 for the digits of a DECIMAL.
        if (d.size == 0 || d.offset < lo || end > hi)
            throw std::invalid_argument(name_ + ": " + d.label + " lies outside its "
                                        + (d.parent >= 0 ? "group" : "record"));
        if (d.type == FieldType::Decimal && (d.size > 16 || d.places > decimalFieldDigits(int(d.size))))
            throw std::invalid_argument(name_ + ": " + d.label + " is not a valid DECIMAL");
        // Loads and stores of these types copy the size of the C++ type and ignore d.size, so a
        // mismatch would reach into the neighbouring field.
        const IntKind *k = intKindOf(d.type);
        if ((k && d.size != k->size) || (d.type == FieldType::Real && d.size != sizeof(double))
            || (d.type == FieldType::Any && d.size != sizeof(AnySlot)))
            throw std::invalid_argument(name_ + ": " + d.label + " has the wrong size for its type");
    }
    // A record without ANY slots clears to the same bytes every time: made
    // once, a clear is one copy rather than a walk of every field.
    const bool anySlots = std::any_of(fields_.begin(), fields_.end(),
                                      [](const FieldDesc &d) { return d.type == FieldType::Any; });
    // This must come after the loop, since clearMembers writes by offsets and sizes that are in
    // bounds only once checked. Bytes that belong to no field stay 0.
    if (!anySlots && size_ > 0) {
        blank_.assign(size_, 0);
        clearMembers(*this, -1, blank_.data());
    }
}

// The prefix is stripped from both sides, so with prefix CUS "cus:name" and "NAME" both find
// "CUS:Name". When labels are equal apart from case, the first one in the layout wins.
int RecordLayout::find(std::string_view label) const
{
    const std::string_view wanted = bareName(label, prefix_);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (equalsNoCase(bareName(fields_[i].label, prefix_), wanted))
            return int(i);
    }
    return -1;
}

std::optional<std::pair<int, int>> RecordLayout::findElement(std::string_view name) const
{
    int element = 0;
    if (const std::size_t open = name.find('['); open != std::string_view::npos) {
        // The length leaves out both brackets: "PRE:QTY[3]" has size 10 and its '[' at 7, so one
        // character, "3", is taken and becomes element 2.
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        int n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // from_chars stops at the first character it cannot use, so `end` must be compared too:
        // "QTY[3x]" would otherwise pass as 3. "QTY[0]" is refused because names count elements
        // from 1.
        if (name.back() != ']' || ec != std::errc() || end != digits.data() + digits.size() || n < 1)
            return std::nullopt;
        element = n - 1;
        name = name.substr(0, open);
    }
    const int index = find(name);
    // Without brackets element is still 0, so the plain name of an array stands for its first
    // element. For several dimensions the number is the flattened position.
    if (index < 0 || std::uint32_t(element) >= field(index).elements())
        return std::nullopt;
    return std::pair{index, element};
}

std::vector<int> RecordLayout::members(int group) const
{
    std::vector<int> out;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].parent == group)
            out.push_back(int(i));
    }
    return out;
}

Value FieldRef::get() const
{
    if (!valid())
        return Value();
    // This comes before any use of the address as bytes: here it points to a std::string object,
    // and reading d.size bytes from it would give the object's insides rather than its text.
    if (heldInString)
        return Value(*static_cast<const std::string *>(addr));
    const FieldDesc &d = *desc;
    const char *p = static_cast<const char *>(addr);
    if (const IntKind *k = intKindOf(d.type))
        return Value(Decimal(k->load(p)));
    switch (d.type) {
    case FieldType::Real:
        if (auto n = realToDecimal(loadReal(p)))
            return Value(*n);
        return Value(realText(loadReal(p)));
    case FieldType::Decimal:
        return Value(unpackDecimal(p, int(d.size), d.places));
    case FieldType::CString:
        // strnlen stops at the field's end, so a buffer holding no zero reads as d.size characters
        // and not beyond.
        return Value(std::string(p, strnlen(p, d.size)));
    case FieldType::Any:
        return anyValueOf(anyIn(p));
    default:    // STRING, MEMO, GROUP, BLOB: the bytes as they stand
        return Value(std::string(p, d.size));
    }
}

std::string FieldRef::text() const
{
    if (!valid())
        return {};
    // A REAL skips get() and goes straight to text, which has the same form whether or not a
    // Decimal can hold the value.
    if (desc->type == FieldType::Real)
        return realText(loadReal(addr));
    Value v = get();
    if (isStringType(desc->type))
        return std::string(CLIP(v.stringRef()));
    return v.text();
}

Decimal FieldRef::number() const
{
    if (!valid())
        return Decimal();
    if (isNumericType(desc->type) || desc->type == FieldType::Any)
        return get().number();
    // Text that is no number and a number too long for a Decimal both end as 0 here; setText, by
    // contrast, refuses the second.
    return textToNumber(CLIP(get().stringRef())).value_or(Decimal());
}

bool FieldRef::set(const Value &v)
{
    return v.isNumber() ? setNumber(v.number()) : setText(v.stringRef());
}

bool FieldRef::setText(std::string_view s)
{
    if (!valid())
        return false;
    const FieldDesc &d = *desc;
    if (isNumericType(d.type)) {
        auto n = textToNumber(s);
        // Text for a numeric field goes on to setNumber, which applies the range check of the
        // type. setNumber in turn hands text-like types to setText; the two do not loop because
        // those types are not numeric.
        return n && setNumber(*n);
    }
    if (d.type == FieldType::Any) {
        anyStore(addr, AnyValue(std::string(s)));
        return true;
    }
    if (heldInString) {
        // The text is cut at the capacity but not padded, unlike a memo held in the record's
        // bytes, which is filled with blanks.
        static_cast<std::string *>(addr)->assign(s.substr(0, d.size));
        return true;
    }
    // Text over a group would overwrite the slots of its ANY fields.
    if (d.type == FieldType::Group && layout && !anySlotOffsets(*layout, int(desc - layout->fields().data())).empty())
        return false;
    switch (d.type) {
    case FieldType::CString:
        // One byte is kept back for the closing zero: "ABCDE" into a CSTRING(4) stores "ABC" and a
        // zero.
        storeText(addr, d.size - 1, s, '\0');
        static_cast<char *>(addr)[d.size - 1] = '\0';
        return true;
    case FieldType::Blob:
        storeText(addr, d.size, s, '\0');
        return true;
    default:    // STRING, MEMO, GROUP
        storeText(addr, d.size, s, ' ');
        return true;
    }
}

bool FieldRef::setNumber(const Decimal &n)
{
    if (!valid())
        return false;
    const FieldDesc &d = *desc;
    if (const IntKind *k = intKindOf(d.type)) {
        // Cutting comes before the range check, so 255.9 fits a BYTE as 255 and -0.5 as 0, while
        // 256 is refused. After the check toInt64 cannot overflow.
        const Decimal whole = n.truncated(0);
        if (whole < Decimal(k->min) || whole > Decimal(k->max))
            return false;
        k->store(addr, whole.toInt64());
        return true;
    }
    switch (d.type) {
    case FieldType::Real: {
        const double r = n.toDouble();
        std::memcpy(addr, &r, sizeof r);
        return true;
    }
    case FieldType::Decimal:
        // Rounding comes before the fit test. A DECIMAL(3,2) holds five digits: 999.994 is stored
        // as 999.99, but 999.995 rounds to 1000.00, needs six and is refused.
        return packDecimal(n, int(d.size), d.places, addr);
    case FieldType::Any:
        anyStore(addr, AnyValue(n));
        return true;
    default:
        // The number's plain text follows the rules for text, including truncation: 12345 into a
        // STRING(3) stores "123" and still returns true.
        return setText(n.toString());
    }
}

void FieldRef::clear()
{
    if (!valid())
        return;
    if (heldInString) {
        static_cast<std::string *>(addr)->clear();
        return;
    }
    if (desc->type != FieldType::Group) {
        clearScalar(*desc, addr);
        return;
    }
    // The group's index is found by pointer distance, so desc must point into this very layout's
    // field vector, as fieldAt makes it; a copy of the descriptor would give a meaningless index.
    const int g = layout ? int(desc - layout->fields().data()) : -1;
    if (layout)
        releaseAnys(*layout, g, static_cast<unsigned char *>(addr));
    // Zeroing the whole range also covers bytes no member owns. It must follow the release of the
    // ANY values, which could not be found afterwards, and precede clearMembers, which puts the
    // blanks into strings.
    std::memset(addr, 0, desc->size);
    if (layout)
        clearMembers(*layout, g, static_cast<unsigned char *>(addr));
}

FieldRef fieldAt(const RecordLayout &layout, void *record, int index, int element)
{
    if (!record || index < 0 || index >= layout.count())
        return {};
    const FieldDesc &d = layout.field(index);
    if (element < 0 || std::uint32_t(element) >= d.elements())
        return {};
    // The element step is the field's own size. For a member of a group array, `record` must
    // already be shifted to the wanted group element, as GroupRef::nested does.
    unsigned char *at = static_cast<unsigned char *>(record) + d.offset + std::size_t(element) * d.size;
    return {&d, at, &layout};
}

void clearGroup(const RecordLayout &layout, void *record, int index)
{
    if (!record || index >= layout.count())
        return;
    if (index < 0) {
        // An empty blank image means that the record has ANY slots or no bytes, and then the
        // longer way is taken: release, zero, then fill in the blanks.
        if (!layout.blank().empty()) {
            std::memcpy(record, layout.blank().data(), layout.blank().size());
            return;
        }
        releaseAnys(layout, -1, static_cast<unsigned char *>(record));
        std::memset(record, 0, layout.size());
        clearMembers(layout, -1, static_cast<unsigned char *>(record));
        return;
    }
    const FieldDesc &d = layout.field(index);
    // All elements of an array are cleared here, whereas FieldRef::clear handles the single
    // element it points to.
    for (std::uint32_t e = 0; e < d.elements(); ++e)
        fieldAt(layout, record, index, int(e)).clear();
}

namespace {

// The highest value of a whole-number or DECIMAL field: all its digits 9.
Decimal highestNumber(const FieldDesc &d)
{
    switch (d.type) {
    case FieldType::Byte: return Decimal::fromScaled(std::numeric_limits<std::uint8_t>::max(), 0);
    case FieldType::Short: return Decimal::fromScaled(std::numeric_limits<std::int16_t>::max(), 0);
    case FieldType::UShort: return Decimal::fromScaled(std::numeric_limits<std::uint16_t>::max(), 0);
    case FieldType::Long: return Decimal::fromScaled(std::numeric_limits<std::int32_t>::max(), 0);
    case FieldType::ULong: return Decimal::fromScaled(std::numeric_limits<std::uint32_t>::max(), 0);
    default: break;
    }
    int128 nines = 0;
    // A field of w bytes takes 2w-1 nines: DECIMAL(3,2) gives 99999, scaled to 999.99. The 31
    // nines of the widest field still fit an int128.
    for (std::uint32_t i = 0; i < 2 * d.size - 1; ++i)
        nines = nines * 10 + 9;
    return Decimal::fromScaled(nines, d.places);
}

void fillHighestMembers(const RecordLayout &layout, int g, unsigned char *groupAddr)
{
    const std::uint32_t base = g < 0 ? 0 : layout.field(g).offset;
    for (int m : layout.members(g)) {
        const FieldDesc &d = layout.field(m);
        for (std::uint32_t e = 0; e < d.elements(); ++e) {
            unsigned char *at = groupAddr + (d.offset - base) + std::size_t(e) * d.size;
            switch (d.type) {
            case FieldType::Group:
                fillHighestMembers(layout, m, at);
                break;
            case FieldType::String:
                std::memset(at, 0xFF, d.size);
                break;
            case FieldType::CString:
                // The last byte is set to zero separately, so reading the field back stops inside
                // it.
                std::memset(at, 0xFF, d.size - 1);
                at[d.size - 1] = 0;
                break;
            case FieldType::Real: {
                const double highest = std::numeric_limits<double>::max();
                std::memcpy(at, &highest, sizeof highest);
                break;
            }
            case FieldType::Memo:
            case FieldType::Blob:
            case FieldType::Any:
                break;
            default:
                FieldRef{&d, at, &layout}.setNumber(highestNumber(d));
                break;
            }
        }
    }
}

} // namespace

void fillHighest(const RecordLayout &layout, void *record)
{
    if (record)
        fillHighestMembers(layout, -1, static_cast<unsigned char *>(record));
}

namespace {

template <class T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareReal(double a, double b)
{
    // Plain comparisons with a NaN are false, which would make it equal to every number and break
    // sorting. Comparing "is a number" flags instead puts false before true: NaN against 1 gives
    // -1, and two NaNs give 0.
    if (std::isnan(a) || std::isnan(b))
        return threeWay(!std::isnan(a), !std::isnan(b));
    return threeWay(a, b);
}

// One element of `d` at `a` and `b`.
int compareElement(const FieldDesc &d, const unsigned char *a, const unsigned char *b)
{
    if (const IntKind *k = intKindOf(d.type))
        return threeWay(k->load(a), k->load(b));
    const char *ca = reinterpret_cast<const char *>(a);
    const char *cb = reinterpret_cast<const char *>(b);
    switch (d.type) {
    case FieldType::Real:
        return compareReal(loadReal(a), loadReal(b));
    case FieldType::Decimal:    // same places on both sides: mantissas decide
        return threeWay(unpackDecimal(a, int(d.size), d.places).mantissa(),
                        unpackDecimal(b, int(d.size), d.places).mantissa());
    case FieldType::String:
    case FieldType::Memo:
        return compareFixed({ca, d.size}, {cb, d.size});
    case FieldType::CString:
        return compareFixed({ca, strnlen(ca, d.size)}, {cb, strnlen(cb, d.size)});
    case FieldType::Any: {   // numbers by value, anything else as text
        const Value va = anyValueOf(anyIn(a)), vb = anyValueOf(anyIn(b));
        if (va.isNumber() && vb.isNumber())
            return threeWay(va.number(), vb.number());
        return compareFixed(va.text(), vb.text());
    }
    default:    // GROUP, BLOB
        // memcmp promises only the sign of its result, so threeWay brings it to -1, 0 or 1 like
        // the other cases.
        return threeWay(std::memcmp(a, b, d.size), 0);
    }
}

} // namespace

int compareField(const FieldDesc &d, const void *recordA, const void *recordB)
{
    const auto *a = static_cast<const unsigned char *>(recordA) + d.offset;
    const auto *b = static_cast<const unsigned char *>(recordB) + d.offset;
    for (std::uint32_t e = 0; e < d.elements(); ++e) {
        const std::size_t at = std::size_t(e) * d.size;
        // The first element that differs decides; later ones are not looked at.
        if (int c = compareElement(d, a + at, b + at))
            return c;
    }
    return 0;
}

} // namespace tevo

namespace tevo {

namespace {

// Whether field `i` lies inside group `g` (at any depth); everything lies
// inside the whole record (-1).
bool insideGroup(const RecordLayout &layout, int i, int g)
{
    // The test against g comes before the test for the top level, so g = -1 is found at the end of
    // the chain and gives true for every field.
    for (int p = layout.field(i).parent; ; p = layout.field(p).parent) {
        if (p == g)
            return true;
        if (p < 0)
            return false;
    }
}

} // namespace

int GroupRef::count() const
{
    if (!valid())
        return 0;
    if (group < 0)
        return layout->count();
    int n = 0;
    // Members directly follow their group, nested ones included, so counting stops at the first
    // field outside. If field 2 is a group, 3 a group in it, 4 a member of 3, 5 a member of 2 and
    // 6 top level, the count is 3.
    while (group + 1 + n < layout->count() && insideGroup(*layout, group + 1 + n, group))
        ++n;
    return n;
}

int GroupRef::indexAt(int position) const
{
    // The same sum serves the whole record: group is -1 there, so position 1 is index 0.
    return position >= 1 && position <= count() ? group + position : -1;
}

std::string_view GroupRef::label(int position) const
{
    const FieldDesc *d = desc(position);
    return d ? std::string_view(d->label) : std::string_view();
}

const FieldDesc *GroupRef::desc(int position) const
{
    const int i = indexAt(position);
    return i < 0 ? nullptr : &layout->field(i);
}

FieldRef GroupRef::field(int position, int element) const
{
    const int i = indexAt(position);
    return i < 0 ? FieldRef{} : fieldAt(*layout, record, i, element);
}

GroupRef GroupRef::nested(int position, int element) const
{
    const FieldDesc *d = desc(position);
    if (!d || d->type != FieldType::Group || element < 0 || std::uint32_t(element) >= d->elements())
        return {};
    // Only the element's distance is added, not the group's offset, because the members' offsets
    // already include it. For a group at 8 of size 20, element 2 moves the base by 40, and a
    // member at offset 12 is found at 52, which is 4 bytes into that element.
    return {layout, static_cast<unsigned char *>(record) + std::size_t(element) * d->size, group + position};
}

unsigned char *GroupRef::bytes() const
{
    if (!valid())
        return nullptr;
    unsigned char *base = static_cast<unsigned char *>(record);
    return group < 0 ? base : base + layout->field(group).offset;
}

std::uint32_t GroupRef::size() const
{
    if (!valid())
        return 0;
    return group < 0 ? layout->size() : layout->field(group).size;
}

void GroupRef::clear() const
{
    if (!valid())
        return;
    // `record` is already shifted to this group element, so element 0 is the right one. Calling
    // clearGroup with the group's index would run through the whole array from the shifted base
    // and pass its end.
    if (group < 0)
        clearGroup(*layout, record, -1);
    else
        fieldAt(*layout, record, group, 0).clear();
}

} // namespace tevo
