// The HTML editor control's FTP part (html_control_ftp.h): settings kept as
// texts, transfers run through runBlocking, the listing answered by member.
#include "windowaddons/htmleditor/component/html_control_ftp.h"

#include <charconv>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

#include "runtime/threads/blocking_call.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/datetime.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_ftp.h"
#include "windowaddons/htmleditor/component/html_ftp_window.h"
#include "windowaddons/htmleditor/component/html_text.h"
#include "windowaddons/htmleditor/component/html_view.h"

namespace tevo::html {

namespace {

// A listing's handle is this prefix and a running number. It is in upper case because get()
// compares the handle with the upper-cased name it is asked for.
constexpr const char *kListingPrefix = "FTPLIST";
constexpr const char *kBusy = "Another FTP transfer is running.";

// The methods that talk to the server, by upper-case name.
bool isTransfer(const std::string &name)
{
    // transfer() tests for listing, delete and upload and takes whatever is left as a download, so
    // a name added here needs a branch of its own there.
    return name == "PUTFILEFTP" || name == "GETFILEFTP" || name == "DELETEFILEFTP" || name == "LISTFILESFTP";
}

// The settings with their first values, by upper-case name.
const std::map<std::string, std::string> &settingDefaults()
{
    // The keys also decide what counts as a setting: get() and set() accept a name only when it
    // stands here, and State::setting() throws through at() for a name that does not.
    static const std::map<std::string, std::string> defaults = {
        {"FTPHOST", ""},          {"FTPUSER", ""},         {"FTPPASSWORD", ""},
        {"FTPINITDIR", ""},       {"FTPTRANSFERTYPE", "0"}, {"FTPPORT", "0"},
        {"FTPPASSIVE", "1"},      {"FTPPROXYSERVER", ""},  {"FTPPROXYBYPASSLIST", ""},
        {"FTPSAVETOURL", ""},     {"SHOWFTPDIALOG", "0"},  {"UPLOADALLIMAGES", "0"},
    };
    return defaults;
}

// Names go to the server as UTF-8 and come back as the interface's Latin-1.
std::string toServer(std::string_view latin1)
{
    return fromLatin1(latin1).toUtf8().toStdString();
}

std::string fromServer(std::string_view bytes)
{
    return toLatin1Plain(decodeFile(bytes));
}

std::string arg(const HostedMember &m, std::size_t i)
{
    // A missing argument reads as "", so a listing asked for without a mask passes an empty one
    // on.
    return i < m.args.size() ? m.args[i].text : std::string();
}

std::string flagText(bool on)
{
    return on ? "1" : "0";
}

// A moment as the runtime's day number plus the fraction of the day, in
// local time as TODAY() counts; "0" when unknown.
std::string dayText(const std::optional<std::time_t> &moment)
{
    if (!moment)
        return "0";
    std::tm tm{};
    localtime_r(&*moment, &tm);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    const Date day = DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    if (day == 0)
        return "0";
    // At 18:00:00 the seconds are 64800, and 64800 / 86400.0 adds 0.75 to the day number. The
    // divisor must stay a double, or the fraction would be cut to 0.
    const double value = day + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, with a point whatever
    // the locale. It adds no terminating zero, so the string is built up to the returned end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

using MemberRule = std::string (*)(const FtpEntry &);

const std::map<std::string, MemberRule> &memberRules()
{
    // The lambdas capture nothing, which lets them convert to the plain function pointers of
    // MemberRule. NORMAL is just the opposite of DIRECTORY, so a hidden or read-only file still
    // counts as normal, and the three time members share the entry's one modified time.
    static const std::map<std::string, MemberRule> rules = {
        {"FILENAME", [](const FtpEntry &e) { return fromServer(e.name); }},
        {"FILESIZE", [](const FtpEntry &e) { return std::to_string(e.size); }},
        {"DIRECTORY", [](const FtpEntry &e) { return flagText(e.directory); }},
        {"HIDDEN", [](const FtpEntry &e) { return flagText(!e.name.empty() && e.name.front() == '.'); }},
        {"READONLY", [](const FtpEntry &e) { return flagText(e.readOnly); }},
        {"NORMAL", [](const FtpEntry &e) { return flagText(!e.directory); }},
        {"ARCHIVE", [](const FtpEntry &) { return flagText(false); }},
        {"COMPRESSED", [](const FtpEntry &) { return flagText(false); }},
        {"OFFLINE", [](const FtpEntry &) { return flagText(false); }},
        {"SYSTEM", [](const FtpEntry &) { return flagText(false); }},
        {"TEMPORARY", [](const FtpEntry &) { return flagText(false); }},
        {"CREATIONTIME", [](const FtpEntry &e) { return dayText(e.modified); }},
        {"LASTACCESSTIME", [](const FtpEntry &e) { return dayText(e.modified); }},
        {"LASTWRITETIME", [](const FtpEntry &e) { return dayText(e.modified); }},
    };
    return rules;
}

std::string baseName(const std::string &path)
{
    // "/home/pics/a.png" gives "a.png"; a path without a slash comes back whole, and one that ends
    // in a slash gives "".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The handle and the entries belong together: a new listing empties both before its transfer and
// fills both after a success, so an empty handle means there is no listing to read.
struct HtmlFtp::State {
    std::map<std::string, std::string> settings;   // by upper-case name
    std::string lastError;
    // Being non-null is what marks the control as busy. The operation gets the same object, so
    // setting its cancelled flag from outside reaches the running transfer.
    std::shared_ptr<FtpProgress> running;          // while a transfer runs
    // Raised only after a successful listing, just before the handle is made, so the first handle
    // is FTPLIST1 and a failed listing uses up no number.
    int listings = 0;
    std::string handle;                            // of the listing kept
    std::vector<FtpEntry> entries;

    std::string setting(const std::string &upperName) const
    {
        if (auto it = settings.find(upperName); it != settings.end())
            return it->second;
        return settingDefaults().at(upperName);
    }

    // The settings as a transfer takes them; false with lastError set when
    // they cannot make one.
    bool settingsForTransfer(FtpSettings &s)
    {
        s.host = setting("FTPHOST");
        if (s.host.empty()) {
            lastError = "No FTP host is set.";
            return false;
        }
        // A port above 32767 may come as its signed 16-bit value.
        long port = numberOf(setting("FTPPORT"));
        // Port 40000 stored as a signed 16-bit value arrives as -25536, and adding 65536 gives
        // 40000 back. Anything below -32768 stays negative and is refused by the range test.
        if (port < 0 && port >= -32768)
            port += 65536;
        // 0 is the setting's first value and stands for the standard FTP port.
        if (port == 0)
            port = 21;
        if (port < 1 || port > 65535) {
            lastError = "The FTP port " + setting("FTPPORT") + " is not a port number.";
            return false;
        }
        s.port = port;
        s.user = toServer(setting("FTPUSER"));
        s.password = toServer(setting("FTPPASSWORD"));
        s.initDir = toServer(setting("FTPINITDIR"));
        // Only the number 1 selects ASCII, while passive mode is on for every number except 0.
        s.ascii = numberOf(setting("FTPTRANSFERTYPE")) == 1;
        s.passive = numberOf(setting("FTPPASSIVE")) != 0;
        s.proxy = setting("FTPPROXYSERVER");
        s.proxyBypass = setting("FTPPROXYBYPASSLIST");
        return true;
    }
};

HtmlFtp::HtmlFtp(HtmlControl &control) : control_(control), state_(std::make_shared<State>()) {}

HtmlFtp::~HtmlFtp()
{
    // This only raises the flag and does not wait for the transfer. run() holds its own references
    // to the state and the progress object, so both outlast the control until the wait ends.
    if (state_->running)
        state_->running->cancelled.store(true);
}

std::optional<std::string> HtmlFtp::get(const HostedCall &call)
{
    const HostedMember &first = call.members.front();
    const std::string name = UPPER(first.name);
    if (call.members.size() > 1) {
        if (state_->handle.empty() || name != state_->handle || first.called)
            return std::nullopt;
        const HostedMember &second = call.members[1];
        if (call.members.size() == 2 && UPPER(second.name) == "COUNT" && !second.called)
            return std::to_string(state_->entries.size());
        if (call.members.size() == 3 && UPPER(second.name) == "ITEM" && second.args.size() == 1) {
            // Items count from 1, so Item(1) is entries[0]. The test for values below 1 must come
            // before the cast, which would turn a negative number into a huge index.
            const long i = numberOf(arg(second, 0));
            if (i < 1 || std::size_t(i) > state_->entries.size())
                return std::string();
            return member(state_->entries[std::size_t(i - 1)], call.members[2].name);
        }
        // Once the handle has matched, the read belongs to the listing, so a form it does not know
        // answers "" and not nullopt.
        return std::string();
    }
    if (first.called) {
        if (isTransfer(name))
            return transfer(name, first);
        if (name == "FTPCANCELTRANSFER") {
            // The parameter hides the method of the same name, so this-> is needed to reach it.
            this->call(call);
            return std::string();
        }
        return std::nullopt;
    }
    if (name == "FTPACTIONINPROGRESS")
        return flagText(state_->running != nullptr);
    if (name == "FTPLASTERROR")
        return state_->lastError;
    if (settingDefaults().count(name))
        return state_->setting(name);
    return std::nullopt;
}

bool HtmlFtp::set(const HostedCall &call, std::string_view value)
{
    const std::string name = UPPER(call.members.front().name);
    if (call.members.size() != 1 || !settingDefaults().count(name))
        return false;
    // The text is kept unchecked; a bad port is reported only when a transfer starts. run() copies
    // the settings before it waits, so a change made during a transfer counts from the next one.
    state_->settings[name] = std::string(value);
    return true;
}

bool HtmlFtp::call(const HostedCall &call)
{
    const HostedMember &first = call.members.front();
    const std::string name = UPPER(first.name);
    if (call.members.size() != 1)
        return false;
    if (name == "FTPCANCELTRANSFER") {
        // The transfer is still marked as running until run() comes back from its wait, so
        // FTPActionInProgress can go on answering "1" for a while after a cancel.
        if (state_->running)
            state_->running->cancelled.store(true);
        return true;
    }
    if (isTransfer(name)) {
        // The answer is dropped here; a caller who wants the outcome reads FTPLastError.
        transfer(name, first);
        return true;
    }
    return false;
}

bool HtmlFtp::run(const std::string &label, const FtpOperation &operation)
{
    // Only the shared state is used after the wait: the control may be gone.
    const std::shared_ptr<State> state = state_;
    if (state->running) {
        state->lastError = kBusy;
        return false;
    }
    FtpSettings settings;
    if (!state->settingsForTransfer(settings))
        return false;
    auto progress = std::make_shared<FtpProgress>();
    // Set before the wait, because other logical threads go on during it and their transfers must
    // meet the busy test above.
    state->running = progress;
    std::unique_ptr<FtpProgressWindow> window;
    if (numberOf(state->setting("SHOWFTPDIALOG")) == 1 && control_.view())
        window = std::make_unique<FtpProgressWindow>(control_.view(), progress, fromLatin1(label));
    // The lambda and the operation refer to locals of this call and its caller, which is sound
    // only because runBlocking returns after the work has ended.
    const FtpResult result = runBlocking([&] { return operation(settings, *progress); });
    window.reset();
    state->running.reset();
    state->lastError = result.error;
    return result.ok;
}

std::string HtmlFtp::transfer(const std::string &upperName, const HostedMember &m)
{
    const std::shared_ptr<State> state = state_;
    const std::string first = arg(m, 0), second = arg(m, 1);
    if (upperName == "LISTFILESFTP") {
        // run() makes the same test, but too late for a listing: the old handle and entries would
        // already have been cleared below.
        if (state->running) {   // the listing kept stays
            state->lastError = kBusy;
            return std::string();
        }
        state->handle.clear();
        state->entries.clear();
        // Filled apart from the state and moved there only on success, so a failed listing leaves
        // the state without handle or entries.
        std::vector<FtpEntry> entries;
        const std::string folder = toServer(first), mask = toServer(second);
        if (!run("Listing " + first + "...", [&](const FtpSettings &s, FtpProgress &p) {
                return ftpList(s, folder, mask, entries, p);
            }))
            return std::string();
        state->entries = std::move(entries);
        state->handle = kListingPrefix + std::to_string(++state->listings);
        return state->handle;
    }
    if (upperName == "DELETEFILEFTP") {
        if (first.empty()) {
            state->lastError = "A remote file name is needed.";
            return "0";
        }
        const std::string remote = toServer(first);
        return flagText(run("Deleting " + first + "...", [&](const FtpSettings &s, FtpProgress &p) {
            return ftpDelete(s, remote, p);
        }));
    }
    if (first.empty() || second.empty()) {
        state->lastError = "A local and a remote file name are needed.";
        return "0";
    }
    // Upload and download both take the local name first and the remote one second. Only the
    // remote name is converted; the local one is passed on as given.
    const std::string remote = toServer(second);
    if (upperName == "PUTFILEFTP")
        return flagText(run("Uploading " + second + "...", [&](const FtpSettings &s, FtpProgress &p) {
            return ftpPut(s, first, remote, p);
        }));
    return flagText(run("Downloading " + second + "...", [&](const FtpSettings &s, FtpProgress &p) {
        return ftpGet(s, first, remote, p);
    }));
}

bool HtmlFtp::uploadsImages() const
{
    return numberOf(state_->setting("UPLOADALLIMAGES")) == 1 && !state_->setting("FTPHOST").empty();
}

std::optional<std::string> HtmlFtp::uploadImage(const std::string &localFile)
{
    const std::string name = baseName(localFile);
    // Read before the upload, since the control may be gone or the setting changed once run()
    // returns.
    std::string address = state_->setting("FTPSAVETOURL");
    const std::string remote = toServer(name);
    if (!run("Uploading " + name + "...", [&](const FtpSettings &s, FtpProgress &p) {
            return ftpPut(s, localFile, remote, p);
        }))
        return std::nullopt;
    // "/pics" and "/pics/" both give "/pics/a.png" for a.png, and an empty setting gives the bare
    // name "a.png".
    if (!address.empty() && address.back() != '/')
        address += '/';
    return address + name;
}

const std::string &HtmlFtp::lastError() const
{
    return state_->lastError;
}

std::string HtmlFtp::member(const FtpEntry &entry, std::string_view name)
{
    const auto &rules = memberRules();
    const auto it = rules.find(UPPER(name));
    return it == rules.end() ? std::string() : it->second(entry);
}

} // namespace tevo::html
