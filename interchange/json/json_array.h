// A STRING, LONG or BYTE array handed to JSONDataClass's array operations
// as a span of a struct's member (or as the member itself), so a caller
// needs no record layout for it: an array field with a description of its
// own, which the operations read as they read any array field.
//
// Invariants: the description matches the elements' C++ type (through the
// same table the record layouts use) and counts exactly the span's
// elements; the span must outlive the ArraySpan, which only reads it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "runtime/values/fields.h"
#include "runtime/values/reflect.h"

namespace tevo {

namespace json_detail {
template <class T>
inline constexpr bool isString = false;
template <std::size_t N>
inline constexpr bool isString<String<N>> = true;
} // namespace json_detail

// The elements an array argument may have: STRING, LONG or BYTE.
template <class T>
concept JsonArrayElement = json_detail::isString<std::remove_const_t<T>> || std::same_as<std::remove_const_t<T>, std::int32_t>
                           || std::same_as<std::remove_const_t<T>, std::uint8_t>;

class ArraySpan {
public:
    template <JsonArrayElement T, std::size_t Extent>
    ArraySpan(std::span<T, Extent> elements) : addr_(const_cast<std::remove_const_t<T> *>(elements.data()))
    {
        using Scalar = reflect_detail::Scalar<std::remove_const_t<T>>;
        desc_.type = Scalar::type;
        desc_.size = Scalar::size;
        desc_.dims = {std::uint32_t(elements.size())};
    }
    template <JsonArrayElement T, std::size_t N>
    ArraySpan(T (&elements)[N]) : ArraySpan(std::span<T, N>(elements))
    {
    }

    // The array as a field: its first element, with the count in its description.
    FieldRef field() const { return {&desc_, desc_.elements() > 0 ? addr_ : nullptr}; }

private:
    FieldDesc desc_;
    void *addr_;
};

} // namespace tevo
