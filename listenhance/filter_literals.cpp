// Literals of filter texts: plain numbers and quoted texts.
#include "listenhance/filter_literals.h"

#include <cctype>

#include "runtime/values/strfuncs.h"

namespace tevo {

// Reads left to right with one index and accepts only if it reaches the end: "-12.5" passes, while
// "", "-", "5.", ".5", "+5" and "12a" do not.
bool plainNumber(std::string_view v)
{
    std::size_t i = v.starts_with('-') ? 1 : 0;
    // Moves i past a run of digits and returns its length, so 0 means a digit was missing.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])))
            ++i;
        return i - from;
    };
    if (digits() == 0)
        return false;
    if (i < v.size() && v[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    return i == v.size();
}

std::string doubledQuotes(std::string_view v)
{
    std::string out;
    out.reserve(v.size());
    for (char ch : v) {
        out += ch;
        if (ch == '\'')
            out += ch;
    }
    return out;
}

std::string quotedFilterText(std::string_view value) { return quote(value); }

bool wellFormedLiteral(std::string_view v)
{
    if (v.size() < 2 || v.front() != '\'' || v.back() != '\'')
        return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i] == '\'') {
            // A quote inside needs a partner that is not the closing quote: in 'a'' the one at
            // index 2 has only the closing one after it, so the text is refused.
            if (i + 2 >= v.size() || v[i + 1] != '\'')
                return false;
            ++i;
        }
    return true;
}

} // namespace tevo
