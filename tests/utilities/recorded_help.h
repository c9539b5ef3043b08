// Help recorded instead of shown, for tests of windows: while a
// RecordedHelp lives, every topic asked for is appended to `shown`; the
// help service in place before comes back when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/system/help.h"

namespace tevo::testing {

class RecordedHelp {
public:
    RecordedHelp() : before_(installHelpService(topics_)) {}
    ~RecordedHelp() { installHelpService(before_); }
    RecordedHelp(const RecordedHelp &) = delete;
    RecordedHelp &operator=(const RecordedHelp &) = delete;

    const std::vector<std::string> &shown() const { return topics_->shown; }

private:
    struct Topics : HelpService {
        std::vector<std::string> shown;
        void show(const std::string &, HelpAction, const std::string &topic) override { shown.push_back(topic); }
    };
    std::shared_ptr<Topics> topics_ = std::make_shared<Topics>();
    std::shared_ptr<HelpService> before_;
};

} // namespace tevo::testing
