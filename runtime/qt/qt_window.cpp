// One window on screen: its host and client area, its control widgets, and
// what its host's own events (close box, resize, minimise) post.
#include "runtime/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "runtime/qt/qt_control.h"
#include "runtime/qt/qt_control_images.h"
#include "runtime/qt/qt_drawing.h"
#include "runtime/qt/qt_edit.h"
#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_menu.h"
#include "runtime/qt/qt_place.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_view_text.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/window_fit.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

constexpr const char *kZoneName = "tevoZone";

bool editsOnEnter(ControlType t)
{
    return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Combo;
}

} // namespace

// Marks the view's own changes to widgets, so that the signals they raise
// post nothing.
class QtWindow::SyncGuard {
public:
    explicit SyncGuard(QtWindow &w) : w_(w) { ++w_.syncing_; }
    ~SyncGuard() { --w_.syncing_; }
    SyncGuard(const SyncGuard &) = delete;
    SyncGuard &operator=(const SyncGuard &) = delete;

private:
    QtWindow &w_;
};

QtWindow::QtWindow(QtView &view, Window &w, QtFrame *frame, QWidget *over)
    : view_(view), id_(w.id()), thread_(w.thread()), type_(w.type())
{
    SyncGuard quiet(*this);
    buildHost(frame, over);
    buildControls();
    syncWindow(true);
    // A window may open hidden (a host window shown when it is ready).
    if (!w.at(0).has(attr::Hidden))
        host_->show();
    built_ = true;
    // A top-level window's decoration is known once it shows: placed again
    // with it, so the whole window lies inside its area.
    if (!decoration(host_).isNull() && !host_->isMaximized() && !host_->isMinimized())
        place(true);
    // Typing starts where the model put the focus, from the first key:
    // given before the window is activated, which restores it.
    if (w.focus()) {
        focus(w.focus());
        // A window not yet active gets it on activation, which posts its
        // Selected as any focus a window comes to does.
        if (focusOnActivation_)
            lastFocus_ = 0;
    }
    // A window that opens comes to the front, as a called window must.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(host_.data()))
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        host_->activateWindow();
    QTimer::singleShot(0, this, [this] {
        shown_ = true;
        post(userWindowEvent(id_, event::AfterOpen));
    });
}

QtWindow::~QtWindow()
{
    closing_ = true;
    // A refusal told on the frame's bar goes with the window.
    if (!statusBar_ && (!shownRefusal_.empty() || typingRefused_))
        if (QtWindow *bar = view_.frameWindow(); bar && bar != this)
            bar->showStatus(1, {});
    if (host_) {
        host_->removeEventFilter(this);
        delete host_.data();
    }
}

Window *QtWindow::model() const
{
    Window *w = findWindow(id_);
    return w && w->isOpen() ? w : nullptr;
}

QtFrame *QtWindow::frame() const { return type_ == WindowType::Frame ? qobject_cast<QtFrame *>(host_.data()) : nullptr; }

