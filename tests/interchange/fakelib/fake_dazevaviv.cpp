// The fake extension library's C functions: each records its call and
// answers from the control object's script (see fake_dazevaviv.h).
#include "fake_dazevaviv.h"

#include <cstring>

using fake_dazevaviv::Answer;
using fake_dazevaviv::Call;
using fake_dazevaviv::Fake;

namespace {

// Stands in for the extension library by recording every call and replying with whatever answer
// the test has queued for it. This one object holds both the script and the record, and all the
// exported functions share it. Plain store calls go through storeCall, which takes the next answer
// and fills the caller's buffers from it; uploads and downloads go through transfer, which may
// also start a thread that plays back progress reports. A call is recorded under its exported name
// without the DazEvaViv prefix, and tests must use that same name to queue an answer.
// Disconnecting and cancelling both wait for a running transfer thread.
Fake theFake;

// A null argument is recorded as an empty text, because building a std::string from null is
// undefined.
std::string str(const char *s) { return s ? s : ""; }

void put(char *buffer, size_t size, const std::string &text)
{
    if (!buffer || size == 0)
        return;
    // Text that does not fit is cut to leave room for the terminating zero: "first" fits whole in
    // 6 bytes, but in 5 it becomes "firs". A null buffer or a size of 0 was turned away above, so
    // size - 1 cannot wrap round.
    const size_t n = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// An answer with fewer texts than the call has buffers gives empty strings for the rest, so the
// bare result that ends a listing also clears the name buffers.
std::string nth(const Answer &a, size_t i) { return i < a.texts.size() ? a.texts[i] : std::string(); }

void putErrors(const DazEvaVivErrors *err, const Answer &a)
{
    if (!err)
        return;
    // Both buffers are written even when the answer has no error, which leaves them as empty
    // strings.
    put(err->text, err->textSize, a.error);
    put(err->code, err->codeSize, a.code);
}

// A store call: recorded, its error buffers emptied and then written from
// the answer.
Answer storeCall(DazEvaVivErrors *err, Call call)
{
    if (err) {
        put(err->text, err->textSize, "");
        put(err->code, err->codeSize, "");
    }
    Answer a = theFake.take(std::move(call));
    putErrors(err, a);
    return a;
}

// Shared by upload and download. An answer with result 0 and at least one progress entry plays the
// entries from a new thread; any other answer is given at once, without a thread or a progress
// call.
int transfer(Call call, int wait, DazEvaVivProgress progress, void *context, DazEvaVivErrors *err)
{
    if (err) {
        // A transfer that does start leaves these texts empty until a failing status is reported.
        put(err->text, err->textSize, "");
        put(err->code, err->codeSize, "");
    }
    Answer a = theFake.take(std::move(call));
    if (a.result != 0 || a.progress.empty()) {
        putErrors(err, a);
        return a.result;
    }
    // The thread can outlive this call, so it gets its own copy of the struct rather than the
    // caller's pointer. Only the pointers and sizes are copied: the buffers themselves, like the
    // context, must last until the thread ends. With no error argument the copy holds null
    // pointers, which put ignores.
    const DazEvaVivErrors buffers = err ? *err : DazEvaVivErrors{};
    theFake.startTransfer(std::thread([a, progress, context, buffers] {
        for (auto [percent, status] : a.progress) {
            // Noted before the callback runs, so a test can tell which thread the reports came
            // from.
            theFake.reportedFrom(std::this_thread::get_id());
            // The texts go in before the callback, so that whoever handles the failing status can
            // already read the reason.
            if (status == DAZEVAVIV_PROGRESS_FAILED)
                putErrors(&buffers, a);
            progress(context, percent, status);
        }
    }));
    // Waiting means that every report has been delivered by the time the call returns. Otherwise
    // the call returns 0 while reports may still be on their way.
    if (wait == 1)
        theFake.joinTransfer();
    return a.result;
}

} // namespace

extern "C" {

// Exports the function even when the library is built with hidden symbols; together with extern
// "C" it keeps the plain name that a lookup by name needs.
#define FAKE_API __attribute__((visibility("default")))

// Gives tests the very object that the functions here use. The pointer is good only while the
// library stays loaded.
FAKE_API Fake *FakeDazEvaVivControl() { return &theFake; }

// The answer's result serves as the connection handle, so the list of numbers is empty here, while
// the calls made on a connection record the handle first.
FAKE_API int DazEvaVivConnectToS3(const char *first, const char *second, DazEvaVivErrors *err)
{
    return storeCall(err, {"ConnectToS3", {str(first), str(second)}, {}}).result;
}

// Joins before the call is recorded, so no progress callback can arrive once the disconnect has
// returned.
FAKE_API int DazEvaVivDisconnectFromS3(int handle)
{
    theFake.joinTransfer();
    return theFake.take({"DisconnectFromS3", {}, {handle}}).result;
}

// Hands out one container per call. There is no position argument: the order of the queued answers
// decides which entry comes next and when the listing ends.
FAKE_API int DazEvaVivGetContainer(int handle, char *name, size_t nameSize, char *created, size_t createdSize,
                                   char *owner, size_t ownerSize, DazEvaVivErrors *err)
{
    // The buffer sizes are recorded after the handle, so a test can see how much room the caller
    // offered.
    const Answer a = storeCall(err, {"GetContainer", {}, {handle, (long long)nameSize, (long long)createdSize,
                                                         (long long)ownerSize}});
    put(name, nameSize, nth(a, 0));
    put(created, createdSize, nth(a, 1));
    put(owner, ownerSize, nth(a, 2));
    return a.result;
}

// The calls that return nothing but a number have this form: texts and handle recorded, and the
// scripted result passed straight back.
FAKE_API int DazEvaVivCreateContainer(int handle, const char *name, const char *region, DazEvaVivErrors *err)
{
    return storeCall(err, {"CreateContainer", {str(name), str(region)}, {handle}}).result;
}

FAKE_API int DazEvaVivDeleteContainer(int handle, const char *name, DazEvaVivErrors *err)
{
    return storeCall(err, {"DeleteContainer", {str(name)}, {handle}}).result;
}

FAKE_API int DazEvaVivCreateFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err)
{
    return storeCall(err, {"CreateFolder", {str(container), str(folder)}, {handle}}).result;
}

FAKE_API int DazEvaVivDeleteFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err)
{
    return storeCall(err, {"DeleteFolder", {str(container), str(folder)}, {handle}}).result;
}

