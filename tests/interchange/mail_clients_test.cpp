// Mail and SMS clients over the fake extension library: the texts and
// numbers of each send in the library's order, through the classes and
// through the handle procedures; address lists; handle misuse; handles
// made and freed from several OS threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "interchange/fakelib/fake_dazevaviv.h"
#include "interchange/mail_clients.h"
#include "runtime/dialogs/script.h"

namespace tevo {
namespace {

using Texts = std::vector<std::string>;
using Numbers = std::vector<long long>;

struct MailFake : ::testing::Test {
    fake_dazevaviv::Fake &fake = fake_dazevaviv::freshFake();
    void SetUp() override { DazEvaVivClass::SetLibraryFile(fake_dazevaviv::kFile); }
    void TearDown() override { DazEvaVivClass::SetLibraryFile(""); }
};

void addAddress(EmailAddressList &list, std::string_view name, std::string_view address)
{
    list.buffer().NAME = name;
    list.buffer().ADDRESS = address;
    list.add();
}

TEST_F(MailFake, SendsPassTheirTextsAndNumbersInTheLibrarysOrder)
{
    EmailAddressList copies, blind;
    addAddress(copies, "Bo Ek", "bo@tevo.test");
    addAddress(blind, "", "audit@tevo.test");
    const Texts noLists{"", ""};
    struct Case {
        const char *what;
        std::function<std::int32_t()> send;
        const char *call;
        Texts texts;
        Numbers numbers;
    } cases[] = {
        {"plain mail, class, port omitted",
         [&] {
             MailClient c;
             c.Init("smtp.tevo.test", "ann", "s3cret", "\"Accounts\" <acc@tevo.test>", 1);
             return c.SendMail("b@tevo.test", "Facture n\xB0 7   ", "Ci-joint.  ", "f7.pdf");
         },
         "SendMail",
         {"smtp.tevo.test", "ann", "s3cret", "", "\"Accounts\" <acc@tevo.test>", "b@tevo.test", "",
          "Facture n\xC2\xB0 7", "", "", "Ci-joint.", "f7.pdf", "", ""},
         {0, 1, 0, 0}},
        {"plain mail, handles, port 587 and every setting",
         [&] {
             const std::int32_t h = MAKEMAILCLIENT("smtp.tevo.test", "", "", "acc@tevo.test", 0, 587);
             SETREPLYTO(h, "desk@tevo.test");
             SETENCODING(h, "iso-8859-1");
             SETRECEIVEDREQUEST(h, 1);
             SETERRORREPORTING(h, 1);
             const std::int32_t r = SENDMAIL(h, "b@tevo.test", "Invoice", "Body", "", &copies, &blind);
             FREEMAILCLIENT(h);
             return r;
         },
         "SendMail",
         {"smtp.tevo.test", "", "", "iso-8859-1", "acc@tevo.test", "b@tevo.test", "desk@tevo.test", "Invoice", "",
          "", "Body", "", "\"Bo Ek\" <bo@tevo.test>", "audit@tevo.test"},
         {587, 0, 1, 1}},
        {"HTML mail, class",
         [&] {
             MailClient c;
             c.Init("smtp.tevo.test", "ann", "pw", "acc@tevo.test", 2, 465);
             c.SetReplyTo("desk@tevo.test");
             return c.SendHTMLMail("b@tevo.test", "News ", "<p>Hej</p>  ", "logo.png", "/tmp/a.pdf", &copies,
                                   nullptr);
         },
         "SendMail",
         {"smtp.tevo.test", "ann", "pw", "", "acc@tevo.test", "b@tevo.test", "desk@tevo.test", "News",
          "<p>Hej</p>", "logo.png", "", "/tmp/a.pdf", "\"Bo Ek\" <bo@tevo.test>", ""},
         {465, 2, 0, 0}},
        {"HTML mail, handles",
         [&] {
             const std::int32_t h = MAKEMAILCLIENT("smtp.tevo.test", "ann", "pw", "acc@tevo.test", 0);
             const std::int32_t r = SENDHTMLMAIL(h, "b@tevo.test", "S", "<b>x</b>", "", "", nullptr, &blind);
             FREEMAILCLIENT(h);
             return r;
         },
         "SendMail",
         {"smtp.tevo.test", "ann", "pw", "", "acc@tevo.test", "b@tevo.test", "", "S", "<b>x</b>", "", "", "", "",
          "audit@tevo.test"},
         {0, 0, 0, 0}},
        {"SMS, class",
         [&] {
             SMSClient c;
             c.Init("https://sms.tevo.test/send", "api", "key", "Tevo \xC5" "B", 1, 8443);
             c.SetErrorReporting(2);
             return c.SendSMS("+4511111111,+4522222222", "Levering i dag", "ref-9", "prio=high");
         },
         "SendSMS",
         {"https://sms.tevo.test/send", "api", "key", "Tevo \xC3\x85" "B", "+4511111111,+4522222222",
          "Levering i dag", "ref-9", "prio=high"},
         {8443, 1, 2}},
        {"SMS, handles",
         [&] {
             const std::int32_t h = MAKESMSCLIENT("sms.tevo.test", "", "", "Tevo", 0);
             const std::int32_t r = SENDSMS(h, "+4511111111", "Hi", "", "");
             FREESMSCLIENT(h);
             return r;
         },
         "SendSMS",
         {"sms.tevo.test", "", "", "Tevo", "+4511111111", "Hi", "", ""},
         {0, 0, 0}},
    };
    for (const Case &c : cases) {
        fake.reset();
        fake.answer(c.call, {.result = 2});
        EXPECT_EQ(c.send(), 2) << c.what;
        const auto calls = fake.calls();
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].name, c.call) << c.what;
        EXPECT_EQ(calls[0].texts, c.texts) << c.what;
        EXPECT_EQ(calls[0].numbers, c.numbers) << c.what;
    }
}