QWidget *QtWindow::widget(int feq) const
{
    auto it = widgets_.find(feq);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void QtWindow::post(Event e)
{
    if (syncing_ > 0 || closing_)
        return;
    postEvent(thread_, std::move(e));
}

void QtWindow::tag(QWidget *w, int feq) const
{
    w->setProperty(kWindowProperty, id_);
    w->setProperty(kFeqProperty, feq);
}

void QtWindow::buildHost(QtFrame *frame, QWidget *over)
{
    const Window &w = *model();
    const WindowDef &def = w.definition();
    if (type_ == WindowType::Frame) {
        auto *f = new QtFrame;
        host_ = f;
        content_ = f;
        // Controls of a frame's body have nowhere to show; they are kept
        // on a client area that stays hidden.
        client_ = new QWidget(f);
        client_->hide();
        menuBar_ = f->menuBar();
        if (!def.statusZones.empty())
            statusBar_ = f->statusBar();
    } else {
        content_ = new QWidget;
        auto *layout = new QVBoxLayout(content_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (!def.menu.empty()) {
            menuBar_ = new QMenuBar(content_);
            layout->setMenuBar(menuBar_);
        }
        client_ = new ClientArea(*this, content_);
        client_->setAutoFillBackground(true);
        layout->addWidget(client_, 1);
        if (!def.statusZones.empty()) {
            statusBar_ = new QStatusBar(content_);
            layout->addWidget(statusBar_);
        }
        if (type_ == WindowType::MdiChild && frame && !over) {
            host_ = frame->addChild(content_);
        } else {
            Qt::WindowFlags flags = (frame ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
            if (def.flags & wflag::System)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (def.flags & wflag::MaxBox)
                flags |= Qt::WindowMaximizeButtonHint;
            if (def.flags & wflag::MinBox)
                flags |= Qt::WindowMinimizeButtonHint;
            content_->setParent(over ? over : frame, flags);
            if (def.flags & wflag::Modal)
                content_->setWindowModality(Qt::ApplicationModal);
            host_ = content_;
        }
    }
    tag(host_, 0);
    tag(content_, 0);
    tag(client_, 0);
    host_->setWindowIcon(loadIcon(def.icon));
    host_->installEventFilter(this);
}

void QtWindow::buildControls()
{
    const Window &w = *model();
    for (int feq : w.controls())
        if (feq > 0)
            makeWidget(w.at(feq));
    lowerSheets();
    linkPrompts();
    orderTabs();
}

// A sheet is a backdrop: a control the definition places over it without
// putting it on a tab (declared before the sheet, say) still shows, as the
// controls on its pages do. Sheets go beneath every other control, an outer
// one beneath those inside it; the other controls keep their order.
void QtWindow::lowerSheets()
{
    const Window &w = *model();
    const std::vector<int> order = w.controls();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (QWidget *wd = *it > 0 ? widget(*it) : nullptr; wd && w.at(*it).type == ControlType::Sheet)
            wd->lower();
}

void QtWindow::makeWidget(const Control &c)
{
    if (QWidget *wd = makeControlWidget(*this, c, client_)) {
        tag(wd, c.feq);
        widgets_[c.feq] = wd;
    }
}

// A prompt's access key takes the focus to the control after it.
void QtWindow::linkPrompts()
{
    const Window &w = *model();
    for (const auto &[feq, wd] : widgets_) {
        auto *label = qobject_cast<QLabel *>(wd.data());
        if (!label || w.at(feq).type != ControlType::Prompt)
            continue;
        const int partner = w.nextControl(feq);
        if (partner > 0)
            label->setBuddy(widget(partner));
    }
}

// Tab moves through the controls in window order.
void QtWindow::orderTabs()
{
    const Window &w = *model();
    QWidget *previous = nullptr;
    for (int feq : w.controls()) {
        QWidget *wd = feq > 0 ? widget(feq) : nullptr;
        if (!wd || wd->focusPolicy() == Qt::NoFocus || w.at(feq).type == ControlType::Tab)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, wd);
        previous = wd;
    }
}

Font QtWindow::windowFont() const
{
    const Window *w = model();
    return w ? tevo::windowFont(*w) : defaultWindowFont();
}

int QtWindow::pixelsX(int dlu) const { return dluToPixelsX(dlu, view_.measurer(), windowFont()); }

int QtWindow::pixelsY(int dlu) const { return dluToPixelsY(dlu, view_.measurer(), windowFont()); }

int QtWindow::dluX(int pixels) const { return pixelsToDluX(pixels, view_.measurer(), windowFont()); }

QRect QtWindow::pixels(const Rect &dlu) const
{
    return QRect(pixelsX(dlu.x), pixelsY(dlu.y), pixelsX(dlu.width), pixelsY(dlu.height));
}

bool QtWindow::shows(int feq) const
{
    const Window *w = model();
    return w && !w->effectivelyHidden(feq) && w->onTabInFront(feq);
}

void QtWindow::syncWindow(bool withText)
{
    const Window *w = model();
    if (!w || !host_)
        return;
    SyncGuard quiet(*this);
    const Control &self = w->at(0);
    host_->setWindowTitle(latin1(self.text));
    client_->setFont(qtFont(windowFont()));
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, qtColor(self.color).isValid() ? qtColor(self.color)
                                                                     : host_->palette().color(QPalette::Window));
    client_->setPalette(palette);
    syncGeometry();
    syncStatusBar();
    rebuildMenus();
    if (menuBar_)
        menuBar_->setVisible(!w->menuBarRemoved());
    // Hide (control 0) hides and shows the window itself.
    if (built_ && host_->isHidden() != self.has(attr::Hidden))
        host_->setVisible(!self.has(attr::Hidden));
    for (int feq : w->controls())
        if (feq > 0)
            syncOne(w->at(feq), withText);
    // Top-most is a hint to the window manager (a Wayland compositor may
    // ignore it); changing a window's flags hides it, so it is shown again.
    if (const bool onTop = w->prop(0, Prop::TopMost).truth();
        host_->isWindow() && host_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool shown = host_->isVisible();
        host_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            host_->show();
    }
    const bool maximized = w->prop(0, Prop::Maximize).truth();
    const bool iconized = w->prop(0, Prop::Iconize).truth();
    if (maximized && !host_->isMaximized()) {
        maximise();
    } else if (iconized && !host_->isMinimized()) {
        host_->showMinimized();
    } else if (!maximized && !iconized && (host_->isMaximized() || host_->isMinimized())) {
        host_->showNormal();
        // Back to the model's place where the view itself filled the screen.
        const std::optional<QPoint> filledFrom = std::exchange(filledFrom_, std::nullopt);
        if (filledFrom)
            host_->move(*filledFrom);
        if (std::exchange(placePending_, false) || filledFrom)
            place(false);
    }
}

// The client area's size and the window's place, when the model's changed.
void QtWindow::syncGeometry()
{
    const Window &w = *model();
    const Rect r = w.at(0).at;
    const Font font = windowFont();
    if (applied_ && applied_->first == r && applied_->second == font)
        return;
    const bool first = !applied_;
    applied_ = std::make_pair(r, font);
    // Moving a maximised or minimised window would undo its state: it takes
    // the place when it is restored.
    if (!first && (host_->isMaximized() || host_->isMinimized())) {
        placePending_ = true;
        return;
    }
    place(first);
}

void QtWindow::place(bool first)
{
    const Window &w = *model();
    const Rect r = w.at(0).at;
    const QRect px = onScreen(r);
    const bool resizable = (w.definition().flags & wflag::Resizable) != 0;
    // The size: of the whole frame, of other windows' client area.
    const auto resize = [&](QSize size) {
        if (type_ == WindowType::Frame) {
            host_->resize(size);
            return;
        }
        // Laid out at this size; a resizable one then free to shrink to its
        // least.
        client_->setFixedSize(size);
        content_->adjustSize();
        host_->adjustSize();
        if (resizable) {
            client_->setMinimumSize(least().boundedTo(size));
            client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    };
    resize(px.size());

    // The position: the model's (the frame's 0, 0 too), else centred over
    // its area when just opened, else where it is. An MDI child that does
    // not centre is left where the MDI area puts it.
    const QPoint from = origin();
    QRect outer(host_->pos(), host_->size().grownBy(decoration(host_)));
    if (r.x != 0 || r.y != 0 || type_ == WindowType::Frame) {
        outer.moveTopLeft(from + px.topLeft());
    } else if (first) {
        if (type_ == WindowType::MdiChild && !(w.definition().flags & wflag::Center))
            return;
        // On the dialog-unit grid, so the place read back comes back here.
        const QPoint centred = toQRect(centredOver(toRect(outer), toRect(bounds(outer)))).topLeft() - from;
        const TextMeasurer &m = view_.measurer();
        outer.moveTopLeft(from + QPoint(pixelsX(pixelsToDluX(centred.x(), m, windowFont())),
                                        pixelsY(pixelsToDluY(centred.y(), m, windowFont()))));
    }
    // A resizable window belongs where its least size fits.
    const QSize extra = outer.size() - (type_ == WindowType::Frame ? host_->size() : client_->size());
    const QSize fewest = (type_ == WindowType::Frame ? host_->minimumSizeHint() : least()) + extra;
    const QRect area = bounds(resizable ? QRect(outer.topLeft(), fewest) : outer);
    if (resizable) {
        const Rect shrunk = shrunkToFit(toRect(outer), toRect(area), fewest.width(), fewest.height());
        if (shrunk.width < outer.width() || shrunk.height < outer.height()) {
            resize(QSize(shrunk.width, shrunk.height) - extra);
            outer.setSize(host_->size().grownBy(decoration(host_)));
        }
    }
    host_->move(toQRect(movedInside(toRect(outer), toRect(area))).topLeft());
    normal_ = QRect(host_->pos(), host_->size());
}

// Shown maximised; where no window manager sizes the window (a bare X
// server), the view fills the screen's free area itself.
void QtWindow::maximise()
{
    const QPoint before = host_->pos();
    host_->showMaximized();
    if (!host_->isWindow())
        return;
    const QRect free = screenArea(host_);
    if (outerGeometry(host_) != free) {
        // Qt takes a window given a geometry as no longer maximised: the
        // place it is restored to stays the one it had, and it is
        // maximised again.
        const std::optional<QRect> normal = normal_;
        filledFrom_ = before;
        host_->setGeometry(free.marginsRemoved(decoration(host_)));
        host_->setWindowState(host_->windowState() | Qt::WindowMaximized);
        normal_ = normal;
    }
}

QPoint QtWindow::origin() const
{
    const QtWindow *f = view_.frameWindow();
    return f && f != this && host_->isWindow() ? f->frame()->clientArea().topLeft() : QPoint(0, 0);
}

QRect QtWindow::bounds(const QRect &outer) const
{
    if (!host_->isWindow()) {
        const QWidget *area = host_->parentWidget();
        return area ? area->rect() : QRect();
    }
    const QtWindow *f = view_.frameWindow();
    if (!f || f == this)
        return screenArea(host_);
    return view_.topLevelArea(outer);
}

QSize QtWindow::least() const
{
    const Window &w = *model();
    const int minWidth = int(w.prop(0, Prop::MinWidth).number().toInt64());
    const int minHeight = int(w.prop(0, Prop::MinHeight).number().toInt64());
    if (minWidth > 0 || minHeight > 0)
        return QSize(pixelsX(minWidth), pixelsY(minHeight));
    // Without a least size of its own: no smaller than its definition, nor
    // than the model's size when the procedure made it smaller.
    const Rect &defined = w.definition().at, &now = w.at(0).at;
    return QSize(pixelsX(std::min(defined.width, now.width)), pixelsY(std::min(defined.height, now.height)));
}

QRect QtWindow::onScreen(const Rect &units) const
{
    if (const std::optional<QRect> read = view_.pixelsReadAs(windowFont(), units))
        return *read;
    return pixels(units);
}

Rect QtWindow::placement(bool restored) const
{
    const bool normal = !host_->isMaximized() && !host_->isMinimized();
    const QRect outer = normal || !restored || !normal_ ? QRect(host_->pos(), host_->size()) : *normal_;
    const QSize bars = type_ == WindowType::Frame || !client_ ? QSize(0, 0) : host_->size() - client_->size();
    const QPoint at = outer.topLeft() - origin();
    const QSize size = outer.size() - bars;
    const Font font = windowFont();
    const TextMeasurer &m = view_.measurer();
    const Rect units{.x = pixelsToDluX(at.x(), m, font),
                     .y = pixelsToDluY(at.y(), m, font),
                     .width = pixelsToDluX(size.width(), m, font),
                     .height = pixelsToDluY(size.height(), m, font)};
    view_.keepPixelsRead(font, units, QRect(at, size));
    return units;
}

void QtWindow::syncStatus()
{
    SyncGuard quiet(*this);
    syncStatusBar();
    const Window *w = model();
    if (w && w->refusal() != shownRefusal_) {
        shownRefusal_ = w->refusal();
        restoreStatus();
    }
}

QtWindow &QtWindow::statusOwner()
{
    QtWindow *bar = view_.frameWindow();
    return bar && !statusBar_ ? *bar : *this;
}

void QtWindow::restoreStatus()
{
    typingRefused_ = false;
    const Window *w = model();
    if (!w)
        return;
    const Control *c = w->control(lastFocus_);
    // A status text is often the control's prompt, access key and all.
    statusOwner().showStatus(1, !w->refusal().empty() ? w->refusal() : c ? withoutAccessKey(c->msg) : std::string());
}

void QtWindow::typingRefused(int feq)
{
    const Window *w = model();
    const Control *c = w ? w->control(feq) : nullptr;
    if (!c || syncing_ > 0)
        return;
    view_.beep();
    typingRefused_ = true;
    statusOwner().showStatus(1, tooLongMessage(entryLimit(*c)));
}

void QtWindow::typingTaken()
{
    if (typingRefused_ && syncing_ == 0)
        restoreStatus();
}

void QtWindow::syncStatusBar()
{
    const Window &w = *model();
    if (!statusBar_)
        return;
    const std::vector<int> &zones = w.definition().statusZones;
    QList<QLabel *> labels = statusBar_->findChildren<QLabel *>(QString::fromLatin1(kZoneName));
    if (labels.isEmpty()) {
        for (std::size_t i = 0; i < zones.size(); ++i) {
            auto *label = new QLabel(statusBar_);
            label->setObjectName(QString::fromLatin1(kZoneName));
            label->setProperty(kFeqProperty, int(i + 1));
            if (zones[i] < 0) {
                statusBar_->addWidget(label, 1);
            } else {
                label->setFixedWidth(pixelsX(zones[i]));
                statusBar_->addPermanentWidget(label);
            }
            labels << label;
        }
    }
    for (QLabel *label : labels) {
        const int zone = label->property(kFeqProperty).toInt();
        label->setText(latin1(w.prop(0, Prop::StatusText, zone).text()));
    }
}

void QtWindow::rebuildMenus(int going)
{
    if (const Window *w = model(); w && menuBar_)
        buildMenuBar(*this, *w, *menuBar_, going);
}

void QtWindow::syncOne(const Control &c, bool withText)
{
    if (QWidget *wd = widget(c.feq))
        syncControlWidget(*this, *model(), c, wd, withText);
}

void QtWindow::syncControl(int feq, Prop p)
{
    const Window *w = model();
    if (!w || !host_)
        return;
    if (feq == 0) {
        syncWindow();
        return;
    }
    SyncGuard quiet(*this);
    if (feq < 0) {
        rebuildMenus();
        return;
    }
    // The control and everything inside it, in window order.
    auto inside = [w, feq](int f) {
        for (const Control *c = w->control(f); c; c = c->parent ? w->control(c->parent) : nullptr)
            if (c->feq == feq)
                return true;
        return false;
    };
    const bool withText = p == Prop::Text || p == Prop::Use || p == Prop::Picture;
    for (int f : w->controls())
        if (f > 0 && inside(f))
            syncOne(w->at(f), withText && f == feq);
}

void QtWindow::addControl(int feq)
{
    const Window *w = model();
    if (!w || !host_)
        return;
    if (feq < 0) {
        syncControl(feq);
        return;
    }
    {
        SyncGuard quiet(*this);
        makeWidget(w->at(feq));
        if (w->at(feq).type == ControlType::Sheet)
            lowerSheets();
    }
    syncControl(feq, Prop::Text);
    orderTabs();
}

void QtWindow::removeControl(int feq)
{
    if (feq < 0) {
        SyncGuard quiet(*this);
        rebuildMenus(feq);
        return;
    }
    auto it = widgets_.find(feq);
    if (it == widgets_.end())
        return;
    SyncGuard quiet(*this);
    // Out of the map before it goes: the focus leaving it as it is
    // destroyed (an editor in a list's cell) finds no widget to read.
    const QPointer<QWidget> gone = it->second;
    widgets_.erase(it);
    delete gone.data();
    if (lastFocus_ == feq)
        lastFocus_ = 0;
}

void QtWindow::refreshList(int feq)
{
    const Window *w = model();
    if (!w || !w->control(feq))
        return;
    SyncGuard quiet(*this);
    syncOne(w->at(feq), true);
}

void QtWindow::focus(int feq)
{
    QWidget *wd = widget(feq);
    if (!wd)
        return;
    SyncGuard quiet(*this);
    lastFocus_ = feq;
    // Text the focus comes to, or a refused text, is selected whole, as
    // Tab selects it: what is typed next replaces it rather than piling
    // onto it. A multi-line text keeps its cursor.
    const Window *w = model();
    if ((!wd->hasFocus() || (w && w->refused() == feq)) && !qobject_cast<QPlainTextEdit *>(wd))
        editWidget(wd, EditCommand::SelectAll);
    // In a window that is not active, the control gets the focus when the
    // window next does: a procedure never takes the user's window away.
    wd->setFocus(Qt::OtherFocusReason);
    focusOnActivation_ = wd->hasFocus() ? 0 : feq;
}

bool QtWindow::inFront() const
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(host_.data()))
        return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    return host_ && host_->isActiveWindow();
}

