// The hosted widget in an OLE container's widget (qt_hosted.h), and the
// standard events raised from what the user does in it.
#include "runtime/qt/qt_hosted.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "runtime/qt/qt_keys.h"
#include "runtime/windows/control.h"
#include "runtime/windows/ole_container.h"

namespace tevo {

namespace {

// Keeps the widget inside a container in step with the control the model holds there, and reports
// the user's input on it as numbered events. Syncing compares the control's identity with the one
// stored on the container and rebuilds the widget only when they differ. An event filter on the
// new widget and its inner widgets turns key, mouse and size events into text parameters and
// raises them through the control's site. Separately, containers marked as filling are stretched
// over their parent whenever it resizes. The state between calls lives in dynamic properties on
// the widgets.
constexpr const char *kIdentity = "tevoHostedIdentity";
constexpr const char *kHostedChild = "tevoHostedChild";

// Shift is 1, Control 2 and Alt 4, added together: Control with Alt gives 6.
int shiftBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Left is 1, right 2 and middle 4, so left and right held together give 3.
int buttonBits(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Raises the standard events of the widget's control through its site,
// which outlives the filter only while the container holds the control.
class StandardEvents : public QObject {
public:
    StandardEvents(std::weak_ptr<OleSlot> slot, QObject *parent) : QObject(parent), slot_(std::move(slot)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            // Only the low byte is passed on; the modifiers travel as a parameter of their own.
            const int code = keyCode(*k) & 0xFF;
            const std::string shift = std::to_string(shiftBits(k->modifiers()));
            if (e->type() == QEvent::KeyPress) {
                raise("KeyDown", hostedevent::KeyDown, {std::to_string(code), shift});
                // Keys that produce no text, such as the arrows, raise KeyDown without KeyPress.
                if (!k->text().isEmpty())
                    raise("KeyPress", hostedevent::KeyPress, {std::to_string(k->text().at(0).unicode())});
            } else {
                raise("KeyUp", hostedevent::KeyUp, {std::to_string(code), shift});
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(e);
            const QPoint p = m->position().toPoint();
            const bool release = e->type() == QEvent::MouseButtonRelease;
            // On release Qt no longer lists the button among those held, so the released button
            // itself is reported. Otherwise the held buttons are reported together with the one
            // that caused the event.
            const int buttons = buttonBits(release ? m->button() : (m->buttons() | m->button()));
            std::vector<std::string> params{std::to_string(buttons), std::to_string(shiftBits(m->modifiers())),
                                            std::to_string(p.x()), std::to_string(p.y())};
            if (e->type() == QEvent::MouseButtonPress)
                raise("MouseDown", hostedevent::MouseDown, params);
            else if (release) {
                raise("MouseUp", hostedevent::MouseUp, params);
                raise("Click", hostedevent::Click, {});
            } else if (e->type() == QEvent::MouseMove)
                raise("MouseMove", hostedevent::MouseMove, params);
            else
                raise("DblClick", hostedevent::DblClick, {});
            break;
        }
        case QEvent::Resize:
            // The filter's parent is the hosted widget itself, so size changes of its inner
            // widgets are not reported.
            if (watched == parent()) {
                const QSize s = static_cast<QResizeEvent *>(e)->size();
                raise("Resize", hostedevent::Resize, {std::to_string(s.width()), std::to_string(s.height())});
            }
            break;
        default:
            break;
        }
        // The base filter returns false, so the widget still handles the event as usual.
        return QObject::eventFilter(watched, e);
    }

private:
    void raise(const char *name, int id, std::vector<std::string> params)
    {
        // The filter does not keep the slot alive. Once the slot, its control or the site is gone,
        // events are dropped; while one is being raised, the locked pointer holds the slot.
        auto s = slot_.lock();
        if (s && s->control && s->control->site())
            s->control->site()->raise(HostedEvent{name, id, std::move(params), {}});
    }

    std::weak_ptr<OleSlot> slot_;
};

constexpr const char *kFill = "tevoFillsWindow";

// Keeps the containers that fill their window's client area over all of it
// as the window sizes.
class FillFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            if (auto *area = qobject_cast<QWidget *>(watched))
                for (QObject *o : area->children())
                    if (auto *w = qobject_cast<QWidget *>(o); w && w->property(kFill).toBool())
                        w->setGeometry(area->rect());
        return QObject::eventFilter(watched, e);
    }
};

void followFill(const Control &c, QWidget *container)
{
    // Written even when fill is off, so that a container which stops filling is passed over by the
    // follower.
    container->setProperty(kFill, c.fill);
    QWidget *area = container->parentWidget();
    if (!c.fill || !area)
        return;
    // The follower acts only on the next resize, so the first fit is made here.
    container->setGeometry(area->rect());
    // One follower serves every container in the area; without this mark each sync would install
    // another.
    if (!area->property("tevoFillFollower").toBool()) {
        area->setProperty("tevoFillFollower", true);
        area->installEventFilter(new FillFollower(area));
    }
}

} // namespace

HostedWidgetProvider::~HostedWidgetProvider() = default;

// Looks only at direct children and picks the one marked by syncHostedWidget; a null container
// gives nullptr.
QWidget *hostedWidgetOf(QWidget *container)
{
    if (!container)
        return nullptr;
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->property(kHostedChild).toBool())
            return w;
    return nullptr;
}

void syncHostedWidget(const Control &c, QWidget *container)
{
    followFill(c, container);
    // Zero stands for no control. An unset property also reads as zero, so a container that never
    // held anything returns below without work.
    const long long identity = c.ole && c.ole->control ? c.ole->identity : 0;
    if (container->property(kIdentity).toLongLong() == identity)
        return;
    // Stored before the provider is checked, so a control that offers no widget is not examined
    // again at each sync.
    container->setProperty(kIdentity, identity);
    // Deleting the old widget also removes it from the layout and destroys its event filter, which
    // is its child. With no old widget this deletes nullptr, which does nothing.
    delete hostedWidgetOf(container);
    auto *provider = identity ? dynamic_cast<HostedWidgetProvider *>(c.ole->control.get()) : nullptr;
    if (!provider)
        return;
    // The layout stays with the container when controls change, so it is created only once.
    if (!container->layout()) {
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // The provider must return a widget, as the result is used without a null check.
    QWidget *widget = provider->createWidget(container);
    widget->setProperty(kHostedChild, true);
    // The container's rectangle, whatever size the widget would rather have.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    container->layout()->addWidget(widget);
    auto *events = new StandardEvents(c.ole, widget);
    widget->installEventFilter(events);
    // Key and mouse events go to the innermost widget, so the inner ones are filtered too. The
    // list is taken now, so it covers the widgets createWidget has already made.
    for (QWidget *inner : widget->findChildren<QWidget *>())
        inner->installEventFilter(events);
    // A child added to a parent that is already visible stays hidden until it is shown.
    widget->show();
}

} // namespace tevo
