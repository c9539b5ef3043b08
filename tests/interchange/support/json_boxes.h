// The fixture of the JSON tests that look at the boxes shown: a scripted
// presenter records every box, and a box nobody expected is answered as
// closed instead of waiting.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "runtime/dialogs/script.h"

namespace tevo::jsontest {

// A scripted presenter for the test: every box shown is recorded, and a
// box nobody expected is a problem the test sees.
struct Boxes : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>([](const std::string &) {});

    void SetUp() override { installDialogPresenter(script); }
    void TearDown() override { installDialogPresenter(nullptr); }
    // Boxes shown so far whose text holds `text`.
    int shown(const std::string &text) const
    {
        int n = 0;
        for (const DialogRequest &r : script->shown())
            n += r.message.text.find(text) != std::string::npos;
        return n;
    }
};

} // namespace tevo::jsontest
