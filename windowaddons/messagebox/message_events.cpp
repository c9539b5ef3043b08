// Running one message: the window's events (TakeEvent), closing it
// (SendClose, CloseNow) and the end (Kill).
//
// Invariants:
// - Only a press of one of the shown buttons answers: in mask mode a press
//   outside the eight positions is ignored and the window stays open.
// - The arrow keys move the focus only along the row; Esc and Alt+F4 do
//   nothing, so the user cannot close the window without an answer.
// - Every event this class posts goes to the current window.
#include "windowaddons/messagebox/brill_standard_message.h"

#include "runtime/system/clipboard.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

void BrillStandardMessageClass::TakeEvent()
{
    Window *w = messageWindow();
    if (!w)
        return;
    const Event &e = w->event();
    switch (e.code) {
    case event::Accepted: {
        const Control *c = w->control(e.control);
        if (!c)
            return;
        Log(std::string("Accepted Event received for ctrl of type: ") + std::to_string(int(c->type))
                + " Text is: " + c->text,
            3);
        if (c->type != ControlType::Button)
            return;
        const int position = e.control - FirstButton + 1;
        if (ButtonsSent == 2) {
            if (position < 1 || position > int(ButtonArray.size()))
                return;
            ReturnValue = ButtonArray[std::size_t(position - 1)];
        } else {
            ReturnValue = position;
        }
        ButtonPressed = e.control;
        SendClose();
        return;
    }
    case event::Selected:
        if (FirstSelectEvent && e.control == FirstButton)
            w->select(DefaultButton);
        FirstSelectEvent = 0;
        return;
    case event::AlertKey: {
        const int key = e.key;
        if (NoOfButtons > 1) {
            const int focus = w->focus(), last = FirstButton + NoOfButtons - 1;
            if (key == key::Left && focus > FirstButton && focus <= last)
                w->select(focus - 1);
            else if (key == key::Right && focus < last)
                w->select(focus < FirstButton ? FirstButton : focus + 1);
        }
        if (CopyKeyTemp != 0 && key == CopyKeyTemp)
            clipboard()->setText(ForClipboard(Message1.view()));
        return;
    }
    case event::Timer:
        if (_CloseAllWindows)
            CloseNow(1);
        return;
    default:
        return;
    }
}

void BrillStandardMessageClass::SendClose()
{
    if (Window *w = messageWindow())
        w->post(event::CloseWindow);
}

void BrillStandardMessageClass::Kill()
{
    if (CreatedRegion == 0)
        return;
    if (Window *w = messageWindow())
        w->destroy(CreatedRegion);
}

void BrillStandardMessageClass::CloseNow(std::int32_t closeAll)
{
    Window *w = messageWindow();
    if (DefaultButton != 0 && Defaults != 0) {
        if (w)
            w->post(event::Accepted, DefaultButton);
    } else if (closeAll != 0) {
        if (w)
            w->post(event::Accepted, FirstButton);
        _CloseAllWindows = 1;
    }
}

} // namespace tevo
