// The Qt view: windows opened and closed on screen as the model says, and
// the application-wide filter that turns keys and focus into events.
#include "runtime/qt/qt_view.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <optional>
#include <string>

#include "runtime/qt/qt_control.h"
#include "runtime/qt/qt_drawing.h"
#include "runtime/qt/qt_edit.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_keys.h"
#include "runtime/qt/qt_list.h"
#include "runtime/qt/qt_menu.h"
#include "runtime/qt/qt_place.h"
#include "runtime/qt/qt_window.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_hooks.h"
#include "runtime/windows/window_watch.h"
#include "runtime/windows/window_fit.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// The window and control a widget belongs to: the nearest tagged widget
// at or above it in its own top-level window. A dialog over a window (a
// message box, a file dialog) is a top-level window of its own, so its keys
// and focus are its own, never its owner window's.
struct Owner {
    int window = 0;
    int feq = 0;
};

std::optional<Owner> ownerOf(QObject *o)
{
    for (QWidget *w = qobject_cast<QWidget *>(o); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant window = w->property(kWindowProperty);
        if (window.isValid())
            return Owner{window.toInt(), w->property(kFeqProperty).toInt()};
    }
    return std::nullopt;
}

// A wheel notch or a mouse move to the window hooks (window_hooks.h) of
// the control whose widget Qt gave it to, else of its window. Qt hands an
// input event the widget ignored on to its parents, and the filter sees it
// at each: the hooks see it once, at the first.
bool hookMessage(QObject *watched, const QInputEvent *e, WindowMessage::Kind kind, int steps = 0)
{
    static const QInputEvent *last = nullptr;
    static quint64 lastStamp = 0;
    static QPointer<QWidget> lastWidget;
    static bool lastTaken = false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The same event, on its way up from the widget that saw it last.
    if (e && e == last && e->timestamp() == lastStamp && widget && lastWidget && widget != lastWidget &&
        widget->isAncestorOf(lastWidget))
        return lastTaken;
    const std::optional<Owner> owner = ownerOf(watched);
    const Window *w = owner ? findWindow(owner->window) : nullptr;
    const bool taken = w && !w->blocked() && deliverWindowMessage(*w, owner->feq, kind, steps);
    last = e;
    lastStamp = e ? e->timestamp() : 0;
    lastWidget = widget;
    lastTaken = taken;
    return taken;
}

// Text typed so far reaches the model before what the key does, so a
// handler of the key (an editor in a list's cell) sees what the user sees,
// and a form cancelled by Esc knows its record was changed.
void postTypedSoFar(QtWindow &win, int feq)
{
    Window &w = *win.model();
    const Control *typed = feq ? w.control(feq) : nullptr;
    if (QWidget *wd = typed ? win.widget(feq) : nullptr)
        if (std::optional<std::string> text = typedText(*typed, wd); text && *text != typed->text)
            win.post(userChanged(w.id(), feq, std::move(*text), editedSinceShown(*typed, wd)));
}

} // namespace

QtView::QtView()
{
    // One style whatever the desktop's: the room a control leaves its text
    // is then the room the window check measured.
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStringLiteral("Fusion"));
    qApp->installEventFilter(this);
}

QtView::~QtView()
{
    qApp->removeEventFilter(this);
    windows_.clear();
}

