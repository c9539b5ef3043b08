// The slot that holds one replaceable, process-wide service of the message
// layer (the dialog presenter, the beeper, the help service).
//
// Invariants: a slot always holds a service; installing nullptr puts a
// fresh default back. The service is fetched and swapped under a mutex, so
// any OS thread may do either; a caller keeps the service it fetched alive
// for as long as it holds it.
#pragma once

#include <memory>
#include <mutex>

namespace tevo {

template <class Service, class Default>
class ServiceSlot {
public:
    std::shared_ptr<Service> get() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return service_;
    }

    // Answers the service it replaced.
    std::shared_ptr<Service> install(std::shared_ptr<Service> service)
    {
        if (!service)
            service = std::make_shared<Default>();
        std::lock_guard<std::mutex> hold(mutex_);
        service_.swap(service);
        return service;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Service> service_ = std::make_shared<Default>();
};

} // namespace tevo
