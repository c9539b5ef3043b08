// The recording automation object (recording_automation.h).
#include "support/automation/recording_automation.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/hosted/component_registry.h"

namespace tevo::testing {

namespace {

// Keeps a process-wide log of what is done to the automation objects, and a gate that can hold a
// caller until a test opens it. The objects and the factories write to the same log, and logMutex
// guards both it and the gate, while the counters are atomic.
std::mutex logMutex;
std::vector<std::string> entries;
std::atomic<int> inside{0};
std::atomic<int> most{0};
std::atomic<int> made{0};
bool gateOpen = false;   // under logMutex
std::condition_variable gateChanged;

void logLine(const std::string &line)
{
    std::lock_guard lock(logMutex);
    entries.push_back(line);
}

void waitAtGate()
{
    std::unique_lock lock(logMutex);
    // Waiting releases logMutex, so other threads can still log, read the log and open the gate.
    gateChanged.wait(lock, [] { return gateOpen; });
}

} // namespace

RecordingAutomation::RecordingAutomation(QString name, QObject *parent) : QObject(parent), name_(std::move(name))
{
    record("made");
}

// Logged before the kid's own "destroyed", since QObject deletes children after this body has run.
RecordingAutomation::~RecordingAutomation() { record("destroyed"); }

void RecordingAutomation::record(const QString &line) const { logLine((name_ + ": " + line).toStdString()); }

QObject *RecordingAutomation::kid()
{
    record("read Kid");
    if (!kid_)
        kid_ = new RecordingAutomation(name_ + ".Kid", this);
    return kid_;
}

QString RecordingAutomation::Echo(const QString &text)
{
    record("Echo(" + text + ")");
    return text;
}

int RecordingAutomation::Add(int a, int b)
{
    record("Add(" + QString::number(a) + ", " + QString::number(b) + ")");
    return a + b;
}

void RecordingAutomation::Note(const QString &a, const QString &b) { record("Note(" + a + ", " + b + ")"); }

QObject *RecordingAutomation::Item(const QString &name)
{
    record("Item(" + name + ")");
    // The item's "made" entry follows the "Item(...)" entry, as its constructor records too.
    return new RecordingAutomation(name_ + "." + name);
}

void RecordingAutomation::stay(const char *what, int hundredths)
{
    const int now = ++inside;
    int seen = most.load();
    // Raises most to now unless another thread has stored a higher value. A failed exchange
    // reloads seen: with now 2 and most already 3, the loop ends and 3 stays.
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    record(QString("%1(%2)").arg(what).arg(hundredths));
    std::this_thread::sleep_for(std::chrono::milliseconds(hundredths * 10));
    --inside;
}

void RecordingAutomation::Busy(int hundredths) { stay("Busy", hundredths); }

int RecordingAutomation::Hang(int hundredths)
{
    stay("Hang", hundredths);
    return hundredths;
}

void RecordingAutomation::Stall()
{
    record("Stall()");
    waitAtGate();
}

void RecordingAutomation::openGate()
{
    {
        std::lock_guard lock(logMutex);
        gateOpen = true;
    }
    gateChanged.notify_all();
}

void RecordingAutomation::registerProgIds()
{
    auto &r = ComponentRegistry::instance();
    r.addAutomation("Tevo.Recording", [] { return new RecordingAutomation(QString("Recording%1").arg(++made)); });
    r.addAutomation("Tevo.Refusing", [] {
        logLine("Refusing: refused");
        return static_cast<QObject *>(nullptr);
    });
    r.addAutomation("Tevo.Stalling", [] {
        // Logged before the wait, so a test can see that the factory was entered while it is still
        // held.
        logLine("Stalling: waiting");
        waitAtGate();
        return new RecordingAutomation("Stalled");
    });
}

std::vector<std::string> RecordingAutomation::log()
{
    std::lock_guard lock(logMutex);
    return entries;
}

// Run this before a test: it closes the gate and restarts the numbering, so the next
// "Tevo.Recording" is "Recording1". The count inside is left alone, because calls still running
// will lower it themselves.
void RecordingAutomation::clearLog()
{
    std::lock_guard lock(logMutex);
    entries.clear();
    gateOpen = false;
    most = 0;
    made = 0;
}

int RecordingAutomation::mostAtOnce() { return most; }

} // namespace tevo::testing