QtWindow *QtView::window(int id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

QtWindow *QtView::frameWindow() const { return frame_ ? window(frame_) : nullptr; }

QWidget *QtView::dialogOwner(int thread) const
{
    Window *top = thread > 0 ? topWindow(thread) : nullptr;
    if (QtWindow *win = top ? window(top->id()) : nullptr)
        return win->host();
    QtWindow *f = frameWindow();
    return f ? f->host() : nullptr;
}

QRect QtView::topLevelArea(const QRect &outer) const
{
    QtWindow *f = frameWindow();
    const QRect screen = screenArea(f ? f->host() : nullptr);
    if (!f)
        return screen;
    const QRect client = f->frame()->clientArea().intersected(screen);
    return outer.width() <= client.width() && outer.height() <= client.height() ? client : screen;
}

QPoint QtView::dialogPlace(const QRect &outer, const QWidget *over) const
{
    QtWindow *f = frameWindow();
    const QRect under = over ? outerGeometry(over) : f ? f->frame()->clientArea() : screenArea(nullptr);
    return toQRect(movedInside(centredOver(toRect(outer), toRect(under)), toRect(topLevelArea(outer)))).topLeft();
}

QtView::ReadKey QtView::readKey(const Font &font, const Rect &units) const
{
    return {measurer_.averageWidth(font), measurer_.height(font), units.x, units.y, units.width, units.height};
}

std::optional<QRect> QtView::pixelsReadAs(const Font &font, const Rect &units) const
{
    auto it = read_.find(readKey(font, units));
    return it == read_.end() ? std::nullopt : std::optional<QRect>(it->second);
}

void QtView::keepPixelsRead(const Font &font, const Rect &units, const QRect &pixels) const
{
    read_[readKey(font, units)] = pixels;
}

void QtView::opened(Window &w)
{
    QtWindow *f = frameWindow();
    // The thread's window opened last is the one that called this one; a
    // window opened from a dialog must open in front of it.
    QWidget *over = nullptr;
    // A window with an owner stays in front of it, whoever's thread it is.
    if (const QtWindow *owner = w.owner() ? window(w.owner()) : nullptr; owner && owner->host())
        over = owner->host()->window();
    for (auto it = windows_.rbegin(); !over && it != windows_.rend(); ++it)
        if (it->second->thread() == w.thread() && it->first != frame_) {
            QWidget *host = it->second->host();
            if (host && host->isWindow())
                over = host;
            break;
        }
    auto win = std::make_unique<QtWindow>(*this, w, f ? f->frame() : nullptr, over);
    if (w.type() == WindowType::Frame)
        frame_ = w.id();
    windows_[w.id()] = std::move(win);
}

void QtView::closed(Window &w)
{
    if (frame_ == w.id())
        frame_ = 0;
    const QtWindow *win = window(w.id());
    const bool inFront = win && win->inFront();
    {
        // Out of the map first: Qt events raised while its widgets go find
        // no window to report to.
        auto gone = windows_.extract(w.id());
    }
    // The window the user worked in went: the one beneath it on its thread
    // (the list an add form came from) comes to the front, not whichever
    // window the frame would bring forward, once it takes input again.
    Window *below = inFront ? topWindow(w.thread()) : nullptr;
    if (!below)
        return;
    if (below->blocked())
        frontOnceUnblocked_ = below->id();
    else
        bringForward(*below);
}

// The window takes the keys again: its MDI child the frame's current one,
// its top-level window active, the focus on the control the model holds it
// on.
void QtView::bringForward(Window &w)
{
    QtWindow *win = window(w.id());
    QWidget *host = win ? win->host() : nullptr;
    if (!host)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(host))
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        host->raise();
    host->window()->activateWindow();
    if (w.focus())
        win->focus(w.focus());
}

void QtView::created(Window &w, int feq)
{
    if (QtWindow *win = window(w.id()))
        win->addControl(feq);
}

void QtView::destroyed(Window &w, int feq)
{
    if (QtWindow *win = window(w.id()))
        win->removeControl(feq);
}

void QtView::changed(Window &w, int feq, Prop p)
{
    QtWindow *win = window(w.id());
    if (!win)
        return;
    // Status texts change often (progress); they need no more than the bar.
    if (feq == 0 && p == Prop::StatusText)
        win->syncStatus();
    else
        win->syncControl(feq, p);
}

void QtView::focused(Window &w, int feq)
{
    if (QtWindow *win = window(w.id()))
        win->focus(feq);
}

void QtView::blocked(Window &w, bool blocked)
{
    if (QtWindow *win = window(w.id()))
        win->setBlocked(blocked);
    if (!blocked && w.id() == frontOnceUnblocked_)
        bringForward(w);
    if (w.id() == frontOnceUnblocked_)
        frontOnceUnblocked_ = 0;
}

void QtView::listChanged(Window &w, int feq)
{
    if (QtWindow *win = window(w.id()))
        win->refreshList(feq);
}

void QtView::drawn(Window &w)
{
    if (QtWindow *win = window(w.id()); win && win->client())
        win->client()->update();
}

std::optional<ClipboardImage> QtView::grab(const Window &w) const
{
    QtWindow *win = window(w.id());
    if (!win || !win->host())
        return std::nullopt;
    return clipboardImage(win->host()->grab().toImage());
}

