// DISPLAY, UPDATE and CHANGE: values between controls and their bound
// variables, through the control's picture.
//
// A control shows its variable formatted by its picture (as it is when the
// picture is blank or cannot be read), as the entry rules trim it; its text
// goes back through DEFORMAT. Text the rules refuse (too long, or what the
// picture cannot read), or a value the variable cannot hold, leaves the
// variable as it was, and the reading says what the control takes.
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

std::string formatted(const Control &c, const Value &v)
{
    if (CLIP(c.picture).empty())
        return v.text();
    try {
        return FORMAT(v, c.picture);
    } catch (const PictureError &) {
        return v.text();
    }
}

bool editsText(ControlType t)
{
    switch (t) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropList:
    case ControlType::String:
    case ControlType::Prompt:
        return true;
    default:
        return false;
    }
}

} // namespace

void Window::displayOne(Control &c)
{
    if (c.list) {
        c.list->refresh();
        if (open_)
            windowView().listChanged(*this, c.feq);
    }
    if (!c.field.valid())
        return;
    const Value v = c.field.get();
    switch (c.type) {
    case ControlType::Check:
        c.set(attr::Checked, CLIP(v.text()) == CLIP(c.value));
        notifyChanged(c.feq, Prop::Checked);
        return;
    case ControlType::Option: {
        c.choice = 0;
        c.text = std::string(CLIP(v.text()));
        for (int r : children(c.feq))
            if (at(r).type == ControlType::Radio && CLIP(at(r).value) == CLIP(c.text)) {
                c.choice = r;
                break;
            }
        notifyChanged(c.feq, Prop::Selected);
        return;
    }
    case ControlType::Progress:
        c.progress = int(v.number().toInt64());
        notifyChanged(c.feq, Prop::Progress);
        return;
    default:
        if (!editsText(c.type))
            return;
        c.text = entryShows(c, formatted(c, v));
        notifyChanged(c.feq, Prop::Text);
    }
}

// A control without a variable still refuses text its picture cannot read.
std::string Window::readInto(Control &c)
{
    const bool bound = c.field.valid();
    bool held = true;
    switch (c.type) {
    case ControlType::Check:
        held = !bound || c.field.setText(c.has(attr::Checked) ? c.value : c.offValue);
        break;
    case ControlType::Option:
        held = !bound || c.field.setText(c.text);
        break;
    default: {
        if (!isDataControl(c.type) || c.type == ControlType::List || c.has(attr::ReadOnly))
            return {};
        EntryReading r = readEntry(c, c.text);
        if (!r.value)
            return std::move(r.refusal);
        held = !bound || c.field.set(*r.value);
    }
    }
    return held ? std::string() : unfitMessage(*c.field.desc);
}

bool Window::updateOne(Control &c) { return readInto(c).empty(); }

// A control's own DISPLAY ends its refusal; DISPLAY of every control leaves
// the text the user is correcting as typed.
void Window::display(int feq)
{
    if (feq != 0) {
        if (Control *c = control(feq)) {
            if (feq == refused_)
                clearRefusal();
            displayOne(*c);
        }
        return;
    }
    for (int f : order_)
        if (f != refused_)
            displayOne(at(f));
}

bool Window::update(int feq)
{
    if (feq != 0) {
        Control *c = control(feq);
        return c && updateOne(*c);
    }
    bool all = true;
    for (int f : order_)
        all = updateOne(at(f)) && all;
    return all;
}

bool Window::change(int feq, const Value &value)
{
    Control *c = control(feq);
    if (!c)
        return false;
    if (c->field.valid() && !c->field.set(value))
        return false;
    if (feq == refused_)
        clearRefusal();
    if (!c->field.valid()) {
        c->text = entryShows(*c, formatted(*c, value));
        notifyChanged(feq, Prop::Text);
        return true;
    }
    displayOne(*c);
    return true;
}

Value Window::contents(int feq) const
{
    const Control *c = control(feq);
    if (!c)
        return {};
    if (c->field.valid())
        return c->field.get();
    return c->text;
}

bool Window::isBlank(const Control &c) const
{
    if (c.field.valid()) {
        const Value v = c.field.get();
        return v.isNumber() ? v.number().isZero() : CLIP(v.text()).empty();
    }
    return CLIP(c.text).empty();
}

} // namespace tevo
