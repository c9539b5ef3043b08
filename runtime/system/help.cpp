// The help file, the current help service and its default.
#include "runtime/system/help.h"

#include <mutex>

#include "runtime/dialogs/message.h"
#include "runtime/dialogs/message_services.h"

namespace tevo {

namespace {

// Keeps the help file's name and the current help service in function-local statics, and turns a
// help request into one call on that service. The request takes a copy of the name first, so the
// name's mutex is not held while the service runs.
struct File {
    std::mutex mutex;
    std::string name;
};

File &file()
{
    static File f;
    return f;
}

ServiceSlot<HelpService, NoHelpInstalled> &slot()
{
    static ServiceSlot<HelpService, NoHelpInstalled> s;
    return s;
}

} // namespace

void NoHelpInstalled::show(const std::string &file, HelpAction action, const std::string &topic)
{
    std::string text = "No help is installed for this program.";
    // File "app.hlp" with topic "~Main" adds "||(app.hlp, topic ~Main)"; the other actions add the
    // file alone.
    if (!file.empty()) {
        text += "||(" + file;
        if (action == HelpAction::Topic && !topic.empty())
            text += ", topic " + topic;
        text += ")";
    }
    MESSAGE(text, "Help", MessageIcon::Information);
}

void setHelpFile(std::string_view name)
{
    File &f = file();
    std::lock_guard<std::mutex> hold(f.mutex);
    f.name = name;
}

std::string helpFile()
{
    File &f = file();
    std::lock_guard<std::mutex> hold(f.mutex);
    return f.name;
}

void showHelp(HelpAction action, std::string_view topic)
{
    // Holding the shared pointer keeps this service alive through the call, even if another thread
    // installs a new one meanwhile.
    std::shared_ptr<HelpService> service = helpService();
    service->show(helpFile(), action, std::string(topic));
}

std::shared_ptr<HelpService> helpService() { return slot().get(); }

std::shared_ptr<HelpService> installHelpService(std::shared_ptr<HelpService> service)
{
    return slot().install(std::move(service));
}

} // namespace tevo
