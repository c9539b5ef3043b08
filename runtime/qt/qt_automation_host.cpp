// The automation host's thread and the synchronous calls into it
// (qt_automation_host.h).
#include "runtime/qt/qt_automation_host.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/hosted/automation_path.h"
#include "runtime/qt/qt_automation_inifile.h"
#include "runtime/qt/qt_automation_objects.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// One call on its way to the host and back; the caller may give up on it.
struct Job {
    std::function<std::string(AutomationObjects &)> work;
    std::atomic<bool> done{false};
    std::string answer{};   // written before done
};

// A QObject on the host thread: posted calls run in its thread.
class HostContext : public QObject {
public:
    explicit HostContext(AutomationObjects &objects) : objects(objects) {}
    AutomationObjects &objects;
};

// Without a scheduler there are no thread numbers; hosts then number
// themselves so that a running host is never 0.
std::atomic<int> unscheduledHosts{0};

} // namespace

struct AutomationHost::State {
    std::vector<std::string> progIds;
    bool trace = false;

    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> ended{false};
    std::atomic<int> number{0};
    std::vector<std::atomic<long>> objects;

    mutable std::mutex mutex;                // guards context and stopping
    mutable std::condition_variable changed; // any of the above, or a job done
    HostContext *context = nullptr;
    bool stopping = false;
    std::thread::id hostId{};

    explicit State(std::vector<std::string> ids, bool t)
        : progIds(std::move(ids)), trace(t), objects(progIds.size())
    {
    }

    // Wakes every waiter: blocked OS threads and yielding logical threads.
    void publish()
    {
        {
            std::lock_guard lock(mutex);
        }
        changed.notify_all();
        if (Scheduler *s = Scheduler::instance())
            s->nudge();
    }

    // Waits until done() holds or the limit runs out; a logical thread
    // yields, any other thread blocks. The limit is real time whatever the
    // scheduler's clock: the host is a real thread, and a test's manual
    // clock must not run out a wait for it before it could answer.
    bool waitFor(const std::function<bool()> &done, long hundredths) const
    {
        if (Scheduler *s = Scheduler::instance(); s && s->inLogicalThread()) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(hundredths * 10);
            waitUntil([&] { return done() || (hundredths >= 0 && std::chrono::steady_clock::now() >= end); },
                      kWaitForever);
            return done();
        }
        std::unique_lock lock(mutex);
        if (hundredths < 0) {
            changed.wait(lock, done);
            return true;
        }
        return changed.wait_for(lock, std::chrono::milliseconds(hundredths * 10), done);
    }

    // The host thread's whole life; loop runs its event loop.
    void run(const std::function<void()> &loop)
    {
        ForeignThread attach;
        const int n = attach.number() ? attach.number() : ++unscheduledHosts;
        AutomationObjects table(n, trace);
        HostContext context(table);
        bool made = true;
        for (std::size_t i = 0; i < progIds.size(); ++i) {
            objects[i] = table.create(progIds[i]);
            made = made && objects[i] != 0;
        }
        bool serve = false;
        {
            std::lock_guard lock(mutex);
            hostId = std::this_thread::get_id();
            if (made && !stopping) {
                this->context = &context;
                serve = true;
            }
        }
        if (made) {
            number = n;
            ready = true;
        } else {
            failed = true;
        }
        publish();
        if (serve)
            loop();
        {
            std::lock_guard lock(mutex);
            this->context = nullptr;
        }
        number = 0;
        ready = false;
        table.clear();
        for (auto &o : objects)
            o = 0;
    }

    // Carries a job to the host and waits for its answer.
    std::string ask(std::function<std::string(AutomationObjects &)> work, std::string failure, long limit)
    {
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        {
            std::unique_lock lock(mutex);
            if (!context || stopping)
                return failure;
            if (std::this_thread::get_id() == hostId) {
                HostContext *here = context;
                lock.unlock();
                return job->work(here->objects);
            }
            HostContext *target = context;
            QMetaObject::invokeMethod(
                target,
                [target, job, this] {
                    job->answer = job->work(target->objects);
                    job->done = true;
                    publish();
                },
                Qt::QueuedConnection);
        }
        if (!waitFor([&] { return job->done.load() || ended.load(); }, limit) || !job->done)
            return failure;
        return job->answer;
    }
};

namespace {

class HostThread : public QThread {
public:
    explicit HostThread(std::shared_ptr<AutomationHost::State> state) : state_(std::move(state)) {}

protected:
    void run() override
    {
        state_->run([this] { exec(); });
        state_->ended = true;
        state_->publish();
    }

private:
    std::shared_ptr<AutomationHost::State> state_;
};

} // namespace

AutomationHost::AutomationHost(std::vector<std::string> progIds, bool trace)
{
    for (auto &id : progIds)
        id = std::string(CLIP(id));
    state_ = std::make_shared<State>(std::move(progIds), trace);
    if (!QCoreApplication::instance()) {
        state_->failed = true;
        state_->ended = true;
        return;
    }
    registerStandardAutomation();
    thread_ = std::make_unique<HostThread>(state_);
    thread_->start();
}

AutomationHost::~AutomationHost()
{
    stop();
    if (thread_)
        thread_->wait();
}

bool AutomationHost::ready() const { return state_->ready; }
bool AutomationHost::failed() const { return state_->failed; }
bool AutomationHost::ended() const { return state_->ended; }
int AutomationHost::thread() const { return state_->ready ? state_->number.load() : 0; }

long AutomationHost::object(std::size_t i) const
{
    return i < state_->objects.size() ? state_->objects[i].load() : 0;
}

void AutomationHost::stop()
{
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    if (state_->context)
        QMetaObject::invokeMethod(state_->context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
}

bool AutomationHost::waitReady(long hundredths) const
{
    const State &s = *state_;
    return s.waitFor([&s] { return s.ready || s.failed || s.ended; }, hundredths);
}

bool AutomationHost::waitEnded(long hundredths) const
{
    const State &s = *state_;
    return s.waitFor([&s] { return s.ended.load(); }, hundredths);
}

std::string AutomationHost::get(long object, std::string_view path, long limit)
{
    return state_->ask([object, p = std::string(path)](AutomationObjects &t) { return t.get(object, p); },
                       std::string(automation::kReadFailed), limit);
}

bool AutomationHost::set(long object, std::string_view path, std::string_view value, long limit)
{
    return state_->ask(
               [object, p = std::string(path), v = std::string(value)](AutomationObjects &t) {
                   return std::string(t.set(object, p, v) ? "1" : "");
               },
               {}, limit) == "1";
}

bool AutomationHost::call(long object, std::string_view path, long limit)
{
    return state_->ask(
               [object, p = std::string(path)](AutomationObjects &t) { return std::string(t.call(object, p) ? "1" : ""); },
               {}, limit) == "1";
}

bool AutomationHost::release(std::string_view handle, long count, long limit)
{
    return state_->ask(
               [h = std::string(handle), count](AutomationObjects &t) {
                   return std::string(t.release(h, count) ? "1" : "");
               },
               {}, limit) == "1";
}

} // namespace tevo