void QtWindow::setBlocked(bool blocked)
{
    if (!host_)
        return;
    if (QtFrame *f = frame()) {
        f->setBlocked(blocked);
        return;
    }
    // Qt would pass the focus of a widget it disables to the next one it
    // can, in another window (another list of the frame, brought to the
    // front by it): the focus is let go here instead, for the window that
    // blocks this one to take.
    if (QWidget *focus = QApplication::focusWidget(); blocked && focus && host_->isAncestorOf(focus)) {
        SyncGuard quiet(*this);
        focus->clearFocus();
    }
    host_->setEnabled(!blocked);
}

void QtWindow::showStatus(int zone, const std::string &text)
{
    if (!statusBar_)
        return;
    if (zone <= 1) {
        // The first zone: a passing message (a control's or an item's
        // status text) over the zone's own text.
        if (text.empty())
            statusBar_->clearMessage();
        else
            statusBar_->showMessage(latin1(text));
    }
}

void QtWindow::focusEntered(int feq, bool byUser)
{
    // An MDI child coming to the front focuses its first widget in Qt's
    // chain (a sheet's tabs) over the one the model chose.
    if (const int wanted = std::exchange(focusOnActivation_, 0); wanted && wanted != feq && !byUser) {
        QMetaObject::invokeMethod(this, [this, wanted] { focus(wanted); }, Qt::QueuedConnection);
        return;
    }
    if (feq == lastFocus_)
        return;
    lastFocus_ = feq;
    post(userFocus(id_, feq));
    restoreStatus();
}

