// DazEvaVivClass: loading the extension library, converting texts between
// Latin-1 and the library's UTF-8, and the answers without the library.
//
// Each loaded file's function table is made once and kept for the run
// (never unloaded: a transfer thread of the library may outlive any one
// binding). Output buffers are four bytes per character of the caller's
// field, so the longest UTF-8 form of a text that fits the field fits them.
#include "framework/dazevaviv.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "extension/dazevaviv.h"
#include "runtime/dialogs/message.h"
#include "runtime/system/paths.h"
#include "runtime/threads/blocking_call.h"
#include "storage/latin1_text.h"

namespace tevo {

// Binds the calls of DazEvaVivClass to functions looked up by name in a library loaded at run
// time, so the calls still answer where that library is absent. A binding takes its function table
// on first use. From there a call turns its texts into UTF-8, runs through storeCall, plainCall,
// transfer or its own wrapper, and has the results turned back into the caller's blank-padded
// fields. Bindings of the same file share one table, made under a mutex. A transfer that is not
// waited for outlives its call, so its record stays on the heap until the final status.
struct DazEvaVivFunctions {
    decltype(&DazEvaVivConnectToS3) connectToS3 = nullptr;
    decltype(&DazEvaVivDisconnectFromS3) disconnectFromS3 = nullptr;
    decltype(&DazEvaVivGetContainer) getContainer = nullptr;
    decltype(&DazEvaVivCreateContainer) createContainer = nullptr;
    decltype(&DazEvaVivDeleteContainer) deleteContainer = nullptr;
    decltype(&DazEvaVivCreateFolder) createFolder = nullptr;
    decltype(&DazEvaVivDeleteFolder) deleteFolder = nullptr;
    decltype(&DazEvaVivGetNextFile) getNextFile = nullptr;
    decltype(&DazEvaVivFileExists) fileExists = nullptr;
    decltype(&DazEvaVivDeleteFile) deleteFile = nullptr;
    decltype(&DazEvaVivUploadFile) uploadFile = nullptr;
    decltype(&DazEvaVivDownloadFile) downloadFile = nullptr;
    decltype(&DazEvaVivCancelTransfer) cancelTransfer = nullptr;
    decltype(&DazEvaVivGetTemporaryURL) getTemporaryURL = nullptr;
    decltype(&DazEvaVivGetPermanentURL) getPermanentURL = nullptr;
    decltype(&DazEvaVivAllowPublicAccess) allowPublicAccess = nullptr;
    decltype(&DazEvaVivHasPublicAccess) hasPublicAccess = nullptr;
    decltype(&DazEvaVivGetNextMetaData) getNextMetaData = nullptr;
    decltype(&DazEvaVivGetMetaData) getMetaData = nullptr;
    decltype(&DazEvaVivSetMetaData) setMetaData = nullptr;
    decltype(&DazEvaVivSetAllMetaData) setAllMetaData = nullptr;
    decltype(&DazEvaVivRemoveMetaData) removeMetaData = nullptr;
    decltype(&DazEvaVivGetAWSRegion) getAWSRegion = nullptr;
    decltype(&DazEvaVivSendMail) sendMail = nullptr;
    decltype(&DazEvaVivSendSMS) sendSMS = nullptr;
};

namespace {

// ---- loading

template <class F>
bool resolve(void *library, F &slot, const char *name)
{
    // dlsym checks the name alone. The slot's type comes from the extension's header, so a library
    // built with another signature under the same name would load here without complaint; header
    // and library must change together.
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

// The table of the file's functions; nullptr when it does not load or
// lacks one of them.
std::unique_ptr<DazEvaVivFunctions> loadFile(const std::string &file)
{
    // RTLD_NOW makes a library with unresolved references fail here, not at the first call into
    // it. RTLD_LOCAL keeps its symbols from being used to resolve those of libraries loaded later,
    // and RTLD_NODELETE keeps its code mapped for threads still running in it.
    void *library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        return nullptr;
    auto f = std::make_unique<DazEvaVivFunctions>();
    // The chain stops at the first name not found, and one missing function rejects the whole
    // table, so callers test the table pointer and never a single slot. A slot added to the struct
    // needs its line here, or it stays null in a table that passes as complete.
    const bool complete =
        resolve(library, f->connectToS3, "DazEvaVivConnectToS3") &&
        resolve(library, f->disconnectFromS3, "DazEvaVivDisconnectFromS3") &&
        resolve(library, f->getContainer, "DazEvaVivGetContainer") &&
        resolve(library, f->createContainer, "DazEvaVivCreateContainer") &&
        resolve(library, f->deleteContainer, "DazEvaVivDeleteContainer") &&
        resolve(library, f->createFolder, "DazEvaVivCreateFolder") &&
        resolve(library, f->deleteFolder, "DazEvaVivDeleteFolder") &&
        resolve(library, f->getNextFile, "DazEvaVivGetNextFile") &&
        resolve(library, f->fileExists, "DazEvaVivFileExists") &&
        resolve(library, f->deleteFile, "DazEvaVivDeleteFile") &&
        resolve(library, f->uploadFile, "DazEvaVivUploadFile") &&
        resolve(library, f->downloadFile, "DazEvaVivDownloadFile") &&
        resolve(library, f->cancelTransfer, "DazEvaVivCancelTransfer") &&
        resolve(library, f->getTemporaryURL, "DazEvaVivGetTemporaryURL") &&
        resolve(library, f->getPermanentURL, "DazEvaVivGetPermanentURL") &&
        resolve(library, f->allowPublicAccess, "DazEvaVivAllowPublicAccess") &&
        resolve(library, f->hasPublicAccess, "DazEvaVivHasPublicAccess") &&
        resolve(library, f->getNextMetaData, "DazEvaVivGetNextMetaData") &&
        resolve(library, f->getMetaData, "DazEvaVivGetMetaData") &&
        resolve(library, f->setMetaData, "DazEvaVivSetMetaData") &&
        resolve(library, f->setAllMetaData, "DazEvaVivSetAllMetaData") &&
        resolve(library, f->removeMetaData, "DazEvaVivRemoveMetaData") &&
        resolve(library, f->getAWSRegion, "DazEvaVivGetAWSRegion") &&
        resolve(library, f->sendMail, "DazEvaVivSendMail") &&
        resolve(library, f->sendSMS, "DazEvaVivSendSMS");
    if (!complete)
        return nullptr;
    return f;
}

// The folder of the shared library this code lies in, with its slash.
std::string ownFolder()
{
    // dladdr names the loaded object that holds the address of this very function, which gives the
    // folder wherever the program was started from. A path of "/opt/app/libx.so" gives
    // "/opt/app/"; a name without a slash gives an empty string, and the caller then skips this
    // folder.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Tables by file, made once each ("" = the default search); a failed load
// is tried again by the next binding that asks.
const DazEvaVivFunctions *functionsOf(const std::string &file)
{
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<DazEvaVivFunctions>> loaded;
    // Held through the load itself, so two threads asking for the same file at once cannot both
    // build its table; the second waits and finds the first one's.
    std::lock_guard lock(guard);
    // A first request creates an empty slot. Entries are never erased and the table lies behind a
    // unique_ptr, so the pointer returned stays valid while the map grows.
    auto &slot = loaded[file];
    if (!slot) {
        if (!file.empty()) {
            slot = loadFile(file);
        } else {
            const std::string folder = ownFolder();
            // The copy beside this code is preferred; the plain library name, left to the dynamic
            // linker's search, is tried when that folder is unknown or its copy did not give a
            // complete table.
            if (!folder.empty())
                slot = loadFile(folder + std::string(kDazEvaVivLibrary));
            if (!slot)
                slot = loadFile(std::string(kDazEvaVivLibrary));
        }
    }
    return slot.get();
}

// ---- texts

std::string utf8(std::string_view latin1)
{
    std::string out;
    latin1ToUtf8(latin1, out);
    return out;
}

// Takes no length, so the text must end with a zero byte. OutText fills its buffer with zeros,
// which makes one the library never wrote read as an empty text.
std::string latin1(const char *utf8Text)
{
    std::string out;
    utf8ToLatin1Replacing(utf8Text, out);
    return out;
}

// Fills the whole field: a shorter text is padded with blanks and a longer one is cut. In a field
// of 5, "ab" becomes "ab" and three blanks, and "abcdefg" becomes "abcde". An empty text therefore
// blanks the field.
void writeField(TextField field, std::string_view text)
{
    for (std::size_t i = 0; i < field.size(); ++i)
        field[i] = i < text.size() ? text[i] : ' ';
}

// A UTF-8 buffer the library writes, for a caller's field of n characters.
class OutText {
public:
    // The extra byte is for the terminating zero: a field of 20 characters gets 81 bytes. A field
    // of no characters gets 1 byte, which is how omitted() knows it.
    explicit OutText(std::size_t characters) : bytes_(characters * 4 + 1, '\0') {}
    explicit OutText(TextField field) : OutText(field.size()) {}
    // For an omitted field the library is given a null pointer and a size of 0 instead of the
    // one-byte buffer; text() still works, as that byte is a zero.
    char *data() { return omitted() ? nullptr : bytes_.data(); }
    std::size_t size() const { return omitted() ? 0 : bytes_.size(); }
    std::string text() const { return latin1(bytes_.data()); }
    void deliver(TextField field) const
    {
        if (!field.empty())
            writeField(field, text());
    }

private:
    bool omitted() const { return bytes_.size() == 1; }
    std::vector<char> bytes_;
};

// The error and code buffers of a store call.
class ErrorTexts {
public:
    // buffers_ holds pointers into text_ and code_, so it must stay declared after them, since
    // members are initialised in declaration order. A copied object would still point into the
    // buffers of the first one; build it in place, as storeCall and TransferRecord do.
    explicit ErrorTexts(DazEvaVivErrorFields fields)
        : fields_(fields), text_(fields.text), code_(fields.code),
          buffers_{text_.data(), text_.size(), code_.data(), code_.size()}
    {
    }
    DazEvaVivErrors *buffers() { return &buffers_; }
    void deliver() const
    {
        text_.deliver(fields_.text);
        code_.deliver(fields_.code);
    }

private:
    DazEvaVivErrorFields fields_;
    OutText text_, code_;
    DazEvaVivErrors buffers_;
};

// A ";"-separated list of local files, each resolved as the runtime's own
// file calls resolve a name.
std::string localFiles(std::string_view names)
{
    std::string out;
    for (std::size_t start = 0;;) {
        // min turns "not found" into the end of the text, so the last name needs no separator
        // after it and an empty list gives an empty result.
        const std::size_t end = std::min(names.find(';', start), names.size());
        if (start > 0)
            out += ';';
        // An empty entry is kept empty and not resolved, so the number of separators stays the
        // same: "a.txt;;b.txt" gives the two resolved paths with ";;" between them.
        if (end > start)
            out += resolveDataPath(names.substr(start, end - start));
        if (end == names.size())
            return out;
        start = end + 1;
    }
}

// Blanks the code as well as setting the text, so the code of an earlier failure does not stay
// beside this message.
void missing(DazEvaVivErrorFields err)
{
    writeField(err.text, kDazEvaVivMissing);
    writeField(err.code, {});
}

// The sending calls have no error code field, but they do have a reporting switch: when it is not
// 0 the message is also shown in a dialog. The text field is filled either way.
void missingSend(std::int32_t errorReporting, TextField errorText)
{
    writeField(errorText, kDazEvaVivMissing);
    if (errorReporting != 0)
        MESSAGE(kDazEvaVivMissing, {}, MessageIcon::Exclamation);
}

// A store call with its error texts, run off the logical thread; without
// the library it calls nothing and answers whenMissing.
template <class Call>
std::int32_t storeCall(const DazEvaVivFunctions *f, DazEvaVivErrorFields err, std::int32_t whenMissing, Call &&call)
{
    // whenMissing is chosen by each caller: 0 where 0 already means no handle, no further entry or
    // a plain no, and kDazEvaVivMissingResult for calls that carry out an action.
    if (!f) {
        missing(err);
        return whenMissing;
    }
    ErrorTexts errors(err);
    // The lambdas capture by reference, which holds because runBlocking comes back only with the
    // result. The UTF-8 temporaries made inside call likewise live until the library function
    // returns.
    const std::int32_t result = runBlocking([&] { return call(*f, errors.buffers()); });
    // Delivered after success too: if the library wrote nothing, the zero-filled buffers blank the
    // caller's fields, and the text of an earlier error goes away.
    errors.deliver();
    return result;
}

// A call without error texts (disconnect, cancel).
template <class Call>
std::int32_t plainCall(const DazEvaVivFunctions *f, Call &&call)
{
    // With no error fields to fill, the returned value is the one sign that the library is
    // missing.
    return f ? runBlocking([&] { return call(*f); }) : kDazEvaVivMissingResult;
}

// ---- transfers

// What a transfer's progress callback needs. With wait 0 the library owns
// it from the moment the transfer runs and it goes with the final status.
struct TransferRecord {
    // Keeps the sink's pointer and the caller's error fields, not copies of their contents. When
    // the transfer is not waited for, both must stay alive until the final status has been
    // reported.
    TransferRecord(DazEvaVivTransferSink *s, DazEvaVivErrorFields f) : sink(s), errors(f) {}
    DazEvaVivTransferSink *sink;
    ErrorTexts errors;
    bool ownedByLibrary = false;
};

// Passed to the library as its progress callback, with the TransferRecord as context. It runs on
// whatever thread the library calls it from, so for a transfer not waited for, the sink must be
// ready to be called while the program goes on.
extern "C" void transferProgress(void *context, int percent, int status)
{
    auto *record = static_cast<TransferRecord *>(context);
    const bool final = status != DAZEVAVIV_PROGRESS_UNDER_WAY;
    // The error texts are delivered before the sink hears of the final status, so a sink that
    // reads the fields in that call finds them filled.
    if (final)
        record->errors.deliver();
    if (record->sink)
        record->sink->TransferProgress(percent, status);
    // Must come last, as the lines above read the record. A record not owned by the library is
    // left alone: transfer() still holds it and frees it on return.
    if (final && record->ownedByLibrary)
        delete record;
}

// Runs an upload or download and settles who frees its record. With wait 1 that is this function.
// Otherwise it is the final status, provided the library answered DAZEVAVIV_DONE; with another
// answer the record is still freed here.
template <class Call>
std::int32_t transfer(const DazEvaVivFunctions *f, std::int32_t wait, DazEvaVivTransferSink *sink,
                      DazEvaVivErrorFields err, Call &&call)
{
    if (!f) {
        missing(err);
        return kDazEvaVivMissingResult;
    }
    auto record = std::make_unique<TransferRecord>(sink, err);
    // Set before the call, because the final status can arrive on another thread before the call
    // has returned, and the callback reads this flag to decide whether to free the record.
    record->ownedByLibrary = wait != 1;
    TransferRecord *raw = record.get();
    const std::int32_t result = runBlocking([&] { return call(*f, raw, raw->errors.buffers()); });
    // From here the record must not be touched through raw either: a short transfer may already
    // have ended and its callback freed it. release() gives up the pointer without reading the
    // record.
    if (wait != 1 && result == DAZEVAVIV_DONE) {
        record.release();   // the final status frees it
        return result;
    }
    // Ended, or never started: the record is still ours.
    raw->errors.deliver();
    return result;
}

// URLs are never cut, so their buffer is far above any the store makes.
constexpr std::size_t kUrlCharacters = 16384;
// A metadata value is at most what the store keeps in its headers (2 KB).
constexpr std::size_t kValueCharacters = 2048;

using Functions = DazEvaVivFunctions;

// The store calls on a handle and two texts (a container and a folder, a
// key or a region).
template <class Fn>
std::int32_t twoTextCall(const Functions *f, Fn Functions::*fn, std::int32_t whenMissing, std::int32_t handle,
                         std::string_view a, std::string_view b, DazEvaVivErrorFields err)
{
    // The slot is passed as a pointer to member and read from the table inside the lambda, which
    // runs only when there is a table. Callers can therefore name the function without first
    // testing for the library.
    return storeCall(f, err, whenMissing, [&](const Functions &call, DazEvaVivErrors *e) {
        return (call.*fn)(handle, utf8(a).c_str(), utf8(b).c_str(), e);
    });
}

} // namespace

// ---- the binding

namespace {

// Guards defaultFile, which constructors read and SetLibraryFile replaces, possibly from different
// threads.
std::mutex defaultFileGuard;
std::string defaultFile;

} // namespace

DazEvaVivClass::DazEvaVivClass()
{
    std::lock_guard lock(defaultFileGuard);
    // Copied at construction, so a later SetLibraryFile changes the bindings made after it and not
    // this one. An empty name means the default search of functionsOf.
    file_ = defaultFile;
}

void DazEvaVivClass::SetLibraryFile(std::string file)
{
    std::lock_guard lock(defaultFileGuard);
    defaultFile = std::move(file);
}

DazEvaVivClass::DazEvaVivClass(std::string libraryFile) : file_(std::move(libraryFile)) {}

const DazEvaVivFunctions *DazEvaVivClass::functions()
{
    // The outcome is kept for the life of the object, a failure included: a binding that found no
    // library goes on answering as missing, even if another binding loads the same file later.
    std::call_once(loadOnce_, [this] { functions_ = functionsOf(file_); });
    return functions_;
}

bool DazEvaVivClass::Loaded() { return functions() != nullptr; }

std::int32_t DazEvaVivClass::ConnectToS3(std::string_view first, std::string_view second, TextField errorText,
                                         TextField errorCode)
{
    // The answer without the library is 0, the same value the other calls of this class treat as
    // nothing obtained; the error text tells the reason.
    return storeCall(functions(), {errorText, errorCode}, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.connectToS3(utf8(first).c_str(), utf8(second).c_str(), e);
    });
}

std::int32_t DazEvaVivClass::DisconnectFromS3(std::int32_t handle)
{
    return plainCall(functions(), [&](const Functions &f) { return f.disconnectFromS3(handle); });
}

std::int32_t DazEvaVivClass::GetContainer(std::int32_t handle, TextField name, TextField created, TextField owner,
                                          DazEvaVivErrorFields err)
{
    OutText n(name), c(created), o(owner);
    const std::int32_t result = storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getContainer(handle, n.data(), n.size(), c.data(), c.size(), o.data(), o.size(), e);
    });
    // On 0 the three fields keep what they held before, while the error fields are written in
    // either case. A loop that runs until 0 thus still has the last container in its fields, and
    // without the library it ends at the first call.
    if (result != 0) {
        n.deliver(name);
        c.deliver(created);
        o.deliver(owner);
    }
    return result;
}

