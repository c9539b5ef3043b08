// Opening a file with the program the desktop associates with its type,
// or a URL (a web page, a "mailto:" link) with the user's program for it,
// through a service the window layer installs.
//
// openWithDesktop answers as the desktop shell's open operation numbers its
// results, which messages show: kDesktopOpened (above 32) when a program
// took the file, 2 when the file is not there (nothing is asked of the
// service then), 31 when no program opened it. Until a service is
// installed a RecordingDesktop that opens nothing is there, and every file
// answers 31: a program without a desktop never opens anything and nothing
// leaves the machine. The program installs the Qt service; tests install a
// RecordingDesktop of their own to see what was asked. The current service is fetched and swapped under a mutex.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

constexpr int kDesktopOpened = 42;
constexpr int kDesktopNoFile = 2;
constexpr int kDesktopNoProgram = 31;

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Hands the file (an absolute path) to the desktop's program for its
    // type; false when none took it.
    virtual bool open(const std::string &path) = 0;
    // Hands a URL to the user's program for its scheme; false when none
    // took it.
    virtual bool openUrl(const std::string &url) = 0;
};

// Keeps every path it is asked to open and answers `opens`.
class RecordingDesktop : public DesktopService {
public:
    explicit RecordingDesktop(bool opens = true) : opens_(opens) {}
    bool open(const std::string &path) override;
    bool openUrl(const std::string &url) override;
    // Paths and URLs, in the order asked.
    std::vector<std::string> asked() const;

private:
    mutable std::mutex mutex_;
    bool opens_;
    std::vector<std::string> asked_;
};

// Answers the service it replaced; nullptr puts back a RecordingDesktop
// that opens nothing.
std::shared_ptr<DesktopService> installDesktopService(std::shared_ptr<DesktopService> service);

// The file `name` (relative to the working directory unless absolute)
// opened with its program: kDesktopOpened, kDesktopNoFile or
// kDesktopNoProgram.
int openWithDesktop(std::string_view name);

// The URL handed to the user's program for it; false when the URL is
// empty or nothing took it.
bool openUrlWithDesktop(std::string_view url);

} // namespace tevo
