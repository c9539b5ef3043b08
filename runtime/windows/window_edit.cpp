// Edit commands on a window's controls: the view's widget when it holds
// typed text, else the model's text, with one step of undo and redo per
// window (the last edit command that changed a text). An OLE container
// hands the command to the control it hosts, which acts on its own selection.
#include "runtime/system/clipboard.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

bool editable(ControlType t)
{
    return t == ControlType::Entry || t == ControlType::Text || t == ControlType::Spin || t == ControlType::Combo;
}

bool changes(EditCommand c) { return c == EditCommand::Cut || c == EditCommand::Paste || c == EditCommand::Undo || c == EditCommand::Redo; }

} // namespace

bool Window::edit(EditCommand command, int feq)
{
    if (feq == 0)
        feq = focus_;
    Control *c = control(feq);
    if (c && c->type == ControlType::Ole)
        return c->ole && c->ole->control && c->ole->control->edit(command);
    if (!c || !editable(c->type) || (changes(command) && c->has(attr::ReadOnly)))
        return false;
    if (open_ && windowView().edit(*this, feq, command))
        return true;
    if (command == EditCommand::Undo || command == EditCommand::Redo) {
        const bool undo = command == EditCommand::Undo;
        // Only the last edit, and only while the text is as it left it.
        if (lastEdit_.feq != feq || lastEdit_.undone != !undo
            || c->text != (undo ? lastEdit_.after : lastEdit_.before))
            return false;
        c->text = undo ? lastEdit_.before : lastEdit_.after;
        lastEdit_.undone = undo;
        c->selStart = 1;
        c->selEnd = int(c->text.size());
        notifyChanged(feq, Prop::Text);
        return true;
    }
    EditedText t{c->text, c->selStart, c->selEnd};
    const std::shared_ptr<ClipboardService> clip = clipboard();
    const bool changed = applyEdit(command, t, *clip);
    if (changed)
        lastEdit_ = LastEdit{feq, c->text, t.text, false};
    c->text = std::move(t.text);
    c->selStart = t.start;
    c->selEnd = t.end;
    notifyChanged(feq, changed ? Prop::Text : Prop::SelStart);
    return true;
}

} // namespace tevo
