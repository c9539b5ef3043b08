// The private servers of the extension library's tests: one run of a tool
// script (tools/s3-test-server.sh, smtp-test-server.py, http-test-server.py)
// in a folder of its own, stopped when the run goes. A server that cannot
// start leaves the reason in failure(), which the test reports as its
// failure (never a skip: a skip would hide a missing install step).
#pragma once

#include "extension/dazevaviv.h"

#include <map>
#include <string>
#include <vector>

namespace extension_tests {

class ServerRun {
public:
    // script: the tool's file name under tools/; options after the folder.
    ServerRun(const std::string &script, const std::vector<std::string> &options);
    ~ServerRun();
    ServerRun(const ServerRun &) = delete;
    ServerRun &operator=(const ServerRun &) = delete;

    bool started() const { return failure_.empty(); }
    const std::string &failure() const { return failure_; }
    // A KEY=VALUE line the server printed ("PORT", "CA_FILE", ...).
    std::string value(const std::string &key) const;
    const std::string &folder() const { return folder_; }

private:
    std::string script_, folder_, failure_;
    std::map<std::string, std::string> values_;
};

// Runs a shell command; its standard output and error, and its exit status.
std::string runCommand(const std::string &command, int *status = nullptr);

std::string readWholeFile(const std::string &path);
void writeWholeFile(const std::string &path, const std::string &bytes);
bool fileExists(const std::string &path);
// The files of a folder, sorted by name.
std::vector<std::string> filesIn(const std::string &folder);
// A new empty folder under the system's temporary folder.
std::string newTemporaryFolder();

// Error buffers of the store calls, with their own storage.
struct StoreErrors {
    char text[1001] = {};
    char code[51] = {};
    DazEvaVivErrors buffers{text, sizeof text, code, sizeof code};
    DazEvaVivErrors *operator&() { return &buffers; }
};

} // namespace extension_tests