TEST_F(MailFake, TheLibrarysReasonReachesTheCallersErrorText)
{
    char error[60];
    std::fill(std::begin(error), std::end(error), '#');
    fake.answer("SendMail", {.result = 2, .error = "Login refus\xC3\xA9 (535) \xE2\x9C\x97"});
    const std::int32_t h = MAKEMAILCLIENT("smtp.tevo.test", "ann", "pw", "acc@tevo.test", 0);
    EXPECT_EQ(SENDMAIL(h, "b@tevo.test", "S", "B", "", nullptr, nullptr, textField(error)), 2);
    FREEMAILCLIENT(h);
    std::string shown(error, sizeof error);
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), "Login refus\xE9 (535) ?");
}

TEST(EmailAddressLists, QuoteAndBracketOnlyWhatNeedsIt)
{
    struct Case {
        std::vector<std::pair<const char *, const char *>> entries;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{{"Ann Lee", "ann@tevo.test"}, {"", "bo@tevo.test"}}, "\"Ann Lee\" <ann@tevo.test>, bo@tevo.test"},
        {{{"\"Lee, Ann\"", "ann@tevo.test"}}, "\"Lee, Ann\" <ann@tevo.test>"},
        {{{"Ann", "<ann@tevo.test>"}}, "\"Ann\" <ann@tevo.test>"},
        {{{"   ", "<ann@tevo.test>"}, {"", "bo@tevo.test"}, {"Cy", "cy@tevo.test"}},
         "<ann@tevo.test>, bo@tevo.test, \"Cy\" <cy@tevo.test>"},
    };
    for (const Case &c : cases) {
        EmailAddressList list;
        for (auto [name, address] : c.entries)
            addAddress(list, name, address);
        SystemStringClass target;
        target.SetString("left over");
        list.CreateEmailList(target);
        EXPECT_EQ(target.Str(), c.text);
    }
}

