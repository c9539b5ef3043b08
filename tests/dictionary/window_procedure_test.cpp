// The request/response protocol of the library globals, driven headless on
// the dictionary's TERMS file through its managers, on logical threads of a
// loaded tevobase over a fresh data set: a terms list that is also the
// pick list, its update form, and a vendor-terms form that looks terms up,
// each built on WindowProcedure as every procedure of the system is.
//
// One table of cases; each notes every call as "<procedure>(<GlobalRequest
// when called>)=<GlobalResponse after it>", and every Init checks that it
// took the request, cleared both globals, hooked the thread's VCRRequest
// and reports through the managers the library has in use.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/lookup.h"
#include "dictionary/window_procedure.h"
#include "framework/toolbar.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/dictionary/session_fixture.h"
#include "tests/framework/plain_list.h"

namespace tevo::testing {
namespace {

using T = ControlType;

const WindowDefRegistration browseTermsDef("tevotest$pb01", {
    .label = "P1$QUICKWINDOW",
    .caption = "Payment Terms",
    .at = {0, 0, 200, 120},
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .format = "20L(2)|M~Code~@n3@80L(2)~Description~@s30@", .from = "Queue:Browse"},
        {.type = T::Button, .feq = "?SELECT:2", .text = "&Select"},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Insert"},
        {.type = T::Button, .feq = "?CHANGE:3", .text = "&Change"},
        {.type = T::Button, .feq = "?DELETE:3", .text = "&Delete"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Close"},
    },
});

const WindowDefRegistration updateTermsDef("tevotest$pb02", {
    .label = "P1$QUICKWINDOW",
    .caption = "Payment Terms",
    .at = {10, 10, 160, 80},
    .controls = {
        {.type = T::Prompt, .text = "&Code:"},
        {.type = T::Entry, .feq = "?TER:CODE", .picture = "@n3", .use = "TER:CODE"},
        {.type = T::Prompt, .text = "&Description:"},
        {.type = T::Entry, .feq = "?TER:DESCRIPTION", .picture = "@s30", .use = "TER:DESCRIPTION"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
    },
});

const WindowDefRegistration vendorTermsDef("tevotest$pb03", {
    .label = "P1$WINDOW",
    .caption = "Vendor Terms",
    .at = {10, 10, 200, 60},
    .controls = {
        {.type = T::Prompt, .text = "Credit &Terms:"},
        {.type = T::Entry, .feq = "?CUS:CREDITTERMS", .picture = "@n3", .use = "CUS:CREDITTERMS"},
        {.type = T::Entry, .feq = "?TERMSNAME", .picture = "@s30", .use = "TERMSNAME"},
        {.type = T::Button, .feq = "?LOOKUP", .text = "..."},
        {.type = T::Button, .feq = "?LOOKUP:2", .text = "By code"},
        {.type = T::Button, .feq = "?LOOKUP:3", .text = "Broken"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
    },
});

struct Protocol;
Protocol *P = nullptr;   // the running case's fixture, for the procedures

void BrowseTerms();
void UpdateTerms();
void VendorTerms();

struct Protocol : DictionarySession {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    ErrorClass programErrors;
    INIClass programIni;
    // The library the test procedures belong to, and the managers they
    // must report through: its own until its INIT adopts the program's.
    LibraryModule library{".\\tevotest.INI", {}, {}};
    ErrorClass *expectedErrors = &library.AppErrors;
    INIClass *expectedIni = &library.AppIni;

    // What the procedures did.
    std::vector<std::string> calls;   // as each returned
    std::vector<int> listAnswers;     // what the list's form calls answered
    std::int32_t vcrAfterForm = -1;   // the thread's VCRRequest when the form returned
    int seenCode = -1;                // TER:CODE and TER:DESCRIPTION when the pick list began
    std::string seenName;
    int formKills = 0;
    bool failFormInit = false;        // the form's Init fails ...
    int answerBeforeFailing = 0;      // ... having set this answer first
    std::string shownAfter;           // the vendor form's terms name when it ended
    // The calling thread's buffers when its procedure returned.
    std::string termsAfter;
    int creditTermsAfter = -1;
    bool returned = false;

    void SetUp() override
    {
        DictionarySession::SetUp();
        if (HasFatalFailure())   // the data set's back end did not start
            return;
        ASSERT_TRUE(programIni.Init(path("tevomain.INI"), INIClass::kSettingsFile, 0));
        programErrors.Init();
        tevobase::INIT(&programErrors, &programIni);
        library.startup();
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        P = this;
        ASSERT_EQ(Relate::TERMS->Open(), Level::Benign);
        addTerms(1, "Net 30");
        addTerms(2, "Net 60");
        Relate::TERMS->Close();
    }
    void TearDown() override
    {
        drv.reset();
        sched.reset();
        P = nullptr;
        library.shutdown();
        DictionarySession::TearDown();
    }

    // The library's INIT, as the program calls it.
    void adoptProgramManagers()
    {
        library.init(&programErrors, &programIni);
        expectedErrors = &programErrors;
        expectedIni = &programIni;
    }

    void addTerms(int code, const char *description)
    {
        Access::TERMS->ClearBuffer();
        TER->CODE = std::uint8_t(code);
        TER->DESCRIPTION = description;
        ASSERT_EQ(Access::TERMS->Insert(), Level::Benign);
    }

    // "code:description, ..." in code order, as stored.
    std::string storedTerms()
    {
        std::string out;
        Relate::TERMS->Open();
        Access::TERMS->Set(TER->CodeKey.index);
        while (Access::TERMS->Next() == Level::Benign)
            out += (out.empty() ? "" : ", ") + std::to_string(TER->CODE) + ":" + std::string(CLIP(TER->DESCRIPTION.str()));
        Relate::TERMS->Close();
        return out;
    }

    // Calls the procedure on a logical thread of its own with this
    // request, after a stale answer of an earlier call.
    void call(void (*procedure)(), int request)
    {
        drv->start([this, procedure, request] {
            GlobalResponse = Response::Cancelled;
            GlobalRequest = std::uint8_t(request);
            procedure();
            EXPECT_EQ(expectedErrors->GetProcedureName(), "");
            termsAfter = std::to_string(TER->CODE) + ":" + std::string(CLIP(TER->DESCRIPTION.str()));
            creditTermsAfter = CUS->CREDITTERMS;
            returned = true;
        });
    }
};

// What every test procedure's Init and Kill add to the base's.
struct TestProcedure : WindowProcedure {
    Window w;
    ToolbarClass toolbar;

    TestProcedure(const char *name, const char *module, const char *label)
        : WindowProcedure(name, P->library), w(windowDef(module, label), name)
    {
    }
    int Init() override
    {
        const int asked = GlobalRequest;
        if (int r = WindowProcedure::Init(); r != Level::Benign)
            return r;
        EXPECT_EQ(Request, asked);
        EXPECT_EQ(GlobalRequest, 0);
        EXPECT_EQ(GlobalResponse, 0);
        EXPECT_EQ(VCRRequest, &tevo::VCRRequest.get());
        EXPECT_EQ(Errors, P->expectedErrors);
        EXPECT_EQ(INIMgr, P->expectedIni);
        EXPECT_EQ(Errors->GetProcedureName(), Procedure);
        AddItem(toolbar);
        return Level::Benign;
    }
    int Kill() override
    {
        if (int r = WindowProcedure::Kill(); r != Level::Benign)
            return r;
        if (FilesOpened)
            Relate::TERMS->Close();
        return Level::Benign;
    }
};

// A procedure called as the system calls one: noted with the request it
// found and the answer it left.
template <class Manager>
void runProcedure()
{
    const int asked = GlobalRequest;
    std::string name;
    {
        Manager m;
        name = m.Procedure;
        m.Run();
    }
    P->calls.push_back(name + "(" + std::to_string(asked) + ")=" + std::to_string(GlobalResponse));
}

struct BrowseTermsWindow : TestProcedure {
    PlainList<TERMSRecord> list{*this, *Access::TERMS, dictionaryFile(FileId::TERMS).decl.layout, TER->CodeKey.index};

    BrowseTermsWindow() : TestProcedure("BrowseTerms", "tevotest$pb01", "P1$QUICKWINDOW") { SetUpdateForm(1, UpdateTerms); }
    // The framework's list calls the form this way; what came back, and
    // the navigation code the form left in the thread's VCRRequest.
    int Run(int number, int request) override
    {
        const int answer = TestProcedure::Run(number, request);
        P->listAnswers.push_back(answer);
        P->vcrAfterForm = *VCRRequest;
        *VCRRequest = 0;
        return answer;
    }
    using TestProcedure::Run;
    int Init() override
    {
        P->seenCode = TER->CODE;
        P->seenName = std::string(CLIP(TER->DESCRIPTION.str()));
        if (int r = TestProcedure::Init(); r != Level::Benign)
            return r;
        FirstField = w.feq("?BROWSE:1");
        AddItem(w.feq("?CLOSE"), Request == Request::Select ? Response::Cancelled : Response::Completed);
        Relate::TERMS->Open();
        FilesOpened = true;
        w.bindQueue("Queue:Browse", list.rows);
        list.w = &w;
        Open(w);
        if (Request != Request::Select)
            w.hide(w.feq("?SELECT:2"));
        AddItem(list);
        SetAlerts();
        return Level::Benign;
    }
};

struct UpdateTermsWindow : TestProcedure {
    UpdateTermsWindow() : TestProcedure("UpdateTerms", "tevotest$pb02", "P1$QUICKWINDOW") {}
    int Init() override
    {
        if (int r = TestProcedure::Init(); r != Level::Benign)
            return r;
        FirstField = w.feq("?TER:DESCRIPTION");
        AddItem(w.feq("?CANCEL"), Response::Cancelled);
        AddUpdateFile(*Access::TERMS);
        if (P->failFormInit) {   // as when a file cannot be opened
            if (P->answerBeforeFailing)
                SetResponse(P->answerBeforeFailing);
            return Level::Fatal;
        }
        Relate::TERMS->Open();
        FilesOpened = true;
        Primary = Relate::TERMS.get();
        OkControl = w.feq("?OK");
        if (PrimeUpdate() != Level::Benign)
            return Level::Notify;
        Open(w);
        SetAlerts();
        return Level::Benign;
    }
    int Kill() override
    {
        ++P->formKills;
        return TestProcedure::Kill();
    }
};

// A form with a terms field and the name of its terms beside it.
struct VendorTermsWindow : TestProcedure {
    String<30> TERMSNAME;

    // By the shown name, cleared when cancelled (the payables forms' rule);
    // by the code, kept when cancelled; one naming a field that is not there.
    static constexpr Lookup kByName{.field = "CUS:CREDITTERMS", .shown = "TERMSNAME", .fileCode = "TER:CODE",
                                    .fileName = "TER:DESCRIPTION", .pickList = BrowseTerms};
    static constexpr Lookup kByCode{.field = "CUS:CREDITTERMS", .fileCode = "TER:CODE", .pickList = BrowseTerms,
                                    .seed = LookupSeed::Code, .onCancel = LookupCancel::Keep};
    static constexpr Lookup kBroken{.field = "CUS:CREDITTERMS", .shown = "TERMSNAME", .fileCode = "TER:CODE",
                                    .fileName = "TER:NOSUCHFIELD", .pickList = BrowseTerms};

    VendorTermsWindow() : TestProcedure("VendorTerms", "tevotest$pb03", "P1$WINDOW") {}
    int Init() override
    {
        if (int r = TestProcedure::Init(); r != Level::Benign)
            return r;
        AddItem(w.feq("?OK"), Response::Completed);
        w.bindVariable("TERMSNAME", TERMSNAME);
        Open(w);
        SetAlerts();
        return Level::Benign;
    }
    int Kill() override
    {
        P->shownAfter = std::string(CLIP(TERMSNAME.str()));
        return TestProcedure::Kill();
    }
    int TakeAccepted() override
    {
        const std::string label = w.at(w.field()).label;
        if (label == "?LOOKUP")
            lookUp(*this, kByName);
        else if (label == "?LOOKUP:2")
            lookUp(*this, kByCode);
        else if (label == "?LOOKUP:3") {
            EXPECT_THROW(lookUp(*this, kBroken), std::invalid_argument);
            EXPECT_EQ(GlobalRequest, 0);
        } else
            return TestProcedure::TakeAccepted();
        return Level::Benign;
    }
};

void BrowseTerms() { runProcedure<BrowseTermsWindow>(); }
void UpdateTerms() { runProcedure<UpdateTermsWindow>(); }
void VendorTerms() { runProcedure<VendorTermsWindow>(); }

struct Case {
    const char *name;
    void (*procedure)();
    int request;   // GlobalRequest when the thread calls the procedure
    std::function<void(Protocol &)> act;
    std::vector<std::string> calls;
    std::vector<int> listAnswers;
    std::string stored;       // TERMS afterwards
    std::string termsAfter;   // the thread's TERMS buffer when its procedure returned
    int creditTermsAfter;     // and its CUS:CREDITTERMS
    std::string shownAfter;   // the vendor form's terms name
};

const char *const kTwoTerms = "1:Net 30, 2:Net 60";

Window &window(Protocol &p, const char *procedure) { return p.drv->window(procedure); }

void closeList(Protocol &p) { p.drv->press(window(p, "BrowseTerms"), "?CLOSE"); }

void pick(Protocol &p, int row)
{
    p.drv->selectRow(window(p, "BrowseTerms"), "?BROWSE:1", row);
    p.drv->press(window(p, "BrowseTerms"), "?SELECT:2");
}

const Case kCases[] = {
    {"a list from the menu answers 1 on Close", BrowseTerms, Request::None,
     [](Protocol &p) {
         EXPECT_TRUE(window(p, "BrowseTerms").effectivelyHidden(window(p, "BrowseTerms").feq("?SELECT:2")));
         closeList(p);
     },
     {"BrowseTerms(0)=1"}, {}, kTwoTerms, "0:", 0, ""},
    {"the same list as a pick list answers 2 on Close", BrowseTerms, Request::Select, closeList,
     {"BrowseTerms(4)=2"}, {}, kTwoTerms, "0:", 0, ""},
    {"a pick list leaves the chosen record in the buffer and answers 1", BrowseTerms, Request::Select,
     [](Protocol &p) { pick(p, 2); }, {"BrowseTerms(4)=1"}, {}, kTwoTerms, "2:Net 60", 0, ""},
    {"a list opened for viewing never calls its form and answers 2 for each", BrowseTerms, Request::View,
     [](Protocol &p) {
         for (const char *button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"})
             p.drv->press(window(p, "BrowseTerms"), button);
         closeList(p);
     },
     {"BrowseTerms(6)=1"}, {2, 2, 2}, kTwoTerms, "1:Net 30", 0, ""},
    {"insert calls the form with request 1 and takes its answer", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.drv->press(window(p, "BrowseTerms"), "?INSERT:3");
         p.drv->type(window(p, "UpdateTerms"), "?TER:CODE", "3");
         p.drv->type(window(p, "UpdateTerms"), "?TER:DESCRIPTION", "Net 90");
         p.drv->press(window(p, "UpdateTerms"), "?OK");
         closeList(p);
     },
     {"UpdateTerms(1)=1", "BrowseTerms(0)=1"}, {1}, "1:Net 30, 2:Net 60, 3:Net 90", "3:Net 90", 0, ""},
    {"change: request 2; a cancelled form answers 2, a completed one 1", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.drv->selectRow(window(p, "BrowseTerms"), "?BROWSE:1", 2);
         p.drv->press(window(p, "BrowseTerms"), "?CHANGE:3");
         p.drv->press(window(p, "UpdateTerms"), "?CANCEL");
         p.drv->press(window(p, "BrowseTerms"), "?CHANGE:3");
         p.drv->type(window(p, "UpdateTerms"), "?TER:DESCRIPTION", "Net 60 days");
         p.drv->press(window(p, "UpdateTerms"), "?OK");
         closeList(p);
     },
     {"UpdateTerms(2)=2", "UpdateTerms(2)=1", "BrowseTerms(0)=1"}, {2, 1}, "1:Net 30, 2:Net 60 days",
     "2:Net 60 days", 0, ""},
    {"delete calls the form with request 3, which deletes without showing", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.drv->selectRow(window(p, "BrowseTerms"), "?BROWSE:1", 2);
         p.script->expectMessage("delete the highlighted record", button::Yes);
         p.drv->press(window(p, "BrowseTerms"), "?DELETE:3");
         EXPECT_FALSE(p.drv->isOpen("UpdateTerms"));
         closeList(p);
     },
     {"UpdateTerms(3)=1", "BrowseTerms(0)=1"}, {1}, "1:Net 30", "", -1, ""},
    {"a move on the form reaches the list through the thread's VCRRequest", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.drv->press(window(p, "BrowseTerms"), "?CHANGE:3");
         window(p, "UpdateTerms").post(VCR::Next);
         p.drv->settle();
         EXPECT_EQ(p.vcrAfterForm, VCR::Next);
         closeList(p);
     },
     {"UpdateTerms(2)=1", "BrowseTerms(0)=1"}, {1}, kTwoTerms, "1:Net 30", 0, ""},
    {"a form whose Init fails still runs Kill and answers 2", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.failFormInit = true;
         p.drv->press(window(p, "BrowseTerms"), "?CHANGE:3");
         EXPECT_EQ(p.formKills, 1);
         closeList(p);
     },
     {"UpdateTerms(2)=2", "BrowseTerms(0)=1"}, {2}, kTwoTerms, "1:Net 30", 0, ""},
    {"... or the answer it set before failing", BrowseTerms, Request::None,
     [](Protocol &p) {
         p.failFormInit = true;
         p.answerBeforeFailing = Response::Completed;
         p.drv->press(window(p, "BrowseTerms"), "?CHANGE:3");
         closeList(p);
     },
     {"UpdateTerms(2)=1", "BrowseTerms(0)=1"}, {1}, kTwoTerms, "1:Net 30", 0, ""},
    {"a lookup answered 1 copies the code and the name", VendorTerms, Request::None,
     [](Protocol &p) {
         Window &form = window(p, "VendorTerms");
         p.drv->type(form, "?TERMSNAME", "Net 6");
         p.drv->press(form, "?LOOKUP");
         EXPECT_EQ(p.seenName, "Net 6");
         pick(p, 2);
         EXPECT_EQ(CLIP(p.drv->shows(form, "?TERMSNAME")), "Net 60");
         EXPECT_EQ(p.drv->shows(form, "?CUS:CREDITTERMS"), "2");
         p.drv->press(form, "?OK");
     },
     {"BrowseTerms(4)=1", "VendorTerms(0)=1"}, {}, kTwoTerms, "2:Net 60", 2, "Net 60"},
    {"a lookup cancelled clears the field and the name", VendorTerms, Request::None,
     [](Protocol &p) {
         Window &form = window(p, "VendorTerms");
         p.drv->press(form, "?LOOKUP");
         pick(p, 1);
         p.drv->press(form, "?LOOKUP");
         EXPECT_EQ(p.seenName, "Net 30");
         closeList(p);
         EXPECT_EQ(CLIP(p.drv->shows(form, "?TERMSNAME")), "");
         EXPECT_EQ(p.drv->shows(form, "?CUS:CREDITTERMS"), "0");
         p.drv->press(form, "?OK");
     },
     {"BrowseTerms(4)=1", "BrowseTerms(4)=2", "VendorTerms(0)=1"}, {}, kTwoTerms, "1:Net 30", 0, ""},
    {"a lookup by code opens on the field's code and may keep it when cancelled", VendorTerms, Request::None,
     [](Protocol &p) {
         Window &form = window(p, "VendorTerms");
         p.drv->type(form, "?CUS:CREDITTERMS", "2");
         p.drv->press(form, "?LOOKUP:2");
         EXPECT_EQ(p.seenCode, 2);
         closeList(p);
         EXPECT_EQ(p.drv->shows(form, "?CUS:CREDITTERMS"), "2");
         p.drv->press(form, "?LOOKUP:3");
         p.drv->press(form, "?OK");
     },
     // The list opened on the record of the code: the buffer holds it whole.
     {"BrowseTerms(4)=2", "VendorTerms(0)=1"}, {}, kTwoTerms, "2:Net 60", 2, ""},
};