std::int32_t DazEvaVivClass::CreateContainer(std::int32_t handle, std::string_view name, std::string_view region,
                                             DazEvaVivErrorFields err)
{
    return twoTextCall(functions(), &Functions::createContainer, kDazEvaVivMissingResult, handle, name, region, err);
}

std::int32_t DazEvaVivClass::DeleteContainer(std::int32_t handle, std::string_view name, DazEvaVivErrorFields err)
{
    return storeCall(functions(), err, kDazEvaVivMissingResult, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.deleteContainer(handle, utf8(name).c_str(), e);
    });
}

std::int32_t DazEvaVivClass::CreateFolder(std::int32_t handle, std::string_view container, std::string_view folder,
                                          DazEvaVivErrorFields err)
{
    return twoTextCall(functions(), &Functions::createFolder, kDazEvaVivMissingResult, handle, container, folder, err);
}

std::int32_t DazEvaVivClass::DeleteFolder(std::int32_t handle, std::string_view container, std::string_view folder,
                                          DazEvaVivErrorFields err)
{
    return twoTextCall(functions(), &Functions::deleteFolder, kDazEvaVivMissingResult, handle, container, folder, err);
}

std::int32_t DazEvaVivClass::GetNextFile(std::int32_t handle, std::string_view container, std::string_view folder,
                                         TextField name, std::int32_t &isFolder, Date &date, Time &time,
                                         std::uint64_t &size, DazEvaVivErrorFields err)
{
    OutText n(name);
    // The library writes into locals of its own C types; the caller's variables are set from them
    // only when an entry was returned.
    int folderFlag = 0;
    DazEvaVivLocalTime changed{};
    unsigned long long bytes = 0;
    const std::int32_t result = storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getNextFile(handle, utf8(container).c_str(), utf8(folder).c_str(), n.data(), n.size(), &folderFlag,
                             &changed, &bytes, e);
    });
    if (result != 0) {
        n.deliver(name);
        isFolder = folderFlag;
        // A year of 0 stands for no time given, and both date and time become 0 instead of being
        // built from empty parts. Note the order month, day, year that DATE takes.
        date = changed.year == 0 ? 0 : DATE(changed.month, changed.day, changed.year);
        time = changed.year == 0 ? 0 : TIME(changed.hour, changed.minute, changed.second);
        size = bytes;
    }
    return result;
}

