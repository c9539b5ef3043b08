// The help file, the current help service and its default.
#include "runtime/help.h"

#include <mutex>

#include "runtime/message.h"

namespace tevo {

namespace {

// Holds the process's help file name and help service behind one mutex and shows help through the
// installed service. showHelp copies both out under the lock and calls the service with the lock
// released, so a service may itself use these functions. The starting service just shows a
// message.
struct Current {
    std::mutex mutex;
    std::string file;
    std::shared_ptr<HelpService> service = std::make_shared<NoHelpInstalled>();
};

Current &current()
{
    static Current c;
    return c;
}

} // namespace

void NoHelpInstalled::show(const std::string &file, HelpAction action, const std::string &topic)
{
    std::string text = "No help is installed for this program.";
    if (!file.empty()) {
        text += "||(" + file;
        if (action == HelpAction::Topic && !topic.empty())
            text += ", topic " + topic;
        text += ")";
    }
    MESSAGE(text, "Help", MessageIcon::Information);
}

void setHelpFile(std::string_view file)
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    c.file = file;
}

std::string helpFile()
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.file;
}

void showHelp(HelpAction action, std::string_view topic)
{
    // This shared pointer keeps the service alive through show even if another thread installs a
    // different one meanwhile.
    std::shared_ptr<HelpService> service = helpService();
    service->show(helpFile(), action, std::string(topic));
}

std::shared_ptr<HelpService> helpService()
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.service;
}

std::shared_ptr<HelpService> installHelpService(std::shared_ptr<HelpService> service)
{
    // Null brings back the default, so the stored service is never null and showHelp can call it
    // unchecked.
    if (!service)
        service = std::make_shared<NoHelpInstalled>();
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    // After the swap the parameter holds the previous service, which goes back to the caller.
    c.service.swap(service);
    return service;
}

} // namespace tevo
