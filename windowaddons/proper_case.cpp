// DelmProperClass: the letter pass, the forced-word pass and the list.
#include "windowaddons/proper_case.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

struct StartWord {
    const char *word;
    std::uint8_t notAtStart;
};

// Titles and degrees, compass points, Roman numerals from 2 to 49 but V and
// X, name particles; then the joining words that stay capital at the start.
constexpr StartWord kStartWords[] = {
    {"MD", 0}, {"PhD", 0}, {"DDS", 0},
    {"ne", 0}, {"nw", 0}, {"se", 0}, {"sw", 0},
    {"II", 0}, {"III", 0}, {"IV", 0}, {"VI", 0}, {"VII", 0}, {"VIII", 0}, {"IX", 0},
    {"XI", 0}, {"XII", 0}, {"XIII", 0}, {"XIV", 0}, {"XV", 0}, {"XVI", 0}, {"XVII", 0},
    {"XVIII", 0}, {"XIX", 0}, {"XX", 0}, {"XXI", 0}, {"XXII", 0}, {"XXIII", 0}, {"XXIV", 0},
    {"XXV", 0}, {"XXVI", 0}, {"XXVII", 0}, {"XXVIII", 0}, {"XXIX", 0}, {"XXX", 0}, {"XXXI", 0},
    {"XXXII", 0}, {"XXXIII", 0}, {"XXXIV", 0}, {"XXXV", 0}, {"XXXVI", 0}, {"XXXVII", 0},
    {"XXXVIII", 0}, {"XXXIX", 0}, {"XL", 0}, {"XLI", 0}, {"XLII", 0}, {"XLIII", 0}, {"XLIV", 0},
    {"XLV", 0}, {"XLVI", 0}, {"XLVII", 0}, {"XLVIII", 0}, {"XLIX", 0},
    {"de", 0}, {"du", 0}, {"la", 0}, {"los", 0}, {"van", 0}, {"von", 0},
    {"a", 1}, {"an", 1}, {"and", 1}, {"of", 1}, {"the", 1},
};

// The runtime's case tables and letters copied here once, so the passes
// over each character cost a table read, not a call into the runtime.
struct CharTables {
    unsigned char upper[256], lower[256], work[256];
    bool letter[256];
    CharTables()
    {
        for (int i = 0; i < 256; ++i) {
            const char c = char(i);
            upper[i] = static_cast<unsigned char>(upperChar(c));
            lower[i] = static_cast<unsigned char>(lowerChar(c));
            letter[i] = isLatin1Letter(c);
            const bool kept = letter[i] || (c >= '0' && c <= '9') || c == '\'';
            work[i] = kept ? upper[i] : ' ';
        }
    }
};

const CharTables &charTables()
{
    static const CharTables tables;
    return tables;
}

} // namespace

DelmProperClass::DelmProperClass()
{
    for (const StartWord &w : kStartWords)
        AddForcedWord(w.word, w.notAtStart);
}

DelmProperClass::~DelmProperClass()
{
    DisposeName();
    RemoveForcedWords();
}

std::string DelmProperClass::ToProper(std::string_view text)
{
    const std::string_view kept = CLIP(text);
    Length = long(kept.size());
    if (Length == 0) {
        Name.reset();
        return {};
    }
    if (!Name)
        Name.emplace();
    Name->assign(kept);
    letterPass(*Name);
    HandleForcedWords();
    return *Name;
}

// Each letter's case from the characters before it as already rewritten:
// the first of a word capital, the rest small, the letter after a
// word-initial "Mc" capital, and a possessive "'s" small.
void DelmProperClass::letterPass(std::string &s) const
{
    const CharTables &t = charTables();
    const auto at = [&s](long i) { return static_cast<unsigned char>(s[std::size_t(i)]); };
    long mc = -2;   // 0-based place of the M of the last "Mc"
    const long n = long(s.size());
    for (long i = 0; i < n; ++i) {
        char &c = s[std::size_t(i)];
        const auto u = static_cast<unsigned char>(c);
        if (!t.letter[u])
            continue;
        if (i == 0) {
            c = char(t.upper[u]);
            continue;
        }
        const char before = s[std::size_t(i - 1)];
        if (t.letter[at(i - 1)]) {
            if (mc == i - 2) {
                c = char(t.upper[u]);
            } else {
                c = char(t.lower[u]);
                if (c == 'c' && before == 'M')
                    mc = i - 1;
            }
        } else if (before == '\'' && (c == 's' || c == 'S') && (i + 1 == n || !t.letter[at(i + 1)])) {
            c = 's';
        } else {
            c = char(t.upper[u]);
        }
    }
}