std::int32_t DazEvaVivClass::FileExists(std::int32_t handle, std::string_view container, std::string_view key,
                                        DazEvaVivErrorFields err)
{
    // Without the library the answer is 0, the same as for a file that is not there; the error
    // text is what tells the two apart.
    return twoTextCall(functions(), &Functions::fileExists, 0, handle, container, key, err);
}

std::int32_t DazEvaVivClass::DeleteFile(std::int32_t handle, std::string_view container, std::string_view key,
                                        DazEvaVivErrorFields err)
{
    return twoTextCall(functions(), &Functions::deleteFile, kDazEvaVivMissingResult, handle, container, key, err);
}

std::int32_t DazEvaVivClass::UploadFile(std::int32_t handle, std::string_view localFile, std::string_view container,
                                        std::string_view key, std::int32_t publicRead, std::int32_t wait,
                                        DazEvaVivTransferSink *sink, DazEvaVivErrorFields err)
{
    // Resolved here, before the work leaves the logical thread, and passed on as resolveDataPath
    // returns it. The container and key are names in the store and go through utf8() instead.
    const std::string local = resolveDataPath(localFile);
    return transfer(functions(), wait, sink, err, [&](const Functions &f, TransferRecord *r, DazEvaVivErrors *e) {
        return f.uploadFile(handle, local.c_str(), utf8(container).c_str(), utf8(key).c_str(), publicRead, wait,
                            &transferProgress, r, e);
    });
}

