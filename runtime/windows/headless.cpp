// The headless driver and its view: user actions as the events a view would
// post, each checked for what a user could really do, then the scheduler
// run until the procedures have reacted.
#include "runtime/windows/headless.h"

#include <stdexcept>

#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/window_hooks.h"
#include "runtime/windows/window_watch.h"

namespace tevo {

namespace {

// Turns what a user could not do into a std::logic_error that names the window and the control.
// Below it, an action usually finds its control through usable, and send posts the event and
// settles, so the call returns once the program has reacted. List actions work out pixels from the
// list's geometry, while pointer and wheel actions bypass send and settle for themselves.
// HeadlessView is the installed window view while a Headless lives; it answers popups from a queue
// and remembers the sizes a user gave windows.
[[noreturn]] void refuse(const Window &w, std::string_view label, const std::string &why)
{
    throw std::logic_error("window \"" + std::string(CLIP(w.at(0).text)) + "\""
                           + (label.empty() ? std::string() : ", control " + std::string(label)) + ": " + why);
}

// A child of the given type whose label or caption (without "&") is name.
int findByText(const Window &w, ControlType type, std::string_view name)
{
    // The first match in the window's control order wins, so of two tabs with the same caption
    // only the first can be reached this way.
    for (int feq : w.controls()) {
        const Control &c = w.at(feq);
        if (c.type == type && (equalsNoCase(c.label, name) || equalsNoCase(menuCaption(c.text), menuCaption(name))))
            return feq;
    }
    return 0;
}

} // namespace

void HeadlessView::popup(Window &w, int request, const std::vector<PopupEntry> &entries, int x, int y)
{
    lastEntries_ = entries;
    lastPopupAt_ = {x, y};
    lastPopup_.clear();
    for (const PopupEntry &e : entries)
        lastPopup_.push_back(e.separator ? "-" : e.text);
    int answer = 0;
    // Each popup uses up one queued answer; with none left it is answered 0 at once. The answer
    // travels as an event, with the request number telling the asking code which popup it belongs
    // to.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    postEvent(w.thread(), Event{.code = event::PopupChosen, .window = w.id(), .key = answer, .parameter = request});
}

// Replaces answers still waiting from an earlier call rather than adding to them.
void HeadlessView::answerPopups(std::vector<int> answers) { answers_.assign(answers.begin(), answers.end()); }

// The view in place before is kept and put back by the destructor, so nested drivers must end in
// the reverse order of their creation.
Headless::Headless(Scheduler &scheduler) : scheduler_(scheduler), previous_(setWindowView(&view_)) {}

Headless::~Headless() { setWindowView(previous_); }

int Headless::start(std::function<void()> procedure)
{
    const int t = scheduler_.start([p = std::move(procedure)](const std::string &) { p(); });
    // Settling first means windows the procedure opens straight away can be looked up as soon as
    // this returns.
    settle();
    return t;
}

void Headless::settle()
{
    // The hook may itself give threads something to do, so the scheduler runs again until none is
    // ready. The hook runs at least once per call.
    do {
        scheduler_.runUntilIdle();
        if (afterStep_)
            afterStep_();
    } while (scheduler_.hasReady());
}

bool Headless::waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    // The hook runs before each test, so the condition sees its effects. Whether the condition
    // held or the time ran out, the program is settled before the result is returned.
    const bool ok = scheduler_.runUntil(
        [&] {
            if (afterStep_)
                afterStep_();
            return done();
        },
        limit);
    settle();
    return ok;
}

bool Headless::waitClosed(int windowId, std::chrono::milliseconds limit)
{
    // The id is captured rather than the window, which may no longer exist when the condition is
    // tested.
    return waitUntil([windowId] { return findWindow(windowId) == nullptr; }, limit);
}

Window &Headless::window(std::string_view name)
{
    if (Window *w = findWindow(name))
        return *w;
    throw std::logic_error("no open window \"" + std::string(name) + "\"");
}

bool Headless::isOpen(std::string_view name) const { return findWindow(name) != nullptr; }

// The window is checked before the control, so a blocked window is reported even when the label is
// wrong too. An empty label means the window itself and gives 0 once those checks pass.
int Headless::usable(Window &w, std::string_view label) const
{
    if (!w.isOpen())
        refuse(w, label, "the window is closed");
    if (w.blocked())
        refuse(w, label, "a window of its thread is open over it");
    if (label.empty())
        return 0;
    const int feq = w.feq(label);
    if (!feq)
        refuse(w, label, "no such control");
    if (w.effectivelyHidden(feq))
        refuse(w, label, "hidden");
    if (w.effectivelyDisabled(feq))
        refuse(w, label, "disabled");
    return feq;
}

