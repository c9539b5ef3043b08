// A click in the middle of a widget as the mouse gives it: the focus a
// press gives (which the application gives only to a press from the screen),
// then the press and the release, which place an entry's cursor or press a
// button.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tevo::testing {

inline void clickMiddle(QWidget *w)
{
    if (w->focusPolicy() & Qt::ClickFocus)
        w->setFocus(Qt::MouseFocusReason);
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace tevo::testing