std::int32_t DazEvaVivClass::DownloadFile(std::int32_t handle, std::string_view container, std::string_view key,
                                          std::string_view localFile, std::int32_t wait,
                                          DazEvaVivTransferSink *sink, DazEvaVivErrorFields err)
{
    const std::string local = resolveDataPath(localFile);
    // Takes the same path as an upload, including the ownership of the record; the library's
    // function expects the local file after the container and key, where uploadFile takes it
    // first.
    return transfer(functions(), wait, sink, err, [&](const Functions &f, TransferRecord *r, DazEvaVivErrors *e) {
        return f.downloadFile(handle, utf8(container).c_str(), utf8(key).c_str(), local.c_str(), wait,
                              &transferProgress, r, e);
    });
}

std::int32_t DazEvaVivClass::CancelTransfer(std::int32_t handle)
{
    return plainCall(functions(), [&](const Functions &f) { return f.cancelTransfer(handle); });
}

std::string DazEvaVivClass::GetTemporaryURL(std::int32_t handle, std::string_view container, std::string_view key,
                                            std::int32_t seconds, std::int32_t forUpload, std::int32_t unused,
                                            DazEvaVivErrorFields err)
{
    OutText url(kUrlCharacters);
    // The numeric result is dropped because the text is the answer. Without the library the buffer
    // stays zero-filled and an empty string is returned, with the reason in the error fields.
    // kUrlCharacters gives a buffer of 65537 bytes.
    storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getTemporaryURL(handle, utf8(container).c_str(), utf8(key).c_str(), seconds, forUpload, unused,
                                 url.data(), url.size(), e);
    });
    return url.text();
}

