// Mail and SMS clients, address lists and the handle table; see
// mail_clients.h.
#include "interchange/mail_clients.h"

#include <map>
#include <mutex>

#include "runtime/values/reflect.h"

namespace tevo {

namespace {

// Drops trailing blanks only; leading blanks stay. The result is a view into the caller's
// characters, so it must not outlive them.
std::string_view clipped(std::string_view text)
{
    // For "ab" followed by two blanks, end is 1 and the first two characters remain. Empty or
    // all-blank text has no such position, and npos + 1 would wrap to 0, so that case is answered
    // explicitly.
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

} // namespace

// ---- address lists

RecordLayout emailAddressLayout()
{
    using E = EmailAddressEntry;
    // Built once, on the first call, and handed out from then on. The field names are tied to the
    // members here, so a member added to the entry needs a line in this list as well.
    static const RecordLayout layout = layoutOf<E>("EmailAddressList", "", {
        field("NAME", &E::NAME),
        field("ADDRESS", &E::ADDRESS),
    });
    return layout;
}

EmailAddressList::EmailAddressList() : TypedQueue<EmailAddressEntry>(emailAddressLayout()) {}

// Entries are joined by a comma and a blank. An entry with NAME Ann gives the name in double
// quotes, a blank, then the address in angle brackets; one with a blank NAME gives the address
// alone.
void EmailAddressList::CreateEmailList(SystemStringClass &target)
{
    // Earlier content goes first, so an empty list leaves the target empty.
    target.Clean();
    // Entries are numbered from 1, so the last one is records() itself.
    for (std::size_t i = 1; i <= records(); ++i) {
        const auto &e = *static_cast<const EmailAddressEntry *>(entry(i));
        const std::string_view name = e.NAME.view();
        const std::string_view address = e.ADDRESS.view();
        if (i > 1)
            target.APPEND(", ");
        // A name of nothing but blanks counts as no name; otherwise the output would hold an empty
        // pair of quotes.
        const bool named = !clipped(name).empty();
        if (named) {
            // A name that already begins with a quote is taken as quoted by the caller and is
            // copied without a second pair.
            const bool quote = !name.starts_with('"');
            if (quote)
                target.APPEND("\"");
            target.APPEND(clipped(name));
            target.APPEND(quote ? "\" " : " ");
        }
        // Brackets set the address apart from a name, so a bare address gets none, and an address
        // that brings its own is not wrapped twice.
        const bool bracket = named && !address.starts_with('<');
        if (bracket)
            target.APPEND("<");
        target.APPEND(clipped(address));
        if (bracket)
            target.APPEND(">");
    }
}

// ---- the clients

SMSMailClient::SMSMailClient() : ExtTalk(std::make_unique<DazEvaVivClass>()) {}

SMSMailClient::~SMSMailClient() = default;

void SMSMailClient::Setup(std::string_view host, std::string_view user, std::string_view password,
                          std::string_view /*sender*/, std::int32_t ssl, std::optional<std::int32_t> port)
{
    // Each text replaces the earlier setting, so calling this again points the same client at
    // another server.
    HOST.SetString(host);
    USER.SetString(user);
    PWD.SetString(password);
    SSL = ssl;
    // Without a port the member keeps its value, which is 0 on a new client.
    if (port)
        PORT = *port;
}

MailClient::~MailClient() = default;

void MailClient::Init(std::string_view host, std::string_view user, std::string_view password,
                      std::string_view sender, std::int32_t ssl, std::optional<std::int32_t> port)
{
    Setup(host, user, password, sender, ssl, port);
    FROM.SetString(sender);
}

namespace {

// A copy list's address text; "" for no list.
std::string listText(EmailAddressList *list)
{
    // The text is built in a local and returned as a string of its own, so it does not depend on
    // the list afterwards. A null list and an empty one both give empty text.
    SystemStringClass text;
    if (list)
        list->CreateEmailList(text);
    return text.Externalize();
}

} // namespace

std::int32_t MailClient::SendMail(std::string_view recipients, std::string_view subject, std::string_view body,
                                  std::string_view extra, EmailAddressList *copyList,
                                  EmailAddressList *blindCopyList, TextField errorText)
{
    // Both copy lists are turned into text before the call and held in locals, so the characters
    // last until the library call returns.
    const std::string copies = listText(copyList), blindCopies = listText(blindCopyList);
    // Plain and HTML mail share one library call and differ in which slots they fill. Here the two
    // slots after the subject stay empty and the body goes into the third; SendHTMLMail fills
    // those two and leaves the third empty. Swapping them would send the text as the wrong kind of
    // body.
    return ExtTalk->SendMail(PORT, SSL, ERRORREPORTING, WANTARECEIVEDNOTICE, errorText, HOST.GetStringRef(),
                             USER.GetStringRef(), PWD.GetStringRef(), ENCODING.GetStringRef(), FROM.GetStringRef(),
                             recipients, REPLYTO.GetStringRef(), clipped(subject), {}, {}, clipped(body), extra,
                             copies, blindCopies);
}

// Works as SendMail does, with the HTML body and extra1 right after the subject and extra2 in the
// place where SendMail passes extra.
std::int32_t MailClient::SendHTMLMail(std::string_view recipients, std::string_view subject,
                                      std::string_view htmlBody, std::string_view extra1, std::string_view extra2,
                                      EmailAddressList *copyList, EmailAddressList *blindCopyList,
                                      TextField errorText)
{
    const std::string copies = listText(copyList), blindCopies = listText(blindCopyList);
    return ExtTalk->SendMail(PORT, SSL, ERRORREPORTING, WANTARECEIVEDNOTICE, errorText, HOST.GetStringRef(),
                             USER.GetStringRef(), PWD.GetStringRef(), ENCODING.GetStringRef(), FROM.GetStringRef(),
                             recipients, REPLYTO.GetStringRef(), clipped(subject), clipped(htmlBody), extra1, {},
                             extra2, copies, blindCopies);
}

void SMSClient::Init(std::string_view host, std::string_view user, std::string_view password,
                     std::string_view sender, std::int32_t ssl, std::optional<std::int32_t> port)
{
    Setup(host, user, password, sender, ssl, port);
    FROM.SetString(sender);
}

// Passes the four texts on in the order given and unclipped, so trailing blanks reach the binding.
// The notice, encoding and reply settings belong to MailClient and have no part here.
std::int32_t SMSClient::SendSMS(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                TextField errorText)
{
    return ExtTalk->SendSMS(PORT, SSL, ERRORREPORTING, errorText, HOST.GetStringRef(), USER.GetStringRef(),
                            PWD.GetStringRef(), FROM.GetStringRef(), a, b, c, d);
}

// ---- the handle table

namespace {

enum class ClientKind { Mail, Sms };

// The kind is kept beside the pointer because find casts without a run-time check; it must match
// the real class of the client.
struct HandleEntry {
    ClientKind kind;
    std::shared_ptr<SMSMailClient> client;
};

class HandleTable {
public:
    // Takes a share of the client and returns the number that names it. Number and entry are made
    // under one lock, so two threads cannot get the same handle.
    std::int32_t add(ClientKind kind, std::shared_ptr<SMSMailClient> client)
    {
        std::lock_guard lock(m_);
        const std::int32_t handle = next_++;
        entries_.emplace(handle, HandleEntry{kind, std::move(client)});
        return handle;
    }
    // The client the handle names when it is of the kind; nullptr else.
    // Shared, so a free on another thread cannot pull it from under a send.
    template <class Client>
    std::shared_ptr<Client> find(std::int32_t handle, ClientKind kind) const
    {
        std::lock_guard lock(m_);
        const auto it = entries_.find(handle);
        if (it == entries_.end() || it->second.kind != kind)
            return nullptr;
        // The cast is sound only because the kind was compared above and the MAKE procedures pair
        // Mail with MailClient and Sms with SMSClient. The returned share is copied while the lock
        // is still held.
        return std::static_pointer_cast<Client>(it->second.client);
    }
    // For settings that live in the common base class, where the kind does not matter.
    std::shared_ptr<SMSMailClient> findAny(std::int32_t handle) const
    {
        std::lock_guard lock(m_);
        const auto it = entries_.find(handle);
        return it == entries_.end() ? nullptr : it->second.client;
    }
    void remove(std::int32_t handle, ClientKind kind)
    {
        // Locals are destroyed in reverse order, so the lock declared after this one is released
        // first. Swapping the two lines would run the client's destructor with the whole table
        // blocked.
        std::shared_ptr<SMSMailClient> gone;   // destroyed outside the lock
        std::lock_guard lock(m_);
        const auto it = entries_.find(handle);
        // A handle of the other kind is left alone: freeing an SMS handle as mail keeps the SMS
        // client in the table.
        if (it != entries_.end() && it->second.kind == kind) {
            gone = std::move(it->second.client);
            entries_.erase(it);
        }
    }

private:
    mutable std::mutex m_;
    std::int32_t next_ = 1;
    std::map<std::int32_t, HandleEntry> entries_;
};

HandleTable &handles()
{
    // Made on first use; the language guarantees that this happens once even when threads race to
    // it.
    static HandleTable table;
    return table;
}

// The send procedures' answer for a handle that names no client of the kind.
constexpr std::int32_t kNoClient = 1;

} // namespace

std::int32_t MAKEMAILCLIENT(std::string_view host, std::string_view user, std::string_view password,
                            std::string_view sender, std::int32_t ssl, std::optional<std::int32_t> port)
{
    auto client = std::make_shared<MailClient>();
    // The client is fully set before add publishes it, so no handle ever names a client without
    // its settings.
    client->Init(host, user, password, sender, ssl, port);
    return handles().add(ClientKind::Mail, std::move(client));
}

std::int32_t MAKESMSCLIENT(std::string_view host, std::string_view user, std::string_view password,
                           std::string_view sender, std::int32_t ssl, std::optional<std::int32_t> port)
{
    auto client = std::make_shared<SMSClient>();
    client->Init(host, user, password, sender, ssl, port);
    return handles().add(ClientKind::Sms, std::move(client));
}

std::int32_t SENDMAIL(std::int32_t handle, std::string_view recipients, std::string_view subject,
                      std::string_view body, std::string_view extra, EmailAddressList *copyList,
                      EmailAddressList *blindCopyList, TextField errorText)
{
    // This local share keeps the client alive for the length of the send, even if the handle is
    // freed meanwhile. The table's lock is already released, so a slow send does not hold up other
    // handles.
    const auto client = handles().find<MailClient>(handle, ClientKind::Mail);
    return client ? client->SendMail(recipients, subject, body, extra, copyList, blindCopyList, errorText)
                  : kNoClient;
}

std::int32_t SENDHTMLMAIL(std::int32_t handle, std::string_view recipients, std::string_view subject,
                          std::string_view htmlBody, std::string_view extra1, std::string_view extra2,
                          EmailAddressList *copyList, EmailAddressList *blindCopyList, TextField errorText)
{
    const auto client = handles().find<MailClient>(handle, ClientKind::Mail);
    return client ? client->SendHTMLMail(recipients, subject, htmlBody, extra1, extra2, copyList, blindCopyList,
                                         errorText)
                  : kNoClient;
}

std::int32_t SENDSMS(std::int32_t handle, std::string_view a, std::string_view b, std::string_view c,
                     std::string_view d, TextField errorText)
{
    const auto client = handles().find<SMSClient>(handle, ClientKind::Sms);
    return client ? client->SendSMS(a, b, c, d, errorText) : kNoClient;
}

void SETREPLYTO(std::int32_t handle, std::string_view text)
{
    // An SMS handle is skipped as an unknown one is, since only MailClient has this setting.
    if (const auto client = handles().find<MailClient>(handle, ClientKind::Mail))
        client->SetReplyTo(text);
}

void SETRECEIVEDREQUEST(std::int32_t handle, std::int32_t value)
{
    if (const auto client = handles().find<MailClient>(handle, ClientKind::Mail))
        client->SetReceivedRequest(value);
}

void SETENCODING(std::int32_t handle, std::string_view text)
{
    if (const auto client = handles().find<MailClient>(handle, ClientKind::Mail))
        client->SetEncoding(text);
}

void SETERRORREPORTING(std::int32_t handle, std::int32_t on)
{
    // Looks up either kind, because ERRORREPORTING belongs to the shared base.
    if (const auto client = handles().findAny(handle))
        client->SetErrorReporting(on);
}

// Answers 0 whether or not something was removed, so the result does not tell a caller if the
// handle was valid.
std::int32_t FREEMAILCLIENT(std::int32_t handle)
{
    handles().remove(handle, ClientKind::Mail);
    return 0;
}

std::int32_t FREESMSCLIENT(std::int32_t handle)
{
    handles().remove(handle, ClientKind::Sms);
    return 0;
}

} // namespace tevo
