// The HTML editor control's text rules (html_text.h).
#include "windowaddons/htmleditor/component/html_text.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>

namespace tevo::html {

namespace {

// The word boundary keeps longer tag names from matching, and the tag ends at the first ">".
const QRegularExpression &bodyOpen()
{
    static const QRegularExpression re(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString escapedText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString fromLatin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

namespace {

// Each character of the text, a surrogate pair taken as one.
template <class F>
void eachCharacter(QStringView text, F f)
{
    const QChar *p = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i].unicode();
        if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(p[i], p[i + 1]);
            ++i;
        }
        f(c);
    }
}

} // namespace

// The text is taken to be HTML already: "<" and "&" pass through unescaped, and only characters
// above the limit become numeric references. With allAbove127, é (233) is written as "&#233;",
// otherwise as the single byte E9.
void appendLatin1Html(std::string &out, QStringView text, bool allAbove127)
{
    const char16_t limit = allAbove127 ? 127 : 255;
    const char16_t *p = text.utf16();
    const std::size_t n = std::size_t(text.size());
    // Surrogates lie above either limit, so text with pairs always takes the slower path below.
    if (std::all_of(p, p + n, [limit](char16_t c) { return c <= limit; })) {
        // Large documents are almost all such text: one copy, no growth.
        const std::size_t at = out.size();
        out.resize(at + n);
        std::transform(p, p + n, out.begin() + std::ptrdiff_t(at), [](char16_t c) { return char(c); });
        return;
    }
    // A pair gives one reference: U+1F600 becomes "&#128512;", not two halves.
    eachCharacter(text, [&](char32_t c) {
        if (c <= limit)
            out.push_back(char(c));
        else
            out.append("&#").append(std::to_string(std::uint32_t(c))).push_back(';');
    });
}

std::string toLatin1Html(QStringView text, bool allAbove127)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    appendLatin1Html(out, text, allAbove127);
    return out;
}

// For plain text, where a reference would show up literally: each character beyond Latin-1, a
// surrogate pair included, becomes a single "?".
std::string toLatin1Plain(const QString &text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    eachCharacter(text, [&](char32_t c) { out.push_back(c <= 255 ? char(c) : '?'); });
    return out;
}

// Chooses the encoding in order: a byte order mark, then a UTF-8 declaration, then whether the
// bytes are valid UTF-8, else Latin-1. Other declared charsets are not looked at by name.
QString decodeFile(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.data() + 3, qsizetype(bytes.size() - 3));
    // The declaration is looked for in the head only, where it must stand.
    const QString head = QString::fromLatin1(bytes.data(), qsizetype(std::min<std::size_t>(bytes.size(), 4096)));
    static const QRegularExpression declared(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_\\-]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = declared.match(head);
    const bool saysUtf8 = m.hasMatch() && m.captured(1).compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0;
    // Stateless makes a sequence cut off at the end of the bytes count as an error rather than
    // wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is assigned to the string, so hasError() means
    // something only after this line.
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Declared UTF-8 is kept even with invalid bytes in it. Undeclared "caf" followed by the lone
    // byte E9 fails as UTF-8 and is read as Latin-1, giving "café".
    if (saysUtf8 || !utf8.hasError())
        return text;
    return fromLatin1(bytes);
}