void QtView::popup(Window &w, int request, const std::vector<PopupEntry> &entries, int x, int y)
{
    QtWindow *win = window(w.id());
    const int thread = w.thread();
    const int id = w.id();
    const QPoint at = x == 0 && y == 0 ? QCursor::pos() : QPoint(x, y);
    showPopup(win ? win->host() : nullptr, at, entries, [thread, id, request](int chosen) {
        postEvent(thread, Event{.code = event::PopupChosen, .window = id, .key = chosen, .parameter = request});
    });
}

std::optional<std::pair<int, int>> QtView::screenPixel(const Window &w, int x, int y) const
{
    const QtWindow *win = window(w.id());
    if (!win || !win->client())
        return std::nullopt;
    const QPoint at = win->client()->mapToGlobal(QPoint(x, y));
    return std::pair{at.x(), at.y()};
}

void QtView::beep() { QApplication::beep(); }

std::optional<Rect> QtView::placement(const Window &w) const
{
    // None once its widgets are gone (a frame closed over its dialogs).
    const QtWindow *win = window(w.id());
    return win && win->host() ? std::optional<Rect>(win->placement()) : std::nullopt;
}

// The area a window's position counts from: the frame's client area for
// the frame's other windows, else the screen it is on.
std::pair<int, int> QtView::screenSize(const Window &w) const
{
    const QtWindow *win = window(w.id());
    const QtWindow *frame = frameWindow();
    const QRect area = frame && frame != win && w.type() != WindowType::Frame
        ? frame->frame()->clientArea()
        : screenArea(win ? win->host() : nullptr);
    if (area.isEmpty())
        return WindowView::screenSize(w);
    return {area.width(), area.height()};
}

std::optional<Rect> QtView::restoredPlacement(const Window &w) const
{
    const QtWindow *win = window(w.id());
    return win && win->host() ? std::optional<Rect>(win->placement(true)) : std::nullopt;
}

bool QtView::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        // Once per key: when it reaches the widget with the focus, not again
        // as it travels up to the parents.
        if (watched == QApplication::focusWidget() && !QApplication::activePopupWidget())
            return keyPressed(watched, *static_cast<QKeyEvent *>(e));
        break;
    case QEvent::MouseButtonDblClick:
        // The filter sees the click again at each parent it travels up to;
        // an alerted one is taken at the first, so it arrives once.
        return doubleClicked(watched, *static_cast<QMouseEvent *>(e));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        focusChanged(watched, *static_cast<QFocusEvent *>(e));
        if (const QtWindow *f = frameWindow(); f && f->frame() && watched == f->frame()->area())
            reportClientFocus(e->type() == QEvent::FocusIn);
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(e)->globalPosition().toPoint();
        setPointerPosition({at.x(), at.y()});
        if (e->type() == QEvent::MouseMove && hookMessage(watched, static_cast<QInputEvent *>(e), WindowMessage::MouseMove))
            return true;
        break;
    }
    case QEvent::Wheel: {
        // Forward (away from the user) is positive; a notch at a time.
        const QPoint turn = static_cast<QWheelEvent *>(e)->angleDelta();
        const int delta = turn.y() ? turn.y() : turn.x();
        if (delta && hookMessage(watched, static_cast<QInputEvent *>(e), WindowMessage::Wheel, delta > 0 ? 1 : -1))
            return true;
        break;
    }
    case QEvent::Enter:
        // Moves without a button reach only widgets that track the mouse;
        // entering a control's widget is a move over it all the same.
        hookMessage(watched, static_cast<QInputEvent *>(e), WindowMessage::MouseMove);
        break;
    case QEvent::Leave:
        // Left for whatever lies under the pointer now (its window's client
        // area, say, which sees no Enter of its own).
        if (QWidget *under = QApplication::widgetAt(QCursor::pos()))
            hookMessage(under, nullptr, WindowMessage::MouseMove);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

