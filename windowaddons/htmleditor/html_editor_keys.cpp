// HtmlEditorClass's keys and the control's events: where the focus is, the
// nine keys it takes over (in the editor through the control's commands,
// in the window's other controls through the model's edit commands), Tab
// and Shift+Tab, and the events "ASCIIKeyPress", "BeforeNavigate" and the
// three clicks (html_editor_class.h).
#include "windowaddons/htmleditor/html_editor_class.h"

#include <optional>
#include <utility>

#include "runtime/values/strfuncs.h"
#include "runtime/values/longof.h"
#include "runtime/values/value.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

enum class KeyAction { SelectAll, Copy, Paste, Cut, Redo, Undo, Enter, Tab, BackTab };

// The keys Init registers and what each stands for.
constexpr std::pair<std::int32_t, KeyAction> kKeys[] = {
    {577, KeyAction::SelectAll}, {579, KeyAction::Copy}, {598, KeyAction::Paste},
    {600, KeyAction::Cut},       {601, KeyAction::Redo}, {602, KeyAction::Undo},
    {13, KeyAction::Enter},      {9, KeyAction::Tab},    {265, KeyAction::BackTab},
};

std::optional<KeyAction> keyAction(std::int32_t code)
{
    for (const auto &[c, a] : kKeys)
        if (c == code)
            return a;
    return std::nullopt;
}

// The model's edit command for a key acting in another control. Ctrl+Y
// redoes there: undo was the only edit message a control once had.
EditCommand editCommandOf(KeyAction a)
{
    switch (a) {
    case KeyAction::Copy: return EditCommand::Copy;
    case KeyAction::Paste: return EditCommand::Paste;
    case KeyAction::Cut: return EditCommand::Cut;
    case KeyAction::Redo: return EditCommand::Redo;
    case KeyAction::Undo: return EditCommand::Undo;
    default: return EditCommand::SelectAll;
    }
}

bool nonZero(const std::string &text) { return !Value(text).number().isZero(); }

} // namespace

void HtmlEditorClass::SetCurrentFocus(std::uint8_t inEditor, std::int32_t control)
{
    focusFollowed_ = true;
    if (inEditor == 1) {
        CurrentCtrlHndl = 0;
        CurrentInFocus = 1;
    } else {
        CurrentCtrlHndl = control;
        CurrentInFocus = 0;
    }
}

std::int32_t HtmlEditorClass::CalcNextCtrl(std::int32_t control, std::int16_t direction)
{
    const std::int32_t n = control + direction;
    if (direction >= 0)
        return n;
    const Window *w = ParentWindow.get();
    if (!w || !w->control(n))
        return n;
    const ControlType type = w->at(n).type;
    if (type == ControlType::Prompt || type == ControlType::Group || w->prop(n, Prop::PassedOver).number() == Decimal(1))
        return longOf(w->prop(n, Prop::PreviousFocus));
    return n;
}

void HtmlEditorClass::TakeEvent(std::int32_t code)
{
    if (!DisableAtRuntime && code == event::Selected) {
        const Window *w = topWindow();
        const std::int32_t control = w && w->event().code == code ? w->field() : 0;
        if (control == OcxCtrl)
            SetCurrentFocus(1, 0);
        else
            SetCurrentFocus(0, control);
    }
    TakeEventCommon(code);
}

bool HtmlEditorClass::editorKey(std::int32_t keyCode)
{
    const std::optional<KeyAction> action = keyAction(keyCode);
    if (!action)
        return false;
    switch (*action) {
    case KeyAction::SelectAll: SelectAll(); return true;
    case KeyAction::Copy: Copy(); return true;
    case KeyAction::Paste: Paste(); return true;
    case KeyAction::Cut: Cut(); return true;
    case KeyAction::Redo: Redo(); return true;
    case KeyAction::Undo: Undo(); return true;
    case KeyAction::Enter: SendCr(std::uint8_t(getWhole("useEnterAsBR"))); return true;
    case KeyAction::Tab:
    case KeyAction::BackTab: return false;
    }
    return false;
}

// keyCode is the key of the event in hand: TakeEventCommon passes the alert key.
void HtmlEditorClass::ProcessShortcutKey(std::int32_t keyCode)
{
    if (keyCode == 0)
        return;
    const std::optional<KeyAction> action = keyAction(keyCode);
    Window *w = ParentWindow.get();
    // The window opens with its focus on its first entry and says nothing:
    // before any field-selected event the window's own focus is where the
    // key belongs, not control 0.
    if (!focusFollowed_ && w && w->focus() != 0) {
        CurrentInFocus = w->focus() == OcxCtrl ? 1 : 0;
        CurrentCtrlHndl = CurrentInFocus == 1 ? 0 : w->focus();
    }
    if (CurrentInFocus == 1) {
        if (editorKey(keyCode) || !action || !w)
            return;
        const std::int32_t next = CalcNextCtrl(OcxCtrl, *action == KeyAction::Tab ? 1 : -1);
        w->select(next);
        SetCurrentFocus(0, next);
        return;
    }
    if (!w)
        return;
    w->select(CurrentCtrlHndl);
    if (!action)
        return;
    switch (*action) {
    case KeyAction::SelectAll:
        if (w->control(CurrentCtrlHndl)) {
            w->setProp(CurrentCtrlHndl, Prop::SelStart, 1);
            w->setProp(CurrentCtrlHndl, Prop::SelEnd, std::int64_t(w->prop(CurrentCtrlHndl, Prop::Text).text().size()));
        }
        break;
    case KeyAction::Enter:
        w->post(event::Accepted, 0);
        break;
    case KeyAction::Tab:
    case KeyAction::BackTab: {
        const std::int32_t next = CalcNextCtrl(CurrentCtrlHndl, *action == KeyAction::Tab ? 1 : -1);
        w->select(next);
        SetCurrentFocus(next == OcxCtrl ? 1 : 0, next);
        break;
    }
    default:
        w->edit(editCommandOf(*action), w->focus());
        break;
    }
}

void HtmlEditorClass::EventFunc(int reference, std::int32_t control, std::int32_t)
{
    const std::string name = GetOcxLastEventName(control, reference);
    if (name == "ASCIIKeyPress") {
        std::int32_t key = longOf(Value(GetOcxParam(reference, 1)));
        if (nonZero(GetOcxParam(reference, 2)))
            key += 256;
        if (nonZero(GetOcxParam(reference, 3)))
            key += 512;
        editorKey(key);   // Tab and Shift+Tab do nothing here
    } else if (name == "BeforeNavigate") {
        const std::string address = GetOcxParam(reference, 1);
        if (AllowNavigation == 1)
            GoNavigate(address);
        WebNavigate(address, GetOcxParam(reference, 2));
    } else if (name == "DocumentClick" || name == "MenuClick" || name == "ToolButtonClick") {
        SetCurrentFocus(1, 0);
    }
}

} // namespace tevo
