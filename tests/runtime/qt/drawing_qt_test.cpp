// Shapes drawn on a window's model as the Qt view paints them under the
// offscreen platform: a filled box and a thick line at their very pixels,
// beneath the controls, erased again; and the window's picture put on the
// system clipboard through the program's clipboard service (or, when none
// could be taken, nothing older left there), with text read back as the
// runtime holds it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "runtime/qt/qt_clipboard.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_image.h"

namespace tevo {
namespace {

const WindowDef kCanvas{
    .label = "P1$CANVAS",
    .caption = "Canvas",
    .at = {0, 0, 200, 120},
    .controls = {{.type = ControlType::String, .feq = "?Words", .text = "", .at = {100, 80, 60, 10}}},
};

class DrawnShapes : public ::testing::Test {
protected:
    DrawnShapes() { previous_ = setWindowView(&view_); }
    ~DrawnShapes() override
    {
        sched_.requestClose();
        for (int i = 0; i < 50 && sched_.liveThreads() > 0; ++i)
            settle();
        setWindowView(previous_);
        installClipboard(nullptr);
    }

    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            sched_.runUntilIdle();
        }
    }

    // Opens the canvas on a logical thread that waits in its loop.
    Window &open()
    {
        START([this] {
            Window w(kCanvas);
            w.open();
            window_ = &w;
            while (w.accept()) {
            }
            window_ = nullptr;
        });
        settle();
        if (!window_)
            throw std::logic_error("the canvas did not open");
        return *window_;
    }

    QImage client(const Window &w)
    {
        settle();
        return view_.window(w.id())->client()->grab().toImage();
    }

    Scheduler sched_;
    QtView view_;
    WindowView *previous_ = nullptr;
    Window *window_ = nullptr;
};

constexpr int kRed = 0x0000FF;      // blue × 65536 + green × 256 + red
constexpr int kNavy = 0x800000;

TEST_F(DrawnShapes, ABoxAndALinePaintAtTheirPixelsBeneathTheControls)
{
    Window &w = open();
    w.setProp(0, Prop::Pixels, 1);
    w.drawBox(10, 20, 30, 40, kRed);
    w.drawLine(50, 70, 60, 0, 4, kNavy);
    w.setProp(0, Prop::Pixels, 0);
    // In dialog units, under the text control's box.
    w.drawBox(100, 80, 60, 10, kRed);
    w.setProp(w.feq("?Words"), Prop::Text, "Words over the box");
    const QImage image = client(w);
    const QColor red(255, 0, 0), navy(0, 0, 128);

    EXPECT_EQ(image.pixelColor(10, 20), red);
    EXPECT_EQ(image.pixelColor(39, 59), red);
    EXPECT_NE(image.pixelColor(40, 59), red);
    EXPECT_NE(image.pixelColor(39, 60), red);
    EXPECT_NE(image.pixelColor(9, 20), red);
    // The line's four pixels run below its course, from its start to its end.
    for (int y = 70; y < 74; ++y) {
        EXPECT_EQ(image.pixelColor(50, y), navy) << y;
        EXPECT_EQ(image.pixelColor(109, y), navy) << y;
    }
    EXPECT_NE(image.pixelColor(50, 74), navy);
    EXPECT_NE(image.pixelColor(50, 69), navy);

    // The text is drawn over the box: dark ink on red inside the box's pixels.
    const QRect box = view_.window(w.id())->pixels({100, 80, 60, 10});
    int ink = 0, fill = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            (image.pixelColor(x, y) == red ? fill : ink) += 1;
    EXPECT_GT(fill, ink) << "the box shows around the words";
    EXPECT_GT(ink, 0) << "the words show over the box";

    w.eraseDrawings();
    EXPECT_TRUE(w.drawings().empty());
    const QImage erased = client(w);
    EXPECT_NE(erased.pixelColor(10, 20), red);
    EXPECT_NE(erased.pixelColor(50, 71), navy);
}

TEST_F(DrawnShapes, TheWindowsPictureGoesToTheSystemClipboard)
{
    installClipboard(std::make_shared<QtClipboard>());
    Window &w = open();
    w.setProp(0, Prop::Pixels, 1);
    w.drawBox(0, 0, 400, 400, kRed);
    settle();
    copyWindowImage(w);
    const QImage onClipboard = QApplication::clipboard()->image();
    ASSERT_FALSE(onClipboard.isNull());
    const QSize size = view_.window(w.id())->host()->size();
    EXPECT_EQ(onClipboard.size(), size);
    const std::optional<ClipboardImage> read = clipboard()->image();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, size.width());
    // The client area fills the window's middle.
    EXPECT_EQ(QColor::fromRgba(read->pixel(read->width / 2, read->height / 2)), QColor(255, 0, 0));

    clipboard()->setText("Caf\xE9 au lait");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"Café au lait"));
    EXPECT_EQ(clipboard()->text(), "Caf\xE9 au lait");
}

TEST_F(DrawnShapes, APictureThatCouldNotBeTakenLeavesNothingOlderToPaste)
{
    installClipboard(std::make_shared<QtClipboard>());
    QImage older(4, 4, QImage::Format_ARGB32);
    older.fill(Qt::blue);
    // What the clipboard held before: an older picture, then a text.
    for (const bool picture : {true, false}) {
        if (picture)
            QApplication::clipboard()->setImage(older);
        else
            clipboard()->setText("older");
        ClipboardImage nothingGrabbed;
        nothingGrabbed.source = "Canvas";
        clipboard()->setImage(nothingGrabbed);
        EXPECT_TRUE(QApplication::clipboard()->image().isNull()) << picture;
        EXPECT_FALSE(clipboard()->image().has_value()) << picture;
        EXPECT_EQ(clipboard()->text(), "") << picture;
    }
}

} // namespace
} // namespace tevo
