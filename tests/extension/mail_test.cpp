// Mail through a private SMTP server: the TLS settings against a server
// without TLS, with STARTTLS and with TLS from the start; AUTH accepted and
// refused; a refused connection; texts outside ASCII in UTF-8 and in
// ISO-8859-1; HTML with an embedded file and an attachment; copies, blind
// copies (in the envelope only), reply-to and the receipt request.
#include "extension/support/test_servers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace extension_tests;

namespace {

// The texts of one send, named; send() passes them in the library's order.
struct Mail {
    int port = 0, ssl = 0, receipt = 0;
    std::string server = "127.0.0.1", user, password, encoding, sender = "\"Accounts\" <accounts@tevo.test>",
                recipients = "\"Ann Lee\" <ann@tevo.test>", replyTo, subject = "Invoice", html, embedded,
                plain = "Please find it attached.", attachments, copies, blindCopies;
    char error[1001] = {};

    int send()
    {
        return DazEvaVivSendMail(port, ssl, 0, receipt, error, sizeof error, server.c_str(), user.c_str(),
                                 password.c_str(), encoding.c_str(), sender.c_str(), recipients.c_str(),
                                 replyTo.c_str(), subject.c_str(), html.c_str(), embedded.c_str(), plain.c_str(),
                                 attachments.c_str(), copies.c_str(), blindCopies.c_str());
    }
};

class MailServer {
public:
    explicit MailServer(const char *tls) : run_("smtp-test-server.py", {"--tls", tls})
    {
        if (run_.started())
            setenv("TEVO_EXTENSION_CA_FILE", run_.value("CA_FILE").c_str(), 1);
    }
    ~MailServer() { unsetenv("TEVO_EXTENSION_CA_FILE"); }

    const ServerRun &run() const { return run_; }
    int port() const { return std::atoi(run_.value("PORT").c_str()); }
    std::vector<std::string> mails() const
    {
        std::vector<std::string> out;
        for (const std::string &name : filesIn(run_.value("MAIL_DIR")))
            if (name.ends_with(".eml"))
                out.push_back(name.substr(0, name.size() - 4));
        return out;
    }
    std::string message(const std::string &n) const { return readWholeFile(run_.value("MAIL_DIR") + "/" + n + ".eml"); }
    std::string envelope(const std::string &n) const
    {
        return readWholeFile(run_.value("MAIL_DIR") + "/" + n + ".json");
    }
    // "<user> tls" or "<user> plain" a line, for each AUTH the server saw.
    std::string logins() const
    {
        const std::string path = run_.value("MAIL_DIR") + "/auth.log";
        return fileExists(path) ? readWholeFile(path) : "";
    }

private:
    ServerRun run_;
};

bool holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(MailSend, FollowsTheTlsSetting)
{
    struct Case {
        const char *server;
        int ssl;
        bool sent, tls;
    } cases[] = {
        {"plain", 0, true, false},   {"plain", 1, false, false}, {"starttls", 0, true, true},
        {"starttls", 1, true, true}, {"tls", 2, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.server) + " with SSL " + std::to_string(c.ssl));
        MailServer server(c.server);
        ASSERT_TRUE(server.run().started()) << server.run().failure();
        Mail mail;
        mail.port = server.port();
        mail.ssl = c.ssl;
        EXPECT_EQ(mail.send(), c.sent ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED) << mail.error;
        ASSERT_EQ(server.mails().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_TRUE(holds(server.envelope("1"), c.tls ? "\"tls\": true" : "\"tls\": false"));
        } else {
            EXPECT_NE(mail.error[0], '\0');
        }
    }
}

TEST(MailSend, VerifiesTheServersCertificate)
{
    MailServer server("tls");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    unsetenv("TEVO_EXTENSION_CA_FILE");
    Mail mail;
    mail.port = server.port();
    mail.ssl = 2;
    EXPECT_EQ(mail.send(), DAZEVAVIV_FAILED);
    EXPECT_TRUE(server.mails().empty());
    EXPECT_TRUE(holds(mail.error, "certificate")) << mail.error;
}

TEST(MailSend, AuthenticatesWithoutShowingThePassword)
{
    MailServer server("starttls");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    Mail good;
    good.port = server.port();
    good.user = "tevo";
    good.password = "tevo-secret";
    ASSERT_EQ(good.send(), DAZEVAVIV_DONE) << good.error;
    EXPECT_TRUE(holds(server.envelope("1"), "\"user\": \"tevo\""));

    Mail bad = good;
    bad.password = "wrong-password-123";
    EXPECT_EQ(bad.send(), DAZEVAVIV_FAILED);
    EXPECT_NE(bad.error[0], '\0');
    EXPECT_FALSE(holds(bad.error, "wrong-password-123")) << bad.error;
    EXPECT_EQ(server.mails().size(), 1u);

    Mail refused;
    refused.port = 1;
    refused.password = "tevo-secret";
    EXPECT_EQ(refused.send(), DAZEVAVIV_FAILED);
    EXPECT_TRUE(holds(refused.error, "connect")) << refused.error;
}

