// The smallest hosted control for benchmarks: one property it keeps and
// calls that do nothing, registered under a ProgID of the benchmark's
// choice, so that a benchmark times the host and not the control.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/hosted/component_registry.h"
#include "runtime/hosted/hosted_control.h"

namespace tevo::bench {

class BenchControl : public HostedControl {
public:
    std::string get(const HostedCall &) override { return value_; }
    void set(const HostedCall &, std::string_view v) override { value_ = std::string(v); }
    void call(const HostedCall &) override {}

private:
    std::string value_;
};

inline void registerBenchControl(const std::string &progId)
{
    ComponentRegistry::instance().add(progId, [] { return std::make_unique<BenchControl>(); });
}

} // namespace tevo::bench
