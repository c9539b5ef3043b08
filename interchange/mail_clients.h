// Mail and SMS clients over the extension library, their address lists,
// and the procedures that drive them through handles.
//
// Invariants:
// - Each client owns its binding (ExtTalk) and its settings; a send reads
//   the settings afresh and passes texts and numbers in the library's order.
// - Handles are numbers from a process-wide table: 1 upwards, never reused
//   in a run, guarded by a mutex, each knowing whether it names a mail or
//   an SMS client. A handle never reaches a client as an address: one that
//   names no client of the kind asked for acts as 0 does (sends answer 1,
//   setters and frees do nothing). A client freed during a send on another
//   thread lives until that send returns.
// - Texts are Latin-1; the binding converts them for the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/dazevaviv.h"
#include "framework/systemstring.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {

#pragma pack(push, 1)
// An entry of an address list.
struct EmailAddressEntry {
    String<200> NAME;      // the display name; blank for a bare address
    String<100> ADDRESS;
};
#pragma pack(pop)

RecordLayout emailAddressLayout();

class EmailAddressList : public TypedQueue<EmailAddressEntry> {
public:
    EmailAddressList();
    // target := the entries as one address text: "Name" <address>, ...
    void CreateEmailList(SystemStringClass &target);
};

// The server settings that mail and SMS clients share.
class SMSMailClient {
public:
    SMSMailClient();
    virtual ~SMSMailClient();
    SMSMailClient(const SMSMailClient &) = delete;
    SMSMailClient &operator=(const SMSMailClient &) = delete;

    // The sender is not stored here (Init does that).
    void Setup(std::string_view host, std::string_view user, std::string_view password, std::string_view sender,
               std::int32_t ssl, std::optional<std::int32_t> port = std::nullopt);
    void SetErrorReporting(std::int32_t on) { ERRORREPORTING = on; }

    std::unique_ptr<DazEvaVivClass> ExtTalk;
    std::int32_t ERRORREPORTING = 0;
    SystemStringClass HOST;
    SystemStringClass USER;
    SystemStringClass PWD;
    SystemStringClass FROM;
    std::int32_t SSL = 0;
    std::int32_t PORT = 0;
};

class MailClient : public SMSMailClient {
public:
    MailClient() = default;
    ~MailClient() override;

    void Init(std::string_view host, std::string_view user, std::string_view password, std::string_view sender,
              std::int32_t ssl, std::optional<std::int32_t> port = std::nullopt);
    void SetReplyTo(std::string_view text) { REPLYTO.SetString(text); }
    void SetReceivedRequest(std::int32_t value) { WANTARECEIVEDNOTICE = value; }
    void SetEncoding(std::string_view text) { ENCODING.SetString(text); }

    // The library's result; errorText gets the reason of a failure.
    std::int32_t SendMail(std::string_view recipients, std::string_view subject, std::string_view body,
                          std::string_view extra = {}, EmailAddressList *copyList = nullptr,
                          EmailAddressList *blindCopyList = nullptr, TextField errorText = {});
    std::int32_t SendHTMLMail(std::string_view recipients, std::string_view subject, std::string_view htmlBody,
                              std::string_view extra1 = {}, std::string_view extra2 = {},
                              EmailAddressList *copyList = nullptr, EmailAddressList *blindCopyList = nullptr,
                              TextField errorText = {});

    std::int32_t WANTARECEIVEDNOTICE = 0;
    SystemStringClass ENCODING;
    SystemStringClass REPLYTO;
};

class SMSClient : public SMSMailClient {
public:
    void Init(std::string_view host, std::string_view user, std::string_view password, std::string_view sender,
              std::int32_t ssl, std::optional<std::int32_t> port = std::nullopt);
    std::int32_t SendSMS(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                         TextField errorText = {});
};

// ---- the handle procedures

std::int32_t MAKEMAILCLIENT(std::string_view host, std::string_view user, std::string_view password,
                            std::string_view sender, std::int32_t ssl,
                            std::optional<std::int32_t> port = std::nullopt);
std::int32_t MAKESMSCLIENT(std::string_view host, std::string_view user, std::string_view password,
                           std::string_view sender, std::int32_t ssl,
                           std::optional<std::int32_t> port = std::nullopt);
std::int32_t SENDMAIL(std::int32_t handle, std::string_view recipients, std::string_view subject,
                      std::string_view body, std::string_view extra = {}, EmailAddressList *copyList = nullptr,
                      EmailAddressList *blindCopyList = nullptr, TextField errorText = {});
std::int32_t SENDHTMLMAIL(std::int32_t handle, std::string_view recipients, std::string_view subject,
                          std::string_view htmlBody, std::string_view extra1 = {}, std::string_view extra2 = {},
                          EmailAddressList *copyList = nullptr, EmailAddressList *blindCopyList = nullptr,
                          TextField errorText = {});
std::int32_t SENDSMS(std::int32_t handle, std::string_view a, std::string_view b, std::string_view c,
                     std::string_view d, TextField errorText = {});
void SETREPLYTO(std::int32_t handle, std::string_view text);
void SETRECEIVEDREQUEST(std::int32_t handle, std::int32_t value);
void SETENCODING(std::int32_t handle, std::string_view text);
void SETERRORREPORTING(std::int32_t handle, std::int32_t on);
std::int32_t FREEMAILCLIENT(std::int32_t handle);
std::int32_t FREESMSCLIENT(std::int32_t handle);

} // namespace tevo
