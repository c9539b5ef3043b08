// How long a wait for another program lasts before it gives up: a hold on
// a record another program holds, and a frame while another program's frame
// has the database, each with a time-out of one second. The tests assert
// that these waits wait and then fail; how long they take is measured here,
// where a time near the second (and never much beyond it) is the result.
//
// The other program is a forked child that takes the record or the frame,
// says so through a pipe, and is killed when the benchmark ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct Held {
    String<10> CODE;
};
#pragma pack(pop)

FileDecl heldDecl()
{
    FileDecl d;
    d.label = "Held";
    d.layout = layoutOf<Held>("Held", "HLD", {field("HLD:CODE", &Held::CODE)});
    d.keys = {{"HLD:CodeKey", "", {{"HLD:CODE"}}, true, true, true, false}};
    return d;
}

Held &held(RecordFile &f) { return *reinterpret_cast<Held *>(f.record()); }

// A folder with one record "H", and a child program that holds it
// (holdRecord) or keeps a frame open, killed when this ends.
struct OtherProgram {
    std::string folder = "/tmp/tevo-bench-timeout-" + std::to_string(::getpid());
    FileDecl decl = heldDecl();
    pid_t pid = 0;
    std::string failure;

    explicit OtherProgram(bool holdRecord)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            DataSet ds(folder);
            RecordFile f(ds, decl);
            bool opened = f.open().ok();
            if (opened)
                held(f).CODE = "H";
            if (!opened || !f.add().ok())
                failure = "the record could not be written";
        }
        closeThreadConnections();
        int fds[2];
        if (!failure.empty() || pipe(fds) != 0) {
            failure += " (no child started)";
            return;
        }
        pid = fork();
        if (pid == 0) {
            DataSet ds(folder);
            RecordFile f(ds, decl);
            bool ok = f.open().ok();
            if (ok && holdRecord) {
                held(f).CODE = "H";
                f.hold(RecordFile::kNoTimeout);
                ok = f.get(0).ok();
            } else if (ok) {
                ok = logout(ds, 5).ok();
            }
            (void)!write(fds[1], ok ? "y" : "n", 1);
            for (;;)
                pause();
        }
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c != 'y')
            failure = "the other program could not take what it holds";
        close(fds[0]);
        close(fds[1]);
    }
    ~OtherProgram()
    {
        closeThreadConnections();
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(folder);
    }
};

// Times `attempt` (true when it gave up as it should) against the other
// program, which holds the record or keeps a frame open.
template <class Attempt>
void measureGivingUp(benchmark::State &state, bool holdRecord, Attempt attempt)
{
    OtherProgram other(holdRecord);
    if (!other.failure.empty()) {
        state.SkipWithError(other.failure.c_str());
        return;
    }
    DataSet ds(other.folder);
    RecordFile f(ds, other.decl);
    if (!f.open().ok()) {
        state.SkipWithError("the file could not be opened");
        return;
    }
    for (auto _ : state)
        if (!attempt(ds, f)) {
            state.SkipWithError("the wait did not give up as a time-out");
            break;
        }
}

// A hold with a time-out of one second on the record the other program holds.
void BM_HoldTimeOut(benchmark::State &state)
{
    measureGivingUp(state, true, [](DataSet &, RecordFile &f) {
        held(f).CODE = "H";
        f.hold(1);
        return f.get(0).code == ErrorCode::RecordHeld;
    });
}
BENCHMARK(BM_HoldTimeOut)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with a time-out of one second while the other program's frame
// has the database.
void BM_FrameTimeOut(benchmark::State &state)
{
    measureGivingUp(state, false, [](DataSet &ds, RecordFile &f) {
        return logout(1, {&f}).code == ErrorCode::Busy && !inFrame(ds);
    });
}
BENCHMARK(BM_FrameTimeOut)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tevo
