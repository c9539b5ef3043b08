// The forms of one payment terms record and of one user, called as their
// lists call them (the request in GlobalRequest, the record in the
// thread's buffer), driven headless: one table of requests and what each
// leaves on file.
#include <gtest/gtest.h>

#include "utilities/form_rules.h"
#include "windows_fixture.h"

namespace tevo::testing {
namespace {

// A table of cases runs through a single test loop against one seeded terms record and one seeded
// user. For each case a logical thread opens the file, prepares its record buffer, sets
// GlobalRequest and calls the form, while the test body works the form's window through the
// driver. Once the thread has finished, the response and the text of both files are compared with
// the case. The files are then emptied and seeded again, so a case does not depend on what the one
// before it left.
struct UpdateForms : WindowsFixture {
    void SetUp() override
    {
        WindowsFixture::SetUp();
        storeOneOfEach();
    }
    void storeOneOfEach()
    {
        TERMSRecord t;
        t.CODE = 1;
        t.DESCRIPTION = "Net 30";
        t.DAYS = 30;
        t.CALCULATEDFROM = "M";
        store(FileId::TERMS, t);
        UsersRecord u;
        u.LOGIN = "jo";
        u.PASSWORD = "secret";
        store(FileId::Users, u);
    }
    // "code:description:days:from" of every terms record, in file order.
    std::string terms()
    {
        std::string out;
        // The separator is chosen while out still holds the earlier records, so two records give
        // "1:Net 30:30:M, 2:Net 60:60:I". An empty file gives an empty string, which is what the
        // delete case expects.
        for (const TERMSRecord &t : stored<TERMSRecord>(FileId::TERMS))
            out += (out.empty() ? "" : ", ") + std::to_string(t.CODE) + ":" + t.DESCRIPTION.str() + ":" +
                   std::to_string(t.DAYS) + ":" + t.CALCULATEDFROM.str();
        return out;
    }
    std::string users()
    {
        std::string out;
        for (const UsersRecord &u : stored<UsersRecord>(FileId::Users))
            out += (out.empty() ? "" : ", ") + u.LOGIN.str() + ":" + u.PASSWORD.str();
        return out;
    }
};

struct FormCase {
    const char *name;
    void (*form)();
    int request;
    bool fetchFirst;   // the list fetched the record to change, delete or view
    // Null when the form must do its work without opening a window; act then receives a null
    // Window pointer and must not use it.
    const char *caption;
    std::function<void(UpdateForms &, Window *)> act;
    int response;
    // Contents expected in both files, in the format of terms() and users(), so a case also shows
    // that the file it does not work on stayed as it was.
    const char *terms, *users;
};

// These two must match what storeOneOfEach() writes, since cases use them to say that a file is
// unchanged.
const char *const kTerms = "1:Net 30:30:M";
const char *const kUsers = "jo:secret";

void typeIn(UpdateForms &t, Window *w, const char *label, const char *text) { t.drv->type(*w, label, text); }

const FormCase kCases[] = {
    {"new terms count from the invoice date and OK inserts them", tevoutil::UpdateTERMS, Request::Insert, false,
     "Adding a Payment TERMS Record",
     [](UpdateForms &t, Window *w) {
         // The seeded record holds "M", so an "I" here comes from the form's own preparation of a
         // new record and not from the one on file.
         EXPECT_EQ(w->at(w->feq("?TER:CALCULATEDFROM")).text, "I");
         typeIn(t, w, "?TER:CODE", "2");
         typeIn(t, w, "?TER:DESCRIPTION", "Net 60");
         // The answer is queued before the typing that provokes the message. 400 is above 255, the
         // largest value a byte holds; the 60 typed next is what ends up on file.
         t.script->expectMessage(byteRangeMessage("Normal number of Payment Days"), button::Ok);
         typeIn(t, w, "?TER:DAYS", "400");
         typeIn(t, w, "?TER:DAYS", "60");
         t.drv->press(*w, "?OK");
     },
     1, "1:Net 30:30:M, 2:Net 60:60:I", kUsers},
    {"a change cannot touch the code and OK updates", tevoutil::UpdateTERMS, Request::Change, true,
     "Changing a Payment TERMS Record",
     [](UpdateForms &t, Window *w) {
         // The driver throws when asked to type into the code, and the expected record accordingly
         // still starts with 1.
         EXPECT_THROW(typeIn(t, w, "?TER:CODE", "9"), std::logic_error);
         t.drv->chooseRadio(*w, "&Invoice Date");
         typeIn(t, w, "?TER:DESCRIPTION", "Thirty days");
         t.drv->press(*w, "?OK");
     },
     1, "1:Thirty days:30:I", kUsers},
    {"Cancel writes nothing", tevoutil::UpdateTERMS, Request::Change, true, "Changing a Payment TERMS Record",
     [](UpdateForms &t, Window *w) {
         typeIn(t, w, "?TER:DESCRIPTION", "Thirty days");
         t.script->expectMessage("", button::No);   // discard the changes
         t.drv->press(*w, "?Cancel");
     },
     2, kTerms, kUsers},
    {"a delete is confirmed and done without a window", tevoutil::UpdateTERMS, Request::Delete, true, nullptr,
     [](UpdateForms &, Window *) {}, 1, "", kUsers},
    {"a view writes nothing and answers 2", tevoutil::UpdateTERMS, Request::View, true, "View Record",
     [](UpdateForms &t, Window *w) {
         typeIn(t, w, "?TER:DESCRIPTION", "Thirty days");
         t.drv->press(*w, "?OK");
     },
     2, kTerms, kUsers},
    {"a user's login may change", tevoutil::UpdateUsers, Request::Change, true, "Changing a Users Record",
     [](UpdateForms &t, Window *w) {
         // The login is the key the record was fetched by. The expected result is a single
         // "joanna:secret", so the existing record is rewritten under its new key and not added
         // beside the old one.
         typeIn(t, w, "?USR:LOGIN", "joanna");
         t.drv->press(*w, "?OK");
     },
     1, kTerms, "joanna:secret"},
    {"a new user", tevoutil::UpdateUsers, Request::Insert, false, "Adding a Users Record",
     [](UpdateForms &t, Window *w) {
         typeIn(t, w, "?USR:LOGIN", "sam");
         typeIn(t, w, "?USR:PASSWORD", "pw");
         t.drv->press(*w, "?OK");
     },
     1, kTerms, "jo:secret, sam:pw"},
};

TEST_F(UpdateForms, RequestsAndWhatTheyStore)
{
    for (const FormCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // This local hides the member function of the same name, which is why the check further
        // down has to say this->terms().
        const bool terms = c.form == tevoutil::UpdateTERMS;
        // The delete case has no window step in which to queue an answer, so the confirmation is
        // scripted before the thread starts.
        if (c.request == Request::Delete)
            script->expectMessage("delete the highlighted record", button::Yes);
        // Cases expect 1 or 2, so -1 makes sure that a form that has not returned cannot pass on
        // the previous case's response.
        response = -1;
        // The fixture's run() is not enough here, because the file must be opened and the buffer
        // filled on the same thread that calls the form. The flag is copied and c refers to a
        // static table entry, so neither depends on the loop's locals.
        drv->start([&c, terms, this] {
            if (terms) {
                Relate::TERMS->Open();
                TER->CODE = 1;
                if (c.fetchFirst)
                    Access::TERMS->Fetch(TER->CodeKey.index);
            } else {
                Relate::Users->Open();
                USR->LOGIN = "jo";
                if (c.fetchFirst)
                    Access::Users->Fetch(USR->LoginKey.index);
            }
            // An insert starts from a cleared buffer, so the key value assigned above does not
            // carry over into the new record. The cast gives both branches of the conditional one
            // common base type.
            if (!c.fetchFirst)
                (terms ? static_cast<FileManager &>(*Access::TERMS) : *Access::Users).ClearBuffer();
            GlobalRequest = std::uint8_t(c.request);
            c.form();
            // Read as soon as the form returns, before closing the file can run any other code.
            response = GlobalResponse;
            (terms ? static_cast<RelationManager &>(*Relate::TERMS) : *Relate::Users).Close();
        });
        Window *w = nullptr;
        if (c.caption) {
            w = &window(terms ? "UpdateTERMS" : "UpdateUsers");
            EXPECT_EQ(w->prop(0, Prop::Text).text(), c.caption);
        } else {
            EXPECT_FALSE(drv->isOpen(terms ? "UpdateTERMS" : "UpdateUsers"));
        }
        c.act(*this, w);
        // Lets the form's thread run to its end, so that the response and the files are final
        // before they are compared.
        drv->settle();
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(this->terms(), c.terms);
        EXPECT_EQ(users(), c.users);
        // Back to the one terms record and the one user.
        OpenedFile t(Access::TERMS), u(Access::Users);
        // Set() goes back to the start on each pass, so the loop deletes the first record until
        // none is left. After the insert case that takes two deletions, and the third pass ends
        // the loop.
        while (t->Set() == Level::Benign && t->TryNext() == Level::Benign)
            ASSERT_EQ(t->Delete(), Level::Benign);
        while (u->Set() == Level::Benign && u->TryNext() == Level::Benign)
            ASSERT_EQ(u->Delete(), Level::Benign);
        storeOneOfEach();
    }
    // Checked after the whole table has run: both forms must have left a window position under
    // their own name in the program's INI file.
    for (const char *procedure : {"UpdateTERMS", "UpdateUsers"})
        EXPECT_NE(programIni.TryFetch(procedure, "XPos"), "") << procedure;
}

} // namespace
} // namespace tevo::testing
