// The window add-on test program's application object: one QApplication
// under Qt's offscreen platform, made before the first case and kept for the
// whole run. Some cases make widgets and others print through a helper that
// would otherwise make a plain QGuiApplication first; with the program's own
// QApplication made up front, no case depends on which ran before it.
#include <gtest/gtest.h>

#include "tests/windowaddons/support/widget_app.h"

namespace {

class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override { tevo::testing::ensureWidgetApp(); }
};

[[maybe_unused]] const ::testing::Environment *const kWidgetApplication =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

} // namespace