void Headless::send(Window &w, Event e)
{
    postEvent(w.thread(), std::move(e));
    settle();
}

// Does not go through usable, so hidden and disabled controls and windows blocked by another can
// still be read.
std::string Headless::shows(Window &w, std::string_view label) const
{
    const int feq = label.empty() ? 0 : w.feq(label);
    if (!label.empty() && !feq)
        refuse(w, label, "no such control");
    const Control &c = w.at(feq);
    if (c.type == ControlType::Check)
        return c.has(attr::Checked) ? "1" : "0";
    // The selected row's cells are joined with "|", so cells 7 and Bolt show as "7|Bolt". The type
    // test leaves other controls that carry a list, such as drop lists, to show their text.
    if (c.list && c.type == ControlType::List) {
        const int row = c.list->selected();
        std::string out;
        for (int col = 1; col <= c.list->columnCount(); ++col)
            out += (col > 1 ? "|" : "") + c.list->cell(row, col);
        return out;
    }
    return c.text;
}

void Headless::type(Window &w, std::string_view label, std::string_view text)
{
    const int feq = usable(w, label);
    // usable looks only at hidden and disabled, so read-only has to be refused here.
    if (w.at(feq).has(attr::ReadOnly))
        refuse(w, label, "read-only");
    send(w, userTyped(w.id(), feq, std::string(text)));
}

void Headless::typeAndLeave(Window &w, std::string_view label, std::string_view text)
{
    const int feq = usable(w, label);
    if (w.at(feq).has(attr::ReadOnly))
        refuse(w, label, "read-only");
    // One event carries both the text and the leaving of the control, unlike type, which reports
    // the text alone.
    send(w, userLeft(w.id(), feq, std::string(text)));
}

void Headless::press(Window &w, std::string_view label)
{
    const int feq = usable(w, label);
    const ControlType t = w.at(feq).type;
    if (t != ControlType::Button && t != ControlType::Item)
        refuse(w, label, "not a button");
    send(w, userPressed(w.id(), feq));
}

void Headless::check(Window &w, std::string_view label, bool on)
{
    const int feq = usable(w, label);
    if (w.at(feq).type != ControlType::Check)
        refuse(w, label, "not a check box");
    send(w, userChecked(w.id(), feq, on));
}

void Headless::chooseRadio(Window &w, std::string_view radio)
{
    usable(w, {});
    const int feq = findByText(w, ControlType::Radio, radio);
    if (!feq)
        refuse(w, radio, "no such radio");
    // usable works by label, so a radio without one is checked through the label of the option
    // that holds it.
    usable(w, w.at(feq).label.empty() ? w.at(w.at(feq).parent).label : w.at(feq).label);
    send(w, userChoseRadio(w.id(), feq));
}

void Headless::chooseTab(Window &w, std::string_view tab)
{
    usable(w, {});
    const int feq = findByText(w, ControlType::Tab, tab);
    if (!feq)
        refuse(w, tab, "no such tab");
    // Checked by number, since a tab found by its caption may have no label to give to usable.
    if (w.effectivelyHidden(feq) || w.effectivelyDisabled(feq))
        refuse(w, tab, "hidden or disabled");
    send(w, userChoseTab(w.id(), feq));
}

void Headless::chooseMenu(Window &w, std::string_view item)
{
    usable(w, {});
    // A label is tried first and the menu's own search second; separators are refused even when
    // found by label.
    int feq = w.feq(item);
    if (!feq)
        feq = findMenuItem(w, item);
    if (!feq || w.at(feq).type != ControlType::Item || w.at(feq).has(attr::Separator))
        refuse(w, item, "no such menu item");
    if (w.effectivelyHidden(feq) || w.effectivelyDisabled(feq))
        refuse(w, item, "hidden or disabled");
    send(w, userPressed(w.id(), feq));
}

void Headless::selectRow(Window &w, std::string_view list, int row) { pickRow(w, list, row, false); }

void Headless::activateRow(Window &w, std::string_view list, int row) { pickRow(w, list, row, true); }

void Headless::pickRow(Window &w, std::string_view list, int row, bool activate)
{
    const int feq = usable(w, list);
    const ListModel *l = w.list(feq);
    // Rows count from 1. A control without a list is refused here too, before its row count is
    // asked for.
    if (!l || row < 1 || row > l->rows())
        refuse(w, list, "no row " + std::to_string(row));
    const ListPress press{.row = row, .column = 1, .zone = 0};
    send(w, activate ? userListActivate(w.id(), feq, row, press) : userListSelect(w.id(), feq, row, press));
}

