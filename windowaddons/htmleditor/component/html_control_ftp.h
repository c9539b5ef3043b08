// The HTML editor control's FTP properties and methods: the settings
// ("FTPHost" ... "UploadAllImages"), the transfers read for their value
// ("PutFileFTP(local, remote)", "GetFileFTP(local, remote)",
// "DeleteFileFTP(remote)", "ListFilesFTP(path[, mask])"), the listing's
// members ("FTPLIST1.Count", "FTPLIST1.Item(1).Filename", ...),
// "FTPActionInProgress", "FTPLastError" and "FTPCancelTransfer()".
//
// Invariants:
// - One transfer at a time per control: a transfer asked while one runs
//   answers "0" at once. A transfer runs through runBlocking, so its caller
//   waits and every other logical thread goes on.
// - What outlives a wait is the shared state: a control destroyed while a
//   transfer runs cancels it, and the waiting caller touches nothing of it.
// - "FTPLastError" is "" after a success and the reason after a failure.
// - A listing is kept under its handle until the next listing; member
//   reads of another handle, or past the last item, answer "".
// - Names cross as Latin-1 and reach the server as UTF-8; listed names come
//   back as Latin-1.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/hosted/hosted_call.h"

namespace tevo::html {

class HtmlControl;
struct FtpEntry;
struct FtpProgress;
struct FtpResult;
struct FtpSettings;

class HtmlFtp {
public:
    explicit HtmlFtp(HtmlControl &control);
    ~HtmlFtp();
    HtmlFtp(const HtmlFtp &) = delete;
    HtmlFtp &operator=(const HtmlFtp &) = delete;

    // The answer to a read that is the FTP part's; nullopt when it is not.
    std::optional<std::string> get(const HostedCall &call);
    // False when the property is not the FTP part's.
    bool set(const HostedCall &call, std::string_view value);
    // False when the method is not the FTP part's.
    bool call(const HostedCall &call);

    // Whether "Insert_Image" uploads: "UploadAllImages" 1 and a host set.
    bool uploadsImages() const;
    // Uploads an image file under its own name; the address it is then
    // referred to by ("FTPSaveToURL" + its name), or nullopt when the upload
    // failed (FTPLastError says why).
    std::optional<std::string> uploadImage(const std::string &localFile);
    const std::string &lastError() const;

    // A listed entry's member as the listing object answers it; "" for an
    // unknown member. Dates are day numbers plus the fraction of the day.
    static std::string member(const FtpEntry &entry, std::string_view name);

private:
    struct State;
    using FtpOperation = std::function<FtpResult(const FtpSettings &, FtpProgress &)>;
    // Runs one transfer (refused while another runs), with the progress
    // window when asked; whether it succeeded.
    bool run(const std::string &label, const FtpOperation &operation);
    std::string transfer(const std::string &upperName, const HostedMember &m);

    HtmlControl &control_;
    std::shared_ptr<State> state_;
};

} // namespace tevo::html
