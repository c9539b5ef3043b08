// The message text (or a "|" list of button captions) cut into the lines of
// StringArray: at separators (ExtractStringToQueue) and by word-wrapping
// (BreakStringToQueue).
//
// Invariants:
// - Every character of the text between the separators stands in some
//   line: a run without blanks that no blank lets break is cut into pieces
//   of 120 characters, and a piece is wrapped rather than cut by its field.
// - No more than 255 lines are stored; a line keeps up to 255 characters
//   (every line made here is shorter).
// - A button list (seven separators at most) is never wrapped: each
//   caption is one entry, taken whole.
#include "windowaddons/messagebox/brill_standard_message.h"

#include <string>

#include "runtime/dialogs/message.h"
#include "runtime/system/cmdline.h"
#include "runtime/values/strfuncs.h"
#include "windowaddons/messagebox/message_settings.h"

namespace tevo {

namespace {

// The width past which a run without blanks is cut, and the longest piece
// between separators stored as it stands.
constexpr std::size_t kLongestPiece = 120;
// The pieces asked for by the button list, and only by it.
constexpr std::int32_t kButtonListPieces = 7;

void appendLine(BrillStandardMessageClass &m, std::string_view line)
{
    if (m.NoOfStrings >= std::int32_t(m.StringArray.size()))
        return;
    m.StringArray[std::size_t(m.NoOfStrings)] = line;
    ++m.NoOfStrings;
}

} // namespace

void BrillStandardMessageClass::BreakStringToQueue(std::string_view text)
{
    const std::size_t length = CLIP(text).size();
    const std::size_t maxLen = std::size_t(MaxLen > 0 ? MaxLen : 0);
    std::size_t start = 0;
    while (start < length) {
        // The first blank more than MaxLen past the start, and the last one
        // met before it.
        std::size_t chosen = std::string_view::npos, lastBlank = std::string_view::npos;
        for (std::size_t i = start; i < length; ++i) {
            if (text[i] != ' ')
                continue;
            if (i - start > maxLen) {
                chosen = i;
                break;
            }
            lastBlank = i;
        }
        const std::size_t end = chosen == std::string_view::npos ? length : chosen;
        std::size_t lineEnd = end, next = end + 1;
        if (end - start > kLongestPiece) {
            if (lastBlank != std::string_view::npos) {
                lineEnd = lastBlank;
                next = lastBlank + 1;
            } else {
                lineEnd = start + kLongestPiece;   // a run without blanks: a full piece, no blank dropped
                next = lineEnd;
            }
        }
        appendLine(*this, text.substr(start, lineEnd - start));
        start = next;
    }
}

void BrillStandardMessageClass::ExtractStringToQueue(std::string_view text, std::int32_t maxPieces, std::uint8_t)
{
    const bool buttonList = maxPieces == kButtonListPieces;
    const bool debug = hasSwitch("/Mesdbg");
    std::string t(text);
    std::size_t start = 0, from = 0;
    for (std::int32_t pieces = 0; pieces < maxPieces;) {
        std::size_t pos = t.find('|', from);
        std::string_view cause = "Vert Bar";
        if (pos != std::string::npos && pos + 1 < t.size() && t[pos + 1] == '|'
            && (settingNumber(GetGlobalSetting("ShowRepeatBar")) != 0 || buttonList)
            && t.find('\n', start) >= pos) {
            t.erase(pos + 1, 1);          // the pair reads as one "|"
            from = pos + 1;
            continue;
        }
        if (const std::size_t crlf = t.find("\r\n", start); crlf != std::string::npos && crlf < pos) {
            pos = crlf;
            cause = "<13,10>";
        }
        if (const std::size_t lf = t.find('\n', start); lf != std::string::npos && lf < pos) {
            pos = lf;
            cause = "<10>";
        }
        if (pos == std::string::npos)
            break;
        const std::string_view piece = std::string_view(t).substr(start, pos - start);
        if (piece.size() > kLongestPiece && !buttonList)
            BreakStringToQueue(piece);
        else
            appendLine(*this, piece);
        pos += cause == "<13,10>" ? 2 : 1;
        if (debug && NoOfStrings != 0)
            STOP("In ExtractStringToQueue: Progress: " + std::to_string(maxPieces) + "\r\nText: "
                 + StringArray[std::size_t(NoOfStrings - 1)].str() + "\r\nLine Break Cause: " + std::string(cause)
                 + " Length: " + std::to_string(pos));
        start = from = pos;
        ++pieces;
    }
    // The rest, at least one character: a text ending in a separator ends
    // in a line of one blank.
    const std::size_t last = CLIP(t).size();
    std::string rest = last > start ? t.substr(start, last - start) : std::string();
    if (rest.empty())
        rest = " ";
    if (!buttonList && rest.size() > std::size_t(MaxLen > 0 ? MaxLen : 0))
        BreakStringToQueue(rest);
    else
        appendLine(*this, rest);
}

} // namespace tevo
