// The standard dialogs over the dialog service, and the file masks.
#include "runtime/dialogs/standard.h"

#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Shows a dialog of kind on value (the request's field in, the answer's
// field out) and changes value only when the user confirmed.
template <class T>
bool askFor(DialogRequest r, T &value, T DialogRequest::*in, T DialogAnswer::*out)
{
    // The two member pointers have to name matching fields, such as font and font; T ties their
    // types together but not their meaning.
    r.*in = value;
    DialogAnswer a = askDialog(r);
    if (!a.confirmed)
        return false;
    value = std::move(a.*out);
    return true;
}

DialogRequest request(DialogKind kind, std::string_view title)
{
    DialogRequest r;
    r.kind = kind;
    r.title = title;
    return r;
}

// Gives one part more than there are separators, so empty parts are kept: "a||b" becomes "a", ""
// and "b", and an empty text becomes one empty part.
std::vector<std::string> split(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(sep, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::string trimmed(std::string_view s) { return std::string(trimBoth(s)); }

} // namespace

bool fileDialog(std::string_view title, std::string &name, std::string_view masks, int flags, std::size_t maxLength)
{
    DialogRequest r = request(DialogKind::File, title);
    r.file = FileRequest{std::string(masks), flags, name, maxLength};
    DialogAnswer a = askDialog(r);
    if (!a.confirmed)
        return false;
    // A limit of 0 means no limit, and a name of exactly maxLength passes: with 8, "abcd.txt" is
    // accepted and "abcde.txt" is refused. The caller gets the same false as for a cancelled
    // dialog.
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
    DialogRequest r = request(DialogKind::Printer, !title.empty()                   ? title
                                                   : form == PrinterForm::PageSetup ? "Page Setup"
                                                                                    : "Print Setup");
    r.printerForm = form;
    return askFor(std::move(r), settings, &DialogRequest::printer, &DialogAnswer::printer);
}

PrintSettings &programPrinter()
{
    // Created on the first call; later calls return the same object, so a change made through the
    // reference is seen by every caller.
    static PrintSettings printer;
    return printer;
}

bool fontDialog(std::string_view title, FontSpec &font)
{
    return askFor(request(DialogKind::Font, title), font, &DialogRequest::font, &DialogAnswer::font);
}

bool colourDialog(std::string_view title, long &colour)
{
    return askFor(request(DialogKind::Colour, title), colour, &DialogRequest::colour, &DialogAnswer::colour);
}

std::vector<FileMask> fileMasks(std::string_view masks)
{
    std::vector<FileMask> out;
    // Tested before splitting, because split would turn an empty list into one entry with an empty
    // text.
    if (trimmed(masks).empty())
        return {FileMask{"All Files", {"*"}}};
    std::vector<std::string> parts = split(masks, '|');
    // Parts alternate between text and patterns, hence the step of two: "Text|*.txt;*.csv|All|*.*"
    // gives Text with two patterns and All with "*". With an odd count the last text has no
    // patterns of its own.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileMask m{trimmed(parts[i]), {}};
        if (i + 1 < parts.size())
            for (const std::string &p : split(parts[i + 1], ';'))
                if (std::string t = trimmed(p); !t.empty())
                    m.patterns.push_back(t == "*.*" ? "*" : t);
        // Reached both when the pattern part is absent and when it holds nothing but blanks and
        // semicolons.
        if (m.patterns.empty())
            m.patterns.push_back("*");
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace tevo