std::string DelmProperClass::AcceptControl(int feq)
{
    Window *w = target();
    if (!w || !w->control(feq))
        return {};
    std::string proper = ToProper(w->contents(feq).text());
    w->change(feq, Value(proper));
    return proper;
}

void DelmProperClass::AddForcedWord(std::string_view word, std::uint8_t notAtStart)
{
    ForcedWordEntry e;
    e.Word = std::string(CLIP(word));
    e.PaddedUpper = " " + UPPER(e.Word) + " ";
    e.Length = long(e.Word.size());
    e.NotAtStart = notAtStart;
    ForcedWord.push_back(std::move(e));
    tableStale_ = true;
}

std::uint8_t DelmProperClass::RemoveForcedWord(std::string_view word)
{
    const std::string_view wanted = CLIP(word);
    for (std::size_t i = 0; i < ForcedWord.size(); ++i)
        if (ForcedWord[i].Word == wanted)
            return RemoveForcedWordAt(long(i) + 1);
    return 1;
}

void DelmProperClass::RemoveForcedWords()
{
    ForcedWord.clear();
    tableStale_ = true;
}

std::uint8_t DelmProperClass::RemoveForcedWordAt(long position)
{
    if (position < 1 || position > long(ForcedWord.size()))
        return 1;
    ForcedWord.erase(ForcedWord.begin() + (position - 1));
    tableStale_ = true;
    return 0;
}

void DelmProperClass::DisposeName()
{
    Name.reset();
    Length = 0;
}

void DelmProperClass::rebuildTable()
{
    single_.clear();
    several_.clear();
    longestSingle_ = 0;
    for (long i = 0; i < long(ForcedWord.size()); ++i) {
        const ForcedWordEntry &e = ForcedWord[std::size_t(i)];
        if (e.Length == 0)
            continue;   // writes nothing wherever it matches
        const std::string inner = e.PaddedUpper.substr(1, e.PaddedUpper.size() - 2);
        if (inner.find(' ') != std::string::npos) {
            several_.push_back(i);
            continue;
        }
        longestSingle_ = std::max(longestSingle_, inner.size());
        Last &last = single_[inner];
        last.any = i;
        if (!e.NotAtStart)
            last.atStart = i;
    }
    tableStale_ = false;
}

// The work copy is the text upper-cased between two blanks, with every
// character but letters, digits and apostrophes a blank; a forced word
// matches where " WORD " stands in it, and is written over the same place
// of Name (the copy's leading blank makes its places one ahead).
void DelmProperClass::HandleForcedWords()
{
    if (!Name)
        return;
    if (tableStale_)
        rebuildTable();
    std::string &w = work_;
    w.assign(1, ' ');
    w += *Name;
    w += ' ';
    const CharTables &t = charTables();
    for (std::size_t i = 1; i + 1 < w.size(); ++i)
        w[i] = char(t.work[static_cast<unsigned char>(w[i])]);

    // A single-word entry matches exactly the whole words equal to it.
    matches_.clear();
    if (!single_.empty()) {
        std::size_t i = 1;
        while (i < w.size()) {
            if (w[i] == ' ') {
                ++i;
                continue;
            }
            const std::size_t start = i;
            while (w[i] != ' ')
                ++i;
            if (i - start > longestSingle_)
                continue;
            const auto found = single_.find(std::string_view(w).substr(start, i - start));
            if (found != single_.end()) {
                const long entry = start == 1 ? found->second.atStart : found->second.any;
                if (entry >= 0)
                    matches_.push_back({entry, start - 1});
            }
        }
    }
    bool interleaved = false;
    for (long entry : several_) {
        const ForcedWordEntry &e = ForcedWord[std::size_t(entry)];
        std::size_t from = e.NotAtStart ? 1 : 0;
        for (std::size_t at; (at = w.find(e.PaddedUpper, from)) != std::string::npos; from = at + 1) {
            matches_.push_back({entry, at});
            interleaved = true;
        }
    }
    if (interleaved)
        std::stable_sort(matches_.begin(), matches_.end(),
                         [](const Match &a, const Match &b) { return a.entry < b.entry; });
    for (const Match &m : matches_) {
        const std::string &word = ForcedWord[std::size_t(m.entry)].Word;
        std::copy(word.begin(), word.end(), Name->begin() + std::ptrdiff_t(m.at));
    }
}

} // namespace tevo
