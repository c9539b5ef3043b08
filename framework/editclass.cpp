// Edit-in-place editors: their controls and the keys they trap.
#include "framework/editclass.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/values/queue.h"
#include "runtime/windows/control.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// The keys an editor traps and what each asks of the manager.
constexpr std::pair<int, int> kEditKeys[] = {
    {key::Tab, EditAction::Forward},    {key::Shift | key::Tab, EditAction::Backward},
    {key::Enter, EditAction::Complete}, {key::Esc, EditAction::Cancel},
    {key::Down, EditAction::Next},      {key::Up, EditAction::Previous},
};

int actionOfKey(int k)
{
    for (const auto &[trapped, action] : kEditKeys)
        if (trapped == k)
            return action;
    return EditAction::None;
}

void alertOn(Window &w, int feq, int k)
{
    std::vector<int> &alerts = w.at(feq).alerts;
    if (std::find(alerts.begin(), alerts.end(), k) == alerts.end())
        alerts.push_back(k);
}

} // namespace

EditClass::~EditClass() = default;

void EditClass::Init(Window &window, int fieldNo, int listBox, FieldRef useVar)
{
    Kill();
    window_ = &window;
    FIELDNO = fieldNo;
    LISTBOXFEQ = listBox;
    USEVAR = useVar;
    CreateControl();
    if (FEQ) {
        SetReadOnly(READONLY);
        SetAlerts();
    }
}

void EditClass::createAs(int type)
{
    if (!window_)
        return;
    FEQ = window_->create(0, ControlType(type));
    if (!FEQ)
        return;
    Control &c = window_->at(FEQ);
    c.label = "?EIP:" + std::to_string(FIELDNO);   // found by its column
    c.field = USEVAR;
    ResetControl();
}

void EditClass::Kill()
{
    if (window_ && FEQ)
        window_->destroy(FEQ);
    FEQ = 0;
}

void EditClass::SetAlerts()
{
    if (!window_ || !FEQ)
        return;
    for (const auto &[k, action] : kEditKeys)
        alertOn(*window_, FEQ, k);
}

void EditClass::SetReadOnly(bool readOnly)
{
    READONLY = readOnly;
    if (window_ && FEQ)
        window_->setProp(FEQ, Prop::ReadOnly, readOnly ? 1 : 0);
}

int EditClass::TakeAccepted(int action)
{
    if (window_ && FEQ && !READONLY)
        window_->update(FEQ);
    return action;
}

int EditClass::TakeEvent(const Event &e)
{
    if (e.control != FEQ)
        return EditAction::None;
    if (e.code == event::AlertKey) {
        const int action = actionOfKey(e.key);
        return action == EditAction::None ? action : TakeAccepted(action);
    }
    // A control that leaves Tab to itself is left by it: the leaving
    // accept goes on to the next column as a trapped Tab would.
    if (e.code == event::Accepted && e.key == key::Tab && window_ && !window_->alerted(FEQ, key::Tab))
        return TakeAccepted(EditAction::Forward);
    if (e.code == event::NewSelection)
        TakeNewSelection();
    return EditAction::None;
}

void EditClass::ResetControl()
{
    if (window_ && FEQ)
        window_->display(FEQ);
}

void EditEntryClass::CreateControl() { createAs(int(ControlType::Entry)); }

void EditDropListClass::CreateControl()
{
    createAs(int(ControlType::DropList));
    if (!FEQ)
        return;
    if (ListModel *l = window_->list(FEQ)) {
        l->setFrom(Items);
        if (!Format.empty())
            l->setFormat(Format);
    }
    LISTISDOWN = false;
    NEWSELECTED = false;
    ALERTEDKEYEVENT = 0;
    ResetControl();
}

void EditDropListClass::SetAlerts()
{
    if (!window_ || !FEQ)
        return;
    for (const int k : {int(key::Tab), key::Shift | key::Tab, int(key::Enter), int(key::Esc)})
        alertOn(*window_, FEQ, k);
}

int EditDropListClass::TakeEvent(const Event &e)
{
    if (e.control == FEQ && e.code == event::AlertKey)
        ALERTEDKEYEVENT = e.key;
    if (e.control == FEQ && e.code == event::Accepted) {
        NEWSELECTED = true;
        // Taking the choice made the list untouched: where Tab is left to
        // the list, leaving it by Tab must still count as leaving it, or a
        // list whose entry was chosen could never be left for the next cell.
        if (window_ && !window_->alerted(FEQ, key::Tab))
            window_->setProp(FEQ, Prop::Touched, 1);
    }
    return EditClass::TakeEvent(e);
}

void EditDropListClass::TakeNewSelection() { NEWSELECTED = true; }

void EditDropListClass::Kill()
{
    EditClass::Kill();
    LISTISDOWN = false;
}

} // namespace tevo
