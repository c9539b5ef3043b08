// The payables road on screen, shorter: the program under Qt's offscreen
// platform, an invoice of three lines added through the menu, its list and
// its form, then opened again; the form, in front of the frame and its
// list, shows its lines, and a screenshot of the frame with both is written
// to the build folder.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTabWidget>

#include <array>
#include <initializer_list>

#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "scenarios/support/road_books.h"

namespace tevo::testing {
namespace {

struct RoadOnScreen : RoadBooks {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        RoadBooks::SetUp();
        headless = setWindowView(&view);
        drv.setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        RoadBooks::TearDown();
        setWindowView(headless);
    }
    // The top-level windows drawn where they stand on the screen, the
    // later over the earlier, as the user sees them.
    static QImage screenshot(std::initializer_list<QWidget *> windows)
    {
        QRect all;
        for (QWidget *w : windows)
            all |= w->frameGeometry();
        QImage shot(all.size(), QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        QPainter painter(&shot);
        for (QWidget *w : windows)
            painter.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
        return shot;
    }
    QString cell(Window &w, std::string_view list, int row, int column)
    {
        auto *table = qobject_cast<QTableView *>(view.window(w.id())->widget(w.feq(list)));
        return table ? table->model()->index(row, column).data().toString().trimmed() : QString();
    }
    int rows(Window &w, std::string_view list)
    {
        auto *table = qobject_cast<QTableView *>(view.window(w.id())->widget(w.feq(list)));
        return table ? table->model()->rowCount() : -1;
    }
};

TEST_F(RoadOnScreen, TheInvoiceFormShowsItsLinesInFrontOfItsListAndAScreenshotIsWritten)
{
    Window &frame = startProgram();
    drv.chooseMenu(frame, "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    drv.press(list, "?Insert:3");
    Window &invoice = drv.window("UpdatePurchaseInvoice");
    lookUp(invoice, "?LOOKUP", "SelectVendor", "Acme Supplies");
    drv.type(invoice, "?TRN:DESCRIPTION", "Timber for the Harbour job");
    drv.chooseTab(invoice, "?COMPLEXTAB");
    for (const char *amount : {"40", "35", "25"})
        enterLine(invoice, "?INSERT", {amount, "5020", "", "", "", "Fixings"});
    drv.type(invoice, "?TRN:AMOUNT", "100");
    drv.press(invoice, "?OK");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("UpdatePurchaseInvoice"); }));
    checkInvariants();

    drv.selectRow(list, "?Browse:1", 1);
    drv.press(list, "?Change:3");
    Window &again = drv.window("UpdatePurchaseInvoice");
    auto *main = qobject_cast<QtFrame *>(view.frameWindow() ? view.frameWindow()->host() : nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->area()->subWindowList().size(), 1) << "the list in the frame";
    QWidget *form = view.window(again.id())->host()->window();
    ASSERT_NE(form, main->window()) << "the form in front of the frame, over its list";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(view.window(list.id())->host()->isEnabled()) << "the list waits for its form";
    EXPECT_EQ(cell(list, "?Browse:1", 0, 2), "ACME") << "the invoice listed under its vendor";
    auto *sheet = qobject_cast<QTabWidget *>(view.window(again.id())->widget(again.feq("?POSTINGSHEET")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentWidget()->property(kFeqProperty).toInt(), again.feq("?COMPLEXTAB")) << "its lines show";
    ASSERT_EQ(rows(again, "?INVOICEDETAIL"), 3);
    const std::array amounts{"40.00", "35.00", "25.00"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(again, "?INVOICEDETAIL", row, 0), QString::fromLatin1(amounts[std::size_t(row)]));

    // Dragged down as a user would, so the list's row shows above the form.
    form->move(form->pos() + QPoint(0, 240));
    const QString file = QString::fromStdString((home / "scenario_payables_road.png").string());
    ASSERT_TRUE(screenshot({main->window(), form}).save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);

    drv.press(again, "?Cancel");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("UpdatePurchaseInvoice"); }));
    drv.press(list, "?Close");
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

} // namespace
} // namespace tevo::testing
