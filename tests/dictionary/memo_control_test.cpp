// Controls bound to a file's memo ("CUS:COMMENTS", "JOB:COMMENTS"): the USE
// name is the memo the calling thread's access manager holds, so what the
// TEXT control shows and takes is what the file stores; text beyond the
// memo's capacity is refused whole and the memo keeps what it held.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/opened_file.h"
#include "runtime/reports/engine.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/bind.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "session_fixture.h"

namespace tevo::testing {
namespace {

using MemoControls = DictionarySession;

TEST_F(MemoControls, AMemoNameIsTheThreadsMemoOfItsCapacity)
{
    // The first two cases differ only in letter case and must lead to the same memo. The last has
    // another capacity, so a fixed 2048 would not pass.
    const struct {
        const char *use;
        FileId file;
        std::uint32_t capacity;
    } cases[] = {
        {"CUS:COMMENTS", FileId::CUSTOMER, 2048},
        {"cus:Comments", FileId::CUSTOMER, 2048},
        {"JOB:COMMENTS", FileId::Jobs, 2048},
        {"TDT:COMMENTS", FileId::TransDtl, 250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.use);
        FieldRef memo = dictionaryField(c.use);
        ASSERT_TRUE(memo.valid());
        EXPECT_EQ(memo.desc->type, FieldType::Memo);
        EXPECT_EQ(memo.desc->size, c.capacity);
        // A reference to the manager's own string. A change made on either side shows on the other
        // at once, as the checks below rely on.
        std::string &held = accessOf(c.file)->Memo(0);
        held = "Paid by cheque";
        EXPECT_EQ(memo.text(), "Paid by cheque");
        EXPECT_TRUE(memo.setText("Call before delivery"));
        EXPECT_EQ(held, "Call before delivery");
        // Five characters too many: for TDT:COMMENTS 255 go in and 250 stay, and the call still
        // returns true. Typing into a control is stricter, as the window tests below show.
        EXPECT_TRUE(memo.setText(std::string(c.capacity + 5, 'x')));
        EXPECT_EQ(held.size(), c.capacity) << "an assignment is cut to the memo as a string's is";
        memo.clear();
        EXPECT_EQ(held, "");

        // An expression bound to it reads the memo as it is when evaluated.
        Bindings names;
        names.bind("NOTES", memo);
        ASSERT_NE(names.find("NOTES"), nullptr);
        EXPECT_EQ(names.find("NOTES")->kind, Binding::Kind::StdString);
    }
    // A misspelt name, a subscript on a memo and a file without such a memo all give a field that
    // is not valid, and no exception.
    for (const char *unknown : {"CUS:COMMENT", "CUS:COMMENTS[1]", "TRN:COMMENTS"})
        EXPECT_FALSE(dictionaryField(unknown).valid()) << unknown;
}

// A report names a memo and a field as a window does, without binding
// them: each is the calling thread's, read when the band prints.
TEST_F(MemoControls, AReportPrintsTheThreadsMemoByItsDeclaredName)
{
    ReportControl number;
    number.feq = 1;
    number.at = {0, 0, 1000, 150};
    number.use = "JOB:JOBNUMBER";
    number.picture = "@s6";
    // Copied from the job number's control, so feq, position, use and picture must each be
    // replaced; a picture left over would print the memo through the job number's @s6.
    ReportControl comments = number;
    comments.feq = 2;
    comments.at = {1000, 0, 4000, 150};
    comments.use = "JOB:Comments";
    comments.picture = "";
    ReportDef def;
    def.name = "Job notes";
    def.body = {0, 0, 6000, 9000};
    def.bands = {{"?DETAIL", BandKind::Detail, {0, 0, 6000, 200}, "", false, false, false, {},
                  {number, comments}}};
    ReportFixedMeasurer measurer;
    OpenedFile jobs(Access::Jobs);
    Report r(def, measurer);
    // The definition is complete before any value is stored, and both rounds overwrite the same
    // buffer and memo. Four different texts in this order are possible only if each print reads
    // the values anew. No record is inserted.
    for (const auto &[job, memo] : {std::pair{"J1", "Roof first"}, std::pair{"J2", "Call ahead"}}) {
        JOB->JOBNUMBER = job;
        jobs->Memo(0) = memo;
        r.print("?DETAIL");
    }
    const PageModel model = r.close();
    std::vector<std::string> texts;
    for (const PageText *t : model.pages.at(0).texts())
        texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"J1", "Roof first", "J2", "Call ahead"}));
}