std::string DazEvaVivClass::GetPermanentURL(std::int32_t handle, std::string_view container, std::string_view key,
                                            DazEvaVivErrorFields err)
{
    OutText url(kUrlCharacters);
    storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getPermanentURL(handle, utf8(container).c_str(), utf8(key).c_str(), url.data(), url.size(), e);
    });
    return url.text();
}

std::int32_t DazEvaVivClass::AllowPublicAccess(std::int32_t handle, std::string_view container,
                                               std::string_view key, std::int32_t publicRead,
                                               DazEvaVivErrorFields err)
{
    return storeCall(functions(), err, kDazEvaVivMissingResult, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.allowPublicAccess(handle, utf8(container).c_str(), utf8(key).c_str(), publicRead, e);
    });
}

std::int32_t DazEvaVivClass::HasPublicAccess(std::int32_t handle, std::string_view container, std::string_view key,
                                             DazEvaVivErrorFields err)
{
    return twoTextCall(functions(), &Functions::hasPublicAccess, 0, handle, container, key, err);
}

std::int32_t DazEvaVivClass::GetNextMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                             TextField name, TextField value, DazEvaVivErrorFields err)
{
    OutText n(name), v(value);
    const std::int32_t result = storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getNextMetaData(handle, utf8(container).c_str(), utf8(key).c_str(), n.data(), n.size(), v.data(),
                                 v.size(), e);
    });
    // Name and value are delivered together or not at all, so after the last entry the caller's
    // fields still hold the previous pair.
    if (result != 0) {
        n.deliver(name);
        v.deliver(value);
    }
    return result;
}

