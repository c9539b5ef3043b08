// The debugger output: a line sink for diagnostic traces, off by default.
//
// The environment variable TEVO_TRACE, read once at the first use, chooses
// where traces go: unset or empty = off, "stderr" = standard error, any other
// text = a file of that name, appended to (one write per line, so lines of
// several processes do not mix). A file that cannot be opened is said once
// on standard error and traces go there instead. setTraceSink replaces the
// choice at run time.
//
// Every function may be called from any OS thread: the sink is swapped and
// written under one mutex, so a line is never cut by another. When tracing
// is off, traceLine costs one atomic load; callers that build costly texts
// may test traceEnabled() first.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // Called with the trace mutex held; `line` has no line ending.
    virtual void writeLine(std::string_view line) = 0;
};

// Standard error, or a file appended to; nullptr when it cannot be opened.
std::shared_ptr<TraceSink> stderrTraceSink();
std::shared_ptr<TraceSink> fileTraceSink(const std::string &path);

// Installs a sink; nullptr turns tracing off. Answers the sink it replaced.
std::shared_ptr<TraceSink> setTraceSink(std::shared_ptr<TraceSink> sink);
bool traceEnabled();
void traceLine(std::string_view text);

// Collects the lines traced while it lives (for tests), then puts the
// previous sink back.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture &) = delete;
    TraceCapture &operator=(const TraceCapture &) = delete;
    std::vector<std::string> lines() const;

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<TraceSink> previous_;
};

} // namespace tevo