// Without TLS asked for, a password still goes in plain text only to this
// computer, or when plain text is asked for (ssl 3); the loopback servers
// stand for remote ones through TEVO_EXTENSION_NO_LOOPBACK.
TEST(MailSend, SendsAPasswordInPlainTextOnlyToThisComputerOrWhenAskedTo)
{
    struct Case {
        const char *what, *server;
        int ssl;
        bool remote, login, sent;
        const char *seen;    // the server's record of the AUTH
    } cases[] = {
        {"a remote server offering no TLS", "plain", 0, true, true, false, ""},
        {"the loopback server offering no TLS", "plain", 0, false, true, true, "tevo plain\n"},
        {"plain text asked for", "plain", 3, true, true, true, "tevo plain\n"},
        {"a remote server offering STARTTLS", "starttls", 0, true, true, true, "tevo tls\n"},
        {"no login", "plain", 0, true, false, true, ""},
        {"a word for ssl none of 0 to 3", "plain", 7, true, true, false, ""},
        {"a negative word for ssl", "plain", -1, true, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MailServer server(c.server);
        ASSERT_TRUE(server.run().started()) << server.run().failure();
        if (c.remote)
            setenv("TEVO_EXTENSION_NO_LOOPBACK", "1", 1);
        Mail mail;
        mail.port = server.port();
        mail.ssl = c.ssl;
        if (c.login) {
            mail.user = "tevo";
            mail.password = "tevo-secret";
        }
        const int result = mail.send();
        unsetenv("TEVO_EXTENSION_NO_LOOPBACK");
        EXPECT_EQ(result, c.sent ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED) << mail.error;
        EXPECT_EQ(server.mails().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(server.logins(), c.seen);
        if (!c.sent) {
            EXPECT_TRUE(holds(mail.error, "offers no TLS") && holds(mail.error, "plain text")) << mail.error;
        }
    }
}

// A password is left out of the reasons, never masked inside them: a mask
// over each occurrence of its text would show where it stood.
TEST(MailSend, ReasonsReadWhole)
{
    for (const char *password : {"o", "e", "ect", "tevo-secret"}) {
        SCOPED_TRACE(password);
        Mail refused;
        refused.port = 1;
        refused.user = "tevo";
        refused.password = password;
        EXPECT_EQ(refused.send(), DAZEVAVIV_FAILED);
        EXPECT_TRUE(holds(refused.error, "connect")) << refused.error;
        EXPECT_FALSE(holds(refused.error, "*")) << refused.error;
    }
}

TEST(MailSend, CarriesAccentedTextsInTheAskedCharset)
{
    MailServer server("plain");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    struct Case {
        const char *encoding, *subject, *body, *type;
    } cases[] = {
        {"", "Subject: =?UTF-8?B?Q2Fmw6k=?=", "Caf=C3=A9 au lait", "text/plain; charset=UTF-8"},
        {"ISO-8859-1", "Subject: =?ISO-8859-1?B?Q2Fm6Q==?=", "Caf=E9 au lait", "text/plain; charset=ISO-8859-1"},
    };
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        Mail mail;
        mail.port = server.port();
        mail.encoding = c.encoding;
        mail.subject = "Caf\xC3\xA9";
        mail.plain = "Caf\xC3\xA9 au lait";
        ASSERT_EQ(mail.send(), DAZEVAVIV_DONE) << mail.error;
        const std::string message = server.message(std::to_string(++sent));
        EXPECT_TRUE(holds(message, c.subject)) << message;
        EXPECT_TRUE(holds(message, c.body)) << message;
        EXPECT_TRUE(holds(message, c.type)) << message;
    }
    Mail unknown;
    unknown.port = server.port();
    unknown.encoding = "ebcdic";
    EXPECT_EQ(unknown.send(), DAZEVAVIV_BAD_ARGUMENTS);
}

TEST(MailSend, BuildsHtmlWithEmbeddedFilesAndAttachments)
{
    MailServer server("plain");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    const std::string folder = newTemporaryFolder();
    writeWholeFile(folder + "/logo.png", "PNG-BYTES");
    writeWholeFile(folder + "/report.txt", "report text");
    Mail mail;
    mail.port = server.port();
    mail.html = "<p>See <img src=\"cid:logo.png\"></p>";
    mail.embedded = folder + "/logo.png";
    mail.plain = "";
    mail.attachments = folder + "/report.txt";
    ASSERT_EQ(mail.send(), DAZEVAVIV_DONE) << mail.error;
    const std::string message = server.message("1");
    for (const char *part : {"multipart/mixed", "multipart/related", "text/html; charset=UTF-8",
                             "Content-ID: <logo.png>", "Content-Disposition: inline", "image/png",
                             "filename=\"report.txt\"", "UE5HLUJZVEVT" /* PNG-BYTES */, "cmVwb3J0IHRleHQ="})
        EXPECT_TRUE(holds(message, part)) << part << "\n" << message;

    Mail missing = mail;
    missing.attachments = folder + "/none.pdf";
    EXPECT_EQ(missing.send(), DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_TRUE(holds(missing.error, "none.pdf"));
    EXPECT_EQ(server.mails().size(), 1u);
    runCommand("rm -rf '" + folder + "'");
}

// A file's name is the user's text: no quote, CR or LF of it reaches a
// header raw, whether the file is attached or embedded.
TEST(MailSend, NamesFilesInHeadersOnlyEncoded)
{
    MailServer server("plain");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    const std::string folder = newTemporaryFolder();
    struct Case {
        std::string name, disposition, id;
    } cases[] = {
        {"r\"e\r\nX-Attach-Injected: 1\r\n\r\nbody.txt",
         "filename=\"r_e__X-Attach-Injected: 1____body.txt\"; "
         "filename*=UTF-8''r%22e%0D%0AX-Attach-Injected%3A%201%0D%0A%0D%0Abody.txt",
         "<r%22e%0D%0AX-Attach-Injected%3A%201%0D%0A%0D%0Abody.txt>"},
        {"caf\xC3\xA9 \\menu.png", "filename=\"caf__ _menu.png\"; filename*=UTF-8''caf%C3%A9%20%5Cmenu.png",
         "<caf%C3%A9%20%5Cmenu.png>"},
        {"plain-name_1.png", "filename=\"plain-name_1.png\"\r\n", "<plain-name_1.png>"},
    };
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        writeWholeFile(path, "FILE-BYTES");
        for (bool embedded : {false, true}) {
            Mail mail;
            mail.port = server.port();
            mail.html = "<p>See <img src=\"cid:x\"></p>";
            (embedded ? mail.embedded : mail.attachments) = path;
            ASSERT_EQ(mail.send(), DAZEVAVIV_DONE) << mail.error;
            const std::string message = server.message(std::to_string(++sent));
            EXPECT_FALSE(holds(message, "\nX-Attach-Injected")) << message;
            EXPECT_TRUE(holds(message, std::string(embedded ? "Content-Disposition: inline; "
                                                            : "Content-Disposition: attachment; ") +
                                           c.disposition))
                << message;
            EXPECT_EQ(holds(message, "Content-ID: " + c.id + "\r\n"), embedded) << message;
            EXPECT_TRUE(holds(message, "RklMRS1CWVRFUw==")) << message;   // FILE-BYTES
        }
    }
    runCommand("rm -rf '" + folder + "'");
}

TEST(MailSend, PutsBlindCopiesInTheEnvelopeOnly)
{
    MailServer server("plain");
    ASSERT_TRUE(server.run().started()) << server.run().failure();
    Mail mail;
    mail.port = server.port();
    mail.recipients = "\"Ann Lee\" <ann@tevo.test>, bob@tevo.test";
    mail.copies = "\"Carl, Jr.\" <carl@tevo.test>";
    mail.blindCopies = "dora@tevo.test";
    mail.replyTo = "replies@tevo.test";
    mail.receipt = 1;
    ASSERT_EQ(mail.send(), DAZEVAVIV_DONE) << mail.error;
    const std::string envelope = server.envelope("1"), message = server.message("1");
    EXPECT_TRUE(holds(envelope, "\"mail_from\": \"accounts@tevo.test\"")) << envelope;
    EXPECT_TRUE(holds(envelope,
                      "\"rcpt_tos\": [\"ann@tevo.test\", \"bob@tevo.test\", \"carl@tevo.test\", \"dora@tevo.test\"]"))
        << envelope;
    EXPECT_FALSE(holds(message, "dora")) << message;
    EXPECT_TRUE(holds(message, "To: \"Ann Lee\" <ann@tevo.test>, bob@tevo.test")) << message;
    EXPECT_TRUE(holds(message, "Cc: \"Carl, Jr.\" <carl@tevo.test>")) << message;
    EXPECT_TRUE(holds(message, "Reply-To: replies@tevo.test")) << message;
    EXPECT_TRUE(holds(message, "Disposition-Notification-To: \"Accounts\" <accounts@tevo.test>")) << message;

    Mail nobody;
    nobody.port = server.port();
    nobody.recipients = "";
    EXPECT_EQ(nobody.send(), DAZEVAVIV_BAD_ARGUMENTS);
}
