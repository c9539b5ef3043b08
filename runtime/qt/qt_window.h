// The on-screen form of one open window of the model: its host (an MDI
// child of the frame, a top-level dialog, or the frame itself), the client
// area its controls are placed on, and one widget per control.
//
// Invariants:
// - Controls are placed on the client area at their dialog-unit positions,
//   converted with the window font's metrics; containers (sheets, groups,
//   options) are drawn behind the controls inside them, which stay children
//   of the client area, so a position means the same on screen as in the
//   model. A sheet lies beneath every other control, so a control placed
//   over it but not on a tab shows too. A control inside a tab shows only
//   while its tab is chosen.
// - Widgets follow the model; they never change it. What the user does is
//   posted to the window's thread as the events window_view.h builds.
//   While the view itself brings a widget in line with the model, nothing
//   is posted (syncing()).
// - Each widget carries the window's id and its control's number as
//   properties, so an event filter can tell whose a Qt event is.
// - The window lies wholly inside the area it belongs in (an MDI child in
//   the frame's client area; a dialog there too when it has room, else on
//   the screen; the frame on the screen): a place that would put any part
//   outside is moved in, a resizable window larger than the area first
//   shrunk to it (not below its least size). A window the model places at
//   0, 0 opens centred over that area (an MDI child only when its
//   definition says Center), on the dialog-unit grid, so it reopens at the
//   very pixels it was closed at; the frame is left where the window
//   system puts it. A maximised window fills its screen's free area even
//   where no window manager does it.
#pragma once

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStatusBar>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/threads/event.h"
#include "runtime/windows/props.h"
#include "runtime/windows/window.h"

namespace tevo {

class QtFrame;
class QtView;

// The property names on every widget of a window.
inline constexpr const char *kWindowProperty = "tevoWindow";
inline constexpr const char *kFeqProperty = "tevoFeq";

class QtWindow : public QObject {
    Q_OBJECT
public:
    // frame: the open frame, if any (MDI children go into it; dialogs sit
    // above it). over: the window of the same thread that called this one,
    // when that is a dialog: an MDI child would open behind it, so this one
    // opens as a dialog in front of it instead.
    QtWindow(QtView &view, Window &w, QtFrame *frame, QWidget *over = nullptr);
    ~QtWindow() override;

    int id() const { return id_; }
    int thread() const { return thread_; }
    // The model, while the window is open; nullptr once it is gone.
    Window *model() const;
    QtView &view() const { return view_; }
    QWidget *host() const { return host_; }
    // The window the user works in: the frame's current MDI child, or the
    // active top-level window.
    bool inFront() const;
    QWidget *client() const { return client_; }
    // The window's place as the user left it, as syncGeometry reads the
    // model's: the position relative to the frame's client area, the size
    // of the client area (of the whole frame for the frame). restored: for
    // a window maximised or minimised, the place it is restored to.
    Rect placement(bool restored = false) const;
    // The frame this window is, or nullptr.
    QtFrame *frame() const;
    QWidget *widget(int feq) const;
    QMenuBar *menuBar() const { return menuBar_; }

    // Posts a user's event to the window's thread; nothing while syncing.
    void post(Event e);
    bool syncing() const { return syncing_ > 0; }

    // The whole window from the model: caption, geometry, font, status bar,
    // menus and every control. What the user is typing stays, unless
    // withText (the window is new).
    void syncWindow(bool withText = false);
    // One control and every control inside it, after the model changed
    // property p of it; a menu control rebuilds the menu bar. An editing
    // control takes the model's text only when p says the text changed,
    // so a change of any other property never loses what is being typed.
    void syncControl(int feq, Prop p = Prop::Text);
    void addControl(int feq);
    void removeControl(int feq);
    void refreshList(int feq);
    void focus(int feq);
    void setBlocked(bool blocked);
    void showStatus(int zone, const std::string &text);
    // The status bar's zones and the window's refusal from the model.
    void syncStatus();
    // A key or paste a control refused for its length: the beep, and what
    // the control takes in the status bar until the user types again or
    // the focus moves.
    void typingRefused(int feq);
    void typingTaken();

    // Dialog units of the client area to pixels, with the window font.
    QRect pixels(const Rect &dlu) const;
    int pixelsX(int dlu) const;
    int pixelsY(int dlu) const;
    int dluX(int pixels) const;
    // The window font, resolved.
    Font windowFont() const;
    // True when the control shows: not hidden itself or through a
    // container, and every tab around it is its sheet's chosen tab.
    bool shows(int feq) const;

    // The focus moved into or out of a control, as the view's event filter
    // saw it; Selected and the leaving accept are posted from here.
    // byUser: a click, Tab or an access key put it there, not Qt's choice
    // as the window came to the front.
    void focusEntered(int feq, bool byUser);
    void focusLeft(int feq, bool accept);
    int lastFocus() const { return lastFocus_; }
    // A button or menu item pressed: its standard action, if the screen's
    // own, carried out; Accepted posted.
    void pressed(int feq);
    // Enter on control feq (0: none): an editing control's text accepted,
    // then the default button pressed. False when Enter means nothing here.
    bool enter(int feq);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    class SyncGuard;
    void buildHost(QtFrame *frame, QWidget *over);
    void buildControls();
    void makeWidget(const Control &c);
    void syncOne(const Control &c, bool withText);
    void syncGeometry();
    // The model's place on screen: size, then position (first: the window
    // has just opened).
    void place(bool first);
    void maximise();
    // Where the model's positions count from, in the coordinates the host
    // moves in; the area the host's outer rectangle must lie in.
    QPoint origin() const;
    QRect bounds(const QRect &outer) const;
    // The least size of the client area, in pixels.
    QSize least() const;
    // A place of the model in pixels: the position from origin(), the size.
    QRect onScreen(const Rect &units) const;
    void syncStatusBar();
    // The window whose status bar shows this window's messages: its own,
    // else the frame's.
    QtWindow &statusOwner();
    // The passing message: the window's refusal, else the status text of
    // the control with the focus.
    void restoreStatus();
    void rebuildMenus(int going = 0);
    void lowerSheets();
    void linkPrompts();
    void orderTabs();
    void tag(QWidget *w, int feq) const;

    QtView &view_;
    int id_ = 0;
    int thread_ = 0;
    WindowType type_ = WindowType::Window;
    QPointer<QWidget> host_;
    QPointer<QWidget> content_;
    QPointer<QWidget> client_;
    QPointer<QMenuBar> menuBar_;
    QPointer<QStatusBar> statusBar_;
    std::map<int, QPointer<QWidget>> widgets_;
    int syncing_ = 0;
    int lastFocus_ = 0;
    // A control the model gave the focus to while the window was not the
    // active one: Qt's own choice as it becomes active gives way to it.
    int focusOnActivation_ = 0;
    bool shown_ = false;
    bool built_ = false;   // the constructor has shown (or kept hidden) the host
    bool closing_ = false;
    std::string shownRefusal_;      // the model's refusal as last shown
    bool typingRefused_ = false;    // a refused key's message is showing
    std::optional<std::pair<Rect, Font>> applied_;   // the place and font last laid out
    bool placePending_ = false;   // the model's place changed while maximised or minimised
    std::optional<QPoint> filledFrom_;   // where the view filled the screen from, when it did
    std::optional<QRect> normal_;        // the host's place when last neither maximised nor minimised
};

} // namespace tevo
