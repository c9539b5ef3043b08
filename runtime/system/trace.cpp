// The debugger output sink: the process-wide sink, its environment choice
// and the sinks that write to a file descriptor or collect lines.
#include "runtime/system/trace.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace tevo {

namespace {

// Sends trace lines to one process-wide sink. The first call that reaches state() picks the sink
// from the environment; traceLine then checks an atomic flag, takes the mutex and hands over the
// line. setTraceSink changes flag and sink under that mutex, and TraceCapture uses it to put a
// collecting sink in place for its lifetime.
class FdSink : public TraceSink {
public:
    FdSink(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FdSink() override
    {
        // Standard error is not owned and must stay open for the rest of the process.
        if (owned_) ::close(fd_);
    }
    void writeLine(std::string_view line) override
    {
        std::string out(line);
        out += '\n';
        // A short write resumes where it stopped: if 6 of 10 bytes went out, the next call starts
        // at offset 6.
        for (std::size_t done = 0; done < out.size();) {
            ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;   // a trace that cannot be written is dropped
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
    bool owned_;
};

std::shared_ptr<TraceSink> fromEnvironment()
{
    const char *choice = std::getenv("TEVO_TRACE");
    if (!choice || !*choice) return nullptr;
    std::string target(choice);
    if (target == "stderr") return stderrTraceSink();
    if (auto sink = fileTraceSink(target)) return sink;
    auto err = stderrTraceSink();
    // Written straight to the sink: traceLine would enter state() again while its static is still
    // being initialized.
    err->writeLine("trace file " + target + " cannot be opened; tracing to standard error");
    return err;
}

struct TraceState {
    std::mutex mutex;
    std::shared_ptr<TraceSink> sink;
    std::atomic<bool> on{false};
};

// Never destroyed, so that code running at exit may still trace.
TraceState &state()
{
    static TraceState *s = [] {
        auto *st = new TraceState;
        st->sink = fromEnvironment();
        st->on = st->sink != nullptr;
        return st;
    }();
    return *s;
}

} // namespace

std::shared_ptr<TraceSink> stderrTraceSink()
{
    return std::make_shared<FdSink>(STDERR_FILENO, false);
}

std::shared_ptr<TraceSink> fileTraceSink(const std::string &path)
{
    // A link at the name is not followed into another file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return nullptr;
    return std::make_shared<FdSink>(fd, true);
}

std::shared_ptr<TraceSink> setTraceSink(std::shared_ptr<TraceSink> sink)
{
    TraceState &s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    // Set before the swap, after which `sink` holds the replaced one.
    s.on = sink != nullptr;
    s.sink.swap(sink);
    return sink;
}

bool traceEnabled()
{
    return state().on.load(std::memory_order_relaxed);
}

void traceLine(std::string_view text)
{
    TraceState &s = state();
    if (!s.on.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> hold(s.mutex);
    // Tested again under the mutex, since another thread may have removed the sink after the flag
    // was read.
    if (s.sink) s.sink->writeLine(text);
}

class TraceCapture::Sink : public TraceSink {
public:
    void writeLine(std::string_view line) override
    {
        // A mutex of its own, because lines() is called without the trace mutex.
        std::lock_guard<std::mutex> hold(mutex_);
        lines_.emplace_back(line);
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// sink_ is declared before previous_, so it is already built when setTraceSink receives it.
TraceCapture::TraceCapture() : sink_(std::make_shared<Sink>()), previous_(setTraceSink(sink_)) {}

// Nested captures must end in reverse order; an outer one ending first would have its sink put
// back by the inner one.
TraceCapture::~TraceCapture() { setTraceSink(std::move(previous_)); }

std::vector<std::string> TraceCapture::lines() const { return sink_->lines(); }

} // namespace tevo