// Gives one folder entry per call, like the container listing, with the same container and folder
// passed each time.
FAKE_API int DazEvaVivGetNextFile(int handle, const char *container, const char *folder, char *name,
                                  size_t nameSize, int *isFolder, DazEvaVivLocalTime *changed,
                                  unsigned long long *size, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetNextFile", {str(container), str(folder)}, {handle, (long long)nameSize}});
    put(name, nameSize, nth(a, 0));
    // The three outputs may be null. Those given are written whatever the result is, so the ending
    // answer overwrites them with its own values too.
    if (isFolder)
        *isFolder = a.isFolder;
    if (changed)
        *changed = a.time;
    if (size)
        *size = a.size;
    return a.result;
}

FAKE_API int DazEvaVivFileExists(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    return storeCall(err, {"FileExists", {str(container), str(key)}, {handle}}).result;
}

FAKE_API int DazEvaVivDeleteFile(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    return storeCall(err, {"DeleteFile", {str(container), str(key)}, {handle}}).result;
}

// Texts are recorded as local file, container, key; the numbers are handle, public flag, wait.
FAKE_API int DazEvaVivUploadFile(int handle, const char *localFile, const char *container, const char *key,
                                 int publicRead, int wait, DazEvaVivProgress progress, void *context,
                                 DazEvaVivErrors *err)
{
    return transfer({"UploadFile", {str(localFile), str(container), str(key)}, {handle, publicRead, wait}}, wait,
                    progress, context, err);
}

// Records the local file last, unlike the upload, and has no public flag among its numbers.
FAKE_API int DazEvaVivDownloadFile(int handle, const char *container, const char *key, const char *localFile,
                                   int wait, DazEvaVivProgress progress, void *context, DazEvaVivErrors *err)
{
    return transfer({"DownloadFile", {str(container), str(key), str(localFile)}, {handle, wait}}, wait, progress,
                    context, err);
}

FAKE_API int DazEvaVivCancelTransfer(int handle)
{
    // The cancel is recorded first and the thread joined afterwards. The playback does not look at
    // the cancel, so the remaining scripted reports are all delivered before this returns; a test
    // that wants a cancelled status must script it.
    const int result = theFake.take({"CancelTransfer", {}, {handle}}).result;
    theFake.joinTransfer();
    return result;
}

// The URL is the answer's first text, and an answer without one empties the buffer. All three
// options are recorded after the handle, including the one named unused.
FAKE_API int DazEvaVivGetTemporaryURL(int handle, const char *container, const char *key, int seconds,
                                      int forUpload, int unused, char *url, size_t urlSize, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetTemporaryURL", {str(container), str(key)}, {handle, seconds, forUpload,
                                                                                    unused}});
    put(url, urlSize, nth(a, 0));
    return a.result;
}

