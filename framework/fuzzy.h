// FuzzyClass: how well a text matches a search phrase, as a score from 0
// (no word of the phrase found) to 100 (every word found).
//
// The phrase and the text are split into words at every character that is
// not a letter or a digit. A word of the phrase is found when some word of
// the text begins with it; the score is the share of the phrase's words
// found, in whole percent, rounded down. Options: 1 (IgnoreCase, on by
// default) compares without regard to letter case, Latin-1 letters
// included; 2 (WordOrder, off by default) counts a word only when it is
// found after the word found for the phrase's previous word. An empty
// phrase matches nothing.
#pragma once

#include <string_view>

namespace tevo {

class FuzzyClass {
public:
    static constexpr int IgnoreCase = 1;
    static constexpr int WordOrder = 2;

    void Init();
    void Kill() { Init(); }
    // Sets option 1 or 2; other numbers are ignored.
    void SetOption(int option, int value);
    int Option(int option) const;

    int Match(std::string_view text, std::string_view phrase) const;

private:
    bool ignoreCase_ = true;
    bool wordOrder_ = false;
};

} // namespace tevo
