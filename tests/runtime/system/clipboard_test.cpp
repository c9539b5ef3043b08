// The clipboard service: in memory until another is installed, and back.
#include "runtime/system/clipboard.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

TEST(Clipboard, InMemoryUntilReplacedAndBack)
{
    clipboard()->setText("copied line\r\nsecond");
    EXPECT_EQ(clipboard()->text(), "copied line\r\nsecond");

    auto mine = std::make_shared<MemoryClipboard>();
    std::shared_ptr<ClipboardService> previous = installClipboard(mine);
    EXPECT_EQ(previous->text(), "copied line\r\nsecond");
    clipboard()->setText("to the window layer");
    EXPECT_EQ(mine->text(), "to the window layer");

    installClipboard(nullptr);
    EXPECT_NE(clipboard(), mine);
    EXPECT_EQ(clipboard()->text(), "");
}

} // namespace
} // namespace tevo
