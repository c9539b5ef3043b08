// The HTML editor control's text rules, as plain functions: the Latin-1
// texts of the hosted-control interface, the charset of files read and
// written, a page's body, the parts a rich-text document cannot hold, the
// toolbar's hidden-button list and the page-setup texts of printing.
//
// Invariants:
// - Text handed out is Latin-1 and loses nothing: a character it cannot
//   hold is written as a numeric character reference ("&#8364;").
// - A file is read as UTF-8 only when it says so or when its bytes are valid
//   UTF-8; anything else is Latin-1, so every byte becomes some character.
#pragma once

#include <QString>
#include <QStringView>

#include <set>
#include <string>
#include <string_view>

namespace tevo::html {

// Latin-1 bytes of the interface as Qt text.
QString fromLatin1(std::string_view text);
// Qt text as Latin-1 for HTML: characters above 255 (above 127 when
// `allAbove127`) as numeric references.
std::string toLatin1Html(QStringView text, bool allAbove127);
// The same added to the end of `out`; a text split between calls anywhere
// but inside a surrogate pair reads the same as one whole.
void appendLatin1Html(std::string &out, QStringView text, bool allAbove127);
// Qt text as Latin-1 for plain text: a character above 255 becomes "?".
std::string toLatin1Plain(const QString &text);

// The text of a file's bytes (a UTF-8 byte-order mark is dropped).
QString decodeFile(std::string_view bytes);
// The page as UTF-8 bytes whose charset declaration says UTF-8 (one is added
// to the head when the page declares none).
std::string encodeFile(const QString &page);

// Whether the text is a whole page (it holds <html> or <body>) rather than a
// fragment of a body.
bool isWholePage(const QString &html);
// What lies inside the <body> element; the whole text when it has none.
QString bodyOf(const QString &page);
// Where bodyOf() takes the body to begin: just after the first <body> tag;
// -1 when there is none.
qsizetype bodyStart(const QString &page);
// A fragment set alone, as a minimal page with the title given.
QString pageAround(const QString &fragment, const QString &title);
// The page's <title>; "" when it has none.
QString titleOf(const QString &page);

// Whether the page holds what a rich-text document cannot show or keep:
// scripts, forms and their fields, frames, embedded objects and media.
bool hasUnkeptParts(const QString &html);
// What the user is told once when such a document is opened.
constexpr const char *kUnkeptPartsMessage =
    "This document contains parts this editor cannot show or keep (scripts, forms, frames or embedded "
    "objects). They stay while you do not change it and are removed when a changed document is saved.";

// The names of a hidden-button list: each followed by ";", case kept; a
// last name without ";" counts too.
std::set<std::string> hiddenButtonNames(std::string_view list);

// A header or footer text for one page: "&p" the page number, "&P" the
// number of pages, "&&" one "&"; any other "&" stays as it is.
std::string expandPageText(std::string_view text, int page, int pages);
// A margin in inches from its text; a missing or non-numeric one is 0.75.
double marginInches(std::string_view text);

// A whole number read as the runtime reads text: leading blanks, a sign and
// digits; anything else reads as 0.
long numberOf(std::string_view text);

} // namespace tevo::html
