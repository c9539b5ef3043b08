// The whole program driven through its Qt windows as a user drives it: a
// fresh data set, the offscreen platform, real message boxes, and only the
// user's own means: a menu item triggered from the frame's menu bar, a
// click in the middle of a button, an entry or a list row, a tab's caption
// clicked, keys sent to the widget that has the focus. Windows are found by
// their procedure or caption, controls by their labels; nothing is set on
// the model. What was printed is kept as page models, and written as PDF
// files to be read back as a user reads paper.
//
// Waits take turns of Qt and the logical threads until their condition
// holds or a generous number of turns has passed (the manual clock skips
// to the next timer when nothing is ready); nothing sleeps. Every action
// throws std::logic_error naming what stood in the way, so a step that
// cannot be done as a user would ends the test there, said in words.
// Header only: the folder's other programs do not link the shell.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/qt/qt_dialogs.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_render.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_click.h"
#include "runtime/support/report_pdftext.h"
#include "runtime/values/datetime.h"
#include "tests/shell/shell_fixture.h"

namespace tevo::testing {

struct RoadOnScreen : ShellFixture {
    QtView view;
    WindowView *headless = nullptr;
    std::shared_ptr<QtDialogPresenter> boxes;
    PrintSender previousSender;
    std::vector<PageModel> printed;   // every print of the run, in order

    // The road's today, fixed so that dates and ages come out the same.
    Date today() const { return DATE(4, 20, 2026); }

    void SetUp() override
    {
        ShellFixture::SetUp();
        setToday(today());
        headless = setWindowView(&view);
        boxes = std::make_shared<QtDialogPresenter>();
        installDialogPresenter(boxes);
        previousSender = setPrintSender([this](const PageModel &m, const PrintJob &, std::string *) {
            printed.push_back(m);
            return true;
        });
    }
    void TearDown() override
    {
        sched.requestClose();
        until([this] { return sched.liveThreads() == 0; });
        ShellFixture::TearDown();
        setPrintSender(std::move(previousSender));
        setWindowView(headless);
        boxes.reset();
        setToday(0);
    }

