// A payables report run headless as the menu runs it: on a thread of its
// own, through its range window, to its preview. Shared by the report tests
// that drive a range window, so a run is started and finished one way.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "payables/report_frame.h"
#include "runtime/windows/headless.h"

namespace tevo::testing {

struct ReportRun {
    int result = 0;      // the report's answer once it ended
    bool ended = false;

    // Starts `report`; its range window `rangeWindow` is then open.
    void start(Headless &drv, ReportFrame &report, const std::string &rangeWindow)
    {
        ended = false;
        result = 0;
        drv.start([this, &report] {
            result = report.Run();
            ended = true;
        });
        ASSERT_TRUE(drv.isOpen(rangeWindow)) << rangeWindow;
    }

    // Continues the range window and waits for the preview (or the end):
    // whether the preview opened.
    bool toPreview(Headless &drv, const std::string &rangeWindow)
    {
        drv.press(drv.window(rangeWindow), "?Continue");
        EXPECT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview") || ended; }));
        return drv.isOpen("Print Preview");
    }

    // Closes the preview, if open, and lets the report end; its pages.
    PageModel close(Headless &drv, ReportFrame &report)
    {
        if (drv.isOpen("Print Preview"))
            drv.press(drv.window("Print Preview"), "?Close");
        drv.settle();
        EXPECT_TRUE(ended);
        return report.Pages;
    }
};

} // namespace tevo::testing
