// Building menu bars from menu controls, and popup menus that answer
// through a callback.
#include "runtime/qt/qt_menu.h"

#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_view_text.h"
#include "runtime/qt/qt_window.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// A menu holding an item that tiles or cascades the MDI area is the
// window menu: below its items it lists the open MDI windows, the active
// one ticked, each bringing its window to the front. The list is made
// anew each time the menu opens.
bool arrangesWindows(const Window &w, int menu)
{
    for (int f : w.children(menu)) {
        const int action = w.at(f).stdAction;
        if (action == stdaction::Tile || action == stdaction::Cascade || action == stdaction::ArrangeIcons)
            return true;
    }
    return false;
}

void listWindows(QMenu *menu, QtFrame *frame)
{
    constexpr const char *kListed = "tevoWindowList";
    for (QAction *a : menu->actions())
        if (a->property(kListed).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    QMdiArea *area = frame ? frame->area() : nullptr;
    if (!area || area->subWindowList().isEmpty())
        return;
    menu->addSeparator()->setProperty(kListed, true);
    int n = 0;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setProperty(kListed, true);
        a->setCheckable(true);
        a->setChecked(sub == area->activeSubWindow());
        QObject::connect(a, &QAction::triggered, area, [area, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                area->setActiveSubWindow(sub);
        });
    }
}

// The items of menu `parent` (0: the top level of the bar) into `into`.
template <class Target>
void addItems(QtWindow &win, const Window &w, int parent, Target &into, int going)
{
    for (int feq : w.controls()) {
        if (feq >= 0)
            continue;
        const Control &c = w.at(feq);
        if (c.parent != parent || feq == going || w.effectivelyHidden(feq))
            continue;
        if (c.type == ControlType::Menu) {
            QMenu *sub = into.addMenu(latin1(c.text));
            sub->setEnabled(!w.effectivelyDisabled(feq));
            sub->menuAction()->setStatusTip(latin1(withoutAccessKey(c.msg)));
            addItems(win, w, feq, *sub, going);
            if (arrangesWindows(w, feq))
                QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, &win] { listWindows(sub, win.frame()); });
            continue;
        }
        if (c.type != ControlType::Item)
            continue;
        if (c.has(attr::Separator)) {
            into.addSeparator();
            continue;
        }
        QAction *a = into.addAction(latin1(c.text));
        a->setEnabled(!w.effectivelyDisabled(feq));
        a->setStatusTip(latin1(withoutAccessKey(c.msg)));
        a->setToolTip(latin1(c.tip));
        a->setCheckable(c.has(attr::Checked));
        a->setChecked(c.has(attr::Checked));
        a->setProperty(kFeqProperty, feq);
        QObject::connect(a, &QAction::triggered, &win, [&win, feq] { win.pressed(feq); });
    }
}

} // namespace

void buildMenuBar(QtWindow &win, const Window &w, QMenuBar &bar, int going)
{
    bar.clear();
    addItems(win, w, 0, bar, going);
}

void showPopup(QWidget *parent, QPoint at, const std::vector<PopupEntry> &entries, std::function<void(int)> answer)
{
    auto *menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu each level adds to: [0] the top, [n] the submenu last opened at level n.
    std::vector<QMenu *> open{menu};
    int number = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PopupEntry &e = entries[i];
        const std::size_t depth = std::clamp<std::size_t>(std::size_t(std::max(e.level, 1)), 1, open.size());
        open.resize(depth);
        QMenu *into = open.back();
        if (e.separator) {
            into->addSeparator();
            continue;
        }
        if (headsSubmenu(entries, i)) {
            QMenu *sub = into->addMenu(latin1(e.text));
            sub->setEnabled(e.enabled);
            open.push_back(sub);
            continue;
        }
        QAction *a = into->addAction(latin1(e.text));
        a->setData(++number);
        a->setEnabled(e.enabled);
        a->setCheckable(e.checkable);
        a->setChecked(e.checked);
    }
    // Answered once: by the entry chosen, or by 0 after the menu closed
    // without one (a choice is reported after the menu hides, so the "none"
    // answer waits a turn of the event loop).
    auto pending = std::make_shared<std::function<void(int)>>(std::move(answer));
    auto reply = [pending](int chosen) {
        if (*pending) {
            auto f = std::move(*pending);
            *pending = nullptr;
            f(chosen);
        }
    };
    // Every menu reports its own actions (the answer is given once).
    for (QMenu *m : menu->findChildren<QMenu *>())
        QObject::connect(m, &QMenu::triggered, menu, [reply](QAction *a) { reply(a->data().toInt()); });
    QObject::connect(menu, &QMenu::triggered, menu, [reply](QAction *a) { reply(a->data().toInt()); });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [reply] { QTimer::singleShot(0, [reply] { reply(0); }); });
    menu->popup(at);
}

} // namespace tevo
