// Comma-separated fields, the fitted log record, durations and
// percent-encoding of the message log and the mail link.
#include "windowaddons/messagebox/message_log.h"

#include <algorithm>

namespace tevo {

std::string csvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

std::string joined(const MessageLogFields &f)
{
    std::string line;
    for (const std::string *p : {&f.date, &f.time, &f.duration, &f.user, &f.button, &f.heading, &f.text,
                                 &f.procedure, &f.exe}) {
        if (p != &f.date)
            line += ',';
        line += csvField(*p);
    }
    if (f.extra) {
        // The record's trailing blanks go before the extra column, as the
        // line would be written without them.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += ',' + csvField(*f.extra);
    }
    return line;
}

} // namespace

std::string messageLogRecord(MessageLogFields fields)
{
    std::string line = joined(fields);
    // Each character taken out shortens the line by at least one, so one
    // cut per field is enough unless dropping its last quote-worthy
    // character also drops the quotes; the loop covers that.
    for (std::string *cut : {&fields.text, &fields.heading}) {
        while (line.size() > kMessageLogWidth && !cut->empty()) {
            cut->resize(cut->size() - std::min(cut->size(), line.size() - kMessageLogWidth));
            line = joined(fields);
        }
    }
    if (line.size() > kMessageLogWidth)
        line.resize(kMessageLogWidth);  // only the caller's extra column can still be too long
    return line;
}

std::int32_t messageDuration(std::int32_t startDate, std::int32_t startTime, std::int32_t today,
                             std::int32_t clock)
{
    if (startDate == today)
        return clock - startTime;
    const std::int64_t e = std::int64_t(today - startDate) * kHundredthsPerDay - startTime + clock;
    return e < kHundredthsPerDay ? kHundredthsPerDay - startTime + clock : kHundredthsPerDay - 1;
}

std::string percentEncoded(std::string_view text, std::string_view keep)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // The runtime's text is Latin-1; a link carries UTF-8.
    std::string utf8;
    for (unsigned char c : text) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    std::string out;
    for (unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || keep.find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace tevo
