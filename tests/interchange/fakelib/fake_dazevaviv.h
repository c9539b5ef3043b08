// The fake extension library of the unit tests (libfakedazevaviv.so): the
// C functions of extension/dazevaviv.h that record every call with its
// texts and numbers and answer from a script, and this control object that
// a test reaches through FakeDazEvaVivControl (dlsym on the same file the
// binding loads, so both see one instance).
//
// Invariants:
// - Answers are queued per call name and used once each, in order; a call
//   with none queued answers 0 and writes nothing.
// - A transfer's scripted progress reports come from a thread of the fake's
//   own, its error texts written before a final status 3; with wait 1 the
//   call returns after the last report, with wait 0 at once. The thread is
//   joined by the next transfer, CancelTransfer, DisconnectFromS3 or reset.
// - Everything here is guarded by one mutex, never held while calling back.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "extension/dazevaviv.h"

namespace fake_dazevaviv {

struct Call {
    Call(std::string n, std::vector<std::string> t, std::vector<long long> values)
        : name(std::move(n)), texts(std::move(t)), numbers(std::move(values))
    {
    }
    std::string name;
    std::vector<std::string> texts;   // as the library received them (UTF-8)
    std::vector<long long> numbers;
    std::thread::id thread{};         // the OS thread that made the call
};

struct Answer {
    int result = 0;
    std::vector<std::string> texts{}; // the call's output texts, in its order
    std::string error{}, code{};      // the error buffers
    int isFolder = 0;
    DazEvaVivLocalTime time{};
    unsigned long long size = 0;
    std::vector<std::pair<int, int>> progress{};   // (percent, status) reports of a transfer
};

class Fake {
public:
    Fake() = default;
    Fake(const Fake &) = delete;
    Fake &operator=(const Fake &) = delete;
    // A transfer still reporting at the end of the run ends first.
    ~Fake() { joinTransfer(); }

    void reset()
    {
        joinTransfer();
        std::lock_guard lock(m_);
        calls_.clear();
        script_.clear();
        progressThread_ = {};
    }
    void answer(std::string call, Answer a)
    {
        std::lock_guard lock(m_);
        script_.emplace_back(std::move(call), std::move(a));
    }
    std::vector<Call> calls() const
    {
        std::lock_guard lock(m_);
        return calls_;
    }
    // The OS thread the last progress report came from.
    std::thread::id progressThread() const
    {
        std::lock_guard lock(m_);
        return progressThread_;
    }

    // ---- for the fake's functions
    Answer take(Call call)
    {
        std::lock_guard lock(m_);
        const std::string name = call.name;
        call.thread = std::this_thread::get_id();
        calls_.push_back(std::move(call));
        for (auto it = script_.begin(); it != script_.end(); ++it)
            if (it->first == name) {
                Answer a = std::move(it->second);
                script_.erase(it);
                return a;
            }
        return {};
    }
    void startTransfer(std::thread worker)
    {
        joinTransfer();
        std::lock_guard lock(m_);
        transfer_ = std::move(worker);
    }
    void joinTransfer()
    {
        std::thread worker;
        {
            std::lock_guard lock(m_);
            worker = std::move(transfer_);
        }
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
        else if (worker.joinable())
            worker.detach();
    }
    void reportedFrom(std::thread::id id)
    {
        std::lock_guard lock(m_);
        progressThread_ = id;
    }

private:
    mutable std::mutex m_;
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, Answer>> script_;
    std::thread transfer_;
    std::thread::id progressThread_;
};

} // namespace fake_dazevaviv

extern "C" {
// The fake's control object; the name a test looks up with dlsym.
__attribute__((visibility("default"))) fake_dazevaviv::Fake *FakeDazEvaVivControl();
}

#ifdef TEVO_FAKE_DAZEVAVIV
#include <dlfcn.h>

#include <stdexcept>

namespace fake_dazevaviv {

// The file a binding is given to load the fake.
inline constexpr const char *kFile = TEVO_FAKE_DAZEVAVIV;

// The control object of the fake that bindings of kFile load, emptied.
inline Fake &freshFake()
{
    void *library = dlopen(kFile, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    auto control = library ? reinterpret_cast<Fake *(*)()>(dlsym(library, "FakeDazEvaVivControl")) : nullptr;
    if (!control)
        throw std::runtime_error(std::string("the fake extension library does not load: ") + kFile);
    control()->reset();
    return *control();
}

} // namespace fake_dazevaviv
#endif
