// The cheque run's dialogs and its attempts, headless with the printers
// replaced by a recorder: the start number proposed from "LastCheck" and
// the numbers refused; the paper-jam question; "LastCheck" after every
// attempt that reached a printer, and not after one closed unprinted, the
// alignment cheque or a cancelled start number; a write that fails is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "payables/check_dialogs.h"
#include "payables/check_run.h"
#include "payables/procedures.h"
#include "runtime/system/ini.h"
#include "tests/payables/support/cheque_fixture.h"

namespace tevo::testing {
namespace {

using tevopays::AskPost;
using tevopays::PrintedCheck;
using tevopays::GetStartCheckNo;

constexpr const char *kPaperJam = "Paper Jam Check";

struct ChequeRun : ChequeData {
    std::string lastCheck() const { return IniFile("APCHK.INI").read("AP Checks", "LastCheck", "(none)"); }
    void setLastCheck(const char *value) { ASSERT_TRUE(IniFile("APCHK.INI").write("AP Checks", "LastCheck", value)); }

    // Starts a dialog on a thread of its own; `answer` gets its answer.
    template <class F>
    void startDialog(F dialog, std::int32_t &answer, bool &ended)
    {
        ended = false;
        answer = -1;
        drv.start([&answer, &ended, dialog] {
            answer = dialog();
            ended = true;
        });
    }

    // Starts the cheque run, answering its first question; `post` in
    // place of the posting when given.
    void startRun(bool &ended, bool alignment, tevopays::ChequePosting post = {})
    {
        script->expectMessage("Print alignment Check?", alignment ? button::Yes : button::No,
                              "Align checks in printer");
        ended = false;
        drv.start([&ended, post] {
            if (post)
                tevopays::checkRun(post);
            else
                tevopays::checkRun();
            ended = true;
        });
    }

    // One attempt of a run on its preview: confirm `start`, print the page
    // shown or not, close the preview.
    void attempt(const char *start, bool print)
    {
        confirmStart(start);
        ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen(kPreview); }));
        if (print)
            drv.press(drv.window(kPreview), "?PrintPage");
        drv.press(drv.window(kPreview), "?Close");
        drv.settle();
    }
};

TEST_F(ChequeRun, TheStartNumberProposedIsLastCheckWhenItIsAChequeNumber)
{
    const struct {
        const char *stored;   // nullptr: no key
        const char *shown;
    } cases[] = {
        {nullptr, "000001"}, {"1004", "001004"}, {" 77 ", "000077"}, {"999999", "999999"},
        {"abc", "000000"},   {"12abc", "000000"}, {"-5", "000000"},  {"0", "000000"},
        {"1000000", "000000"}, {"", "000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        std::filesystem::remove("APCHK.INI");
        if (c.stored)
            setLastCheck(c.stored);
        std::int32_t answer = 0;
        bool ended = false;
        startDialog([] { return GetStartCheckNo(1); }, answer, ended);
        ASSERT_TRUE(drv.isOpen(kStartWindow));
        Window &w = drv.window(kStartWindow);
        EXPECT_EQ(drv.shows(w, "?STARTCHECKNO"), c.shown);
        drv.press(w, "?Cancel");
        drv.settle();
    ASSERT_TRUE(ended);
        EXPECT_EQ(answer, 0);
    }
}

TEST_F(ChequeRun, AStartNumberWhoseRunPassesTheLastNumberIsRefusedAndTheDialogStays)
{
    std::int32_t answer = 0;
    bool ended = false;
    startDialog([] { return GetStartCheckNo(3); }, answer, ended);
    Window &w = drv.window(kStartWindow);
    const struct {
        const char *typed;
        const char *message;
    } refused[] = {
        {"999998", "Check numbers go from 1 to 999999: 3 checks cannot start at 999998."},
        {"999999", "Check numbers go from 1 to 999999: 3 checks cannot start at 999999."},
        {"0", "Check numbers go from 1 to 999999: 3 checks cannot start at 0."},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.typed);
        script->expectMessage(r.message, button::Ok, "Starting Check Number");
        drv.type(w, "?STARTCHECKNO", r.typed);
        drv.press(w, "?Ok");
        drv.settle();
        EXPECT_FALSE(ended) << "the dialog stays";
        EXPECT_TRUE(drv.isOpen(kStartWindow));
    }
    drv.type(w, "?STARTCHECKNO", "999997");
    drv.press(w, "?Ok");
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, 999997) << "its last cheque is 999999";
    EXPECT_EQ(script->shown().size(), 3u);
}

TEST_F(ChequeRun, ClosingEitherDialogAnswersZero)
{
    std::int32_t answer = 0;
    bool ended = false;
    startDialog([] { return GetStartCheckNo(1); }, answer, ended);
    drv.type(drv.window(kStartWindow), "?STARTCHECKNO", "55");
    drv.close(drv.window(kStartWindow));
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, 0) << "a number typed is not taken by a close";

    const struct {
        const char *button;   // nullptr: closed
        std::int32_t answer;
    } asks[] = {{"?Yes", 1}, {"?No", 0}, {nullptr, 0}};
    for (const auto &a : asks) {
        SCOPED_TRACE(a.button ? a.button : "closed");
        startDialog([] { return AskPost(); }, answer, ended);
        ASSERT_TRUE(drv.isOpen(kPaperJam));
        Window &w = drv.window(kPaperJam);
        EXPECT_EQ(drv.shows(w, "?Question"), "Did all the checks print correctly?");
        if (a.button)
            drv.press(w, a.button);
        else
            drv.close(w);
        drv.settle();
    ASSERT_TRUE(ended);
        EXPECT_EQ(answer, a.answer);
    }
}

