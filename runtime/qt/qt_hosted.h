// The second interface of a hosted control: the widget the Qt view lays
// over its OLE container's rectangle, and the view's side of it.
//
// A control that offers a widget implements HostedWidgetProvider beside
// HostedControl. The view makes the widget once per control it holds (a
// control created anew gets a new widget), fills the container with it and
// keeps it there as the container moves and sizes. Keys typed in it are the
// control's own: the view makes none of them an alert key, an accept or a
// close. The host raises the standard events (hosted_control.h) for it
// through the control's site. Headless there is no widget and nothing else
// differs.
#pragma once

class QWidget;

namespace tevo {

struct Control;

class HostedWidgetProvider {
public:
    virtual ~HostedWidgetProvider();   // out of line: one type identity for every library
    // A new widget inside parent; the parent owns and deletes it.
    virtual QWidget *createWidget(QWidget *parent) = 0;
};

// Makes, replaces or keeps the hosted widget inside a container's widget.
void syncHostedWidget(const Control &c, QWidget *container);
// The hosted widget of a container's widget; nullptr when none.
QWidget *hostedWidgetOf(QWidget *container);

} // namespace tevo
