// The rules of the message log and of a message's mail link, as plain
// functions: a field as comma-separated values, a record fitted to the
// log's 1024 characters, how long a message stood, and percent-encoding.
//
// Invariants:
// - A field holding a comma, a double quote, a CR or a LF is quoted with
//   its inner quotes doubled (RFC 4180); any other field is written as it
//   is, so plain lines stay byte for byte as before.
// - A fitted record is never longer than kMessageLogWidth: the message
//   text is shortened first, then the heading, before quoting, so the
//   record stays one valid line of fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevo {

constexpr std::size_t kMessageLogWidth = 1024;
constexpr std::string_view kMessageLogHeader =
    "Date,Time,Duration,UserName,Button,Heading,Message Text,From Procedure,From EXE";
constexpr std::int32_t kHundredthsPerDay = 8'640'000;

std::string csvField(std::string_view field);

struct MessageLogFields {
    std::string date, time, duration, user, button, heading, text, procedure, exe;
    std::optional<std::string> extra;
};

// The fields quoted and joined by ",", fitted to kMessageLogWidth.
std::string messageLogRecord(MessageLogFields fields);

// Hundredths a message stood from its start to now; a day or more shows
// as 8,639,999 (23:59:59).
std::int32_t messageDuration(std::int32_t startDate, std::int32_t startTime, std::int32_t today,
                             std::int32_t clock);
// A duration as the clock value that shows it: clock values count from 1,
// so 1500 hundredths shows 00:00:15 and no time at all 00:00:00.
constexpr std::int32_t messageDurationClock(std::int32_t hundredths) { return hundredths + 1; }

// The Latin-1 text as UTF-8, every byte but the unreserved ones (letters,
// digits, "-._~" and those of keep) as %XX.
std::string percentEncoded(std::string_view text, std::string_view keep = {});

} // namespace tevo