    // --- turns and waits
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            sched.runUntilIdle();
        }
    }
    bool until(const std::function<bool()> &done, int turns = 4000)
    {
        for (int i = 0; i < turns; ++i) {
            QApplication::processEvents();
            sched.runUntilIdle();
            if (done())
                return true;
            if (!sched.hasReady())
                if (const auto at = sched.nextDeadline())
                    clock.skipTo(*at);
        }
        return done();
    }
    [[noreturn]] static void refuse(const std::string &why) { throw std::logic_error(why); }

    // --- windows and their controls
    static std::string openNames()
    {
        std::string out;
        for (Window *w : openWindows())
            out += " [" + w->procedure() + "]";
        if (QMessageBox *b = box())
            out += " and a box saying \"" + b->text().toStdString() + "\"";
        return out;
    }
    Window &window(std::string_view name)
    {
        if (!until([&] { return findWindow(name) != nullptr; }))
            refuse("no window " + std::string(name) + " opened; open:" + openNames());
        settle();
        return *findWindow(name);
    }
    bool isOpen(std::string_view name) { return findWindow(name) != nullptr; }
    void closed(std::string_view name)
    {
        if (!until([&] { return findWindow(name) == nullptr; }))
            refuse(std::string(name) + " stays open");
        settle();
    }
    QtWindow &onScreen(Window &w)
    {
        QtWindow *q = view.window(w.id());
        if (!q)
            refuse(w.procedure() + " is not on screen");
        return *q;
    }
    QWidget *widget(Window &w, std::string_view label)
    {
        const int feq = w.feq(label);
        QWidget *found = feq ? onScreen(w).widget(feq) : nullptr;
        if (!found)
            refuse(w.procedure() + " has no control " + std::string(label));
        return found;
    }
    // A widget the user can reach: shown and enabled.
    QWidget *usable(Window &w, std::string_view label)
    {
        QWidget *found = widget(w, label);
        if (!found->isVisible() || !found->isEnabled())
            refuse(std::string(label) + " of " + w.procedure() + " is hidden or greyed out");
        return found;
    }
    std::string text(Window &w, std::string_view label)
    {
        QWidget *found = widget(w, label);
        if (auto *e = qobject_cast<QLineEdit *>(found))
            return e->text().trimmed().toStdString();
        if (auto *l = qobject_cast<QLabel *>(found))
            return l->text().trimmed().toStdString();
        refuse(std::string(label) + " shows no text");
    }

    // --- the mouse
    void click(QWidget *w)
    {
        clickMiddle(w);
        settle();
    }
    void press(Window &w, std::string_view label) { click(usable(w, label)); }
    // A check box or radio button clicked on its box at the left, where a
    // user aims: the middle of a wide one can lie past its text, which
    // takes no click.
    void clickBox(QAbstractButton *b)
    {
        b->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, b->width() / 2), b->height() / 2));
        settle();
    }
    void check(Window &w, std::string_view label, bool on)
    {
        auto *box = qobject_cast<QAbstractButton *>(usable(w, label));
        if (!box)
            refuse(std::string(label) + " is not a check box");
        if (box->isChecked() != on)
            clickBox(box);
        if (box->isChecked() != on)
            refuse(std::string(label) + " did not change; open:" + openNames());
    }
    // A radio button or a tab, by the caption the user reads ("&" ignored).
    static QString plain(QString s) { return s.remove(QLatin1Char('&')).trimmed(); }
    void chooseRadio(Window &w, std::string_view caption)
    {
        for (auto *b : onScreen(w).host()->findChildren<QAbstractButton *>())
            if (b->isVisible() && plain(b->text()) == QString::fromLatin1(caption.data(), qsizetype(caption.size()))) {
                clickBox(b);
                return;
            }
        refuse("no choice " + std::string(caption) + " on " + w.procedure());
    }
    void chooseTab(Window &w, std::string_view caption)
    {
        const QString wanted = QString::fromLatin1(caption.data(), qsizetype(caption.size()));
        for (auto *sheet : onScreen(w).host()->findChildren<QTabWidget *>())
            for (int i = 0; sheet->isVisible() && i < sheet->count(); ++i)
                if (plain(sheet->tabText(i)) == wanted) {
                    QTabBar *bar = sheet->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
                    settle();
                    if (sheet->currentIndex() != i)
                        refuse("the tab " + std::string(caption) + " did not come in front");
                    return;
                }
        refuse("no tab " + std::string(caption) + " on " + w.procedure());
    }
    // A menu item of the frame's menu bar by its captions ("&Payables|&Vendors").
    void chooseMenu(std::string_view path)
    {
        QMenuBar *bar = onScreen(window("MainMenu")).menuBar();
        if (!bar)
            refuse("the frame has no menu bar");
        QList<QAction *> actions = bar->actions();
        QAction *found = nullptr;
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::string_view part = rest.substr(0, rest.find('|'));
            rest = part.size() < rest.size() ? rest.substr(part.size() + 1) : std::string_view();
            found = nullptr;
            for (QAction *a : actions)
                if (a->text() == QString::fromLatin1(part.data(), qsizetype(part.size())))
                    found = a;
            if (!found || !found->isEnabled() || !found->isVisible())
                refuse("no menu item " + std::string(part) + " of " + std::string(path));
            if (!rest.empty()) {
                if (!found->menu())
                    refuse(std::string(part) + " is no menu");
                actions = found->menu()->actions();
            }
        }
        found->trigger();
        settle();
    }

    // --- the keyboard: keys go to the widget that has the focus
    QWidget *focused()
    {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            refuse("no widget has the focus; open:" + openNames());
        return f;
    }
    void keys(const QString &typed)
    {
        QTest::keyClicks(focused(), typed);
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, mods);
        settle();
    }
    // Clicked into, its text selected, typed over, left with Tab.
    void type(Window &w, std::string_view label, std::string_view typed)
    {
        QWidget *entry = usable(w, label);
        click(entry);
        if (!entry->hasFocus())
            refuse(std::string(label) + " of " + w.procedure() + " takes no focus");
        typeOver(typed);
        key(Qt::Key_Tab);
    }
    // The focused entry's text selected and typed over ("" deletes it).
    void typeOver(std::string_view typed)
    {
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
        if (!typed.empty())
            keys(QString::fromLatin1(typed.data(), qsizetype(typed.size())));
        else
            key(Qt::Key_Delete);
    }

    // Tab until `target` has the focus; refused when Tab never reaches it.
    void tabTo(Window &w, QWidget *target, std::string_view what)
    {
        for (std::size_t i = 0; i <= w.controls().size() && !target->hasFocus(); ++i)
            key(Qt::Key_Tab);
        if (!target->hasFocus())
            refuse(std::string(what) + " of " + w.procedure() + " cannot be reached with Tab");
    }
    // In the open popup menu, Down until the entry `caption` ("&" ignored)
    // is the active one, then Enter.
    void choosePopupEntryByKeys(std::string_view caption)
    {
        const QString wanted = QString::fromLatin1(caption.data(), qsizetype(caption.size()));
        if (!until([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }))
            refuse("no popup menu opened; open:" + openNames());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (int i = 0; i <= menu->actions().size(); ++i) {
            if (menu->activeAction() && plain(menu->activeAction()->text()) == wanted)
                break;
            QTest::keyClick(menu, Qt::Key_Down);
            settle();
        }
        if (!menu->activeAction() || plain(menu->activeAction()->text()) != wanted)
            refuse("the popup has no entry " + std::string(caption));
        QTest::keyClick(menu, Qt::Key_Return);
        settle();
    }
    // In the drop list that has the focus, Home and then Down until it
    // shows `entry`.
    void chooseInDropList(std::string_view entry)
    {
        const QString wanted = QString::fromLatin1(entry.data(), qsizetype(entry.size()));
        auto *combo = qobject_cast<QComboBox *>(focused());
        if (!combo)
            refuse("the focus is not in a drop list but in a " + std::string(focused()->metaObject()->className()));
        key(Qt::Key_Home);
        for (int n = 0; n < combo->count() && combo->currentText().trimmed() != wanted; ++n)
            key(Qt::Key_Down);
        if (combo->currentText().trimmed() != wanted)
            refuse("the drop list has no entry " + std::string(entry));
    }

    // --- the frame
    QtFrame &frame()
    {
        window("MainMenu");
        auto *f = view.frameWindow() ? qobject_cast<QtFrame *>(view.frameWindow()->host()) : nullptr;
        if (!f)
            refuse("the frame is not on screen");
        return *f;
    }
    // The frame's grey background clicked (its window made the active one,
    // as the click makes it), then Esc: the key the frame itself has.
    void escOnFrame()
    {
        activateFrame();
        QWidget *viewport = frame().area()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 3, viewport->height() - 3));
        frame().area()->setFocus(Qt::MouseFocusReason);
        settle();
        QWidget *keys = QApplication::focusWidget();
        if (keys != frame().area() && keys != frame().area()->viewport())
            refuse("the frame's background did not take the keys; open:" + openNames());
        QTest::keyClick(keys, Qt::Key_Escape);
        settle();
    }

    // The control whose widget has the focus, by its label ("" for none).
    std::string focusedControl(Window &w)
    {
        for (int f : w.controls())
            if (QWidget *wd = f > 0 ? onScreen(w).widget(f) : nullptr; wd && wd->hasFocus())
                return w.at(f).label;
        return {};
    }
    // The keyboard alone: Tab until the control has the focus (refused when
    // Tab never reaches it), its text selected and typed over.
    void typeByKeys(Window &w, std::string_view label, std::string_view typed)
    {
        for (std::size_t i = 0; i <= w.controls().size() && !equalsNoCase(focusedControl(w), label); ++i)
            key(Qt::Key_Tab);
        if (!equalsNoCase(focusedControl(w), label))
            refuse(std::string(label) + " of " + w.procedure() + " cannot be reached with Tab");
        typeOver(typed);
    }
    static bool equalsNoCase(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    // --- lists
    QTableView *list(Window &w, std::string_view label = "?Browse:1")
    {
        auto *table = qobject_cast<QTableView *>(widget(w, label));
        if (!table)
            refuse(std::string(label) + " of " + w.procedure() + " is not a list");
        return table;
    }
    QString cell(Window &w, int row, int column, std::string_view label = "?Browse:1")
    {
        return list(w, label)->model()->index(row, column).data().toString().trimmed();
    }
    int rows(Window &w, std::string_view label = "?Browse:1") { return list(w, label)->model()->rowCount(); }
    // The first row any of whose cells is `shown`, clicked; its index.
    int pick(Window &w, std::string_view shown, std::string_view label = "?Browse:1")
    {
        QTableView *table = list(w, label);
        const QString wanted = QString::fromLatin1(shown.data(), qsizetype(shown.size()));
        QAbstractItemModel *m = table->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().trimmed() == wanted) {
                    table->scrollTo(m->index(r, 0));
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      table->visualRect(m->index(r, 0)).center());
                    settle();
                    return r;
                }
        refuse(std::string(shown) + " is not listed on " + w.procedure());
    }
    // A lookup: the pick list `picker` opened by `button`, the row showing
    // `shown` chosen with its Select button.
    void lookUp(Window &form, std::string_view button, std::string_view picker, std::string_view shown)
    {
        press(form, button);
        Window &choices = window(picker);
        pick(choices, shown);
        press(choices, "?Select:2");
        closed(picker);
    }

    // --- message boxes, answered by their buttons
    static QMessageBox *box()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                return b;
        return nullptr;
    }
    // The box's text, once its `button` ("&" ignored) was clicked.
    std::string answer(std::string_view button)
    {
        if (!until([] { return box() != nullptr; }))
            refuse("no message box came; open:" + openNames());
        // The answered box is deleted later: held by a guarded pointer.
        const QPointer<QMessageBox> b = box();
        const std::string said = b->text().toStdString();
        for (QAbstractButton *choice : b->buttons())
            if (plain(choice->text()) == QString::fromLatin1(button.data(), qsizetype(button.size()))) {
                click(choice);
                until([&b] { return !b || !b->isVisible(); });
                settle();
                return said;
            }
        refuse("the box \"" + said + "\" has no button " + std::string(button));
    }

    // --- paper
    // Print `n` (from 0) written as a PDF file; its path.
    std::string pdf(std::size_t n)
    {
        if (n >= printed.size())
            refuse("print " + std::to_string(n) + " never came");
        const std::string file = folder + "/paper-" + std::to_string(n) + ".pdf";
        std::string error;
        if (!writePdf(printed[n], file, &error))
            refuse("no PDF: " + error);
        return file;
    }
    // Its text and its words as pdftotext reads them.
    std::string paper(std::size_t n) { return sample::pdfText(pdf(n)); }
    std::vector<sample::PdfWord> paperWords(std::size_t n) { return sample::pdfWords(pdf(n)); }
    // What a table on paper prints on the line under its headings (single
    // words, left to right), one entry per time the first heading is
    // printed (sample::tablesUnder).
    static std::vector<std::vector<std::string>> under(const std::vector<sample::PdfWord> &words,
                                                       const std::vector<std::string> &headings)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto &table : sample::tablesUnder(words, headings, 1))
            if (!table.empty())
                out.push_back(table.front());
        return out;
    }

    // --- the program
    // The program's first thread started on the data set.
    void launch() { sched.start([](const std::string &) { shell::runProgram(shell::programLibraries()); }); }
    // Started on the data set; the current periods it asks for confirmed.
    Window &startOnScreen()
    {
        launch();
        until([] { return findWindow("MainMenu") != nullptr || findWindow("SetCurrentPeriods") != nullptr; });
        if (isOpen("SetCurrentPeriods"))
            press(window("SetCurrentPeriods"), "?OK");
        activateFrame();
        return window("MainMenu");
    }
    // The frame's window made the active one, as a click on its title bar
    // makes it: the offscreen platform has no window manager to give it
    // back the keys when a window of its own (a print preview) closes.
    void activateFrame()
    {
        QWidget *top = onScreen(window("MainMenu")).host()->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        settle();
    }
    void exitProgram()
    {
        chooseMenu("&File|E&xit");
        if (!until([this] { return sched.liveThreads() == 0; }))
            refuse("the program did not end; open:" + openNames());
    }
};

} // namespace tevo::testing