void QtWindow::focusLeft(int feq, bool accept)
{
    if (!accept)
        return;
    if (lastFocus_ == feq)
        lastFocus_ = 0;
    const Window *w = model();
    QWidget *wd = widget(feq);
    if (!w || !wd || !w->control(feq))
        return;
    if (std::optional<std::string> text = typedText(w->at(feq), wd))
        post(userLeft(id_, feq, std::move(*text), editedSinceShown(w->at(feq), wd)));
    else if (const QWidget *next = QApplication::focusWidget();
             w->at(feq).type == ControlType::DropList && next && next->window() == wd->window())
        // Nothing typed, its choice already taken: left for another control
        // of the window (not for its own drop-down) as it stands, which
        // counts where the list is touched (an editor in a list's cell that
        // leaves Tab to the list moves on by it).
        post(userLeft(id_, feq, w->at(feq).text, false));
}

void QtWindow::pressed(int feq)
{
    if (syncing_ > 0 || closing_)
        return;
    const Window *w = model();
    const Control *c = w ? w->control(feq) : nullptr;
    if (c && c->stdAction != stdaction::None) {
        QtWindow *f = view_.frameWindow();
        carryOutOnScreen(c->stdAction, f ? f->frame() : nullptr);
    }
    post(userPressed(id_, feq));
}

