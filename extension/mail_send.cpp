// Sending a mail over SMTP through libcurl: the envelope (every recipient,
// copy and blind copy in RCPT TO), the headers (blind copies never among
// them; texts outside ASCII as RFC 2047 encoded words), and the body built
// with curl_mime: the plain text, or the HTML (with the plain text as its
// alternative and its embedded files as related parts, each known by
// cid:<file name>), then the attachments. A file's name reaches a header
// only encoded (mail_file_headers.h). Texts arrive in UTF-8 and go out
// in UTF-8 unless ISO-8859-1 is asked for. Every file is checked before
// anything is sent, so a bad name never sends half a mail.
#include "extension/ascii_case.h"
#include "extension/buffers.h"
#include "extension/encoded_words.h"
#include "extension/mail_addresses.h"
#include "extension/mail_file_headers.h"
#include "extension/network.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <random>

using namespace dazevaviv;

namespace {

bool blank(std::string_view value)
{
    return value.find_first_not_of(" \t") == std::string_view::npos;
}

// Splits at every ';' (there is no quoting) and trims blanks and tabs; empty names are dropped.
std::vector<std::string> fileNames(const std::string &list)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i)
        if (i == list.size() || list[i] == ';') {
            std::string name = list.substr(start, i - start);
            // For a name of blanks only, the search gives npos and erase clears it; the next line
            // then has npos + 1 = 0 and erases nothing.
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (!name.empty())
                out.push_back(name);
            start = i + 1;
        }
    return out;
}

