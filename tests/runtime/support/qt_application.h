// One QApplication for a test program that shows windows, made before the
// first test and gone before the exit handlers run (Qt's own statics do not
// survive a QApplication destroyed after them). Include it once per program.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace tevo::testing {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[10] = "tevo_test";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] inline const auto *const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace tevo::testing
