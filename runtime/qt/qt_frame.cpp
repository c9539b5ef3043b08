// The frame's main window and its MDI area.
#include "runtime/qt/qt_frame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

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

void QtFrame::setBlocked(bool blocked) { menuBar()->setEnabled(!blocked); }

} // namespace tevo