TEST_F(MailFake, AHandleThatNamesNoClientOfTheKindSendsNothing)
{
    const std::int32_t mail = MAKEMAILCLIENT("smtp.tevo.test", "", "", "acc@tevo.test", 0);
    const std::int32_t sms = MAKESMSCLIENT("sms.tevo.test", "", "", "Tevo", 0);
    const std::int32_t freed = MAKEMAILCLIENT("smtp.tevo.test", "", "", "old@tevo.test", 0);
    EXPECT_EQ(FREEMAILCLIENT(freed), 0);
    EXPECT_GT(sms, mail);
    EXPECT_GT(freed, sms);
    for (std::int32_t wrong : {0, -1, freed, freed + 1000, sms}) {
        EXPECT_EQ(SENDMAIL(wrong, "b@tevo.test", "S", "B"), 1) << wrong;
        EXPECT_EQ(SENDHTMLMAIL(wrong, "b@tevo.test", "S", "<p/>"), 1) << wrong;
        SETREPLYTO(wrong, "wrong@tevo.test");
        SETENCODING(wrong, "wrong");
        SETRECEIVEDREQUEST(wrong, 9);
        EXPECT_EQ(FREEMAILCLIENT(wrong), 0);
    }
    for (std::int32_t wrong : {0, freed, mail}) {
        EXPECT_EQ(SENDSMS(wrong, "+45", "x", "", ""), 1) << wrong;
        if (wrong != mail)
            SETERRORREPORTING(wrong, 7);
        EXPECT_EQ(FREESMSCLIENT(wrong), 0);
    }
    EXPECT_TRUE(fake.calls().empty());
    // Both clients survived every misuse, their settings untouched.
    EXPECT_EQ(SENDMAIL(mail, "b@tevo.test", "S", "B"), 0);
    EXPECT_EQ(SENDSMS(sms, "+45", "x", "", ""), 0);
    const auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].texts[3], "");
    EXPECT_EQ(calls[0].texts[6], "");
    EXPECT_EQ(calls[0].numbers, (Numbers{0, 0, 0, 0}));
    EXPECT_EQ(calls[1].name, "SendSMS");
    // A handle freed is gone for good; a new client never gets its number.
    EXPECT_EQ(FREEMAILCLIENT(mail), 0);
    EXPECT_EQ(FREESMSCLIENT(sms), 0);
    EXPECT_EQ(SENDMAIL(mail, "b@tevo.test", "S", "B"), 1);
    EXPECT_GT(MAKESMSCLIENT("sms.tevo.test", "", "", "Tevo", 0), freed);
}

TEST_F(MailFake, HandlesMadeAndFreedOnSeveralThreadsAreAllDistinct)
{
    constexpr int kThreads = 6, kEach = 200;
    std::vector<std::vector<std::int32_t>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::int32_t h = t % 2 ? MAKESMSCLIENT("gw", "", "", "x", 0) : MAKEMAILCLIENT("s", "", "", "x", 0);
                made[t].push_back(h);
                if (i % 3 == 0)
                    SENDSMS(h, "+45", "x", "", "");
                t % 2 ? FREESMSCLIENT(h) : FREEMAILCLIENT(h);
            }
        });
    for (std::thread &t : threads)
        t.join();
    std::set<std::int32_t> all;
    for (const auto &list : made)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), std::size_t(kThreads * kEach));
    EXPECT_GT(*all.begin(), 0);
    // Only the SMS clients' sends reached the library.
    const auto calls = fake.calls();
    EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const auto &c) { return c.name == "SendSMS"; }));
    EXPECT_EQ(calls.size(), std::size_t(kThreads / 2 * ((kEach + 2) / 3)));
}

TEST(MailClientsWithoutLibrary, SendsAnswerThreeAndOnlyErrorReportingShowsTheBox)
{
    DazEvaVivClass::SetLibraryFile("/nonexistent/folder/libDazEvaViv.so");
    auto script = std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    installDialogPresenter(script);
    const std::string missing(kDazEvaVivMissing);
    for (std::int32_t reporting : {0, 1}) {
        SCOPED_TRACE(reporting);
        const std::int32_t mail = MAKEMAILCLIENT("smtp.tevo.test", "", "", "a@tevo.test", 0);
        const std::int32_t sms = MAKESMSCLIENT("sms.tevo.test", "", "", "Tevo", 0);
        SETERRORREPORTING(mail, reporting);
        SETERRORREPORTING(sms, reporting);
        MailClient direct;
        direct.Init("smtp.tevo.test", "", "", "a@tevo.test", 0);
        direct.SetErrorReporting(reporting);
        char error[40];
        const std::function<std::int32_t()> sends[] = {
            [&] { return SENDMAIL(mail, "b@tevo.test", "S", "B", "", nullptr, nullptr, textField(error)); },
            [&] { return SENDHTMLMAIL(mail, "b@tevo.test", "S", "<p/>", "", "", nullptr, nullptr, textField(error)); },
            [&] { return SENDSMS(sms, "+45", "x", "", "", textField(error)); },
            [&] { return direct.SendMail("b@tevo.test", "S", "B", "", nullptr, nullptr, textField(error)); },
        };
        for (const auto &send : sends) {
            if (reporting)
                script->expectMessage(missing, button::Ok);
            std::fill(std::begin(error), std::end(error), '#');
            EXPECT_EQ(send(), 3);
            EXPECT_EQ(std::string(error, missing.size()), missing);
        }
        FREEMAILCLIENT(mail);
        FREESMSCLIENT(sms);
    }
    EXPECT_EQ(script->shown().size(), 4u);
    EXPECT_EQ(script->problems(), "");
    installDialogPresenter(nullptr);
    DazEvaVivClass::SetLibraryFile("");
}

} // namespace
} // namespace tevo
