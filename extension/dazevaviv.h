/* The extension library's public C interface: the object store (S3 over
 * HTTP(S), path-style, Signature Version 4), mail (SMTP) and SMS (an HTTP
 * POST to a gateway). One function per call of the binding.
 *
 * Invariants every call keeps:
 * - Texts in and out are UTF-8. An output buffer is given with its size in
 *   bytes; the library always ends it with a NUL, cuts a longer text at a
 *   character boundary, and writes nothing when the pointer is NULL or the
 *   size 0. A URL is never cut: one that does not fit is refused.
 * - Results: DAZEVAVIV_DONE (0) done; DAZEVAVIV_FAILED (2) refused by the
 *   server or failed, the reason in the error text and, for the store, the
 *   store's error code in the code buffer; DAZEVAVIV_BAD_ARGUMENTS (4) an
 *   empty or unusable name, a missing local file, an unknown encoding. The
 *   yes/no calls answer 1 or 0, the next-entry calls 1 (an entry given) or
 *   0 (the end, or a failure when the error text is not empty). 1 and 3 are
 *   never the result of a change or a send.
 * - The error buffers are emptied at the start of every call that takes
 *   them. No secret (secret key, password) ever appears in an error text.
 * - Certificates are always verified against the system's CA store, or the
 *   file named by the environment variable TEVO_EXTENSION_CA_FILE.
 */
#ifndef DAZEVAVIV_H
#define DAZEVAVIV_H

#include <stddef.h>

#if defined(DAZEVAVIV_BUILDING)
#define DAZEVAVIV_API __attribute__((visibility("default")))
#else
#define DAZEVAVIV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    DAZEVAVIV_DONE = 0,
    DAZEVAVIV_FAILED = 2,
    DAZEVAVIV_BAD_ARGUMENTS = 4
};

/* Statuses given to a transfer's progress callback. */
enum {
    DAZEVAVIV_PROGRESS_UNDER_WAY = 0, /* with its percentage */
    DAZEVAVIV_PROGRESS_DONE = 1,
    DAZEVAVIV_PROGRESS_CANCELLED = 2,
    DAZEVAVIV_PROGRESS_FAILED = 3
};

/* Where a call leaves its failure: the reason, and the store's error code
 * ("NoSuchKey", "AccessDenied", ...). Either pointer may be NULL. */
typedef struct DazEvaVivErrors {
    char *text;
    size_t textSize;
    char *code;
    size_t codeSize;
} DazEvaVivErrors;

/* Called on a thread of the library during a transfer: status 0 with the
 * percentage (when it changed, at most ten times a second), then exactly
 * one final status (1, 2 or 3; percent is then 100). The transfer's error
 * buffers are written before a final status 3. */
typedef void (*DazEvaVivProgress)(void *context, int percent, int status);

/* A local date and time (the machine's time zone); all 0 when unknown. */
typedef struct DazEvaVivLocalTime {
    int year, month, day, hour, minute, second;
} DazEvaVivLocalTime;

/* ---- The object store ------------------------------------------------ */

/* first: the access key id; second: the secret key, optionally followed by
 * ";endpoint=<URL>;region=<name>" (defaults: the store's public endpoint of
 * the region, region us-east-1). Lists the containers to prove the
 * credentials. Returns a handle above 0, or 0 with the reason. */
DAZEVAVIV_API int DazEvaVivConnectToS3(const char *first, const char *second, DazEvaVivErrors *err);
/* Cancels a running transfer, waits for it to end, forgets the handle. */
DAZEVAVIV_API int DazEvaVivDisconnectFromS3(int handle);

/* Next container: its name, its creation date and time as text, its
 * owner's display name. */
DAZEVAVIV_API int DazEvaVivGetContainer(int handle, char *name, size_t nameSize, char *created, size_t createdSize,
                                        char *owner, size_t ownerSize, DazEvaVivErrors *err);
/* region "" is the connection's. */
DAZEVAVIV_API int DazEvaVivCreateContainer(int handle, const char *name, const char *region, DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivDeleteContainer(int handle, const char *name, DazEvaVivErrors *err);

/* A folder is the key prefix "folder/"; deleting one removes everything
 * under it. */
DAZEVAVIV_API int DazEvaVivCreateFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivDeleteFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err);

/* Next child of the folder ("" the container's top): its name relative to
 * the folder, 1 for a sub-folder, the local time of its last change, its
 * size in bytes. */
DAZEVAVIV_API int DazEvaVivGetNextFile(int handle, const char *container, const char *folder, char *name,
                                       size_t nameSize, int *isFolder, DazEvaVivLocalTime *changed,
                                       unsigned long long *size, DazEvaVivErrors *err);