bool QtView::keyPressed(QObject *watched, QKeyEvent &e)
{
    const std::optional<Owner> owner = ownerOf(watched);
    QtWindow *win = owner ? window(owner->window) : nullptr;
    Window *w = win ? win->model() : nullptr;
    if (!w || w->blocked())
        return false;
    const int code = keyCode(e);
    if (code == 0)
        return false;
    const int feq = owner->feq;
    const Control *c = feq ? w->control(feq) : nullptr;
    // Keys typed in a hosted control are its own.
    if (c && c->type == ControlType::Ole)
        return false;
    // On a list the menu key is a right click on its highlighted cell
    // before it is a key, whoever alerts it.
    if (c && c->type == ControlType::List && isListMenuKey(code))
        return listMenuKey(*win, *c, win->widget(feq));
    if (w->alerted(feq, code)) {
        postAlert(*win, feq, code);
        return true;
    }
    switch (code) {
    case key::Enter:
        if (c && c->type == ControlType::Text)
            return false;   // a new line
        if (c && c->type == ControlType::List) {
            if (c->list && c->list->selected() > 0)
                win->post(userListActivate(w->id(), feq, c->list->selected()));
            return true;
        }
        return win->enter(feq);
    case key::Esc:
        // Esc cancels a window; the frame is no window to cancel, and the
        // program is left only as the close box and File > Exit leave it.
        // Qt keeps the key (a menu bar left in keyboard mode lets go).
        if (w->type() == WindowType::Frame)
            return false;
        postTypedSoFar(*win, feq);
        win->post(userClose(w->id()));
        return true;
    case key::AltF4:
        win->post(userClose(w->id()));
        return true;
    default:
        if (c && c->type == ControlType::List)
            return listKey(*win, *c, win->widget(feq), code);
        return false;
    }
}

bool QtView::doubleClicked(QObject *watched, QMouseEvent &e)
{
    const auto *wd = qobject_cast<QWidget *>(watched);
    const std::optional<Owner> owner = wd && wd->isEnabled() ? ownerOf(watched) : std::nullopt;
    QtWindow *win = owner ? window(owner->window) : nullptr;
    Window *w = win ? win->model() : nullptr;
    const int code = doubleClickCode(e);
    const Control *c = w && owner->feq ? w->control(owner->feq) : nullptr;
    if (!w || w->blocked() || code == 0 || !w->alerted(owner->feq, code) || (c && c->type == ControlType::Ole))
        return false;   // the widget's own double-click (a list's row accepted)
    postAlert(*win, owner->feq, code);
    return true;
}

void QtView::postAlert(QtWindow &win, int feq, int code)
{
    postTypedSoFar(win, feq);
    win.post(userKey(win.model()->id(), feq, code));
}

void QtView::focusChanged(QObject *watched, QFocusEvent &e)
{
    const std::optional<Owner> owner = ownerOf(watched);
    QtWindow *win = owner && owner->feq > 0 ? window(owner->window) : nullptr;
    if (!win || !win->model())
        return;
    if (e.type() == QEvent::FocusIn) {
        const Qt::FocusReason why = e.reason();
        win->focusEntered(owner->feq, why == Qt::MouseFocusReason || why == Qt::TabFocusReason
                                          || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason);
        return;
    }
    // Leaving for another part of the same control (a combo's editor) is
    // not leaving it.
    const std::optional<Owner> next = ownerOf(QApplication::focusWidget());
    if (next && next->window == owner->window && next->feq == owner->feq)
        return;
    const Qt::FocusReason why = e.reason();
    const bool accept = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason
                        && why != Qt::MenuBarFocusReason;
    win->focusLeft(owner->feq, accept);
}

// --- windows that host outside controls

int QtView::menuBarHeight(const Window &w) const
{
    const QtWindow *win = window(w.id());
    if (win && win->menuBar())
        return win->menuBar()->sizeHint().height();
    // A window without one: what a bar of one menu would take.
    QMenuBar probe;
    probe.addMenu(QStringLiteral("X"));
    return probe.sizeHint().height();
}

bool QtView::edit(Window &w, int feq, EditCommand command)
{
    const QtWindow *win = window(w.id());
    QWidget *wd = win ? win->widget(feq) : nullptr;
    return wd && editWidget(wd, command);
}

void QtView::raised(Window &w, int feq)
{
    QtWindow *win = window(w.id());
    if (!win || !win->host())
        return;
    if (feq != 0) {
        if (QWidget *wd = win->widget(feq))
            wd->raise();
        return;
    }
    QWidget *host = win->host();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(host)) {
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    host->raise();
    host->activateWindow();
}

void QtView::pointerMoved(int x, int y) { QCursor::setPos(x, y); }

std::optional<int> QtView::arrange(MdiArrangement how)
{
    QtWindow *f = frameWindow();
    QtFrame *frame = f ? f->frame() : nullptr;
    if (!frame)
        return std::nullopt;
    carryOutOnScreen(how == MdiArrangement::Tile ? stdaction::Tile : stdaction::Cascade, frame);
    int arranged = 0;
    for (const QMdiSubWindow *sub : frame->area()->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            ++arranged;
    return arranged;
}

} // namespace tevo
