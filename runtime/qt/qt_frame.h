// The application frame on screen: a main window whose central area holds
// the MDI child windows of every logical thread, with the frame's menu bar
// and status bar.
//
// Invariants: there is at most one frame at a time (the view knows it);
// MDI children opened while there is none are shown as windows of their
// own. Blocking the frame (a window of the frame's own thread opened over
// it) refuses input to the frame's menu bar only: the MDI area stays
// usable, because the children in it belong to other threads too.
#pragma once

#include <QMainWindow>

#include <string>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace tevo {

class QtFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit QtFrame(QWidget *parent = nullptr);

    QMdiArea *area() const { return area_; }
    // Puts a window's content into the MDI area; returns its sub-window.
    QMdiSubWindow *addChild(QWidget *content);
    void setBlocked(bool blocked);

private:
    QMdiArea *area_;
};

} // namespace tevo