TEST_F(ChequeRun, EveryAttemptThatReachedAPrinterMovesLastCheckPastItsCheques)
{
    document("10.00");
    document("20.00");
    bool ended = false;
    startRun(ended, false);
    // Attempt 1 is spoiled by a paper jam.
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000001");
    attempt("1", true);
    EXPECT_EQ(lastCheck(), "3") << "cheques 1 and 2 went out";
    drv.press(drv.window(kPaperJam), "?No");
    drv.settle();
    // Attempt 2 proposes the numbers after the spoiled cheques.
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000003");
    attempt("3", true);
    EXPECT_EQ(lastCheck(), "5");
    drv.press(drv.window(kPaperJam), "?No");
    drv.settle();
    // Attempt 3: the start number cancelled ends the run, nothing posted.
    drv.press(drv.window(kStartWindow), "?Cancel");
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(lastCheck(), "5");
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_EQ(all<Tag2PrntRecord>(FileId::Tag2Prnt).size(), 2u) << "the tags stay";

    // A run whose attempt is closed without printing leaves it and ends:
    // no cheque went out, so there is nothing to ask about or post.
    startRun(ended, false);
    attempt("5", false);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(drv.isOpen(kPaperJam));
    EXPECT_EQ(lastCheck(), "5");

    // The alignment cheque prints alone and leaves it too.
    startRun(ended, true);
    ASSERT_TRUE(ended);
    EXPECT_EQ(jobs.size(), 3u);
    EXPECT_EQ(lastCheck(), "5");
}

TEST_F(ChequeRun, TheAcceptedAttemptsChequesAreWhatThePostingGets)
{
    const TransRecord a = document("10.00");
    const TransRecord b = document("20.50");
    const std::vector<Tag2PrntRecord> tags = all<Tag2PrntRecord>(FileId::Tag2Prnt, Tag2PrntRecord::ByTagId.index);
    ASSERT_EQ(tags.size(), 2u);
    const struct {
        bool committed;
        const char *meanwhile;   // what another run stores while this one posts
        const char *after;
    } cases[] = {{true, "2", "42"}, {true, "900", "900"}, {true, "abc", "42"}, {false, "2", "2"}};
    for (const auto &c : cases) {
        const bool committed = c.committed;
        SCOPED_TRACE(std::string(committed ? "committed, " : "not posted, ") + c.meanwhile);
        std::filesystem::remove("APCHK.INI");
        std::vector<std::vector<PrintedCheck>> posted;
        bool ended = false;
        startRun(ended, false, [&](std::span<const PrintedCheck> cheques) {
            posted.emplace_back(cheques.begin(), cheques.end());
            // Another run stored a number meanwhile: a committed posting
            // stores its own next number again, unless the other's is
            // higher (its cheques went out under the numbers below it).
            EXPECT_TRUE(IniFile("APCHK.INI").write("AP Checks", "LastCheck", c.meanwhile));
            return committed;
        });
        attempt("1", true);
        drv.press(drv.window(kPaperJam), "?No");
        drv.settle();
        attempt("40", true);
        drv.press(drv.window(kPaperJam), "?Yes");
        drv.settle();
        ASSERT_TRUE(ended);
        ASSERT_EQ(posted.size(), 1u) << "only the accepted attempt is posted";
        ASSERT_EQ(posted[0].size(), 2u);
        const PrintedCheck expected[] = {{tags[0].TAGID, a.SYSID, 40, dec("10.00")},
                                         {tags[1].TAGID, b.SYSID, 41, dec("20.50")}};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(posted[0][i].tagId, expected[i].tagId);
            EXPECT_EQ(posted[0][i].documentId, expected[i].documentId);
            EXPECT_EQ(posted[0][i].number, expected[i].number);
            EXPECT_EQ(posted[0][i].amount, expected[i].amount);
        }
        EXPECT_EQ(lastCheck(), c.after);
    }
}

TEST_F(ChequeRun, ANextNumberThatCannotBeWrittenIsTold)
{
    document("10.00");
    std::filesystem::create_directory("APCHK.INI");   // no file can be written there
    bool ended = false;
    startRun(ended, false);
    script->expectMessage("The next check number (8) could not be written to APCHK.INI", button::Ok);
    attempt("7", true);
    ASSERT_TRUE(drv.isOpen(kPaperJam)) << "the run goes on to its question";
    drv.press(drv.window(kPaperJam), "?No");
    drv.settle();
    drv.press(drv.window(kStartWindow), "?Cancel");
    drv.settle();
    ASSERT_TRUE(ended);
}

} // namespace
} // namespace tevo::testing
