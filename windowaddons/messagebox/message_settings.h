// Settings of the message classes by name: one table row per setting, made
// from the field it reads and writes, so that every class answers and
// stores its settings through the same few lines.
//
// Invariants:
// - A number is read from its text as the runtime reads one (text that is
//   no number reads 0) and kept in the field's own width: a BYTE keeps the
//   low eight bits, a LONG the low 32.
// - A text is cut to its field as the field cuts it, and answered whole,
//   without the blanks that pad a STRING.
// - Names are compared as written, letter case counted; trailing blanks of
//   the name asked do not count. The first row of a name wins.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/values/fixedstring.h"

namespace tevo {

// The whole-number value of a setting's text; 0 for text that is no number.
std::int64_t settingNumber(std::string_view text);

template <std::integral T>
void assignSetting(T &field, std::string_view value)
{
    field = static_cast<T>(settingNumber(value));   // keeps the low bits, as the field would
}
template <std::size_t N>
void assignSetting(String<N> &field, std::string_view value) { field = value; }
template <std::size_t N>
void assignSetting(CString<N> &field, std::string_view value) { field = value; }

template <std::integral T>
std::string settingText(const T &field) { return std::to_string(field); }
template <std::size_t N>
std::string settingText(const String<N> &field) { return field.str(); }
template <std::size_t N>
std::string settingText(const CString<N> &field) { return field.str(); }

// One named setting of an object of class C.
template <class C>
struct SettingRow {
    std::string_view name;
    void (*set)(C &, std::string_view);
    std::string (*get)(C &);
};

// The row of the setting `name` kept in the member M of C.
template <class C, auto M>
constexpr SettingRow<C> settingRow(std::string_view name)
{
    return {name,
            [](C &c, std::string_view v) { assignSetting(c.*M, v); },
            [](C &c) { return settingText(c.*M); }};
}

// The row named `name` (trailing blanks not counted), nullptr when none.
template <class C>
const SettingRow<C> *findSetting(std::span<const SettingRow<C>> rows, std::string_view name)
{
    const std::string_view wanted = CLIP(name);
    for (const SettingRow<C> &r : rows)
        if (r.name == wanted)
            return &r;
    return nullptr;
}

} // namespace tevo