TEST_F(Protocol, RequestsAndResponses)
{
    adoptProgramManagers();
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        listAnswers.clear();
        formKills = 0;
        failFormInit = false;
        answerBeforeFailing = 0;
        shownAfter.clear();
        returned = false;
        call(c.procedure, c.request);
        c.act(*this);
        drv->settle();
        ASSERT_TRUE(returned);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(listAnswers, c.listAnswers);
        EXPECT_EQ(storedTerms(), c.stored);
        if (c.creditTermsAfter >= 0) {
            EXPECT_EQ(termsAfter, c.termsAfter);
            EXPECT_EQ(creditTermsAfter, c.creditTermsAfter);
        }
        EXPECT_EQ(shownAfter, c.shownAfter);
        // Back to the two terms for the next case.
        Relate::TERMS->Open();
        while (Access::TERMS->Set(TER->CodeKey.index), Access::TERMS->Next() == Level::Benign)
            ASSERT_EQ(Access::TERMS->Delete(), Level::Benign);
        addTerms(1, "Net 30");
        addTerms(2, "Net 60");
        Relate::TERMS->Close();
    }
    // Each procedure kept its window's place in the INI file the library
    // has in use.
    for (const char *procedure : {"BrowseTerms", "UpdateTerms", "VendorTerms"})
        EXPECT_NE(programIni.TryFetch(procedure, "XPos"), "") << procedure;
}

