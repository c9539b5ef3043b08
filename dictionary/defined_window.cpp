// The shared part of the window procedures built from a definition.
#include "dictionary/defined_window.h"

#include <stdexcept>

#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/help.h"
#include "runtime/values/checked.h"

namespace tevo {

// The name is copied into the base, not moved, because the window is constructed after the base
// and still reads it.
DefinedWindow::DefinedWindow(std::string procedure, const LibraryModule &library, const WindowDef &definition)
    : WindowProcedure(procedure, library), w(definition, procedure)
{
}

DefinedWindow::DefinedWindow(std::string procedure, const LibraryModule &library, std::string_view module,
                             std::string_view label)
    : DefinedWindow(std::move(procedure), library, windowDef(module, label))
{
}

int DefinedWindow::Init()
{
    // Any other level from the base goes back unchanged, and the toolbar is then not added.
    if (int r = WindowProcedure::Init(); r != Level::Benign)
        return r;
    AddItem(toolbar);
    return Level::Benign;
}

std::string_view DefinedWindow::eventLabel() const
{
    // An event tied to no control yields an empty text, so comparing it with a label is simply
    // false.
    const Control *c = w.control(w.field());
    return c ? std::string_view(c->label) : std::string_view();
}

int DefinedWindow::control(std::string_view label) const
{
    const int feq = w.feq(label);
    if (feq == 0)
        throw std::logic_error(std::string("window of ") + Procedure + " has no control " + std::string(label));
    return feq;
}

int DefinedWindow::closingAnswer() const
{
    // The enum needs its tevo:: prefix because the manager's own member Request hides it here.
    return Request == tevo::Request::Select ? tevo::Response::Cancelled : tevo::Response::Completed;
}

int DefinedWindow::beginList()
{
    // Both labels go through control(), so a definition lacking the list or the Close button
    // throws here rather than running half set up.
    const int browse = control("?Browse:1");
    FirstField = browse;
    AddItem(control("?Close"), closingAnswer());
    return browse;
}

int DefinedWindow::TakeAccepted()
{
    // Help is handled completely here, so the base never sees this button.
    if (eventLabel() == "?Help") {
        // Starts from the window's topic, which stays in force unless a front tab below brings its
        // own. With several sheets directly in the window, the last one whose front tab has a
        // topic wins.
        std::string topic = w.definition().help;
        // The tab in front may have a topic of its own.
        for (int sheet : w.children(0)) {
            if (w.at(sheet).type != ControlType::Sheet)
                continue;
            // A sheet's selection is its tab in front (the first before any choice).
            int tab = int(w.prop(sheet, Prop::Selected).number().toInt64());
            // A selection of 0 means no tab was chosen yet, so the sheet's first child stands in
            // for it.
            if (tab == 0)
                tab = int(w.prop(sheet, Prop::Child, 1).number().toInt64());
            if (const Control *c = w.control(tab); c && !c->help.empty())
                topic = c->help;
        }
        showHelp(HelpAction::Topic, topic);
        return Level::Benign;
    }
    return WindowProcedure::TakeAccepted();
}

// The window refused the text (Rejected): a number a one-byte field cannot
// hold is told to the user; other refusals keep the view's beep.
int DefinedWindow::TakeFieldEvent()
{
    if (w.event().code != event::Rejected)
        return WindowProcedure::TakeFieldEvent();
    Control &c = w.at(w.field());
    // The cast further down writes through the field's address as one byte, so an unbound entry or
    // a field of another type must leave here.
    if (!c.field.valid() || c.field.desc->type != FieldType::Byte)
        return Level::Benign;
    Value typed;
    try {
        // The refused text is read again with the entry's own picture; text that does not fit it
        // is no number to report on, and the exception ends the matter quietly.
        typed = DEFORMAT(c.text, c.picture);
    } catch (const PictureError &) {
        return Level::Benign;
    }
    if (!typed.isNumber())
        return Level::Benign;
    // For 300 the user gets the message, the field stays as it was and nothing is redrawn; a value
    // such as 200 is stored and the entry redrawn from it.
    if (acceptByte(*static_cast<std::uint8_t *>(c.field.addr), typed.number().toInt64(), c.msg))
        w.display(c.feq);
    return Level::Benign;
}

std::string byteRangeMessage(std::string_view what)
{
    return std::string(what) + " must be a whole number from 0 to 255.";
}

bool acceptByte(std::uint8_t &field, long long value, std::string_view what)
{
    if (assignChecked(field, value))
        return true;
    MESSAGE(byteRangeMessage(what), {}, MessageIcon::Exclamation);
    return false;
}

} // namespace tevo
