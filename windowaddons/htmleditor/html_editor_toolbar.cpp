// HtmlEditorClass's toolbar: the buttons whose display flag is 0, sent to
// the control as its hidden-button list.
//
// Invariants: the table lists the 37 display flags in field order, each
// with the name the control knows the button by, case as the control
// spells it ("indent", "orderedlist", "checkbox", "dropdown" in lower
// case); every name in the list is followed by ";".
#include "windowaddons/htmleditor/html_editor_class.h"

#include <array>
#include <string>

namespace tevo {

namespace {

struct ToolbarButton {
    std::uint8_t HtmlEditorClass::*flag;
    const char *name;
};

constexpr std::array<ToolbarButton, 37> kToolbarButtons{{
    {&HtmlEditorClass::DisplayToggleView, "Toggle"},
    {&HtmlEditorClass::DisplayPrint, "Print"},
    {&HtmlEditorClass::DisplayCopy, "Copy"},
    {&HtmlEditorClass::DisplayCut, "Cut"},
    {&HtmlEditorClass::DisplayPaste, "Paste"},
    {&HtmlEditorClass::DisplayAlignLeft, "Align Left"},
    {&HtmlEditorClass::DisplayAlignCenter, "Center"},
    {&HtmlEditorClass::DisplayAlignRight, "Align Right"},
    {&HtmlEditorClass::DisplayBold, "Bold"},
    {&HtmlEditorClass::DisplayItalic, "Italic"},
    {&HtmlEditorClass::DisplayUnderline, "Underline"},
    {&HtmlEditorClass::DisplayStrike, "Strike Through"},
    {&HtmlEditorClass::DisplayIndent, "indent"},
    {&HtmlEditorClass::DisplayUnindent, "Unindent"},
    {&HtmlEditorClass::DisplayFont, "Text"},
    {&HtmlEditorClass::DisplaySpellCheck, "Spell Check"},
    {&HtmlEditorClass::DisplayUndo, "Undo"},
    {&HtmlEditorClass::DisplayRedo, "Redo"},
    {&HtmlEditorClass::DisplayHyperlink, "Link"},
    {&HtmlEditorClass::DisplayImage, "Image"},
    {&HtmlEditorClass::DisplayRemoteImage, "RemoteImage"},
    {&HtmlEditorClass::DisplayNumberList, "orderedlist"},
    {&HtmlEditorClass::DisplayBulletList, "unorderedlist"},
    {&HtmlEditorClass::DisplayTable, "Table"},
    {&HtmlEditorClass::DisplayHr, "HR"},
    {&HtmlEditorClass::DisplayForm, "Form"},
    {&HtmlEditorClass::DisplayTextBox, "TextField"},
    {&HtmlEditorClass::DisplayTextArea, "Textarea"},
    {&HtmlEditorClass::DisplayFileField, "FileField"},
    {&HtmlEditorClass::DisplayHiddenField, "HiddenField"},
    {&HtmlEditorClass::DisplayImageField, "ImageField"},
    {&HtmlEditorClass::DisplayCheckBox, "checkbox"},
    {&HtmlEditorClass::DisplayDropList, "dropdown"},
    {&HtmlEditorClass::DisplayCmdButton, "Button"},
    {&HtmlEditorClass::DisplaySubmitButton, "Submit"},
    {&HtmlEditorClass::DisplayResetButton, "Reset"},
    {&HtmlEditorClass::DisplayRadio, "Radio"},
}};

} // namespace

void HtmlEditorClass::DisplayToolbarButtons()
{
    std::string hidden;
    for (const ToolbarButton &b : kToolbarButtons)
        if (this->*b.flag == 0)
            hidden.append(b.name).append(";");
    SetProperty("HiddenButtons", hidden);
}

} // namespace tevo
