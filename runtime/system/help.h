// Help: the program's help file, registered at start, and a help service
// that opens a topic ("~" + a procedure's name), the contents, the search
// or the help on help.
//
// Until another is installed the service says, through a message box, that
// no help is installed; that is all a system without a help viewer can
// do. Installing nullptr puts that default back. Safe from any OS thread
// (the message box itself follows the dialog service's rules).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tevo {

enum class HelpAction { Topic, Contents, Search, HowToUse };

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void show(const std::string &file, HelpAction action, const std::string &topic) = 0;
};

class NoHelpInstalled : public HelpService {
public:
    void show(const std::string &file, HelpAction action, const std::string &topic) override;
};

void setHelpFile(std::string_view file);
std::string helpFile();
// Opens topic (Topic) or the file's contents, search or help on help.
void showHelp(HelpAction action, std::string_view topic = {});

std::shared_ptr<HelpService> helpService();
// Answers the service it replaced.
std::shared_ptr<HelpService> installHelpService(std::shared_ptr<HelpService> service);

} // namespace tevo