/* 1 when the object exists, else 0 (a failure also 0, with its reason). */
DAZEVAVIV_API int DazEvaVivFileExists(int handle, const char *container, const char *key, DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivDeleteFile(int handle, const char *container, const char *key, DazEvaVivErrors *err);

/* Transfers run one at a time per connection on a thread of the library.
 * wait 1: return when the transfer has ended (its outcome as the result);
 * wait 0: return once it has started, the end coming as the callback's
 * final status. The error buffers must stay valid until that final status.
 * A download goes to a temporary file beside the target, renamed over it
 * at the end, so a failed or cancelled one leaves any older file as it
 * was. publicRead 1: the uploaded object is readable by everyone.
 * A file above the single PUT's 5 GB goes up in parts (64 MB each, more
 * when it would take over 10000), aborted on failure or cancel so the key
 * stays as it was; progress counts the whole file. The environment variable
 * TEVO_EXTENSION_PART_SIZE, a number of bytes below 5 GB, lowers both the
 * limit and the part size to it (for tests; the store takes no part under
 * 5 MB but the last). */
DAZEVAVIV_API int DazEvaVivUploadFile(int handle, const char *localFile, const char *container, const char *key,
                                      int publicRead, int wait, DazEvaVivProgress progress, void *context,
                                      DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivDownloadFile(int handle, const char *container, const char *key, const char *localFile,
                                        int wait, DazEvaVivProgress progress, void *context, DazEvaVivErrors *err);
/* 0 when a running transfer was cancelled (it has ended when this returns,
 * unless called from the progress callback itself), 2 when none ran. */
DAZEVAVIV_API int DazEvaVivCancelTransfer(int handle);

/* A presigned URL valid for seconds (1 to 604800): for an upload (PUT)
 * when forUpload is 1, else for a download. unused is ignored. A buffer
 * too small for the whole URL gives DAZEVAVIV_BAD_ARGUMENTS and "". */
DAZEVAVIV_API int DazEvaVivGetTemporaryURL(int handle, const char *container, const char *key, int seconds,
                                           int forUpload, int unused, char *url, size_t urlSize,
                                           DazEvaVivErrors *err);
/* endpoint/container/key, URI-encoded; refused like the above when it
 * does not fit. */
DAZEVAVIV_API int DazEvaVivGetPermanentURL(int handle, const char *container, const char *key, char *url,
                                           size_t urlSize, DazEvaVivErrors *err);

/* The canned ACL public-read (publicRead 1) or private (0). */
DAZEVAVIV_API int DazEvaVivAllowPublicAccess(int handle, const char *container, const char *key, int publicRead,
                                             DazEvaVivErrors *err);
/* 1 when everyone may read the object, else 0. */
DAZEVAVIV_API int DazEvaVivHasPublicAccess(int handle, const char *container, const char *key,
                                           DazEvaVivErrors *err);

/* User metadata, names without "x-amz-meta-". A change copies the object
 * onto itself with the new set (content and type kept). */
DAZEVAVIV_API int DazEvaVivGetNextMetaData(int handle, const char *container, const char *key, char *name,
                                           size_t nameSize, char *value, size_t valueSize, DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivGetMetaData(int handle, const char *container, const char *key, const char *name,
                                       char *value, size_t valueSize, DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivSetMetaData(int handle, const char *container, const char *key, const char *name,
                                       const char *value, DazEvaVivErrors *err);
/* Replaces the whole set by the joined text: name, character 2, value,
 * with a character 2 between entries; "" removes every entry. */
DAZEVAVIV_API int DazEvaVivSetAllMetaData(int handle, const char *container, const char *key, const char *joined,
                                          DazEvaVivErrors *err);
DAZEVAVIV_API int DazEvaVivRemoveMetaData(int handle, const char *container, const char *key, const char *name,
                                          DazEvaVivErrors *err);

/* Next region of a fixed table (no network): its code and its name. The
 * walk is the calling OS thread's; after the last region it answers 0 and
 * starts again. */
DAZEVAVIV_API int DazEvaVivGetAWSRegion(char *code, size_t codeSize, char *name, size_t nameSize,
                                        DazEvaVivErrors *err);

/* ---- Mail and SMS ----------------------------------------------------- */

/* port 0: 25, or 465 with ssl 2. ssl 0: STARTTLS when the server offers it,
 * but required for a login except to the loopback address (the password is
 * never sent in plain text unasked: the send is refused, saying why);
 * 1: STARTTLS required, 2: TLS from the start; 3: STARTTLS when offered,
 * else plain text, a login included (plain text asked for). receipt 1 adds
 * Disposition-Notification-To with the sender. errorReporting is the
 * binding's and ignored here. Texts: server, user (AUTH when not blank),
 * password, encoding ("" or "utf-8", or "iso-8859-1"), sender, recipients
 * (an address list: "Name" <a@b>, c@d), reply-to, subject, HTML body,
 * files embedded in the HTML (";" between names, each cid:<file name>),
 * plain body, attachments (";" between names), copy list, blind copy list
 * (the blind copies go only into the envelope, never into a header). */
DAZEVAVIV_API int DazEvaVivSendMail(int port, int ssl, int errorReporting, int receipt, char *err, size_t errSize,
                                    const char *server, const char *user, const char *password,
                                    const char *encoding, const char *sender, const char *recipients,
                                    const char *replyTo, const char *subject, const char *htmlBody,
                                    const char *embeddedFiles, const char *plainBody, const char *attachments,
                                    const char *copyList, const char *blindCopyList);

/* host: the gateway's URL, or a host name made into http(s)://host:port/
 * (https with ssl 1; port 0 the scheme's). Basic authentication when user
 * is not blank. POSTs the form fields from, to (numbers comma-separated),
 * text, reference, then the further fields "name=value&..." as given. Any
 * 2xx answer is success. */
DAZEVAVIV_API int DazEvaVivSendSMS(int port, int ssl, int errorReporting, char *err, size_t errSize,
                                   const char *host, const char *user, const char *password, const char *from,
                                   const char *to, const char *message, const char *reference,
                                   const char *moreFields);

#ifdef __cplusplus
}
#endif

#endif
