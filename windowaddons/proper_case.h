// DelmProperClass: names and address lines put into proper case
// ("mcdonald's of the west" becomes "McDonald's of the West"), with a list
// of forced words written in their stored spelling wherever they stand as
// whole words.
//
// Invariants:
// - Text is Latin-1; letters are those UPPER and LOWER know (isLatin1Letter).
//   Only the case of letters changes: the result always has the length of
//   the input without its trailing blanks, every other character in place.
// - Forced words apply in list order, so a later entry's spelling wins
//   where two match the same place; an entry with NotAtStart is left alone
//   only where its word begins the text.
// - The forced-word pass looks each whole word of the text up once in a
//   table of the single-word entries, rebuilt after the list changes; only
//   entries of several words are searched for in the text. It gives what
//   searching for every entry in turn would give.
// - One object serves one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tevo {

class DelmProperClass {
public:
    struct ForcedWordEntry {
        std::string Word;          // the spelling to force, without trailing blanks
        std::string PaddedUpper;   // " WORD ": what the pass looks for
        long Length = 0;           // of Word
        std::uint8_t NotAtStart = 0;
    };

    // The list starts with the titles, degrees, compass points, Roman
    // numerals, name particles and the small joining words.
    DelmProperClass();
    ~DelmProperClass();
    DelmProperClass(const DelmProperClass &) = delete;
    DelmProperClass &operator=(const DelmProperClass &) = delete;

    // The text in proper case, also kept in Name; a text of blanks gives "".
    std::string ToProper(std::string_view text);
    // The target window's control `feq`: its contents proper-cased and put
    // back into it and its variable; the result.
    std::string AcceptControl(int feq);

    void AddForcedWord(std::string_view word, std::uint8_t notAtStart = 0);
    // 0 = the first entry spelt exactly so (trailing blanks aside) removed,
    // 1 = there is none.
    std::uint8_t RemoveForcedWord(std::string_view word);
    void RemoveForcedWords();
    // 0 = the entry at that place of the list (from 1) removed, 1 = none there.
    std::uint8_t RemoveForcedWordAt(long position);
    // The forced-word pass over Name; nothing when there is no Name.
    void HandleForcedWords();
    void DisposeName();

    std::vector<ForcedWordEntry> ForcedWord;
    std::optional<std::string> Name;
    long Length = 0;

private:
    // Where the single-word entries stand in the list: the last entry of a
    // word, and the last one that may stand first in the text (-1: none).
    struct Last {
        long any = -1;
        long atStart = -1;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Match {
        long entry;
        std::size_t at;   // 0-based place in Name
    };

    void rebuildTable();
    void letterPass(std::string &s) const;

    std::unordered_map<std::string, Last, Hash, std::equal_to<>> single_;
    std::vector<long> several_;   // entries that are not one word, in list order
    std::size_t longestSingle_ = 0;   // no longer word can match one
    bool tableStale_ = true;
    std::string work_;            // the pass's work copy, kept for its capacity
    std::vector<Match> matches_;
};

} // namespace tevo
