// The frame's main window and its MDI area.
#include "runtime/qt/qt_frame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "runtime/windows/control.h"

namespace tevo {

QtFrame::QtFrame(QWidget *parent) : QMainWindow(parent), area_(new QMdiArea(this))
{
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
}

QMdiSubWindow *QtFrame::addChild(QWidget *content)
{
    QMdiSubWindow *sub = area_->addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return sub;
}

QRect QtFrame::clientArea() const
{
    const QWidget *v = area_->viewport();
    return QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
}

void QtFrame::setBlocked(bool blocked) { menuBar()->setEnabled(!blocked); }

bool carryOutOnScreen(int action, QtFrame *frame)
{
    QMdiArea *area = frame ? frame->area() : nullptr;
    switch (action) {
    case stdaction::Tile:
        if (area)
            area->tileSubWindows();
        return area != nullptr;
    case stdaction::Cascade:
    case stdaction::ArrangeIcons:
        // Qt's MDI area has no separate row of icons: minimised children
        // are arranged by cascading with the rest.
        if (area)
            area->cascadeSubWindows();
        return area != nullptr;
    case stdaction::Cut:
    case stdaction::Copy:
    case stdaction::Paste: {
        // Editors (line, text, a combo's) have these as slots of the same names.
        const char *slot = action == stdaction::Cut ? "cut" : action == stdaction::Copy ? "copy" : "paste";
        QWidget *focus = QApplication::focusWidget();
        return focus && QMetaObject::invokeMethod(focus, slot);
    }
    default:
        return false;
    }
}

} // namespace tevo