// Before its INIT a library's procedures report through its own error
// manager (a form whose Init fails opens no window, so nothing is written
// to the library's own INI file).
TEST_F(Protocol, BeforeInitTheLibrarysOwnManagers)
{
    failFormInit = true;
    call(UpdateTerms, Request::Change);
    drv->settle();
    ASSERT_TRUE(returned);
    EXPECT_EQ(calls, (std::vector<std::string>{"UpdateTerms(2)=2"}));
    EXPECT_EQ(formKills, 1);
}

// USE names "PRE:NAME" of the dictionary are the calling thread's buffers,
// "PRE:NAME[n]" an element (from 1) of an array there.
TEST_F(Protocol, DictionaryFieldsAreTheThreadsBuffers)
{
    bool ran = false;
    drv->start([&] {
        TER->CODE = 7;
        EXPECT_EQ(dictionaryField("ter:code").addr, static_cast<void *>(&TER->CODE));
        EXPECT_EQ(dictionaryField("TER:CODE").get().text(), "7");
        EXPECT_EQ(dictionaryField("SUB:TYPE").addr, static_cast<void *>(&SUB_->TYPE));
        EXPECT_EQ(dictionaryField("SDT:CURRENTGLPERIOD").addr,
                  static_cast<void *>(reinterpret_cast<char *>(&*SDT) + offsetof(SYSDATARecord, CURRENTGLPERIOD)));
        EXPECT_EQ(dictionaryField("tax:rate2[3]").addr, static_cast<void *>(&TAX->RATE2[2]));
        EXPECT_EQ(dictionaryField("TAX:TOTALRATE[10]").addr, static_cast<void *>(&TAX->TOTALRATE[9]));
        for (const char *unknown : {"TER:NOSUCH", "XYZ:CODE", "CODE", "", "TAX:RATE2[0]", "TAX:RATE2[11]",
                                    "TAX:RATE2[", "TAX:RATE2[x]", "TAX:RATE2[1]x", "TER:CODE[2]"})
            EXPECT_FALSE(dictionaryField(unknown).valid()) << unknown;
        ran = true;
    });
    drv->settle();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tevo::testing
