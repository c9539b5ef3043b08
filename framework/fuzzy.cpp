// FuzzyClass: word-by-word matching of a search phrase against a text.
#include "framework/fuzzy.h"

#include <string>
#include <vector>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

bool wordChar(unsigned char c)
{
    // Bytes from 0xC0 up count as letters except 0xD7 and 0xF7, the multiplication and division
    // signs of Latin-1.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

std::vector<std::string> wordsOf(std::string_view s, bool fold)
{
    std::vector<std::string> words;
    std::string w;
    for (char c : s) {
        if (wordChar(static_cast<unsigned char>(c))) {
            w += c;
        } else if (!w.empty()) {
            words.push_back(fold ? UPPER(w) : w);
            w.clear();
        }
    }
    if (!w.empty())
        words.push_back(fold ? UPPER(w) : w);
    return words;
}

} // namespace

void FuzzyClass::Init()
{
    ignoreCase_ = true;
    wordOrder_ = false;
}

void FuzzyClass::SetOption(int option, int value)
{
    if (option == IgnoreCase)
        ignoreCase_ = value != 0;
    else if (option == WordOrder)
        wordOrder_ = value != 0;
}

int FuzzyClass::Option(int option) const
{
    if (option == IgnoreCase)
        return ignoreCase_;
    if (option == WordOrder)
        return wordOrder_;
    return 0;
}

int FuzzyClass::Match(std::string_view text, std::string_view phrase) const
{
    const std::vector<std::string> wanted = wordsOf(phrase, ignoreCase_);
    const std::vector<std::string> words = wordsOf(text, ignoreCase_);
    // A phrase without words scores 0, which also keeps the division below from dividing by zero.
    if (wanted.empty())
        return 0;
    std::size_t found = 0, from = 0;
    // A wanted word need only begin a text word. Without word order, phrase "b a" scores 100 on
    // text "a b". With it, b is found at index 1, from becomes 2 and a is missed, giving 50.
    for (const std::string &w : wanted) {
        for (std::size_t i = wordOrder_ ? from : 0; i < words.size(); ++i) {
            if (words[i].starts_with(w)) {
                ++found;
                from = i + 1;
                break;
            }
        }
    }
    // Integer division rounds down: 2 of 3 words give 66.
    return int(found * 100 / wanted.size());
}

} // namespace tevo