// The bytes are always UTF-8, so the page must say so, or decodeFile() and browsers could go by an
// outdated declaration.
std::string encodeFile(const QString &page)
{
    static const QRegularExpression declared(QStringLiteral("(charset\\s*=\\s*[\"']?\\s*)([A-Za-z0-9_\\-]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString text = page;
    if (declared.match(text).hasMatch()) {
        // The first group puts back everything up to the name, an opening quote included:
        // charset="iso-8859-1" becomes charset="utf-8".
        text.replace(declared, QStringLiteral("\\1utf-8"));
    } else {
        static const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression html(QStringLiteral("<html\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
        // The declaration goes as near the top as the markup allows: inside an existing head, else
        // in a new head after the html tag, else before everything.
        if (auto m = head.match(text); m.hasMatch())
            text.insert(m.capturedEnd(), meta);
        else if (auto h = html.match(text); h.hasMatch())
            text.insert(h.capturedEnd(), QStringLiteral("<head>") + meta + QStringLiteral("</head>"));
        else
            text.prepend(meta);
    }
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// One html or body opening tag anywhere is enough. "<tbody" does not count, as the name must
// follow "<" directly.
bool isWholePage(const QString &html)
{
    static const QRegularExpression page(QStringLiteral("<(html|body)\\b"), QRegularExpression::CaseInsensitiveOption);
    return page.match(html).hasMatch();
}

// Answers the position just past the opening tag, or -1 without one.
qsizetype bodyStart(const QString &page)
{
    const auto open = bodyOpen().match(page);
    return open.hasMatch() ? open.capturedEnd() : -1;
}

QString bodyOf(const QString &page)
{
    const qsizetype start = bodyStart(page);
    if (start < 0)
        return page;
    // The last closing tag, looked for from the end: the page's own body
    // ends there, whatever its text holds.
    const qsizetype close = page.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    // In "<body>a</body>" start is 6 and close 7, which leaves "a". A missing closing tag (-1), or
    // one that stands before the opening tag, lets the body run to the end of the page.
    const qsizetype end = close >= start ? close : page.size();
    return page.mid(start, end - start);
}

// The title is plain text and gets escaped; the fragment is markup and goes in as it stands.
QString pageAround(const QString &fragment, const QString &title)
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                          "<title>")
           + escapedText(title) + QStringLiteral("</title></head><body>") + fragment
           + QStringLiteral("</body></html>");
}

// The lazy match stops at the first closing tag, and a title may run over several lines. Entities
// in it stay encoded.
QString titleOf(const QString &page)
{
    static const QRegularExpression title(QStringLiteral("<title\\b[^>]*>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const auto m = title.match(page);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

bool hasUnkeptParts(const QString &html)
{
    static const QRegularExpression unkept(
        QStringLiteral("<(script|form|input|select|textarea|button|iframe|frame|frameset|object|embed|applet|"
                       "video|audio|canvas|svg)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return unkept.match(html).hasMatch();
}

// Empty entries are skipped and duplicates merge, so "a;;b;a" gives a and b. Spaces are not
// trimmed and remain part of a name.
std::set<std::string> hiddenButtonNames(std::string_view list)
{
    std::set<std::string> names;
    while (!list.empty()) {
        const auto semi = list.find(';');
        // Without a semicolon, find() answers npos and substr() takes the whole rest, the last
        // name.
        const std::string_view name = list.substr(0, semi);
        if (!name.empty())
            names.emplace(name);
        if (semi == std::string_view::npos)
            break;
        list.remove_prefix(semi + 1);
    }
    return names;
}

// On page 2 of 5, "&p of &P" gives "2 of 5". The codes are case-sensitive; an "&" before any other
// character, or at the end, is kept as written.
std::string expandPageText(std::string_view text, int page, int pages)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'p' || next == 'P' || next == '&') {
                out += next == 'p' ? std::to_string(page) : next == 'P' ? std::to_string(pages) : "&";
                // Skips the code's second character, so "&&p" gives "&p" and the second "&" does
                // not start a code of its own.
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Only a whole, non-negative number counts, with spaces allowed around it: " 1.5 " gives 1.5,
// while "", "1in" and "-1" give 0.75.
double marginInches(std::string_view text)
{
    // strtod needs a terminated string, which a view does not promise.
    const std::string t(text);
    const char *begin = t.c_str();
    while (*begin == ' ')
        ++begin;
    char *end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin)
        return 0.75;
    while (*end == ' ')
        ++end;
    return *end == '\0' && v >= 0 ? v : 0.75;
}

// Laxer than marginInches(): whatever follows the number is ignored and the fraction is cut toward
// zero, so "12px" gives 12, "-3.9" gives -3 and "abc" 0.
long numberOf(std::string_view text)
{
    const std::string t(text);
    char *end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str())
        return 0;
    return long(v);
}

} // namespace tevo::html
