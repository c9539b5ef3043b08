// HtmlEditorClass's document work: saving with its wait, text inserted at
// the cursor, images, and find-and-replace over the HTML
// (html_editor_class.h).
#include "windowaddons/htmleditor/html_editor_class.h"

#include "runtime/system/filerewrite.h"
#include "runtime/system/paths.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Whether text is one quoted argument already: it begins and ends with '"'
// and every '"' between is doubled.
bool isQuotedArgument(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (inner[i] == '"' && (++i >= inner.size() || inner[i] != '"'))
            return false;
    return true;
}

// The caller's text as one argument of a call: kept when it is one
// already; between quotes that are not its own, what lies inside them
// quoted; anything else quoted whole.
std::string oneArgument(std::string_view text)
{
    if (isQuotedArgument(text))
        return std::string(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return HtmlEditorClass::quoted(text.substr(1, text.size() - 2));
    return HtmlEditorClass::quoted(text);
}

// The current directory put back when the scope ends, whatever a dialog
// of the control did to it.
class KeepDirectory {
public:
    KeepDirectory() : folder_(currentDirectory()) {}
    ~KeepDirectory()
    {
        if (!folder_.empty())
            setCurrentDirectory(folder_);
    }
    KeepDirectory(const KeepDirectory &) = delete;
    KeepDirectory &operator=(const KeepDirectory &) = delete;

private:
    std::string folder_;
};

} // namespace

void HtmlEditorClass::insertAtCursor(std::string_view text, int where)
{
    command("InsertAtCursor(" + oneArgument(CLIP(text)) + ", " + std::to_string(where) + ")");
}

void HtmlEditorClass::InsertAtCursor_ReplaceSel(std::string_view text) { insertAtCursor(text, 0); }
void HtmlEditorClass::InsertAtCursor_BeforeSel(std::string_view text) { insertAtCursor(text, 1); }
void HtmlEditorClass::InsertAtCursor_AfterSel(std::string_view text) { insertAtCursor(text, 2); }

void HtmlEditorClass::InsertText(std::string_view text, std::optional<std::string_view> position)
{
    const std::string_view where = position ? CLIP(*position).substr(0, 6) : std::string_view("AFTER");
    if (where == "BEFORE")
        InsertAtCursor_BeforeSel(text);
    else if (where == "AFTER")
        InsertAtCursor_AfterSel(text);
}

void HtmlEditorClass::imageCall(std::string_view method, std::optional<std::string_view> name)
{
    const KeepDirectory keep;
    command(std::string(method) + "(" + (name ? quoted(CLIP(*name)) : std::string()) + ")");
}

void HtmlEditorClass::InsertImage(std::optional<std::string_view> file) { imageCall("Insert_Image", file); }
void HtmlEditorClass::InsertImageFromUrl(std::optional<std::string_view> address)
{
    imageCall("InsertImageFromURL", address);
}
void HtmlEditorClass::InsertImageNoFtp(std::optional<std::string_view> file) { imageCall("Insert_Image_NoFTP", file); }

// The old file is never removed first: the control writes the new one
// beside it and renames it over, so a refused save leaves it whole. The
// save shows as another file at the path (or another version of it), or,
// for no name, as a clean document.
std::uint8_t HtmlEditorClass::SaveDocument(std::string_view file, std::uint8_t option)
{
    const std::string name(CLIP(file));
    const std::string path = localFilePath(name);
    const FileStamp before = name.empty() ? FileStamp{} : stampOf(path);
    {
        const KeepDirectory keep;
        command("Save_document(" + quoted(name) + ", " + std::to_string(option) + ")");
    }
    const auto shows = [&] {
        if (name.empty())
            return IsDirty() == 0;
        const FileStamp now = stampOf(path);
        return now.exists && now != before;
    };
    return waitUntil(shows, long(TimeOutSave) * 100) ? 1 : 0;
}

void HtmlEditorClass::FindReplace(std::string_view find, std::string_view replace)
{
    const std::string_view what = CLIP(find), with = CLIP(replace);
    if (what.empty())
        return;
    const std::string html(CLIP(GetDocumentHtml()));
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, from)) {
        result.append(html, from, at - from).append(with);
        from = at + what.size();
    }
    if (from == 0)
        return;   // not found: nothing written
    result.append(html, from, std::string::npos);
    SetDocumentHtml(result);
}

} // namespace tevo
