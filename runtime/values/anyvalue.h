// ANY values: a value of any type (text, whole number, Decimal, REAL) that
// a field of type ANY owns, and the slot through which the field holds it.
//
// An ANY field is a pointer-sized slot in a record buffer or queue entry,
// null when the field holds nothing (an empty text). The slot owns the
// value it points at: whoever copies a buffer with ANY fields gives each
// slot of the copy a copy of the value (anyStore) and whoever drops one
// releases them (anyRelease), so no value is leaked or freed twice. Queues
// do this for their entries and buffer; plain struct copies of a buffer
// copy the pointer only and must not be used for buffers with ANY fields.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/reflect.h"

namespace tevo {

class AnyValue {
public:
    enum class Kind { Text, Long, Decimal, Real };

    AnyValue() : AnyValue(std::string()) {}
    explicit AnyValue(std::string text);
    explicit AnyValue(long long n);
    explicit AnyValue(Decimal n);
    explicit AnyValue(double r);
    AnyValue(const AnyValue &other);
    AnyValue &operator=(const AnyValue &other) = default;
    ~AnyValue();

    Kind kind() const { return Kind(v_.index()); }
    const std::string *text() const { return std::get_if<std::string>(&v_); }
    const long long *whole() const { return std::get_if<long long>(&v_); }
    const Decimal *decimal() const { return std::get_if<Decimal>(&v_); }
    const double *real() const { return std::get_if<double>(&v_); }

    // How many AnyValue objects exist in the process: a leak or a double
    // release shows as a count that does not come back.
    static long live();

private:
    std::variant<std::string, long long, Decimal, double> v_;
};

// The bytes of an ANY field: a pointer to the value, kept as bytes so that
// it may sit unaligned in a packed record. Trivially copyable so that
// record structs holding it stay plain bytes; all zero is empty.
struct AnySlot {
    unsigned char bytes[sizeof(AnyValue *)] = {};
};

// The value in the slot at `slot` (nullptr for none).
const AnyValue *anyIn(const void *slot);
// Replaces the slot's value with a copy of `v` (the old one is released).
void anyStore(void *slot, const AnyValue &v);
// Releases the slot's value and empties the slot.
void anyRelease(void *slot);

// Where the ANY slots of group `group` (-1: the whole record) lie, as byte
// offsets from the start of the group's first element: every element of
// every ANY field, in every element of the groups between. Empty when the
// group holds none.
std::vector<std::uint32_t> anySlotOffsets(const RecordLayout &layout, int group = -1);

namespace reflect_detail {
template <>
struct Scalar<AnySlot> : ScalarOf<FieldType::Any, std::uint32_t(sizeof(AnySlot))> {};
} // namespace reflect_detail

} // namespace tevo
