// Fixed-length strings of record buffers.
//
// STRING(n) is String<n>: exactly n bytes, blank-padded, no terminator.
// CSTRING(n) is CString<n>: n bytes holding at most n-1 characters and a
// terminating zero. Assignment truncates silently to the field, as the
// system's fields do. Comparison ignores trailing blanks ("AB" equals "AB   ").
// Text is Latin-1, one byte a character.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/values/strfuncs.h"

namespace tevo {

template <std::size_t N>
struct String {
    static_assert(N >= 1);
    char data[N];

    String() { std::memset(data, ' ', N); }
    String(std::string_view s) { assign(s); }                   // NOLINT
    String &operator=(std::string_view s) { assign(s); return *this; }

    void assign(std::string_view s)
    {
        const std::size_t n = s.size() < N ? s.size() : N;
        if (n > 0)   // an empty view may hold no address at all
            std::memcpy(data, s.data(), n);
        std::memset(data + n, ' ', N - n);
    }
    void clear() { std::memset(data, ' ', N); }
    static constexpr std::size_t size() { return N; }
    std::string_view view() const { return {data, N}; }          // with its blanks
    std::string str() const { return std::string(CLIP(view())); }
    operator std::string_view() const { return view(); }         // NOLINT

};

template <std::size_t N>
struct CString {
    static_assert(N >= 1);
    char data[N];

    CString() { std::memset(data, 0, N); }
    CString(std::string_view s) { assign(s); }                  // NOLINT
    CString &operator=(std::string_view s) { assign(s); return *this; }

    void assign(std::string_view s)
    {
        const std::size_t n = s.size() < N - 1 ? s.size() : N - 1;
        if (n > 0)   // an empty view may hold no address at all
            std::memcpy(data, s.data(), n);
        std::memset(data + n, 0, N - n);
    }
    void clear() { std::memset(data, 0, N); }
    static constexpr std::size_t capacity() { return N - 1; }
    std::string_view view() const { return {data, strnlen(data, N)}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }        // NOLINT
};

// A CSTRING of any size taken by reference, for operations that fill the
// caller's string and must know how much it holds (CString<N> converts).
class CStringRef {
public:
    template <std::size_t N>
    CStringRef(CString<N> &s) : data_(s.data), size_(N) {}                // NOLINT

    std::size_t capacity() const { return size_ - 1; }
    std::string_view view() const { return {data_, strnlen(data_, size_)}; }
    std::string str() const { return std::string(view()); }
    // Cut to the capacity, as assignment to the CSTRING is.
    void assign(std::string_view s)
    {
        const std::size_t n = s.size() < size_ - 1 ? s.size() : size_ - 1;
        if (n > 0)
            std::memcpy(data_, s.data(), n);
        std::memset(data_ + n, 0, size_ - n);
    }
    void clear() { std::memset(data_, 0, size_); }

private:
    char *data_;
    std::size_t size_;
};

template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N> struct IsFixedText<String<N>> : std::true_type {};
template <std::size_t N> struct IsFixedText<CString<N>> : std::true_type {};

// One set of comparisons for every mix of fixed fields and other text
// (String<5> with CString<4>, with std::string, with a literal).
template <class A, class B>
concept FixedComparable = (IsFixedText<A>::value || IsFixedText<B>::value)
    && std::convertible_to<const A &, std::string_view>
    && std::convertible_to<const B &, std::string_view>;

template <class A, class B>
    requires FixedComparable<A, B>
bool operator==(const A &a, const B &b)
{
    return compareFixed(std::string_view(a), std::string_view(b)) == 0;
}

template <class A, class B>
    requires FixedComparable<A, B>
std::strong_ordering operator<=>(const A &a, const B &b)
{
    return compareFixed(std::string_view(a), std::string_view(b)) <=> 0;
}

} // namespace tevo
