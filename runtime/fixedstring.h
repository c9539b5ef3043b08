// Fixed-length strings of record buffers.
//
// STRING(n) is String<n>: exactly n bytes, blank-padded, no terminator.
// CSTRING(n) is CString<n>: n bytes holding at most n-1 characters and a
// terminating zero. Assignment truncates silently to the field, as the
// system's fields do. Comparison ignores trailing blanks ("AB" equals "AB   ").
// Text is Latin-1, one byte a character.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/strfuncs.h"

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
        std::memcpy(data, s.data(), n);
        std::memset(data + n, ' ', N - n);
    }
    void clear() { std::memset(data, ' ', N); }
    static constexpr std::size_t size() { return N; }
    std::string_view view() const { return {data, N}; }          // with its blanks
    std::string str() const { return std::string(CLIP(view())); }
    operator std::string_view() const { return view(); }         // NOLINT

    friend bool operator==(const String &a, std::string_view b) { return compareFixed(a.view(), b) == 0; }
    friend bool operator==(const String &a, const String &b) { return compareFixed(a.view(), b.view()) == 0; }
    friend auto operator<=>(const String &a, std::string_view b) { return compareFixed(a.view(), b) <=> 0; }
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
        std::memcpy(data, s.data(), n);
        std::memset(data + n, 0, N - n);
    }
    void clear() { std::memset(data, 0, N); }
    static constexpr std::size_t capacity() { return N - 1; }
    std::string_view view() const { return {data, strnlen(data, N)}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }        // NOLINT

    friend bool operator==(const CString &a, std::string_view b) { return compareFixed(a.view(), b) == 0; }
    friend auto operator<=>(const CString &a, std::string_view b) { return compareFixed(a.view(), b) <=> 0; }
};

} // namespace tevo
