// Hunspell behind the HTML editor control's spell check (html_spell.h).
#include "windowaddons/htmleditor/component/html_spell.h"

#include <hunspell/hunspell.hxx>

#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>

namespace tevo::html {

// Keeps Hunspell's types out of the header, and settles the dictionary's encoding once, when it is
// loaded.
struct SpellChecker::Impl {
    Hunspell hunspell;
    bool utf8;
    Impl(const std::string &aff, const std::string &dic) : hunspell(aff.c_str(), dic.c_str())
    {
        const char *encoding = hunspell.get_dic_encoding();
        // Any encoding but UTF-8, or none reported, is handled as Latin-1.
        utf8 = encoding && QString::fromLatin1(encoding).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
    }
    std::string encoded(const QString &word) const
    {
        // With a Latin-1 dictionary, characters outside Latin-1 do not survive this conversion, so
        // such a word is looked up in an altered form.
        const QByteArray b = utf8 ? word.toUtf8() : word.toLatin1();
        return std::string(b.constData(), std::size_t(b.size()));
    }
};

std::string spellDictionaryFolder()
{
    // A variable that is set but empty counts as unset.
    const char *folder = std::getenv("TEVO_SPELL_DICTIONARIES");
    return folder && *folder ? folder : "/usr/share/hunspell";
}

std::unique_ptr<SpellChecker> SpellChecker::open()
{
    const std::filesystem::path folder = spellDictionaryFolder();
    const auto aff = folder / "en_US.aff", dic = folder / "en_US.dic";
    // With an error code, a missing or unreadable folder answers false instead of throwing. Both
    // files must be there before Hunspell is given their paths.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec))
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SpellChecker>(new SpellChecker(std::make_unique<Impl>(aff.string(), dic.string())));
}

SpellChecker::SpellChecker(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
SpellChecker::~SpellChecker() = default;

bool SpellChecker::knows(const QString &word) const
{
    return impl_->hunspell.spell(impl_->encoded(word));
}

// Looks up each run of letters and reports a repeated mistake at each place it stands. Positions
// and lengths count UTF-16 units, as QString does. "don't" is one word, "dogs'" is looked up as
// "dogs", and "ab12cd" as "ab" and "cd".
std::vector<Misspelling> SpellChecker::check(const QString &text) const
{
    // Words are letters with inner apostrophes; numbers and marks are not
    // looked up.
    static const QRegularExpression word(QStringLiteral("\\p{L}+(?:['\\x{2019}]\\p{L}+)*"));
    std::vector<Misspelling> out;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!knows(m.captured()))
            out.push_back({int(m.capturedStart()), int(m.capturedLength()), m.captured()});
    }
    return out;
}

} // namespace tevo::html