std::string DazEvaVivClass::GetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                        std::string_view name, DazEvaVivErrorFields err)
{
    OutText value(kValueCharacters);
    // An empty string can mean an empty value, a missing library or a call that wrote nothing;
    // callers that must tell these apart have to look at the error fields.
    storeCall(functions(), err, 0, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.getMetaData(handle, utf8(container).c_str(), utf8(key).c_str(), utf8(name).c_str(), value.data(),
                             value.size(), e);
    });
    return value.text();
}

std::int32_t DazEvaVivClass::SetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                         std::string_view name, std::string_view value, DazEvaVivErrorFields err)
{
    return storeCall(functions(), err, kDazEvaVivMissingResult, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.setMetaData(handle, utf8(container).c_str(), utf8(key).c_str(), utf8(name).c_str(),
                             utf8(value).c_str(), e);
    });
}

std::int32_t DazEvaVivClass::SetMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                         std::string_view joined, DazEvaVivErrorFields err)
{
    // This overload takes the metadata as one joined text and hands it over whole, so its format
    // is for the library to read; nothing is split or checked here.
    return storeCall(functions(), err, kDazEvaVivMissingResult, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.setAllMetaData(handle, utf8(container).c_str(), utf8(key).c_str(), utf8(joined).c_str(), e);
    });
}

