// The standard dialogs over the dialog service, and the file masks.
#include "runtime/dialogs_standard.h"

#include "runtime/message.h"

namespace tevo {

namespace {

// Shows r and, when confirmed, hands the answer to apply.
template <class Apply>
bool run(DialogRequest r, Apply &&apply)
{
    DialogAnswer a = askDialog(r);
    if (!a.confirmed)
        return false;
    // Runs at most once and before run returns, so the callers' lambdas may capture their
    // reference parameters by reference. On a cancel it is not called, which leaves those
    // parameters unchanged.
    apply(a);
    return true;
}

std::vector<std::string> split(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(sep, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        // Tested after the part is stored, so the text behind the last separator is kept even when
        // it is empty.
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// Strips the space character only; a tab stays. For "  a b " the first and last kept positions are
// 2 and 4, so 3 characters remain. A text of spaces alone has to leave early, as there is no
// position to count from.
std::string trimmed(std::string_view s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

} // namespace

bool fileDialog(std::string_view title, std::string &name, std::string_view masks, int flags, std::size_t maxLength)
{
    DialogRequest r;
    r.kind = DialogKind::File;
    r.title = title;
    r.file = FileRequest{std::string(masks), flags, name, maxLength};
    DialogAnswer a = askDialog(r);
    if (!a.confirmed)
        return false;
    // Checked only after the user confirmed, and name is still untouched, so a refusal leaves the
    // caller's value as it was. A maxLength of 0 switches the check off.
    if (maxLength && a.file.size() > maxLength) {
        MESSAGE("The name of the chosen file is longer than " + std::to_string(maxLength) +
                    " characters, so it cannot be used.|" + a.file,
                title, MessageIcon::Exclamation);
        return false;
    }
    name = a.file;
    return true;
}

bool printerDialog(std::string_view title, PrinterForm form, PrintSettings &settings)
{
    DialogRequest r;
    r.kind = DialogKind::Printer;
    // A title from the caller wins over the form; only an empty one falls back to a default, not
    // one made of spaces.
    r.title = !title.empty() ? std::string(title) : form == PrinterForm::PageSetup ? "Page Setup" : "Print Setup";
    r.printerForm = form;
    r.printer = settings;
    return run(std::move(r), [&](const DialogAnswer &a) { settings = a.printer; });
}

bool fontDialog(std::string_view title, FontSpec &font)
{
    DialogRequest r;
    r.kind = DialogKind::Font;
    r.title = title;
    r.font = font;
    return run(std::move(r), [&](const DialogAnswer &a) { font = a.font; });
}

bool colourDialog(std::string_view title, long &colour)
{
    DialogRequest r;
    r.kind = DialogKind::Colour;
    r.title = title;
    r.colour = colour;
    return run(std::move(r), [&](const DialogAnswer &a) { colour = a.colour; });
}

std::vector<FileMask> fileMasks(std::string_view masks)
{
    std::vector<FileMask> out;
    // An empty or all-space list ends here with the single catch-all entry, so the loop below
    // works on a list with some content.
    if (trimmed(masks).empty())
        return {FileMask{"All Files", {"*"}}};
    std::vector<std::string> parts = split(masks, '|');
    // Each step takes a text and the patterns after it. In "Text|*.txt|Other" the third part has
    // no partner, so the bounds test skips it and Other gets "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileMask m{trimmed(parts[i]), {}};
        if (i + 1 < parts.size())
            for (const std::string &p : split(parts[i + 1], ';'))
                if (std::string t = trimmed(p); !t.empty())
                    m.patterns.push_back(t == "*.*" ? "*" : t);
        if (m.patterns.empty())
            m.patterns.push_back("*");
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace tevo