// Registered while the program's statics are set up and found again by the same two names in
// MemoWindow::open.
const WindowDefRegistration vendorNotesDef("tevotest$memo01", {
    .label = "P1$WINDOW",
    .caption = "Vendor Notes",
    .at = {10, 10, 220, 120},
    .controls = {
        {.type = ControlType::Entry, .feq = "?CUS:CODE", .picture = "@s10", .use = "CUS:CODE"},
        {.type = ControlType::Text, .feq = "?CUS:COMMENTS", .at = {4, 20, 200, 60}, .use = "CUS:COMMENTS"},
        {.type = ControlType::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
    },
});

// The members depend on each other in this order: the scheduler takes the clock's address and the
// driver takes the scheduler, so the clock must be built first and destroyed last.
struct MemoWindow : DictionarySession {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    // Stays -1 until the form reaches its Insert, then holds that call's result. The tests wait
    // for the change.
    int inserted = -1;

    // A form over the thread's CUSTOMER buffer and memo; OK stores them as
    // a new record.
    Window &open(const std::string &memo)
    {
        // The memo text is captured by value because the form's loop goes on after open() has
        // returned and its argument may be gone.
        drv.start([this, memo] {
            OpenedFile customers(Access::CUSTOMER);
            // Priming resets the record, so it has to come before the code and the memo are filled
            // in.
            Access::CUSTOMER->PrimeRecord();
            CUS->CODE = "HARBOUR";
            Access::CUSTOMER->Memo(0) = memo;
            Window w(windowDef("tevotest$memo01", "P1$WINDOW"));
            w.open();
            while (w.accept()) {
                const Event &e = w.event();
                if (e.code == event::Accepted && e.control == w.feq("?OK"))
                    w.acceptAll();
                else if (e.code == event::Completed) {
                    // Completed arrives only when acceptAll has got through every control. Refused
                    // text stops that pass, so nothing is stored and the window stays open.
                    inserted = Access::CUSTOMER->Insert();
                    w.endLoop();
                }
            }
        });
        return drv.window("Vendor Notes");
    }

    // Reads the memo back from the file through an opening of its own. The text is returned as a
    // copy, since the next fetch overwrites the manager's string.
    std::string stored(const char *code)
    {
        OpenedFile customers(Access::CUSTOMER);
        CUS->CODE = code;
        EXPECT_EQ(Access::CUSTOMER->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
        return Access::CUSTOMER->Memo(0);
    }
};

TEST_F(MemoWindow, ATextControlEditsTheMemoTheFileStores)
{
    Window &w = open("Pays by cheque\r\nonly on Fridays");
    EXPECT_EQ(drv.shows(w, "?CUS:COMMENTS"), "Pays by cheque\r\nonly on Fridays");

    // Exactly full: the first line with its \r\n is 29 characters, and 2019 more make 2048. The
    // line end counts as two.
    const std::string full = "Deliveries to the rear gate\r\n" + std::string(2048 - 29, 'n');
    drv.typeAndLeave(w, "?CUS:COMMENTS", full);
    EXPECT_EQ(w.refusal(), "");
    EXPECT_EQ(w.contents(w.feq("?CUS:COMMENTS")).text(), full);
    drv.press(w, "?OK");
    ASSERT_TRUE(drv.waitUntil([&] { return inserted != -1; }));
    EXPECT_EQ(inserted, Level::Benign);
    EXPECT_EQ(stored("HARBOUR"), full);
}

TEST_F(MemoWindow, TextBeyondTheMemoIsRefusedAndTheMemoKept)
{
    Window &w = open("Pays by cheque");
    const int comments = w.feq("?CUS:COMMENTS");
    // One character over the capacity is the smallest text that must be refused.
    drv.typeAndLeave(w, "?CUS:COMMENTS", std::string(2049, 'y'));
    EXPECT_EQ(w.refusal(), "Enter at most 2048 characters");
    EXPECT_EQ(w.refused(), comments);
    EXPECT_EQ(w.contents(comments).text(), "Pays by cheque");

    // Scripted before OK is pressed, because the pass started by that button meets the refused
    // text and shows the message.
    script->expectMessage("Enter at most 2048 characters", button::Ok);
    drv.press(w, "?OK");
    EXPECT_EQ(inserted, -1) << "OK's pass stops on the refused text";
    // Text that fits replaces the refused entry, so the same button now completes its pass and the
    // record is stored.
    drv.typeAndLeave(w, "?CUS:COMMENTS", "Pays by cheque, net 30");
    drv.press(w, "?OK");
    ASSERT_TRUE(drv.waitUntil([&] { return inserted != -1; }));
    EXPECT_EQ(stored("HARBOUR"), "Pays by cheque, net 30");
}

} // namespace
} // namespace tevo::testing