std::int32_t DazEvaVivClass::RemoveMetaData(std::int32_t handle, std::string_view container, std::string_view key,
                                            std::string_view name, DazEvaVivErrorFields err)
{
    return storeCall(functions(), err, kDazEvaVivMissingResult, [&](const Functions &f, DazEvaVivErrors *e) {
        return f.removeMetaData(handle, utf8(container).c_str(), utf8(key).c_str(), utf8(name).c_str(), e);
    });
}

std::int32_t DazEvaVivClass::GetAWSRegion(TextField code, TextField name, TextField errorText)
{
    const DazEvaVivFunctions *f = functions();
    if (!f) {
        writeField(errorText, kDazEvaVivMissing);
        return 0;
    }
    // No network, and the walk belongs to the calling OS thread: in place.
    OutText c(code), n(name);
    // There is no code field in this call. The empty one makes the library receive a null pointer
    // and size 0 for the code, and deliver() skips it.
    ErrorTexts errors({errorText, {}});
    const std::int32_t result = f->getAWSRegion(c.data(), c.size(), n.data(), n.size(), errors.buffers());
    errors.deliver();
    if (result != 0) {
        c.deliver(code);
        n.deliver(name);
    }
    return result;
}

std::int32_t DazEvaVivClass::SendMail(std::int32_t port, std::int32_t ssl, std::int32_t errorReporting,
                                      std::int32_t receipt, TextField errorText, std::string_view server,
                                      std::string_view user, std::string_view password, std::string_view encoding,
                                      std::string_view sender, std::string_view recipients,
                                      std::string_view replyTo, std::string_view subject,
                                      std::string_view htmlBody, std::string_view embeddedFiles,
                                      std::string_view plainBody, std::string_view attachments,
                                      std::string_view copyList, std::string_view blindCopyList)
{
    const DazEvaVivFunctions *f = functions();
    if (!f) {
        missingSend(errorReporting, errorText);
        return kDazEvaVivMissingResult;
    }
    OutText error(errorText);
    const std::int32_t result = runBlocking([&] {
        // The two file lists go through localFiles, which resolves each name; the other texts are
        // converted by utf8(). The order of arguments must follow the library's function, and as
        // most are plain strings the compiler would not notice two of them swapped.
        return f->sendMail(port, ssl, errorReporting, receipt, error.data(), error.size(), utf8(server).c_str(),
                           utf8(user).c_str(), utf8(password).c_str(), utf8(encoding).c_str(),
                           utf8(sender).c_str(), utf8(recipients).c_str(), utf8(replyTo).c_str(),
                           utf8(subject).c_str(), utf8(htmlBody).c_str(), localFiles(embeddedFiles).c_str(),
                           utf8(plainBody).c_str(), localFiles(attachments).c_str(), utf8(copyList).c_str(),
                           utf8(blindCopyList).c_str());
    });
    // Written whatever the result, so a send that leaves no error text blanks the field of what an
    // earlier one left there.
    error.deliver(errorText);
    return result;
}

std::int32_t DazEvaVivClass::SendSMS(std::int32_t port, std::int32_t ssl, std::int32_t errorReporting,
                                     TextField errorText, std::string_view host, std::string_view user,
                                     std::string_view password, std::string_view from, std::string_view to,
                                     std::string_view message, std::string_view reference,
                                     std::string_view moreFields)
{
    const DazEvaVivFunctions *f = functions();
    if (!f) {
        missingSend(errorReporting, errorText);
        return kDazEvaVivMissingResult;
    }
    OutText error(errorText);
    const std::int32_t result = runBlocking([&] {
        // errorReporting is also handed to the library; on this side it matters only in
        // missingSend, when there is no library to do the reporting.
        return f->sendSMS(port, ssl, errorReporting, error.data(), error.size(), utf8(host).c_str(),
                          utf8(user).c_str(), utf8(password).c_str(), utf8(from).c_str(), utf8(to).c_str(),
                          utf8(message).c_str(), utf8(reference).c_str(), utf8(moreFields).c_str());
    });
    error.deliver(errorText);
    return result;
}

} // namespace tevo