std::string baseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Chosen by the path's ending, whatever its case; the file's content is not looked at. The result
// points to a literal, so the caller never frees it.
const char *mediaType(const std::string &path)
{
    static const std::pair<const char *, const char *> kTypes[] = {
        {".png", "image/png"},   {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
        {".svg", "image/svg+xml"}, {".pdf", "application/pdf"}, {".txt", "text/plain"}, {".htm", "text/html"},
        {".html", "text/html"},  {".csv", "text/csv"},
    };
    const std::string lower = lowerAscii(path);
    for (const auto &[ending, type] : kTypes)
        if (lower.ends_with(ending))
            return type;
    return "application/octet-stream";
}

// The Date header's text, in English whatever the process's locale.
std::string mailDate()
{
    static const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, so threads do not share a buffer as they would with
    // localtime.
    std::tm local{};
    localtime_r(&now, &local);
    // Minutes east of UTC. The sign is printed apart from the digits: -12600 seconds give -210
    // minutes, and labs makes that "-0330".
    const long offset = local.tm_gmtoff / 60;
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday,
                  months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return out;
}

// Joins the clock, a random number and the sender's domain with its '@'. The sender must contain
// an '@', or substr would throw; the caller has checked it with usableAddress.
std::string messageId(const std::string &sender)
{
    std::random_device seed;
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::string id = "<";
    id += std::to_string(stamp) + "." + std::to_string(seed()) + sender.substr(sender.find('@')) + ">";
    return id;
}

struct MimeDeleter {
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// The bytes must already be in the named charset, since nothing is converted here. curl_mime_data
// is given the length and copies the bytes, so the string need not outlive the call.
void addText(curl_mime *mime, const std::string &bytes, const char *subtype, const std::string &charset)
{
    curl_mimepart *part = curl_mime_addpart(mime);
    curl_mime_data(part, bytes.data(), bytes.size());
    curl_mime_type(part, ("text/" + std::string(subtype) + "; charset=" + charset).c_str());
    curl_mime_encoder(part, "quoted-printable");
}

// The part's name headers are ours: libcurl would quote the file name as
// it stands, a CR or LF of it included.
void addFile(curl_mime *mime, const std::string &path, bool inlined)
{
    curl_mimepart *part = curl_mime_addpart(mime);
    curl_mime_filedata(part, path.c_str());
    // curl_mime_filedata also sets the part's file name from the path; this takes it away again,
    // so it must come after that call.
    curl_mime_filename(part, nullptr);
    curl_mime_type(part, mediaType(path));
    curl_mime_encoder(part, "base64");
    const std::string name = baseName(path);
    curl_slist *headers = nullptr;
    if (inlined)
        headers = curl_slist_append(headers, ("Content-ID: <" + contentId(name) + ">").c_str());
    headers = curl_slist_append(
        headers, ("Content-Disposition: " + contentDisposition(inlined ? "inline" : "attachment", name)).c_str());
    // The 1 hands the list to the part, which frees it together with the mime tree.
    curl_mime_headers(part, headers, 1);
}

// Puts the parts of child into a new part of parent, of the multipart type.
void nest(curl_mime *parent, Mime child, const char *type)
{
    curl_mimepart *part = curl_mime_addpart(parent);
    // The parent takes ownership of the child's parts, so the unique_ptr has to let go, or they
    // would be freed twice.
    curl_mime_subparts(part, child.release());
    curl_mime_type(part, type);
}

} // namespace

// Works in stages: checks the arguments and files, sets up the connection and login, then the
// envelope, the headers and the MIME tree, and finally performs the transfer. The checks return
// before a handle exists, so a refused argument causes no network traffic. The ssl values are 1
// for required STARTTLS, 2 for TLS from the first byte and 3 for TLS if offered; any other value
// acts like 3 unless a login to a remote host makes TLS required. The unnamed int is ignored.
extern "C" int DazEvaVivSendMail(int port, int ssl, int, int receipt, char *err, size_t errSize, const char *server,
                                 const char *user, const char *password, const char *encoding, const char *sender,
                                 const char *recipients, const char *replyTo, const char *subject,
                                 const char *htmlBody, const char *embeddedFiles, const char *plainBody,
                                 const char *attachments, const char *copyList, const char *blindCopyList)
{
    ErrorSink errors(err, errSize);

    // Compared in lower case; an empty encoding means UTF-8.
    std::string charset = lowerAscii(textOf(encoding));
    const bool latin1 = charset == "iso-8859-1";
    if (!latin1 && !charset.empty() && charset != "utf-8")
        return errors.badArguments("The encoding " + textOf(encoding) + " is not known");
    charset = latin1 ? "ISO-8859-1" : "UTF-8";
    const auto inCharset = [&](const std::string &value) { return latin1 ? utf8ToLatin1(value) : value; };

    const auto from = parseAddressList(textOf(sender));
    const auto to = parseAddressList(textOf(recipients));
    const auto cc = parseAddressList(textOf(copyList));
    const auto bcc = parseAddressList(textOf(blindCopyList));
    const auto reply = parseAddressList(textOf(replyTo));
    if (blank(textOf(server)))
        return errors.badArguments("No mail server is named");
    // Exactly one sender, because the envelope and the Message-ID use from[0].
    if (from.size() != 1 || !usableAddress(from[0].address))
        return errors.badArguments("The sender is not one usable address");
    if (to.empty() && cc.empty() && bcc.empty())
        return errors.badArguments("The mail has no recipient");
    // Reply addresses are checked too: they are no recipients, but formatAddressList writes them
    // into a header as they stand.
    for (const auto *list : {&to, &cc, &bcc, &reply})
        for (const MailAddress &entry : *list)
            if (!usableAddress(entry.address))
                return errors.badArguments("The address " + entry.address + " is not usable");
    const auto embedded = fileNames(textOf(embeddedFiles));
    const auto attached = fileNames(textOf(attachments));
    for (const auto *list : {&embedded, &attached})
        for (const std::string &file : *list) {
            struct stat info {};
            // stat follows symbolic links, so a link to a regular file passes while a directory is
            // refused.
            if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                return errors.badArguments("The file " + file + " cannot be read");
        }

    // libcurl writes into this buffer during the transfer, so it has to live as long as the
    // handle.
    char errorBuffer[CURL_ERROR_SIZE];
    Curl curl = newCurl(errorBuffer);
    if (!curl)
        return errors.fail("The network library could not be started");
    CURL *c = curl.get();

    const int usedPort = port != 0 ? port : ssl == 2 ? 465 : 25;
    const std::string url = (ssl == 2 ? "smtps://" : "smtp://") + textOf(server) + ":" + std::to_string(usedPort);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // A login goes in plain text only to this computer or when the caller
    // asked for plain text (ssl 3); otherwise STARTTLS is required for it.
    // Any word but those three is taken as 0: a guard fails closed.
    const bool tlsForLogin =
        ssl != 1 && ssl != 2 && ssl != 3 && !blank(textOf(user)) && !loopbackHost(textOf(server));
    // CURLUSESSL_ALL ends the transfer when the server offers no STARTTLS; CURLUSESSL_TRY goes on
    // in plain text. An smtps URL already starts in TLS and needs neither.
    if (ssl != 2)
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         static_cast<long>(ssl == 1 || tlsForLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // Without a user no login is set and the password is ignored.
    if (!blank(textOf(user))) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user);
        curl_easy_setopt(c, CURLOPT_PASSWORD, password ? password : "");
    }
    const std::string envelopeFrom = "<" + from[0].address + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, envelopeFrom.c_str());
    CurlList rcpt;
    // The only place the blind copies are used; the headers below are built without them.
    for (const auto *list : {&to, &cc, &bcc})
        for (const MailAddress &entry : *list)
            appendHeader(rcpt, "<" + entry.address + ">");
    // libcurl keeps only the pointer to this list, as it does for the headers and the MIME tree.
    // All three are declared after the handle in this scope, so they last through the transfer and
    // are freed before the handle.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // Takes the list by value, so the originals stay in UTF-8. The sender's list is used twice
    // when a receipt is asked for, and a second conversion of ISO-8859-1 bytes would spoil the
    // name.
    const auto namesInCharset = [&](std::vector<MailAddress> list) {
        for (MailAddress &entry : list)
            entry.name = inCharset(entry.name);
        return list;
    };
    CurlList headers;
    appendHeader(headers, "Date: " + mailDate());
    appendHeader(headers, "From: " + formatAddressList(namesInCharset(from), charset));
    if (!to.empty())
        appendHeader(headers, "To: " + formatAddressList(namesInCharset(to), charset));
    if (!cc.empty())
        appendHeader(headers, "Cc: " + formatAddressList(namesInCharset(cc), charset));
    if (!reply.empty())
        appendHeader(headers, "Reply-To: " + formatAddressList(namesInCharset(reply), charset));
    // Converted first and encoded afterwards, because encodeWords expects bytes already in the
    // charset.
    appendHeader(headers, "Subject: " + encodeWords(inCharset(textOf(subject)), charset, 75));
    appendHeader(headers, "Message-ID: " + messageId(from[0].address));
    if (receipt == 1)
        appendHeader(headers, "Disposition-Notification-To: " + formatAddressList(namesInCharset(from), charset));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    // The outermost container. With everything present the tree is: this one holding an
    // alternative part and the attachments; the alternative holding the plain text and a related
    // part; the related part holding the HTML and its embedded files.
    Mime mime(curl_mime_init(c));
    const std::string html = inCharset(textOf(htmlBody));
    const std::string plain = inCharset(textOf(plainBody));
    if (html.empty()) {
        addText(mime.get(), plain, "plain", charset);
    } else {
        Mime content(curl_mime_init(c));
        // The plain text goes first because in multipart/alternative the last part a reader can
        // show is the preferred one.
        if (!plain.empty())
            addText(content.get(), plain, "plain", charset);
        if (embedded.empty()) {
            addText(content.get(), html, "html", charset);
        } else {
            Mime related(curl_mime_init(c));
            // The HTML has to be the first part: multipart/related takes that one as its root.
            addText(related.get(), html, "html", charset);
            for (const std::string &file : embedded)
                addFile(related.get(), file, true);
            nest(content.get(), std::move(related), "multipart/related");
        }
        // With no plain text there is nothing to choose between, so content replaces the still
        // empty outer container instead of being nested in it.
        if (plain.empty())
            mime = std::move(content);
        else
            nest(mime.get(), std::move(content), "multipart/alternative");
    }
    // Must follow the step above, since attachments added earlier would be freed along with the
    // replaced container.
    for (const std::string &file : attached)
        addFile(mime.get(), file, false);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    // Only for the case where TLS was required because of the login; with ssl 1 the same code gets
    // the general message below.
    if (code == CURLE_USE_SSL_FAILED && tlsForLogin)
        return errors.fail("The mail was not sent: the server " + textOf(server) +
                           " offers no TLS, and the password is sent only over TLS or to this computer's own "
                           "loopback address, unless plain text is asked for");
    if (code != CURLE_OK)
        return errors.fail("The mail could not be sent: " + describeFailure(code, errorBuffer));
    return DAZEVAVIV_DONE;
}