FAKE_API int DazEvaVivGetPermanentURL(int handle, const char *container, const char *key, char *url,
                                      size_t urlSize, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetPermanentURL", {str(container), str(key)}, {handle}});
    put(url, urlSize, nth(a, 0));
    return a.result;
}

FAKE_API int DazEvaVivAllowPublicAccess(int handle, const char *container, const char *key, int publicRead,
                                        DazEvaVivErrors *err)
{
    return storeCall(err, {"AllowPublicAccess", {str(container), str(key)}, {handle, publicRead}}).result;
}

FAKE_API int DazEvaVivHasPublicAccess(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    return storeCall(err, {"HasPublicAccess", {str(container), str(key)}, {handle}}).result;
}

// The first text is the name and the second the value; the next entry again depends only on the
// script.
FAKE_API int DazEvaVivGetNextMetaData(int handle, const char *container, const char *key, char *name,
                                      size_t nameSize, char *value, size_t valueSize, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetNextMetaData", {str(container), str(key)}, {handle}});
    put(name, nameSize, nth(a, 0));
    put(value, valueSize, nth(a, 1));
    return a.result;
}

// The value is the answer's first text here, because the name is an input; in the listing call
// above it is the second.
FAKE_API int DazEvaVivGetMetaData(int handle, const char *container, const char *key, const char *name,
                                  char *value, size_t valueSize, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetMetaData", {str(container), str(key), str(name)}, {handle}});
    put(value, valueSize, nth(a, 0));
    return a.result;
}

FAKE_API int DazEvaVivSetMetaData(int handle, const char *container, const char *key, const char *name,
                                  const char *value, DazEvaVivErrors *err)
{
    return storeCall(err, {"SetMetaData", {str(container), str(key), str(name), str(value)}, {handle}}).result;
}

// The joined text is recorded as a single string, separators included, so a test can compare it
// byte for byte.
FAKE_API int DazEvaVivSetAllMetaData(int handle, const char *container, const char *key, const char *joined,
                                     DazEvaVivErrors *err)
{
    return storeCall(err, {"SetAllMetaData", {str(container), str(key), str(joined)}, {handle}}).result;
}

FAKE_API int DazEvaVivRemoveMetaData(int handle, const char *container, const char *key, const char *name,
                                     DazEvaVivErrors *err)
{
    return storeCall(err, {"RemoveMetaData", {str(container), str(key), str(name)}, {handle}}).result;
}

// Takes no handle and records no arguments, so it can be called before any connection is made.
FAKE_API int DazEvaVivGetAWSRegion(char *code, size_t codeSize, char *name, size_t nameSize, DazEvaVivErrors *err)
{
    const Answer a = storeCall(err, {"GetAWSRegion", {}, {}});
    put(code, codeSize, nth(a, 0));
    put(name, nameSize, nth(a, 1));
    return a.result;
}

// Mail has a single error buffer instead of the error struct, so an answer's code is not passed
// on. The fourteen texts are recorded in parameter order, followed by the four numbers.
FAKE_API int DazEvaVivSendMail(int port, int ssl, int errorReporting, int receipt, char *err, size_t errSize,
                               const char *server, const char *user, const char *password, const char *encoding,
                               const char *sender, const char *recipients, const char *replyTo,
                               const char *subject, const char *htmlBody, const char *embeddedFiles,
                               const char *plainBody, const char *attachments, const char *copyList,
                               const char *blindCopyList)
{
    put(err, errSize, "");
    const Answer a = theFake.take(
        {"SendMail",
         {str(server), str(user), str(password), str(encoding), str(sender), str(recipients), str(replyTo),
          str(subject), str(htmlBody), str(embeddedFiles), str(plainBody), str(attachments), str(copyList),
          str(blindCopyList)},
         {port, ssl, errorReporting, receipt}});
    put(err, errSize, a.error);
    return a.result;
}

// Works as the mail call does, with eight texts and three numbers, there being no receipt option.
FAKE_API int DazEvaVivSendSMS(int port, int ssl, int errorReporting, char *err, size_t errSize, const char *host,
                              const char *user, const char *password, const char *from, const char *to,
                              const char *message, const char *reference, const char *moreFields)
{
    put(err, errSize, "");
    const Answer a = theFake.take({"SendSMS",
                                   {str(host), str(user), str(password), str(from), str(to), str(message),
                                    str(reference), str(moreFields)},
                                   {port, ssl, errorReporting}});
    put(err, errSize, a.error);
    return a.result;
}

} // extern "C"
