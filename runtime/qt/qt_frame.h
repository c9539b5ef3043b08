// The application frame on screen: a main window whose central area holds
// the MDI child windows of every logical thread, with the frame's menu bar
// and status bar.
//
// Invariants: there is at most one frame at a time (the view knows it);
// MDI children opened while there is none are shown as windows of their
// own. Blocking the frame (a window of the frame's own thread opened over
// it) refuses input to the frame's menu bar only: the MDI area stays
// usable, because the children in it belong to other threads too.
//
// The standard actions that act on the screen alone are carried out here
// when the user chooses an item or presses a button that has one: tile,
// cascade and arrange icons on the MDI area; cut, copy and paste on the
// control with the focus. The item's Accepted is posted all the same.
#pragma once

#include <QMainWindow>

#include <string>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace tevo {

class QtFrame;

// True when action is one of the screen's own and was carried out; frame
// may be nullptr (no MDI area to arrange).
bool carryOutOnScreen(int action, QtFrame *frame);

class QtFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit QtFrame(QWidget *parent = nullptr);

    QMdiArea *area() const { return area_; }
    // The client area MDI children and dialogs are placed in, in global
    // pixels: the MDI area's viewport.
    QRect clientArea() const;
    // Puts a window's content into the MDI area; returns its sub-window.
    QMdiSubWindow *addChild(QWidget *content);
    void setBlocked(bool blocked);

private:
    QMdiArea *area_;
};

} // namespace tevo
