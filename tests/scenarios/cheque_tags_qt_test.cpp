// The payments list on screen with tagged rows: the program under Qt's
// offscreen platform, with its images where a user's working folder has
// them, two payments tagged through the list; each row shows the tag icon
// of its state (the two images told apart by their pixels), and a
// screenshot of the frame with the list is written to the build folder.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTableView>

#include <filesystem>
#include <map>

#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "scenarios/support/cheque_books.h"

namespace tevo::testing {
namespace {

struct TagsOnScreen : ChequeBooks {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        ChequeBooks::SetUp();
        // As run.sh puts them beside the data.
        for (const char *icon : {"Tagged.ico", "UnTagged.ico"})
            std::filesystem::copy_file(std::filesystem::path(TEVO_SOURCE_DIR) / "resources/images" / icon, icon);
        headless = setWindowView(&view);
        drv.setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        ChequeBooks::TearDown();
        setWindowView(headless);
    }
};

TEST_F(TagsOnScreen, TaggedRowsShowTheTagIconAndAScreenshotIsWritten)
{
    storePosted({document("ACME", "P", 5001, "450", 2), document("BOLT", "P", 5003, "80", 2),
                 document("ACME", "P", 5002, "100", 3)});
    Window &frame = startProgram();
    drv.chooseMenu(frame, "&Payables|&2. Payments to Vendors");
    Window &list = drv.window(kList);
    tag(list, 5001);
    tag(list, 5003);
    EXPECT_EQ(flagged().size(), 2u);

    auto *table = qobject_cast<QTableView *>(view.window(list.id())->widget(list.feq("?Browse:1")));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    // The icon's pixels of each row, by the number it shows.
    std::map<std::string, QImage> icons;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex cell = table->model()->index(row, 0);
        const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << "row " << row << " shows no icon";
        icons[cell.data().toString().trimmed().toStdString()] = icon.pixmap(16, 16).toImage();
    }
    EXPECT_EQ(icons.at("5001"), icons.at("5003")) << "both tagged";
    EXPECT_NE(icons.at("5001"), icons.at("5002")) << "the untagged row shows the other icon";

    auto *main = qobject_cast<QtFrame *>(view.frameWindow() ? view.frameWindow()->host() : nullptr);
    ASSERT_NE(main, nullptr);
    const QString file = QString::fromStdString((home / "scenario_cheque_tags.png").string());
    ASSERT_TRUE(main->window()->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);

    drv.press(list, "?Close");
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

// Tags left from an earlier run, removed when the list opens again ("Yes"):
// the files lose them and every row shows the untagged icon. "&Print
// Checks" is greyed out off the unpaid tab, and its tip says where it
// works.
TEST_F(TagsOnScreen, RemovingEveryTagOnOpeningShowsEveryRowUntagged)
{
    storePosted({document("ACME", "P", 5001, "450", 2), document("BOLT", "P", 5003, "80", 2),
                 document("ACME", "P", 5002, "100", 3)});
    Window &frame = startProgram();
    drv.chooseMenu(frame, "&Payables|&2. Payments to Vendors");
    tag(drv.window(kList), 5001);
    tag(drv.window(kList), 5003);
    drv.press(drv.window(kList), "?Close");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen(kList); }));
    ASSERT_EQ(flagged().size(), 2u);

    script->expectMessage("Remove Tags on all Transactions?", button::Yes, "Initialize Tags");
    drv.chooseMenu(frame, "&Payables|&2. Payments to Vendors");
    ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kList); }));
    Window &list = drv.window(kList);
    drv.settle();
    EXPECT_TRUE(flagged().empty());
    EXPECT_TRUE(tagRows().empty());
    auto *table = qobject_cast<QTableView *>(view.window(list.id())->widget(list.feq("?Browse:1")));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    QImage untagged;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex cell = table->model()->index(row, 0);
        const QImage icon = cell.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << "row " << row;
        if (row == 0)
            untagged = icon;
        EXPECT_EQ(icon, untagged) << "row " << row << " shows the icon of 5002, never tagged";
    }

    QWidget *print = view.window(list.id())->widget(list.feq("?PrintChecks"));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isEnabled()) << "off the unpaid tab";
    EXPECT_TRUE(print->toolTip().contains("By Vendor (Un-Paid)")) << print->toolTip().toStdString();
    drv.chooseTab(list, kUnpaidTab);
    QApplication::processEvents();
    EXPECT_TRUE(print->isEnabled());

    drv.press(list, "?Close");
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

} // namespace
} // namespace tevo::testing
