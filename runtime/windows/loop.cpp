// ACCEPT: a window's event loop. Takes this window's events from its
// thread's queue (the others stay queued), takes a user's action into the
// model before handing the event on, refuses what the entry rules or a
// procedure refuse (the focus held on the control until it is corrected),
// runs the accept-all pass ahead of the queue, lets the window's registered
// callbacks take an event before it is handed on, and ends the loop after a
// close that nobody refused.
#include <algorithm>

#include "runtime/dialogs/message.h"
#include "runtime/hosted/hosted_delivery.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_anchor.h"
#include "runtime/windows/window_view.h"

namespace tevo {

bool Window::wants(const Event &e) const
{
    // Events for no window go to the loop running now, the thread's innermost.
    // Taken to be dropped: events for a window that is gone or is not this
    // thread's, and answers whose caller stopped waiting (a caller that
    // waits takes its answer itself, so none reaches a loop otherwise).
    if (e.window == 0 || e.window == id_ || isAnswerEvent(e.code))
        return true;
    const Window *other = findWindow(e.window);
    return !other || other->thread() != thread_;
}

bool Window::accept()
{
    for (;;) {
        // Hosted controls' events and work for this thread, ahead of the
        // next window event and never inside a call into a control.
        runHostedWork();
        if (!open_)
            return false;
        if (ending_) {
            ending_ = false;
            return false;
        }
        if (closeAsked_) {
            closeAsked_ = false;
            if (!closeRefused_)
                return false;
            closeRefused_ = false;
            closeDown_ = false;
        }
        // A host that follows the window's size on either event sees both.
        if (resizePending_) {
            resizePending_ = false;
            event_ = Event{.code = event::DoResize, .window = id_};
            return true;
        }
        Event e;
        if (!nextPassEvent(e)) {
            e = *nextEvent([this](const Event &x) { return wants(x); }, kWaitForever);
            if (e.code == event::HostedWork)
                continue;
            if ((e.window != 0 && e.window != id_) || isAnswerEvent(e.code))
                continue;
            if (!takeIn(e))
                continue;
        }
        event_ = e;
        if (!registrations_.empty() && runRegistered(e))
            continue;
        resizePending_ = e.code == event::Sized;
        if (e.code == event::CloseWindow || e.code == event::CloseDown) {
            closeAsked_ = true;
            closeRefused_ = false;
            closeDown_ = closeDown_ || e.code == event::CloseDown;
        }
        return true;
    }
}

void Window::keepOpen()
{
    if (closeAsked_)
        closeRefused_ = true;
}

// A user's action, reported by a view, into the model: the typed text, the
// chosen radio or tab, the list row. False drops the event: its control is
// gone, hidden or disabled, or it changed nothing that counts.
bool Window::takeIn(Event &e)
{
    if (e.sender == kQueuedKeySender)
        return takeQueuedKey(e);
    if (e.control != 0 && !control(e.control))
        return false;
    if (e.sender != kFromUser)
        return true;
    if (e.control == 0) {
        if (e.code == event::Maximized || e.code == event::Iconized || e.code == event::Sized) {
            maximized_ = e.code == event::Maximized;
            iconized_ = e.code == event::Iconized;
        }
        // Code that reads the window's place after a user's resize sees
        // the screen's; a maximised window keeps its own, the one it is
        // restored to. Either way the main control takes the room shown.
        if (e.code == event::Sized || e.code == event::Maximized)
            if (const std::optional<Rect> r = windowView().placement(*this)) {
                if (e.code == event::Sized)
                    controls_[0].at = *r;
                followSize(*this, r->width, r->height);
            }
        if (e.code == event::AlertKey || e.code == event::PreAlertKey)
            pendingKey_ = e.key;
        if (e.code == event::GainFocus)
            setActiveWindowId(id_);
        return true;
    }
    if (effectivelyHidden(e.control) || effectivelyDisabled(e.control))
        return false;
    Control &c = at(e.control);
    switch (e.code) {
    case event::Selected:
        // Focus that left a refused control before the refusal sent it back.
        if (refused_ != 0 && e.control != refused_ && !effectivelyHidden(refused_)
            && !effectivelyDisabled(refused_))
            return false;
        focus_ = e.control;
        return true;
    case event::AlertKey:
    case event::PreAlertKey:
        pendingKey_ = e.key;
        if (c.list)
            if (auto press = unpackPress(e.parameter))
                c.list->setLastPress(*press);
        return true;
    case event::NewSelection:
    case event::Accepted:
        break;
    case event::Drop:
        // Text dropped on a list reaches the window only when the list takes it.
        return !c.list || c.list->acceptsText();
    case event::ListMouse:
        // The list's own message: its model and the hook on it take it.
        if (c.list)
            c.list->takeMouse(unpackListMouse(e));
        return false;
    case event::ListMenuKey: {
        // A right click on the cell the key's popup is for, then the key
        // itself for whoever alerts it (a browse shows its popup there).
        if (!c.list)
            return false;
        const ListMouse m = unpackListMouse(e);
        c.list->takeMenuKey(m.x, m.y, m.at);
        if (!alerted(c.feq, key::MenuKey))
            return false;
        e.code = event::AlertKey;
        e.key = key::MenuKey;
        e.notifyCode = 0;
        e.parameter = packPress(m.at.row, m.at);
        pendingKey_ = e.key;
        return true;
    }
    case event::ColumnSized:
        if (c.list)
            if (const ListColumn *col = c.list->column(e.key)) {
                ListColumn sized = *col;
                sized.width = std::int16_t(std::clamp<std::int64_t>(e.parameter, 0, 32767));
                if (c.list->setColumn(e.key, sized)) {
                    c.format = c.list->format();
                    notifyChanged(c.feq, Prop::Format);
                }
            }
        return false;
    case event::ColumnsScrolled:
        if (c.list && c.list->hScrollPos() != e.key && c.list->setHScrollPos(int(e.key)))
            notifyChanged(c.feq, Prop::HScrollPos);
        return false;
    default:
        if (c.list && e.code == event::ScrollDrag && c.list->thumb() < 0)
            c.list->scrollTo(int(e.parameter));
        return true;
    }
    // NewSelection or Accepted from the user.
    switch (c.type) {
    case ControlType::Radio: {
        Control *option = control(c.parent);
        if (!option || option->type != ControlType::Option || option->has(attr::ReadOnly))
            return false;
        option->choice = c.feq;
        option->text = c.value;
        e.control = option->feq;
        updateOne(*option);
        notifyChanged(option->feq, Prop::Selected);
        return true;
    }
    case ControlType::Tab: {
        Control *sheet = control(c.parent);
        if (!sheet)
            return false;
        sheet->choice = c.feq;
        e.control = sheet->feq;
        notifyChanged(sheet->feq, Prop::Selected);
        return true;
    }
    case ControlType::Check:
        if (c.has(attr::ReadOnly))
            return false;
        c.set(attr::Checked, e.parameter != 0);
        updateOne(c);
        return true;
    case ControlType::List: {
        const int row = unpackRow(e.parameter);
        if (auto press = unpackPress(e.parameter))
            c.list->setLastPress(*press);
        if (row > 0)
            c.list->select(row);
        windowView().listChanged(*this, c.feq);
        return true;
    }
    case ControlType::Button:
    case ControlType::Item:
        return true;
    default:
        break;
    }
    if (!isDataControl(c.type) || c.has(attr::ReadOnly))
        return false;
    // Typed text: left with Tab unchanged counts only when touched, or
    // when it was refused (it is refused again). Text the user did not
    // edit is never taken: the view may have posted it before the variable
    // changed (a lookup the focus left for).
    const bool asShown = e.parameter == kTextAsShown;
    const bool unchanged = asShown || CLIP(e.text) == CLIP(c.text);
    if (e.key == key::Tab && unchanged && !c.has(attr::Touched) && c.feq != refused_)
        return false;
    if (asShown && c.feq != refused_) {   // nothing typed: the variable stands as it is now
        if (e.code == event::Accepted)
            c.set(attr::Touched, false);
        return true;
    }
    c.text = e.text;
    if (e.code == event::NewSelection) {
        updateOne(c);   // text half typed may not read yet; it stays as typed
        return true;
    }
    c.set(attr::Touched, false);
    if (std::string why = readInto(c); !why.empty()) {
        e.code = event::Rejected;
        refuse(c.feq, std::move(why));
        return true;
    }
    if (c.feq == refused_)
        clearRefusal();
    displayOne(c);
    return true;
}

void Window::acceptAll()
{
    passQueue_.clear();
    for (int f : order_) {
        const Control &c = at(f);
        if (f > 0 && isDataControl(c.type) && !effectivelyHidden(f) && !effectivelyDisabled(f))
            passQueue_.push_back(f);
    }
    passRunning_ = true;
    notifyChanged(0, Prop::AcceptAll);
}

void Window::stopAcceptAll(int focusOn)
{
    const bool was = inAcceptAll();
    passQueue_.clear();
    passRunning_ = false;
    if (was)
        notifyChanged(0, Prop::AcceptAll);
    if (focusOn)
        select(focusOn);
}

// The pass's next Accepted, or its Completed after the last control. A
// control whose text is refused, or a required control that is blank, stops
// the pass with the focus on it and says why.
bool Window::nextPassEvent(Event &out)
{
    if (!passRunning_)
        return false;
    if (passQueue_.empty()) {
        passRunning_ = false;
        out = Event{.code = event::Completed, .window = id_};
        return true;
    }
    const int feq = passQueue_.front();
    passQueue_.pop_front();
    Control &c = at(feq);
    std::string why = readInto(c);
    if (why.empty() && c.has(attr::Required) && isBlank(c))
        why = kRequiredMessage;
    if (!why.empty()) {
        refuse(feq, std::move(why));
        return false;
    }
    if (feq == refused_)
        clearRefusal();
    out = Event{.code = event::Accepted, .control = feq, .window = id_};
    return true;
}

void Window::refuse(int feq, std::string message)
{
    if (!control(feq))
        return;
    const bool stopsPass = inAcceptAll();
    // Refused before it is selected, so the view selecting it knows its
    // text is refused and selects it whole: what is typed next replaces it.
    refused_ = feq;
    refusal_ = std::move(message);
    select(feq);
    windowView().beep();
    notifyChanged(0, Prop::StatusText);
    // An OK that does nothing but beep and write in the status bar is
    // missed: the box names the field, and the focus waits there.
    if (stopsPass) {
        const std::string name = fieldName(feq);
        MESSAGE(name.empty() ? refusal_ : name + ": " + refusal_);
    }
}

std::string Window::fieldName(int feq) const
{
    const Control *c = control(feq);
    if (!c)
        return {};
    std::string name;
    int before = 0;
    for (int f : order_) {
        if (f == feq)
            break;
        before = f;
    }
    if (const Control *prompt = control(before); prompt && prompt->type == ControlType::Prompt)
        name = prompt->text;
    else if (c->type == ControlType::Check)
        name = c->text;
    else
        name = c->msg;
    name = std::string(CLIP(LEFT(menuCaption(name))));
    while (!name.empty() && name.back() == ':')
        name = std::string(CLIP(name.substr(0, name.size() - 1)));
    return name;
}

void Window::clearRefusal()
{
    if (refused_ == 0)
        return;
    refused_ = 0;
    refusal_.clear();
    notifyChanged(0, Prop::StatusText);
}

int Window::popup(std::string_view entries)
{
    const std::vector<PopupEntry> list = plainPopup(popupEntries(entries));
    const int chosen = popup(list);
    return chosen < 0 ? 0 : int(std::count_if(list.begin(), list.begin() + chosen + 1, [](const PopupEntry &e) { return !e.separator; }));
}

int Window::popup(const std::vector<PopupEntry> &list, int x, int y)
{
    static int nextRequest = 0;
    const int request = ++nextRequest;
    windowView().popup(*this, request, list, x, y);
    auto answer = nextEvent(
        [request](const Event &e) {
            return (e.code == event::PopupChosen && e.parameter == request) || e.code == event::CloseDown;
        },
        kWaitForever);
    if (answer->code == event::CloseDown) {
        postEvent(thread_, *answer);   // for the loop that will end
        return -1;
    }
    const int chosen = choosableEntry(list, answer->key);
    return chosen >= 0 && list[std::size_t(chosen)].enabled ? chosen : -1;
}

} // namespace tevo
