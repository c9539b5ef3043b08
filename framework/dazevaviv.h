// DazEvaVivClass: the binding of the extension library libDazEvaViv.so (the
// object store, mail and SMS), one method per call under the library's
// names and in its order of arguments.
//
// Invariants:
// - The library is loaded on first use: the file beside tevobase (found
//   through dladdr), else the system's search; a binding made with a file
//   name loads that file only. A loaded library stays loaded for the rest of
//   the run (its transfers may still be calling back).
// - Without the library nothing is called: connect answers 0; the changes,
//   transfers, cancel and sends answer 3 (kDazEvaVivMissingResult); the
//   yes/no and next-entry calls 0; the URL and metadata-value calls "". Every
//   call that takes an error text gets kDazEvaVivMissing there, and a send
//   with errorReporting not 0 shows it in a message box.
// - Texts are Latin-1 here and UTF-8 in the library; a character the
//   library gives that Latin-1 lacks comes back as '?'. Local file names
//   (transfers, attachments, embedded files) resolve against the data path
//   (resolveDataPath) and go to the library byte for byte, as the runtime's
//   own file calls use them.
// - A TextField is a caller's STRING(n): written Latin-1, cut at its size,
//   blank-padded; an empty field is an omitted argument and gets nothing.
// - Every call that may wait on the network runs through runBlocking, so a
//   calling logical thread yields and the other windows go on.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "runtime/values/datetime.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

inline constexpr std::string_view kDazEvaVivMissing = "DazEvaViv.DLL Could not be found";
inline constexpr std::int32_t kDazEvaVivMissingResult = 3;
// The library's file name, looked for beside tevobase and then by the
// system's search.
inline constexpr std::string_view kDazEvaVivLibrary = "libDazEvaViv.so";

// A caller's STRING(n) that a call writes.
using TextField = std::span<char>;

template <std::size_t N>
TextField textField(char (&field)[N])
{
    return TextField(field, N);
}

template <std::size_t N>
TextField textField(String<N> &field)
{
    return TextField(field.data, N);
}

// Where a store call leaves its failure: LASTERROR and LASTERRORCODE.
struct DazEvaVivErrorFields {
    TextField text;
    TextField code;
};

// Receives a transfer's progress on a thread of the library: status 0 with
// the percentage, then one final status (1 done, 2 cancelled, 3 failed;
// percent 100). The error fields of the transfer are written before the
// final status. A transfer that could not start (a result other than 0
// with wait 0, or a refusal before it ran) sends nothing here.
class DazEvaVivTransferSink {
public:
    virtual void TransferProgress(std::int32_t percent, std::int32_t status) = 0;

protected:
    ~DazEvaVivTransferSink() = default;
};

struct DazEvaVivFunctions;

class DazEvaVivClass {
public:
    // The file set by SetLibraryFile, else the library beside tevobase,
    // else the system's.
    DazEvaVivClass();
    // This file only (a test's fake, or a file that does not exist).
    explicit DazEvaVivClass(std::string libraryFile);
    DazEvaVivClass(const DazEvaVivClass &) = delete;
    DazEvaVivClass &operator=(const DazEvaVivClass &) = delete;

    // The file that bindings made from now on without a name load; ""
    // returns to the library beside tevobase. For tests and tools that
    // reach the clients only through their procedures.
    static void SetLibraryFile(std::string file);

    // Loads the library when not yet tried; true when it is there.
    bool Loaded();

