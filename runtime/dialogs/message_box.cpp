// The standard buttons' table and the rules of default and closing answers.
#include "runtime/dialogs/message_box.h"

#include <array>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Each row holds exactly one bit; the lookups below rely on that.
struct ButtonRow {
    int bit;
    std::string_view caption;
};

// Display order is bit order.
constexpr std::array<ButtonRow, 8> kButtons{{
    {button::Ok, "OK"},
    {button::Yes, "&Yes"},
    {button::No, "&No"},
    {button::Abort, "&Abort"},
    {button::Retry, "&Retry"},
    {button::Ignore, "&Ignore"},
    {button::Cancel, "Cancel"},
    {button::Help, "&Help"},
}};

// The order in which a box closed without a button looks for its answer:
// the answer that undoes or stops the least.
constexpr std::array<int, 4> kClosingPreference{button::Cancel, button::No, button::Abort, button::Ok};

// Keeps the lowest bit set: 6 & -6 is 2, so Yes comes before No. An empty set would give 0, so
// callers pass an effective set.
int firstOf(int set) { return set & -set; }

std::string lineBreaks(std::string_view text, bool bars)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a CR LF pair, so "a\r\nb" gets one break, not two. A lone LF
            // reaches the last branch and is copied as it is.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += '\n';
        } else if (bars && c == '|') {
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int effectiveSet(int set)
{
    // Masking comes before the test for empty: 0x104 becomes 4 (No), while 0x100 becomes 0 and so
    // OK.
    set &= 0xFF;
    return set ? set : button::Ok;
}

std::vector<int> buttonsOf(int set)
{
    set = effectiveSet(set);
    std::vector<int> out;
    for (const ButtonRow &row : kButtons)
        if (set & row.bit)
            out.push_back(row.bit);
    return out;
}

std::string_view buttonCaption(int b)
{
    // Compares whole values, so a combined mask such as 6 finds no row and gets the empty caption.
    for (const ButtonRow &row : kButtons)
        if (row.bit == b)
            return row.caption;
    return {};
}

int defaultButtonOf(const MessageBox &box)
{
    int set = effectiveSet(box.buttons);
    // Bits not on offer are dropped first: a default of Cancel (64) on a Yes/No box leaves 0, and
    // the first button, Yes, is taken.
    int wanted = box.defaultButton & set;
    if (!wanted)
        return firstOf(set);
    // Doubles highest once for each shift that leaves something: wanted 6 goes 3, 1, 0 while
    // highest goes 2, 4, which is No.
    int highest = 1;
    while (wanted >>= 1)
        highest <<= 1;
    return highest;
}

int closingButtonOf(const MessageBox &box)
{
    int set = effectiveSet(box.buttons);
    for (int b : kClosingPreference)
        if (set & b)
            return b;
    // Reached when the set has none of the preferred buttons: Retry with Ignore (48) gives Retry,
    // 16.
    return firstOf(set);
}

std::string_view iconName(MessageIcon icon)
{
    // Indexed by the enum's value, so the names must keep its order.
    static constexpr std::array<std::string_view, 6> names{"none",        "information", "question",
                                                           "exclamation", "stop",        "asterisk"};
    return names[static_cast<std::size_t>(icon)];
}

std::optional<MessageIcon> iconNamed(std::string_view name)
{
    // Asterisk must stay the last enumerator, or icons added after it are never found.
    for (int i = 0; i <= int(MessageIcon::Asterisk); ++i)
        if (equalsNoCase(CLIP(name), iconName(MessageIcon(i))))
            return MessageIcon(i);
    return std::nullopt;
}

std::string messageText(std::string_view text) { return lineBreaks(text, true); }

std::string plainText(std::string_view text) { return lineBreaks(text, false); }

} // namespace tevo
