// HtmlEditorClass's editing commands, property setters and getters: each
// one call text handed to the base (html_editor_class.h).
#include "windowaddons/htmleditor/html_editor_class.h"

#include "runtime/values/strfuncs.h"
#include "runtime/values/longof.h"
#include "runtime/values/value.h"

namespace tevo {

// Turns typed calls into the call texts and property values a hosted control takes, and hands them
// to the base class. Commands go through command(); setters send numbers as decimal text and
// strings as given; getters ask the control on each call and convert the answer where a number or
// flag is wanted. The only state kept here is EditMode, written by SetEditMode() and refreshed by
// GetEditMode(). Commands return nothing, so a caller learns their effect by reading a property
// afterwards.
std::string HtmlEditorClass::quoted(std::string_view x)
{
    // The text say "hi" becomes "say ""hi""", the last three quotes being the doubled one and the
    // closing one; an empty text becomes two quotes.
    std::string q = "\"";
    for (char c : x) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + '"';
}

// Call texts must arrive complete, with their arguments already quoted: nothing is checked or
// escaped here.
void HtmlEditorClass::command(std::string_view call) { OcxDirectCommand(call); }

void HtmlEditorClass::setByte(std::string_view property, std::uint8_t value)
{
    // to_string() widens the byte to an int, so 1 is sent as the digit "1" and not as the
    // character with code 1.
    SetProperty(property, std::to_string(value));
}

// Since a text that is no number gives 0, a result of 0 does not prove that the property holds 0.
std::int32_t HtmlEditorClass::getWhole(std::string_view property) { return longOf(Value(GetProperty(property))); }

std::uint8_t HtmlEditorClass::getFlag(std::string_view property)
{
    // Compared as a number, not as text: "0" and "0.0" both give 0, while "-1", the COM value for
    // true, gives 1.
    return Value(GetProperty(property)).number().isZero() ? 0 : 1;
}

// ---- commands without arguments

void HtmlEditorClass::ToggleBold() { command("Bold_Document()"); }
// Up to InsertHorizontalLine() the call texts are spelled as in the toolbar's table in
// html_view.cpp; keep both in step when one changes.
void HtmlEditorClass::ToggleItalic() { command("Italic_Document()"); }
void HtmlEditorClass::ToggleUnderline() { command("Underline_Document()"); }
void HtmlEditorClass::ToggleStrikethrough() { command("Strike_Document()"); }
void HtmlEditorClass::ToggleNumericalList() { command("Numbered_List()"); }
void HtmlEditorClass::ToggleBulletList() { command("Unnumbered_List()"); }
void HtmlEditorClass::Indent() { command("Indent_Document()"); }
void HtmlEditorClass::Unindent() { command("Unindent_Document()"); }
void HtmlEditorClass::JustifyLeft() { command("Left_Justify()"); }
void HtmlEditorClass::JustifyCenter() { command("Center_Justify()"); }
void HtmlEditorClass::JustifyRight() { command("Right_Justify()"); }
void HtmlEditorClass::ChangeFont() { command("Change_Font()"); }
void HtmlEditorClass::Undo() { command("Undo_Document()"); }
void HtmlEditorClass::Redo() { command("Redo_Document()"); }
void HtmlEditorClass::Cut() { command("Cut_document()"); }
void HtmlEditorClass::Copy() { command("Copy_document()"); }
void HtmlEditorClass::Paste() { command("Paste_document()"); }
// Sent without parentheses, as the toolbar's entry is.
void HtmlEditorClass::SpellCheck() { command("SpellCheck"); }
void HtmlEditorClass::InsertTable() { command("Table_Document()"); }
void HtmlEditorClass::InsertLink() { command("Insert_Link()"); }
void HtmlEditorClass::InsertHorizontalLine() { command("Insert_HR()"); }
// From here to StopNavigation() the calls have no button in the toolbar's table.
void HtmlEditorClass::InsertForm() { command("Insert_Form()"); }
void HtmlEditorClass::ScrollToTop() { command("ScrollToTop()"); }
void HtmlEditorClass::ScrollToBottom() { command("ScrollToBottom()"); }
void HtmlEditorClass::RevertToOriginal() { command("RevertToOriginal()"); }
void HtmlEditorClass::StopNavigation() { command("Stop"); }

// ---- commands with arguments

void HtmlEditorClass::SendCr(std::uint8_t value) { command("SendCR(" + std::to_string(value) + ")"); }

void HtmlEditorClass::SelectText(std::uint32_t start, std::uint32_t end)
{
    // Both numbers go out unsigned and in the order given: a caller's -1 would be sent as
    // 4294967295, and a start beyond the end is not swapped.
    command("SelectText(" + std::to_string(start) + ", " + std::to_string(end) + ")");
}

// By the length of the HTML, as callers have always had it: the control
// stops an end past the text at its end.
void HtmlEditorClass::SelectAll() { SelectText(0, std::uint32_t(CLIP(GetDocumentHtml()).size())); }

void HtmlEditorClass::OpenDocument(std::string_view file, std::uint8_t option)
{
    // Trailing blanks are clipped before quoting, because inside the quotes they would count as
    // part of the name. With option 0, "a.htm" padded with blanks is sent as
    // Open_document("a.htm", 0).
    command("Open_document(" + quoted(CLIP(file)) + ", " + std::to_string(option) + ")");
}

// ---- property setters

void HtmlEditorClass::SetEditMode(std::uint8_t mode)
{
    // The field keeps the caller's number, but only 1 turns editing on: mode 2 is stored as 2 and
    // sent as 0.
    EditMode = mode;
    setByte("EditorEnabled", EditMode == 1 ? 1 : 0);
}

// The value travels as an argument of its own, not inside a call text, so quotes in the HTML are
// not doubled.
void HtmlEditorClass::SetDocumentHtml(std::string_view html) { SetProperty("DocumentHTML", html); }
void HtmlEditorClass::SetDocumentTitle(std::string_view title) { SetProperty("DocumentTitle", title); }
void HtmlEditorClass::SetBaseUrl(std::string_view address) { SetProperty("BaseURL", address); }

void HtmlEditorClass::SetCssText(std::string_view css)
{
    // Switched off before the text is written, and left off: a caller who wants the flag on has to
    // set it again after this call.
    SetCssHttp(0);
    SetProperty("CSSText", css);
}

// The byte is not reduced to 0 or 1: 5 is sent as "5" and comes back from GetCssHttp() as 1. The
// other setters built on setByte() pass their number through in the same way, except
// SetEditMode().
void HtmlEditorClass::SetCssHttp(std::uint8_t on) { setByte("CSShttp", on); }
void HtmlEditorClass::SetLocalImageStore(std::string_view folder) { SetProperty("LocalImageStore", folder); }
void HtmlEditorClass::SetSelectionBorderColour(std::string_view colour) { SetProperty("SelectionBorderColor", colour); }
void HtmlEditorClass::SetSelectionBorderWidth(std::uint8_t width) { setByte("SelectionBorderWidth", width); }
void HtmlEditorClass::SetSelectionBorderStyle(std::uint8_t style) { setByte("SelectionBorderStyle", style); }
void HtmlEditorClass::SetBorderStyle(std::uint8_t style) { setByte("BorderStyle", style); }
void HtmlEditorClass::SetHighlightDomSel(std::uint8_t on) { setByte("HighlightDOMSelection", on); }
void HtmlEditorClass::SetHighlightDomSelOnClick(std::uint8_t on) { setByte("HighlightDOMSelectionOnClick", on); }
// The editor's view reads a property of this name at each Enter it handles itself and passes it on
// as the argument of "SendCR".
void HtmlEditorClass::SetEnterAsBreak(std::uint8_t on) { setByte("useEnterAsBR", on); }
void HtmlEditorClass::SetConvertUnicodeChrs(std::uint8_t on) { setByte("AlwaysConvertUnicodeCharacters", on); }
void HtmlEditorClass::ShowFormToolbar(std::uint8_t on) { setByte("ShowFormToolbar", on); }
void HtmlEditorClass::ShowFormattingToolbar1(std::uint8_t on) { setByte("ShowFormattingToolbar1", on); }
void HtmlEditorClass::ShowFormattingToolbar2(std::uint8_t on) { setByte("ShowFormattingToolbar2", on); }
// This property name starts in lower case, unlike its neighbours, and is sent exactly so.
void HtmlEditorClass::ShowDomToolbar(std::uint8_t on) { setByte("showDOMToolbar", on); }
void HtmlEditorClass::ShowDocBackgroundImage(std::uint8_t on) { setByte("ShowDocumentBackgroundImage", on); }

// ---- property getters

std::string HtmlEditorClass::GetDocumentHtml() { return GetProperty("DocumentHTML"); }
// Nothing is cached: two calls in a row ask the control twice, and the second may differ if the
// user typed in between.
std::string HtmlEditorClass::GetAllHtml() { return GetProperty("AllHTML"); }
std::string HtmlEditorClass::GetDocumentText() { return GetProperty("DocumentText"); }
std::string HtmlEditorClass::GetDocumentTitle() { return GetProperty("DocumentTitle"); }
std::string HtmlEditorClass::GetBaseUrl() { return GetProperty("BaseURL"); }
std::string HtmlEditorClass::GetCssText() { return GetProperty("CSSText"); }
std::string HtmlEditorClass::GetDomObject() { return GetProperty("DOM"); }
std::string HtmlEditorClass::GetSelectionBorderColour() { return GetProperty("SelectionBorderColor"); }
// The setter can send only 0 to 255, but the reading is a full signed number, so a larger value
// held by the control is not cut to a byte.
std::int32_t HtmlEditorClass::GetSelectionBorderWidth() { return getWhole("SelectionBorderWidth"); }
std::int32_t HtmlEditorClass::GetSelectionBorderStyle() { return getWhole("SelectionBorderStyle"); }
std::int32_t HtmlEditorClass::GetBorderStyle() { return getWhole("BorderStyle"); }
std::uint8_t HtmlEditorClass::GetCssHttp() { return getFlag("CSShttp"); }
std::uint8_t HtmlEditorClass::GetConvertUnicodeChrs() { return getFlag("AlwaysConvertUnicodeCharacters"); }
std::uint8_t HtmlEditorClass::GetHighlightDomSel() { return getFlag("HighlightDOMSelection"); }
std::uint8_t HtmlEditorClass::GetHighlightDomSelOnClick() { return getFlag("HighlightDOMSelectionOnClick"); }
std::uint8_t HtmlEditorClass::IsDirty() { return getFlag("IsDirty"); }

std::uint8_t HtmlEditorClass::GetEditMode()
{
    // Replaces whatever SetEditMode() stored, so the field is 0 or 1 after this call and reflects
    // the control rather than the last request.
    EditMode = getFlag("EditorEnabled");
    return EditMode;
}

} // namespace tevo