    // ---- the object store
    // A handle above 0, or 0 with the reason.
    std::int32_t ConnectToS3(std::string_view first, std::string_view second, TextField errorText,
                             TextField errorCode = {});
    std::int32_t DisconnectFromS3(std::int32_t handle);
    // The next container: its name, creation date and time, owner.
    std::int32_t GetContainer(std::int32_t handle, TextField name, TextField created, TextField owner,
                              DazEvaVivErrorFields err);
    std::int32_t CreateContainer(std::int32_t handle, std::string_view name, std::string_view region,
                                 DazEvaVivErrorFields err);
    std::int32_t DeleteContainer(std::int32_t handle, std::string_view name, DazEvaVivErrorFields err);
    std::int32_t CreateFolder(std::int32_t handle, std::string_view container, std::string_view folder,
                              DazEvaVivErrorFields err);
    std::int32_t DeleteFolder(std::int32_t handle, std::string_view container, std::string_view folder,
                              DazEvaVivErrorFields err);
    // The next child of the folder; its change as the runtime's local DATE
    // and TIME, its size in bytes.
    std::int32_t GetNextFile(std::int32_t handle, std::string_view container, std::string_view folder,
                             TextField name, std::int32_t &isFolder, Date &date, Time &time, std::uint64_t &size,
                             DazEvaVivErrorFields err);
    std::int32_t FileExists(std::int32_t handle, std::string_view container, std::string_view key,
                            DazEvaVivErrorFields err);
    std::int32_t DeleteFile(std::int32_t handle, std::string_view container, std::string_view key,
                            DazEvaVivErrorFields err);
    // publicRead 1: readable by everyone; wait 1: returns when the transfer
    // has ended, 0: once it has started. sink and err must stay valid until
    // the sink's final status.
    std::int32_t UploadFile(std::int32_t handle, std::string_view localFile, std::string_view container,
                            std::string_view key, std::int32_t publicRead, std::int32_t wait,
                            DazEvaVivTransferSink *sink, DazEvaVivErrorFields err);
    std::int32_t DownloadFile(std::int32_t handle, std::string_view container, std::string_view key,
                              std::string_view localFile, std::int32_t wait, DazEvaVivTransferSink *sink,
                              DazEvaVivErrorFields err);
    std::int32_t CancelTransfer(std::int32_t handle);
    std::string GetTemporaryURL(std::int32_t handle, std::string_view container, std::string_view key,
                                std::int32_t seconds, std::int32_t forUpload, std::int32_t unused,
                                DazEvaVivErrorFields err);
    std::string GetPermanentURL(std::int32_t handle, std::string_view container, std::string_view key,
                                DazEvaVivErrorFields err);
    std::int32_t AllowPublicAccess(std::int32_t handle, std::string_view container, std::string_view key,
                                   std::int32_t publicRead, DazEvaVivErrorFields err);
    std::int32_t HasPublicAccess(std::int32_t handle, std::string_view container, std::string_view key,
                                 DazEvaVivErrorFields err);
    std::int32_t GetNextMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                 TextField name, TextField value, DazEvaVivErrorFields err);
    std::string GetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                            std::string_view name, DazEvaVivErrorFields err);
    std::int32_t SetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                             std::string_view name, std::string_view value, DazEvaVivErrorFields err);
    // Replaces the whole set by the joined text (name, character 2, value,
    // with a character 2 between entries).
    std::int32_t SetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                             std::string_view joined, DazEvaVivErrorFields err);
    std::int32_t RemoveMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                std::string_view name, DazEvaVivErrorFields err);
    // The next region of the library's table (no network); the walk is the
    // calling OS thread's.
    std::int32_t GetAWSRegion(TextField code, TextField name, TextField errorText);

    // ---- mail and SMS
    std::int32_t SendMail(std::int32_t port, std::int32_t ssl, std::int32_t errorReporting, std::int32_t receipt,
                          TextField errorText, std::string_view server, std::string_view user,
                          std::string_view password, std::string_view encoding, std::string_view sender,
                          std::string_view recipients, std::string_view replyTo, std::string_view subject,
                          std::string_view htmlBody, std::string_view embeddedFiles, std::string_view plainBody,
                          std::string_view attachments, std::string_view copyList,
                          std::string_view blindCopyList);
    std::int32_t SendSMS(std::int32_t port, std::int32_t ssl, std::int32_t errorReporting, TextField errorText,
                         std::string_view host, std::string_view user, std::string_view password,
                         std::string_view from, std::string_view to, std::string_view message,
                         std::string_view reference, std::string_view moreFields);

private:
    const DazEvaVivFunctions *functions();

    std::string file_;                         // "" = beside tevobase, then the system's search
    std::once_flag loadOnce_;
    const DazEvaVivFunctions *functions_ = nullptr;
};

} // namespace tevo