void Headless::listMouse(Window &w, std::string_view list, ListMouse::Kind kind, int x, int y)
{
    const int feq = usable(w, list);
    const ListModel *l = w.list(feq);
    if (!l)
        refuse(w, list, "not a list");
    // The place under the point is worked out from the list's state at this moment, so each mouse
    // step sees any scrolling or resizing the previous one caused.
    const ListMouse m{kind, x, y, listPlaceAt(*l, windowView().measurer(), windowFont(w), x, y)};
    send(w, userListMouse(w.id(), feq, m));
}

std::pair<int, int> Headless::headerCell(Window &w, std::string_view list, int column)
{
    const int feq = usable(w, list);
    const ListModel *l = w.list(feq);
    const auto spans = l ? listColumnSpans(*l, windowView().measurer(), windowFont(w)) : std::vector<ListColumnSpan>{};
    // The range test comes first and guards the index. A control without a list has no spans and
    // so fails here as well.
    if (column < 1 || column > int(spans.size()) || spans[std::size_t(column - 1)].width <= 0)
        refuse(w, list, "no column " + std::to_string(column) + " shown");
    const ListColumnSpan &s = spans[std::size_t(column - 1)];
    // A column starting at 40 and 60 wide, under a header 18 high, gives the point (70, 9).
    return {s.left + s.width / 2, listHeaderPixels(*l, windowView().measurer(), windowFont(w)) / 2};
}

std::pair<int, int> Headless::columnBorder(Window &w, std::string_view list, int column)
{
    const int y = headerCell(w, list, column).second;   // refuses a column not shown
    const ListModel *l = w.list(usable(w, list));
    const ListColumnSpan s = listColumnSpans(*l, windowView().measurer(), windowFont(w))[std::size_t(column - 1)];
    // The last pixel still inside the column: starting at 40 and 60 wide, its border is at 99.
    return {s.left + s.width - 1, y};
}

void Headless::clickHeader(Window &w, std::string_view list, int column)
{
    const auto [x, y] = headerCell(w, list, column);
    listMouse(w, list, ListMouse::LeftDown, x, y);
    listMouse(w, list, ListMouse::LeftUp, x, y);
}

void Headless::dragHeader(Window &w, std::string_view list, int column, int toX, int y)
{
    const auto [x, y0] = headerCell(w, list, column);
    listMouse(w, list, ListMouse::LeftDown, x, y0);
    const int step = toX >= x ? 4 : -4;
    // Moves in steps of 4 pixels and always ends with one exactly at the target: from 70 to 80 the
    // moves are at 74, 78 and 80. Only the press uses the header's own height; the moves and the
    // release use y.
    for (int at = x + step; step > 0 ? at < toX : at > toX; at += step)
        listMouse(w, list, ListMouse::Move, at, y);
    listMouse(w, list, ListMouse::Move, toX, y);
    listMouse(w, list, ListMouse::LeftUp, toX, y);
}

void Headless::doubleClickBorder(Window &w, std::string_view list, int column)
{
    const auto [x, y] = columnBorder(w, list, column);
    const int feq = usable(w, list);
    listMouse(w, list, ListMouse::LeftDown, x, y);
    listMouse(w, list, ListMouse::LeftUp, x, y);
    listMouse(w, list, ListMouse::LeftDown, x, y);
    // The double click is reported between the second press and its release, with row 0 because no
    // data row is under the pointer.
    send(w, userListActivate(w.id(), feq, 0, ListPress{.row = 0, .column = column, .zone = 1}));
    listMouse(w, list, ListMouse::LeftUp, x, y);
}

void Headless::rightClick(Window &w, std::string_view list, int row, int column)
{
    // As the view does: the press selects the row under it (aimed at after
    // the selection, which may scroll the list), and a click on the rows is
    // the key MouseRight for a list that alerts it.
    const int feq = usable(w, list);
    // Row 0 selects nothing, and a row already selected sends no second selection.
    if (const ListModel *l = w.list(feq); l && row > 0 && row <= l->rows() && row != l->selected())
        send(w, userListSelect(w.id(), feq, row, ListPress{.row = row, .column = column, .zone = 0}));
    headerCell(w, list, column);   // refuses a column not shown
    const auto [x, y] = listCellMiddle(w, feq, ListPress{.row = row, .column = column, .zone = 0});
    listMouse(w, list, ListMouse::RightDown, x, y);
    listMouse(w, list, ListMouse::RightUp, x, y);
    if (row > 0 && w.alerted(feq, key::MouseRight))
        send(w, userKey(w.id(), feq, key::MouseRight));
}

void Headless::menuKey(Window &w, std::string_view list)
{
    const int feq = usable(w, list);
    if (!w.list(feq))
        refuse(w, list, "not a list");
    // The list decides which cell the menu belongs to; the event carries both that cell and the
    // pixels of its middle.
    const ListPress at = listMenuCell(w, feq);
    const auto [x, y] = listCellMiddle(w, feq, at);
    send(w, userListMenuKey(w.id(), feq, x, y, at));
}

