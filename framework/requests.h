// The requests a caller hands a window procedure and the answers it gets
// back: the codes held in a window manager's Request and Response and in
// the library globals that carry them between procedures.
//
// Numbers never change: procedures of every library compare them.
#pragma once

#include <cstdint>

namespace tevo {

// What a window is asked to do with the record in its file's buffer.
namespace Request {
inline constexpr std::uint8_t None = 0;        // a plain window or list
inline constexpr std::uint8_t Insert = 1;
inline constexpr std::uint8_t Change = 2;
inline constexpr std::uint8_t Delete = 3;
inline constexpr std::uint8_t Select = 4;      // a pick list
inline constexpr std::uint8_t View = 6;        // show only; nothing is written
inline constexpr std::uint8_t SaveAndContinue = 7;
} // namespace Request

// How a window ended.
namespace Response {
inline constexpr std::uint8_t None = 0;        // no answer yet
inline constexpr std::uint8_t Completed = 1;
inline constexpr std::uint8_t Cancelled = 2;
} // namespace Response

} // namespace tevo