// Enter in a control: an editing control's text is accepted, then the
// default button pressed; on a button, the button is pressed.
bool QtWindow::enter(int feq)
{
    const Window *w = model();
    if (!w)
        return false;
    const Control *c = w->control(feq);
    QWidget *wd = widget(feq);
    if (c && wd && c->type == ControlType::Button) {
        pressed(feq);
        return true;
    }
    if (c && wd && editsOnEnter(c->type))
        if (std::optional<std::string> text = typedText(*c, wd))
            post(userTyped(id_, feq, std::move(*text), editedSinceShown(*c, wd)));
    for (int f : w->controls()) {
        const Control &b = w->at(f);
        if (f > 0 && b.type == ControlType::Button && b.has(attr::Default) && !w->effectivelyHidden(f)
            && !w->effectivelyDisabled(f)) {
            pressed(f);
            return true;
        }
    }
    return c && editsOnEnter(c->type);
}

bool QtWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != host_ || closing_)
        return QObject::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::Close:
        // The close box asks the window's procedure; the window goes when
        // the model closes it. A window blocked by one of its own thread's
        // takes no input, the close box included.
        if (const Window *w = model(); w && !w->blocked())
            post(userClose(id_));
        e->ignore();
        return true;
    case QEvent::WindowStateChange:
        if (host_->isMinimized())
            post(userWindowEvent(id_, event::Iconized));
        else if (host_->isMaximized())
            post(userWindowEvent(id_, event::Maximized));
        else if (shown_)
            post(userWindowEvent(id_, event::Sized));
        break;
    case QEvent::Resize:
        // A maximised window's size may change after its state did (the
        // platform or a window manager gives it its area a moment later):
        // it is told again, so what it lays out fits the size it ends with.
        if (shown_ && !host_->isMinimized())
            post(userWindowEvent(id_, host_->isMaximized() ? event::Maximized : event::Sized));
        [[fallthrough]];
    case QEvent::Move:
        if (!host_->isMinimized() && !host_->isMaximized())
            normal_ = QRect(host_->pos(), host_->size());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace tevo
