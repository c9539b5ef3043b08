// The current desktop service, the recording one, and the open operation.
#include "runtime/system/desktop_open.h"

#include <filesystem>
#include <system_error>

namespace tevo {

namespace {

// Holds the process's current desktop service and routes open requests to it. Installing swaps the
// shared pointer under the mutex. The open functions copy that pointer under the same mutex and
// call the service after releasing it, so a service replaced during a call still lives until the
// call returns.
struct Current {
    std::mutex mutex;
    std::shared_ptr<DesktopService> service = std::make_shared<RecordingDesktop>(false);
};

Current &current()
{
    static Current c;
    return c;
}

std::shared_ptr<DesktopService> currentService()
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.service;
}

} // namespace

bool RecordingDesktop::open(const std::string &path)
{
    std::lock_guard<std::mutex> hold(mutex_);
    asked_.push_back(path);
    return opens_;
}

bool RecordingDesktop::openUrl(const std::string &url)
{
    // Locking is left to open: taking mutex_ here too would lock it twice on one thread, which
    // std::mutex does not allow.
    return open(url);
}

std::vector<std::string> RecordingDesktop::asked() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return asked_;
}

std::shared_ptr<DesktopService> installDesktopService(std::shared_ptr<DesktopService> service)
{
    if (!service)
        service = std::make_shared<RecordingDesktop>(false);
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    // After the swap the parameter holds the former service, which the caller can keep and install
    // again.
    std::swap(c.service, service);
    return service;
}

int openWithDesktop(std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(std::string(name)), ec);
    if (ec || name.empty() || !fs::is_regular_file(path, ec))
        return kDesktopNoFile;
    std::shared_ptr<DesktopService> service = currentService();
    return service->open(path.lexically_normal().string()) ? kDesktopOpened : kDesktopNoProgram;
}

bool openUrlWithDesktop(std::string_view url)
{
    return !url.empty() && currentService()->openUrl(std::string(url));
}

} // namespace tevo
