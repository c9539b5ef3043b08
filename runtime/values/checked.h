// Checked stores into narrow whole-number fields and checked element access
// for indices that come from data.
//
// assignChecked refuses a value outside the destination type's range: it
// returns false and leaves the destination as it was, where a plain
// assignment would wrap (300 into an 8-bit field would give 44).
// clampedTo pins a value to the type's range, for widths and offsets where
// the nearest value is the right answer. elementAt and the read/write
// helpers never touch memory outside the array: an index outside
// 0..size-1 gives nullptr or false. They take the array by reference, so
// they are not for an array of a packed record whose elements' alignment is
// more than 1 (a pointer or reference would not be aligned): such an element
// is reached by value with packedElement (runtime/values/packed.h). Builds with
// assertions refuse a misaligned array here.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

namespace tevo {

template <class T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <WholeNumber T>
[[nodiscard]] bool assignChecked(T &dst, long long v)
{
    if (!std::in_range<T>(v))
        return false;
    dst = static_cast<T>(v);
    return true;
}

template <WholeNumber T>
constexpr T clampedTo(long long v)
{
    if (std::cmp_less(v, std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (std::cmp_greater(v, std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// The element at a 0-based index taken from data, or nullptr outside.
template <class T, std::size_t E>
T *elementAt(std::span<T, E> items, long long index)
{
    assert(reinterpret_cast<std::uintptr_t>(items.data()) % alignof(T) == 0 && "a packed array: use packedElement");
    if (index < 0 || std::cmp_greater_equal(index, items.size()))
        return nullptr;
    return &items[std::size_t(index)];
}

// The same for a C array, std::array or vector: anything a span can view.
template <class C>
    requires requires(C &c) { std::span(c); }
auto *elementAt(C &items, long long index)
{
    return elementAt(std::span(items), index);
}

// Reads the element into `out`; false (and `out` unchanged) outside.
template <class Items, class T>
[[nodiscard]] bool readElement(const Items &items, long long index, T &out)
{
    const auto *p = elementAt(items, index);
    if (!p)
        return false;
    out = *p;
    return true;
}

// Writes `v` into the element; false (and nothing written) outside.
template <class Items, class T>
[[nodiscard]] bool writeElement(Items &items, long long index, const T &v)
{
    auto *p = elementAt(items, index);
    if (!p)
        return false;
    *p = v;
    return true;
}

} // namespace tevo
