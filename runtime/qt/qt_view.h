// The Qt view of the window model: the WindowView that puts every open
// window on screen and turns what the user does into events.
//
// Make one after the QApplication and set it with setWindowView; it must
// outlive the windows opened while it is set. It draws every window in
// Qt's Fusion style, whatever the desktop's, so controls leave their texts
// the same room on every machine. It keeps one QtWindow per
// open window and knows the frame, if one is open. One application-wide
// event filter reads keys and focus for every window alike:
// - a key alerted on the focused control or its window posts AlertKey with
//   its code and goes no further; so does a double-click of a mouse button
//   alerted on the control under the pointer or its window (key::MouseLeft2
//   for the left button), in place of the widget's own double-click;
// - otherwise Enter accepts an editing control and presses the default
//   button (or presses the focused button, or activates the list's row),
//   Esc and Alt+F4 ask the window to close, and a list's keys past its
//   first or last row post its scroll events;
// - focus entering a control posts Selected; focus leaving an editing
//   control for another control posts the leaving accept with its text
//   (switching to another window or a popup does not).
// Keys and focus of a window blocked by a window of its own thread are not
// its own: a blocked window's widgets are disabled. Those of a dialog over
// a window (a message box) are the dialog's, never the window's. When the
// window in front closes, the window beneath it on its thread comes to the
// front and takes the keys.
//
// Places: a window and a dialog lie wholly inside the frame's client area,
// or the screen when there is no frame or no room in it; a dialog asked for
// by a logical thread is centred over that thread's innermost window. A
// place read back from the screen (placement) gives the very same pixels
// when it is put on screen again in this run, though dialog units are
// coarser than pixels.
//
// For windows that host outside controls: the pointer's position is given
// to the model as the mouse moves over the program's windows; focus
// entering or leaving the frame's MDI area is reported to the frame's
// watchers (window_watch.h); a window with an owner of another thread
// stays in front of its owner, as a dialog does of its caller.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/qt/qt_fonts.h"
#include "runtime/windows/window_view.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace tevo {

class QtFrame;
class QtWindow;

class QtView : public QObject, public WindowView {
    Q_OBJECT
public:
    QtView();
    ~QtView() override;
    QtView(const QtView &) = delete;
    QtView &operator=(const QtView &) = delete;

    void opened(Window &w) override;
    void closed(Window &w) override;
    void created(Window &w, int feq) override;
    void destroyed(Window &w, int feq) override;
    void changed(Window &w, int feq, Prop p) override;
    void focused(Window &w, int feq) override;
    void blocked(Window &w, bool blocked) override;
    void listChanged(Window &w, int feq) override;
    void drawn(Window &w) override;
    std::optional<ClipboardImage> grab(const Window &w) const override;
    void popup(Window &w, int request, const std::vector<PopupEntry> &entries, int x, int y) override;
    std::optional<std::pair<int, int>> screenPixel(const Window &w, int x, int y) const override;
    void beep() override;
    const TextMeasurer &measurer() const override { return measurer_; }
    std::optional<Rect> placement(const Window &w) const override;
    std::optional<Rect> restoredPlacement(const Window &w) const override;
    std::pair<int, int> screenSize(const Window &w) const override;
    int menuBarHeight(const Window &w) const override;
    bool edit(Window &w, int feq, EditCommand command) override;
    void raised(Window &w, int feq) override;
    void pointerMoved(int x, int y) override;
    std::optional<int> arrange(MdiArrangement how) override;

    // The on-screen form of an open window; nullptr when none.
    QtWindow *window(int id) const;
    // The open frame's window, or nullptr.
    QtWindow *frameWindow() const;
    // What a logical thread's dialogs belong to and are centred over: its
    // innermost window's host, else the frame's; nullptr when neither is.
    QWidget *dialogOwner(int thread) const;
    // The area a top-level window or dialog of this outer rectangle must lie
    // in, in global pixels: the frame's client area when it has room for
    // it, else the screen.
    QRect topLevelArea(const QRect &outer) const;
    // The top-left corner of a dialog's outer rectangle centred over `over`
    // (nothing: the frame's client area, else the screen) and moved into
    // topLevelArea.
    QPoint dialogPlace(const QRect &outer, const QWidget *over) const;
    // The pixels a place in dialog units was last read back from, for the
    // window font's pixels per unit; and keeping them.
    std::optional<QRect> pixelsReadAs(const Font &font, const Rect &units) const;
    void keepPixelsRead(const Font &font, const Rect &units, const QRect &pixels) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool keyPressed(QObject *watched, QKeyEvent &e);
    bool doubleClicked(QObject *watched, QMouseEvent &e);
    // Posts an alerted key on a control (0: the window), after the text
    // typed into the control since it was last shown.
    void postAlert(QtWindow &win, int feq, int code);
    void focusChanged(QObject *watched, QFocusEvent &e);
    void bringForward(Window &w);

    using ReadKey = std::tuple<int, int, int, int, int, int>;   // pixels per unit, then the place
    ReadKey readKey(const Font &font, const Rect &units) const;

    std::map<int, std::unique_ptr<QtWindow>> windows_;
    int frame_ = 0;
    int frontOnceUnblocked_ = 0;   // a window to bring to the front when it takes input again
    QtMeasurer measurer_;
    mutable std::map<ReadKey, QRect> read_;
};

} // namespace tevo
