// ANY values and their slots.
//
// Invariant: every AnyValue is counted while it exists, and a slot points
// at a value of its own or at nothing.
#include "runtime/values/anyvalue.h"

#include <atomic>
#include <cstring>

namespace tevo {

namespace {

// Manages the heap values behind ANY slots and finds where those slots lie in a record. Slots are
// read and written with memcpy, since their address need not be aligned for a pointer.
// Constructors and the destructor keep this count, atomic so that threads may create values at
// once.
std::atomic<long> liveValues{0};

AnyValue *pointerIn(const void *slot)
{
    AnyValue *p;
    std::memcpy(&p, slot, sizeof p);
    return p;
}

void setPointer(void *slot, AnyValue *p)
{
    std::memcpy(slot, &p, sizeof p);
}

void collectSlots(const RecordLayout &layout, int g, std::uint32_t at, std::vector<std::uint32_t> &out)
{
    const std::uint32_t base = g < 0 ? 0 : layout.field(g).offset;
    for (int m : layout.members(g)) {
        const FieldDesc &d = layout.field(m);
        if (d.type != FieldType::Any && d.type != FieldType::Group)
            continue;
        for (std::uint32_t e = 0; e < d.elements(); ++e) {
            // Field offsets count from the record's start, hence the subtraction. A group at 20
            // with two elements of 12 bytes and an ANY field at 24 gives 24 and 36 for the whole
            // record.
            const std::uint32_t here = at + (d.offset - base) + e * d.size;
            if (d.type == FieldType::Any)
                out.push_back(here);
            else
                collectSlots(layout, m, here, out);
        }
    }
}

} // namespace

AnyValue::AnyValue(std::string text) : v_(std::move(text)) { ++liveValues; }
AnyValue::AnyValue(long long n) : v_(n) { ++liveValues; }
AnyValue::AnyValue(Decimal n) : v_(n) { ++liveValues; }
AnyValue::AnyValue(double r) : v_(r) { ++liveValues; }
AnyValue::AnyValue(const AnyValue &other) : v_(other.v_) { ++liveValues; }
AnyValue::~AnyValue() { --liveValues; }

long AnyValue::live()
{
    return liveValues.load();
}

std::vector<std::uint32_t> anySlotOffsets(const RecordLayout &layout, int group)
{
    std::vector<std::uint32_t> out;
    collectSlots(layout, group, 0, out);
    return out;
}

const AnyValue *anyIn(const void *slot)
{
    return pointerIn(slot);
}

void anyStore(void *slot, const AnyValue &v)
{
    // Copied before the delete, because v may be the very value this slot holds; if the copy
    // throws, the slot keeps its old value.
    AnyValue *copy = new AnyValue(v);
    delete pointerIn(slot);
    setPointer(slot, copy);
}

void anyRelease(void *slot)
{
    delete pointerIn(slot);
    // Nulled so that a second release deletes nothing.
    setPointer(slot, nullptr);
}

} // namespace tevo