void Headless::scroll(Window &w, std::string_view list, int code)
{
    const int feq = usable(w, list);
    if (!w.list(feq))
        refuse(w, list, "not a list");
    send(w, userListScroll(w.id(), feq, code));
}

void Headless::drag(Window &w, std::string_view list, int position)
{
    const int feq = usable(w, list);
    if (!w.list(feq))
        refuse(w, list, "not a list");
    // The position is used with the drag code; scroll sends its code without one.
    send(w, userListScroll(w.id(), feq, event::ScrollDrag, position));
}

void Headless::scrollSideways(Window &w, std::string_view list, int column)
{
    const int feq = usable(w, list);
    if (!w.list(feq))
        refuse(w, list, "not a list");
    send(w, userColumnsScrolled(w.id(), feq, column));
}

void Headless::key(Window &w, std::string_view label, int key)
{
    const int feq = usable(w, label);
    // A key the control does not alert is refused rather than sent, so a test cannot pass on a key
    // the program never asked for.
    if (!w.alerted(feq, key))
        refuse(w, label, "key " + std::to_string(key) + " is not alerted");
    send(w, userKey(w.id(), feq, key));
}

void Headless::focus(Window &w, std::string_view label) { send(w, userFocus(w.id(), usable(w, label))); }

void Headless::drop(Window &w, std::string_view label, std::string_view text)
{
    send(w, userDropped(w.id(), usable(w, label), std::string(text)));
}

void Headless::close(Window &w)
{
    usable(w, {});
    // This only reports the user's wish to close; waitClosed tells whether the window has gone.
    send(w, userClose(w.id()));
}

// --- windows that host outside controls

std::optional<Rect> HeadlessView::placement(const Window &w) const
{
    // Empty until a resize has been kept for the window, in which case callers fall back on the
    // model's own rectangle.
    const auto it = placed_.find(w.id());
    return it == placed_.end() ? std::nullopt : std::optional<Rect>(it->second);
}

void HeadlessView::changed(Window &w, int feq, Prop p)
{
    // Once the program sets the window's position or size itself, the size the user gave no longer
    // counts and is forgotten.
    if (feq == 0 && (p == Prop::Xpos || p == Prop::Ypos || p == Prop::Width || p == Prop::Height))
        placed_.erase(w.id());
}

void Headless::resize(Window &w, int width, int height)
{
    usable(w, {});
    if (width <= 0 || height <= 0)
        refuse(w, {}, "a window cannot be sized to nothing");
    // Starts from the last kept placement, so the position survives and a second resize builds on
    // the first.
    Rect at = view_.placement(w).value_or(w.at(0).at);
    at.width = width;
    at.height = height;
    // Kept before the event goes out, so a procedure reacting to Sized can already find the new
    // size.
    view_.keepPlacement(w.id(), at);
    send(w, userWindowEvent(w.id(), event::Sized));
}

void Headless::pointTo(Window &w, int x, int y)
{
    if (!w.isOpen())
        refuse(w, {}, "the window is closed");
    setPointerPosition(clientToScreen(w, x, y));
}

void Headless::clickAt(Window &w, int x, int y, int button, bool twice)
{
    usable(w, {});
    // The click lands wherever the pointer is, so the pointer has to be moved first.
    pointTo(w, x, y);
    clickAtPointer(button, twice);
    settle();
}

void Headless::frameClientFocus(bool gained)
{
    if (!appFrame())
        throw std::logic_error("no frame is open");
    reportClientFocus(gained);
    settle();
}

bool Headless::wheel(Window &w, std::string_view label, int steps)
{
    const int feq = usable(w, label);
    bool taken = true;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
        // The delivery stands before the && so that every step is sent even after one was not
        // taken. Steps of -3 send three messages of -1; 0 sends none and returns true.
        taken = deliverWindowMessage(w, feq, WindowMessage::Wheel, steps < 0 ? -1 : 1) && taken;
        settle();
    }
    return taken;
}

bool Headless::hover(Window &w, std::string_view label)
{
    const int feq = usable(w, label);
    // For the window itself the rectangle is empty and the pointer goes to the client area's
    // corner. A control at (10, 30) sized 100 by 20 is pointed at in (60, 40).
    const Rect at = feq ? controlPixels(w, feq) : Rect{};
    pointTo(w, at.x + at.width / 2, at.y + at.height / 2);
    const bool taken = deliverWindowMessage(w, feq, WindowMessage::MouseMove);
    settle();
    return taken;
}

} // namespace tevo
