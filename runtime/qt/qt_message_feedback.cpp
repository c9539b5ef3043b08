// QApplication::beep for every kind, and the override cursor that follows
// the cursor shape.
#include "runtime/qt/qt_message_feedback.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>
#include <QThread>

namespace tevo {

void QtBeeper::beep(BeepKind) { QApplication::beep(); }

QtCursorLink::QtCursorLink(QObject *parent) : QObject(parent)
{
    apply(cursorShape());
    setCursorListener([this](CursorShape shape) {
        if (QThread::currentThread() == thread()) {
            apply(shape);
        } else {
            // Whatever the shape is by the time the GUI thread gets to it.
            QMetaObject::invokeMethod(this, [this] { apply(cursorShape()); }, Qt::QueuedConnection);
        }
    });
}

QtCursorLink::~QtCursorLink()
{
    setCursorListener({});
    if (overridden_)
        QGuiApplication::restoreOverrideCursor();
}

void QtCursorLink::apply(CursorShape shape)
{
    bool wait = shape == CursorShape::Wait;
    if (wait == overridden_)
        return;
    if (wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    overridden_ = wait;
}

} // namespace tevo
