// The amount in words, from the figures of the amount (eight whole digits,
// two decimals) and three word tables of fixed-width slots.
#include "payables/check_words.h"

#include <array>
#include <string_view>

namespace tevo::tevopays {

namespace {

// The word tables as fixed-width slots filled up with blanks: a word keeps
// its trailing blanks until the next piece is appended, which removes them.
constexpr std::string_view kUnits = "One  Two  ThreeFour Five Six  SevenEightNine ";
constexpr std::string_view kTeens =
    "Ten      Eleven   Twelve   Thirteen Fourteen Fifteen  Sixteen  SeventeenEighteen Nineteen ";
constexpr std::string_view kTens = "Twenty Thirty Forty  Fifty  Sixty  SeventyEighty Ninety ";
constexpr std::size_t kUnitsWidth = 5, kTeensWidth = 9, kTensWidth = 7;
static_assert(kUnits.size() == 9 * kUnitsWidth && kTeens.size() == 10 * kTeensWidth &&
              kTens.size() == 8 * kTensWidth);

// Slot n (from 1) of a table, with its trailing blanks.
std::string_view slot(std::string_view table, std::size_t width, int n)
{
    return table.substr(std::size_t(n - 1) * width, width);
}

std::string_view trimmed(std::string_view s)
{
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// Appending removes the text's trailing blanks first, then adds the whole
// piece: " " and a word, "-" and a word.
void append(std::string &text, std::string_view piece)
{
    text.resize(trimmed(text).size());
    text += piece;
}

void append(std::string &text, std::string_view joint, std::string_view word)
{
    append(text, joint);
    text += word;
}

// One group of three digits (hundreds, tens, units), each joined with a
// blank even when nothing stands before it.
void appendGroup(std::string &text, int hundreds, int tens, int units)
{
    if (hundreds > 0) {
        append(text, " ", trimmed(slot(kUnits, kUnitsWidth, hundreds)));
        text += " Hundred";
    }
    if (tens == 1) {
        append(text, " ", slot(kTeens, kTeensWidth, units + 1));
    } else if (tens >= 2) {
        append(text, " ", slot(kTens, kTensWidth, tens - 1));
        if (units > 0)
            append(text, "-", slot(kUnits, kUnitsWidth, units));
    } else if (units > 0) {
        append(text, " ", slot(kUnits, kUnitsWidth, units));
    }
}

} // namespace

std::optional<std::string> CheckWords(const Decimal &amount)
{
    const Decimal cents = amount.rounded(2);
    if (cents.sign() < 0 || cents >= Decimal(100000000))
        return std::nullopt;
    const long long scaled = (cents * Decimal(100)).toInt64();
    // The digits of the figures: d[0] ten-millions .. d[7] units.
    std::array<int, 8> d{};
    long long whole = scaled / 100;
    for (int k = 7; k >= 0; --k, whole /= 10)
        d[std::size_t(k)] = int(whole % 10);
    const int cent = int(scaled % 100);

    // Written where it is answered: moved into the answer at the end, the
    // text read to g++ 12 at -O2 as copied past its end (-Warray-bounds, a
    // false alarm).
    std::optional<std::string> words(std::in_place);
    std::string &text = *words;
    if (d[0] == 1) {
        text = slot(kTeens, kTeensWidth, d[1] + 1);
    } else if (d[0] >= 2) {
        text = slot(kTens, kTensWidth, d[0] - 1);
        if (d[1] > 0)
            append(text, "-", slot(kUnits, kUnitsWidth, d[1]));
    } else if (d[1] > 0) {
        text = slot(kUnits, kUnitsWidth, d[1]);
    }
    if (!trimmed(text).empty())
        append(text, " Million");
    appendGroup(text, d[2], d[3], d[4]);
    if (d[2] + d[3] + d[4] > 0)
        append(text, " Thousand");
    appendGroup(text, d[5], d[6], d[7]);
    append(text, " and ");
    text += char('0' + cent / 10);
    text += char('0' + cent % 10);
    text += "/100";
    if (text.size() < kCheckWordsWidth)
        text.resize(kCheckWordsWidth, ' ');
    return words;
}

std::optional<std::string> CheckWords(double amount)
{
    const std::optional<Decimal> d = Decimal::fromDouble(amount, 2);
    if (!d)
        return std::nullopt;
    return CheckWords(*d);
}

} // namespace tevo::tevopays
