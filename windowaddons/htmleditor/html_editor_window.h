// HtmlEditorWindow: the window in which a user edits one HTML document
// with the HTML editor control, hosted through HtmlEditorClass on the
// window's own OLE container (kind "W"). Its definition is "HtmlEditor" of
// module "tevobase$htmleditor" (resources/tevobase.cpp): a resizable
// window "HTML Editor" whose "&File" menu opens, saves, saves as, prints,
// writes a PDF and closes.
//
// Invariants:
// - The window's file is the one last opened or saved; a file named at the
//   start that does not exist yet is a new, empty document of that name.
// - "&Save" writes the window's file (with none it is "Save &As..."); the
//   file changes only when a save or an open succeeded.
// - Closing a changed document ("IsDirty" 1), whether by "&Close", the
//   close box or the program's end, asks first: Yes saves (the window stays
//   when the save fails or no name was chosen), No closes, Cancel stays.
// - The editor fills the client area whatever its size.
// - The title names the window's file: "HTML Editor - letter.htm", or
//   "HTML Editor" alone while the document has no file.
#pragma once

#include <string>
#include <string_view>

#include "runtime/windows/control.h"

namespace tevo {

inline constexpr std::string_view kHtmlEditorModule = "tevobase$htmleditor";
inline constexpr std::string_view kHtmlEditorLabel = "HtmlEditor";
inline constexpr std::string_view kHtmlEditorCaption = "HTML Editor";
inline constexpr std::string_view kHtmlEditorProcedure = "HtmlEditorWindow";

// The labels of the window's controls and menu items.
namespace html_editor_window {
inline constexpr std::string_view kEditor = "?HtmlEditor";
inline constexpr std::string_view kOpen = "?HtmlOpen";
inline constexpr std::string_view kSave = "?HtmlSave";
inline constexpr std::string_view kSaveAs = "?HtmlSaveAs";
inline constexpr std::string_view kPrint = "?HtmlPrint";
inline constexpr std::string_view kPdf = "?HtmlPdf";
inline constexpr std::string_view kClose = "?HtmlClose";
// The file dialogs' masks.
inline constexpr std::string_view kHtmlMasks = "HTML Documents (*.htm, *.html)|*.htm;*.html|All Files (*.*)|*.*";
inline constexpr std::string_view kPdfMasks = "PDF Documents (*.pdf)|*.pdf";
} // namespace html_editor_window

// Opens the window on the calling logical thread and runs it until it
// closes; file, when not empty, is opened first.
void HtmlEditorWindow(std::string_view file = {});

// The window's title for its file (the name without its folder).
std::string htmlEditorTitle(std::string_view file);

// The question asked before a changed document closes.
std::string saveChangesQuestion(std::string_view file);

} // namespace tevo
