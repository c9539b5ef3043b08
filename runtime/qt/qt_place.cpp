// Screens, window decorations and dialogs placed as they show.
#include "runtime/qt/qt_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace tevo {

namespace {

// Sees the dialog's Show first: lets the dialog take its size in its own
// show handling, then moves it.
class PlaceOnShow : public QObject {
public:
    PlaceOnShow(QWidget *dialog, std::function<QPoint(const QRect &)> place)
        : QObject(dialog), dialog_(dialog), place_(std::move(place))
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != dialog_ || e->type() != QEvent::Show)
            return false;
        // The dialog handles its Show here, through the public QObject::event because QWidget's
        // override is protected; the call is virtual, so that override still runs. Measuring
        // earlier would give the size from before layout.
        static_cast<QObject *>(dialog_)->event(e);
        const QRect outer = outerGeometry(dialog_);
        dialog_->move(place_(outer));
        // Taking the event keeps Qt from delivering the same Show to the dialog a second time.
        return true;
    }

private:
    QWidget *dialog_;
    std::function<QPoint(const QRect &)> place_;
};

} // namespace

QRect screenArea(const QWidget *near)
{
    QScreen *screen = near ? near->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins decoration(const QWidget *w)
{
    if (!w || !w->isWindow() || !w->windowHandle())
        return {};
    return w->windowHandle()->frameMargins();
}

QRect outerGeometry(const QWidget *w)
{
    if (!w)
        return {};
    // A child's pos() is relative to its parent, so the parent maps it to global pixels.
    if (!w->isWindow())
        return QRect(w->parentWidget() ? w->parentWidget()->mapToGlobal(w->pos()) : w->pos(), w->size());
    return w->geometry().marginsAdded(decoration(w));
}

void placeWhenShown(QWidget *dialog, std::function<QPoint(const QRect &outer)> place)
{
    // The dialog owns the filter as its QObject parent, so nothing is deleted here. The filter
    // stays installed, and a later Show places the dialog again.
    new PlaceOnShow(dialog, std::move(place));
}

} // namespace tevo
