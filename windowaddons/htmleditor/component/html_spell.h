// Spelling for the HTML editor control through Hunspell: the words of a
// plain text that the dictionary does not know, with where they stand.
//
// The dictionary is "en_US" in the folder TEVO_SPELL_DICTIONARIES names, else
// /usr/share/hunspell. Hunspell reads Latin-1 dictionaries and UTF-8 ones
// alike: a word is handed over in the dictionary's own encoding.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tevo::html {

struct Misspelling {
    int start = 0;    // position in the text, from 0
    int length = 0;
    QString word;
};

class SpellChecker {
public:
    // nullptr when no dictionary is installed.
    static std::unique_ptr<SpellChecker> open();
    ~SpellChecker();

    bool knows(const QString &word) const;
    std::vector<Misspelling> check(const QString &text) const;

private:
    struct Impl;
    explicit SpellChecker(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The folder dictionaries are looked for in.
std::string spellDictionaryFolder();

constexpr const char *kNoDictionaryMessage = "No spelling dictionary is installed.";

} // namespace tevo::html
