// A fixture for tests that show windows under the Qt view: the view set for
// the test's life, a scheduler for the logical threads, and settle(), in
// which Qt and the threads take turns until neither has work. At the end
// every logical thread is asked to close and run out before the view goes,
// so procedures still running record into fixtures that exist.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "runtime/qt/qt_view.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/window_view.h"

namespace tevo::testing {

class QtViewFixture : public ::testing::Test {
protected:
    QtViewFixture() { previous_ = setWindowView(&view_); }

    void TearDown() override
    {
        sched_.requestClose();
        for (int i = 0; i < 50 && sched_.liveThreads() > 0; ++i)
            settle();
        setWindowView(previous_);
    }

    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            sched_.runUntilIdle();
        }
    }

    Scheduler sched_;
    QtView view_;
    WindowView *previous_ = nullptr;
};

} // namespace tevo::testing
