// Edit-in-place editors: the control an edit-in-place manager puts over a
// list cell while its row is edited, bound to the variable the cell's value
// is edited in.
//
// An editor's control exists only while its cell is edited: CreateControl
// makes it on the manager's window (a number of its own, after the window's
// last control, labelled "?EIP:<column>"), Kill destroys it. TakeEvent turns the keys the control
// traps into what the manager does next (EditAction); everything else is
// the control's own, except that a control which does not trap Tab and is
// left by it (its leaving accept) goes on to the next column.
//
// Invariants: FEQ is 0 exactly when no control exists; the variable changes
// only through the window's own taking of typed or chosen text (or
// TakeAccepted), never on creation.
#pragma once

#include <string>

#include "runtime/threads/event.h"
#include "runtime/values/fields.h"

namespace tevo {

class Queue;
class Window;

// What a key on an editor asks of the manager.
namespace EditAction {
inline constexpr int None = 0;       // the control's own (typing, choosing)
inline constexpr int Forward = 1;    // Tab: the next column (after the last: the next row)
inline constexpr int Backward = 2;   // Shift+Tab: the column before
inline constexpr int Complete = 3;   // Enter: the row is written, editing ends
inline constexpr int Cancel = 4;     // Esc: the row as it was, editing ends
inline constexpr int Next = 5;       // Down: the row is written, the next row edited
inline constexpr int Previous = 6;   // Up: the row is written, the row before edited
} // namespace EditAction

class EditClass {
public:
    virtual ~EditClass();

    // The control over the cell, hidden until the manager places it.
    virtual void CreateControl() = 0;
    // Binds the editor to its list's field and the variable it edits, and
    // creates its control on `window`.
    virtual void Init(Window &window, int fieldNo, int listBox, FieldRef useVar);
    virtual void Kill();
    // The keys the control traps (Tab, Shift+Tab, Enter, Esc, Up, Down).
    virtual void SetAlerts();
    virtual void SetReadOnly(bool readOnly);
    // The control's text into the variable; the action it asked for.
    virtual int TakeAccepted(int action);
    // An event of the control: what the manager does next.
    virtual int TakeEvent(const Event &e);
    virtual int GetFEQ() const { return FEQ; }
    // The variable's value shown again in the control.
    virtual void ResetControl();
    virtual void TakeNewSelection() {}

    int FEQ = 0;            // the control, while it exists
    FieldRef USEVAR;        // the variable the cell is edited in
    int LISTBOXFEQ = 0;     // the list whose cell it covers
    bool READONLY = false;
    int FIELDNO = 0;        // the list column
    int REQ = 0;            // the request of the row being edited

protected:
    // Makes a control of `type`, bound to USEVAR.
    void createAs(int type);
    Window *window_ = nullptr;
};

// A plain entry.
class EditEntryClass : public EditClass {
public:
    void CreateControl() override;
};

// A drop list over a queue of items; the variable takes the chosen item's
// text (its first field).
class EditDropListClass : public EditClass {
public:
    void CreateControl() override;
    // Tab, Shift+Tab, Enter and Esc: Up and Down choose items.
    void SetAlerts() override;
    int TakeEvent(const Event &e) override;
    void TakeNewSelection() override;
    void Kill() override;

    Queue *Items = nullptr;      // the items offered
    std::string Format;          // the drop list's format; "" = one column per field
    bool LISTISDOWN = false;     // the drop-down is open
    bool NEWSELECTED = false;    // a new item was chosen since the control was made
    int ALERTEDKEYEVENT = 0;     // the last trapped key
};

} // namespace tevo
