// The cheque printing and its dialogs, run headless on the posting data
// set with the printers replaced by a recorder: one cheque's page against
// its layout, three cheques to a PDF from the preview, rows that get no
// cheque and use no number, the longest words in two lines, the alignment
// cheque straight to the printer with the thread's buffers untouched, two
// runs at once on two logical threads, and the start number's proposal and
// its refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "payables/check_dialogs.h"
#include "payables/check_words.h"
#include "payables/print_checks.h"
#include "runtime/dialogs/standard.h"
#include "runtime/pictures/picture.h"
#include "runtime/qt/qt_print.h"
#include "runtime/system/ini.h"
#include "tests/payables/support/cheque_fixture.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

using tevopays::PrintedCheck;
using Cheques = ChequeData;

// "x,y text" of every text on a page.
std::multiset<std::string> placed(const Page &p)
{
    // A multiset keeps repeats, so a text printed twice at one place makes a difference to the
    // comparison where a plain set would hide it.
    std::multiset<std::string> out;
    for (const PageText *t : p.texts())
        out.insert(std::to_string(t->box.x) + "," + std::to_string(t->box.y) + " " + t->text);
    return out;
}


// The whole page is compared at once: a text that is missing, extra, moved or doubled fails, not
// only a wrong value. After the page, the test checks what the run reports about the cheque it
// printed.
TEST_F(Cheques, OneChequeCarriesItsTwentyFourItemsAtTheirPlaces)
{
    const TransRecord pay = document("1234.56");
    Call call;
    toPreview(1, "1001", call);
    ASSERT_TRUE(drv.isOpen(kPreview));
    Window &preview = drv.window(kPreview);
    // Printing has to come before ?Close, since the job is sent from the open preview. Each
    // recorded job is a pair: the page model first, the printer settings second.
    drv.press(preview, "?PrintPage");
    ASSERT_EQ(jobs.size(), 1u);
    const PageModel &m = jobs[0].first;
    ASSERT_EQ(m.count(), 1);
    drv.press(preview, "?Close");
    drv.settle();
    ASSERT_TRUE(call.ended);
    EXPECT_EQ(call.result, 1001);

    // The date goes through the same picture the cheque is expected to use, so the expected text
    // follows kToday and is not a typed copy of it.
    const std::string date = FORMAT(Value(kToday), "@d2");
    const std::string number = std::to_string(pay.INVOICENUMBER);
    // Each entry is position, one space, then text. The words entry shows two spaces because its
    // text itself begins with one. The cheque number is padded to six digits, so 1001 reads
    // 001001, and it stands on the page twice, while the date and the amount each stand there
    // three times.
    const std::multiset<std::string> expected{
        "406,677 Invoice Number:",
        "1385,677 " + number,
        "6500,677 Check Number:",
        "7500,677 001001",
        "7250,917 " + date,
        "396,1010 Rent for April",
        "5650,1375 Check Amount:",
        "6750,1375 1,234.56",
        "5740,5063 " + date,
        "6865,5063 1,234.56",
        "719,5271  One Thousand Two Hundred Thirty-Four and 56/100",
        "719,5719 Cheque Payee Ltd",
        "719,5896 1 Mill Lane",
        "719,6073 Second Line",
        "719,6250 Northtown",
        "719,6427 NT1 2AB",
        "406,7677 Invoice Number:",
        "1385,7677 " + number,
        "6500,7677 Check Number:",
        "7500,7677 001001",
        "396,8010 Rent for April",
        "7250,8010 " + date,
        "5650,8490 Check Amount:",
        "6750,8479 1,234.56",
    };
    EXPECT_EQ(placed(m.pages[0]), expected);
    for (const PageText *t : m.pages[0].texts()) {
        EXPECT_EQ(t->font.face, "Arial") << t->text;
        EXPECT_EQ(t->font.size, 10) << t->text;
    }
    // findText is given the leading space as well, as the words of this amount carry it on the
    // page.
    const PageText *words = m.pages[0].findText(" One Thousand Two Hundred Thirty-Four and 56/100");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->feq, tevopays::cheque::Words);
    EXPECT_EQ(words->box.width, 6594);
    EXPECT_EQ(m.width, 8500);
    EXPECT_EQ(m.height, 11000);

    ASSERT_EQ(call.printed.cheques.size(), 1u);
    EXPECT_EQ(call.printed.cheques[0].documentId, pay.SYSID);
    // The tag row is read after the run has ended, so this also requires that printing leaves the
    // row in the file.
    EXPECT_EQ(call.printed.cheques[0].tagId, all<Tag2PrntRecord>(FileId::Tag2Prnt).at(0).TAGID);
    EXPECT_EQ(call.printed.cheques[0].number, 1001);
    EXPECT_EQ(call.printed.cheques[0].amount, dec("1234.56"));
    EXPECT_TRUE(call.printed.delivered);
}

// The documents are stored b, a, c but tagged a, b, c. Numbers 41, 42 and 43 must follow the tags;
// a run in stored order would give 41 to b and fail.
TEST_F(Cheques, ThreeChequesGoToAPdfInTagOrderWithFollowingNumbers)
{
    sample::ensureGuiApp();
    // Tagged in another order than stored.
    const TransRecord b = document("20.00", "P", false);
    const TransRecord a = document("10.00");
    // A tag takes two parts: the row in the tag file, which sets the place in the order, and the
    // document's own TAGGED field. With the row alone the document would be skipped as no longer
    // tagged.
    tagRow(b.SYSID);
    {
        // The this-> is needed: the new variable has the method's name and hides it from its own
        // initializer onwards.
        TransRecord stored = this->stored(b.SYSID);
        stored.TAGGED = 1;
        restore(stored);
    }
    const TransRecord c = document("30.00");
    Call call;
    toPreview(2, "41", call);
    ASSERT_TRUE(drv.isOpen(kPreview));
    const std::string pdf = folder + "/cheques.pdf";
    DialogAnswer file;
    file.confirmed = true;
    file.file = pdf;
    // The answer is queued before ?Pdf is pressed, because the file dialog opened by that press
    // takes its answer from the script.
    script->expect({DialogKind::File}, file);
    drv.press(drv.window(kPreview), "?Pdf");
    drv.press(drv.window(kPreview), "?Close");
    drv.settle();
    ASSERT_TRUE(call.ended);
    // The result is the first number used, 41, and not the last one, 43.
    EXPECT_EQ(call.result, 41);
    EXPECT_TRUE(call.printed.delivered);
    EXPECT_TRUE(jobs.empty()) << "nothing went to a printer";

    std::vector<std::pair<std::int32_t, std::int32_t>> numbered;
    for (const PrintedCheck &p : call.printed.cheques)
        numbered.emplace_back(p.documentId, p.number);
    EXPECT_EQ(numbered, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                            {a.SYSID, 41}, {b.SYSID, 42}, {c.SYSID, 43}}));

    const std::string text = sample::pdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
    EXPECT_EQ(sample::pdfPages(text), 3);
    // Each number stands twice on its cheque and find returns the upper one. Only the third is
    // checked against npos: npos is the largest value, so a missing first or second number fails
    // one of the two comparisons below.
    const std::size_t first = text.find("000041"), second = text.find("000042"), third = text.find("000043");
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(text.find("Ten and 00/100"), text.find("Twenty and 00/100"));
    EXPECT_LT(text.find("Twenty and 00/100"), text.find("Thirty and 00/100"));
    // The payee's whole address under the name, line by line, on the paper.
    std::size_t at = text.find("Cheque Payee Ltd", first);
    for (const char *line : {"1 Mill Lane", "Second Line", "Northtown", "NT1 2AB"}) {
        // Each search starts where the line before was found, so the address must appear in this
        // order. Staying below second, the place of 000042, keeps a match on a later cheque from
        // counting.
        const std::size_t next = text.find(line, at);
        EXPECT_NE(next, std::string::npos) << line;
        EXPECT_LT(next, second) << line << " on the first cheque";
        at = next;
    }
}

// Eight rows are tagged and six of them get no cheque. The two good ones stand first and last, so
// if a skipped row used up a number, the last cheque would not be 501.
TEST_F(Cheques, RowsThatAreNoPaymentToPayPrintNothingAndUseNoNumber)
{
    const TransRecord first = document("10.00");
    tagRow(777777);                                    // a document gone
    const TransRecord negative = document("-5.00");    // a balance below 0
    const TransRecord refund = document("8.00", "R");  // not a payment
    const TransRecord untagged = document("9.00");
    {
        // The tag row stays while the document's TAGGED is cleared, so the run has to look at the
        // document and not trust the row alone.
        TransRecord s = stored(untagged.SYSID);
        s.TAGGED = 0;                                  // untagged since
        restore(s);
    }
    // One cent more than 99,999,999.99, the amount that the alignment cheque prints.
    const TransRecord huge = document("100000000.00");
    const TransRecord settled = document("0.00");      // allocated in full
    const TransRecord last = document("20.00");

    // The reasons come in tag order within a single message. A payment is named by its invoice
    // number, a refund is called a document, and a row whose document is gone can only show the id
    // held in the tag.
    script->expectMessage("No check was printed for: document 777777 (no longer on file), payment " +
                              std::to_string(negative.INVOICENUMBER) + " (its balance is below 0), document " +
                              std::to_string(refund.INVOICENUMBER) + " (not a payment), payment " +
                              std::to_string(untagged.INVOICENUMBER) + " (no longer tagged), payment " +
                              std::to_string(huge.INVOICENUMBER) + " (its balance is too large for a check), payment " +
                              std::to_string(settled.INVOICENUMBER) + " (its balance is 0).",
                          button::Ok);
    PageModel pages;
    const CheckAttempt printed = runToPreview("500", pages);
    ASSERT_EQ(script->shown().size(), 1u) << "one message, before the preview";

    std::vector<std::pair<std::int32_t, std::int32_t>> numbered;
    for (const PrintedCheck &p : printed.cheques)
        numbered.emplace_back(p.documentId, p.number);
    EXPECT_EQ(numbered, (std::vector<std::pair<std::int32_t, std::int32_t>>{{first.SYSID, 500}, {last.SYSID, 501}}));
    EXPECT_EQ(printed.firstNumber, 500);
    ASSERT_EQ(pages.count(), 2) << "a page for each cheque, none for the rows skipped";
    EXPECT_NE(pages.pages[1].findText("000501"), nullptr);
}

// The words item's lines on a cheque's page, in order.
std::vector<const PageText *> wordLines(const Page &page)
{
    // Words that wrap become several texts with the same control number, so they are collected by
    // control; a search for the full sentence would miss them.
    std::vector<const PageText *> lines;
    for (const PageText *t : page.texts())
        if (t->feq == tevopays::cheque::Words)
            lines.push_back(t);
    return lines;
}

// These words start without a space, unlike those for 1,234.56 in the first test.
constexpr const char *kLongestWords =
    "Seventy-Three Million Three Hundred Seventy-Three Thousand Three Hundred Seventy-Three and 77/100";

TEST_F(Cheques, TheLongestWordsBreakBetweenWordsAndKeepTheCents)
{
    document("73373373.77");
    PageModel pages;
    runToPreview("1", pages);
    ASSERT_EQ(pages.count(), 1);
    // Printed with the fonts of the machine when a graphical application
    // runs: however many lines those need, within the box, every word.
    const std::vector<const PageText *> lines = wordLines(pages.pages[0]);
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.size(), 2u);
    std::string joined;
    for (const PageText *t : lines) {
        // The space lost at a line break is put back here. A break inside a word would leave a
        // stray space in the joined text and fail the comparison below.
        joined += (joined.empty() ? "" : " ") + t->text;
        // The box ends at 5271 + 416 = 5687, and the payee's name starts at 5719.
        EXPECT_LE(t->box.bottom(), 5271 + 416) << "inside its box, above the name";
    }
    EXPECT_EQ(joined, kLongestWords);

    // The fixed metrics are wider than the printing fonts: the words need
    // both lines there, broken between two words.
    const ReportFixedMeasurer fixed;
    // The layout is printed directly with the fixed measurer, without a run, so the break does not
    // depend on the fonts installed. The other ten names are bound to empty strings and only the
    // words have content.
    Report report(tevopays::checkLayout(), fixed);
    for (const char *name : {"TRN:INVOICENUMBER", "TRN:DESCRIPTION", "TRN:BALANCE", "StartCheckNo", "CheckDate",
                             "CUS:NAME", "CUS:ADDRESS1", "CUS:ADDRESS2", "CUS:ADDRESS3", "CUS:ADDRESS4"})
        report.bindValue(name, Value(std::string()));
    report.bindValue("CheckWordAmount", Value(*tevopays::CheckWords(dec("73373373.77"))));
    report.print("?DETAIL");
    const PageModel m = report.close();
    const std::vector<const PageText *> two = wordLines(m.pages.at(0));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->box.y, 5271);
    EXPECT_EQ(two[1]->box.y, 5271 + fixed.lineHeight(two[1]->font));
    EXPECT_LE(two[1]->box.bottom(), 5271 + 416);
    EXPECT_EQ(two[0]->text + " " + two[1]->text, kLongestWords);
}

TEST_F(Cheques, TheAlignmentChequeGoesStraightToTheProgramsPrinterAndLeavesTheBuffers)
{
    document("10.00");
    programPrinter().printer = "Cheques";
    // Starts at -1 so that the expected 0 can only come from the call.
    std::int32_t result = -1;
    bool ended = false, buffersKept = false;
    drv.start([&] {
        // The buffers belong to the logical thread, so they are filled, copied and compared inside
        // the thread that calls PrintChecks.
        TRN->SYSID = 4242;
        TRN->DESCRIPTION = "mine";
        CUS->CODE = "BOLT";
        CUS->NAME = "Bolt and Nut";
        const TransRecord trn = *TRN;
        const CUSTOMERRecord cus = *CUS;
        result = PrintChecks(0);
        buffersKept = std::memcmp(&trn, &*TRN, sizeof trn) == 0 && std::memcmp(&cus, &*CUS, sizeof cus) == 0;
        ended = true;
    });
    drv.settle();
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and the
    // printer's name would stay set for later tests.
    programPrinter().printer.clear();
    ASSERT_TRUE(ended) << "no preview, no dialog";
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(buffersKept);
    EXPECT_TRUE(script->shown().empty());
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].second.printer, "Cheques");
    EXPECT_EQ(jobs[0].second.documentName, "PrintChecks");
    const PageModel &m = jobs[0].first;
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    for (const char *text : {"999999", "99999999", "99,999,999.99",
                             "Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and "
                             "99/100",
                             "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"})
        EXPECT_NE(p.findText(text), nullptr) << text;
    const std::multiset<std::string> all = placed(p);
    // findText only proves that a text is somewhere on the page. These counts tie the name and the
    // number to the places they have on a real cheque, which is what an alignment cheque must
    // show.
    EXPECT_EQ(all.count("719,5719 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), 1u);
    EXPECT_EQ(all.count("7500,677 999999"), 1u);
}

TEST_F(Cheques, ARunCancelledOnItsWayHandsBackNoCheque)
{
    for (int i = 0; i < 200; ++i)
        document("10.00");
    // The report is declared outside the thread's lambda so the test can watch RecordsAccepted
    // during the run and ask for the result after it.
    tevopays::PrintChecksReport report(1);
    report.OneRecordPerTick = true;   // caught halfway on the manual clock
    int response = 0;
    drv.start([&] { response = report.Run(); });
    confirmStart("1");
    ASSERT_TRUE(drv.waitUntil([&] { return report.RecordsAccepted >= 50; }));
    // Makes sure the cancel comes while documents are still unread; with all 200 accepted the test
    // would prove nothing about stopping halfway.
    ASSERT_LT(report.RecordsAccepted, 200);
    drv.press(drv.window("Report Progress..."), "?Progress:Cancel");
    drv.settle();
    EXPECT_EQ(response, 2);
    EXPECT_FALSE(drv.isOpen(kPreview));
    const CheckAttempt printed = report.result();
    EXPECT_EQ(printed.firstNumber, 1) << "the number was confirmed";
    EXPECT_TRUE(printed.cheques.empty()) << "no page was made, so no cheque exists";
    EXPECT_FALSE(printed.delivered);
}

TEST_F(Cheques, AnEmptyTagFileIsToldAndAsksForNoNumber)
{
    script->expectMessage("You must tag records before printing checks.", button::Ok, "Record tagging");
    std::int32_t result = -1;
    CheckAttempt printed;
    bool ended = false;
    start(1, result, printed, ended);
    drv.settle();
    // A run waiting in the start number window would not have ended, so this already rules out the
    // question being asked.
    ASSERT_TRUE(ended);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(drv.isOpen(kStartWindow));
    EXPECT_TRUE(printed.cheques.empty());
}

TEST_F(Cheques, TwoRunsOnTwoThreadsEachKeepTheirOwnStartNumber)
{
    const TransRecord a = document("10.00");
    const TransRecord b = document("20.00");
    std::int32_t firstResult = -1, secondResult = -1;
    CheckAttempt firstPrinted, secondPrinted;
    bool firstEnded = false, secondEnded = false;
    start(1, firstResult, firstPrinted, firstEnded);
    confirmStart("100");
    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen(kPreview); }));
    // The second run starts while the first one's preview is open.
    const int second = start(1, secondResult, secondPrinted, secondEnded);
    confirmStart("700");
    // The first run's preview is open all along, so isOpen would be true at once. Comparing the
    // thread waits for the preview of the second run.
    ASSERT_TRUE(drv.waitUntil([&] { return drv.window(kPreview).thread() == second; }));
    drv.press(drv.window(kPreview), "?Close");
    drv.settle();
    // The second run's preview is closed first; the first run's must still be there, untouched by
    // it.
    ASSERT_TRUE(drv.isOpen(kPreview));
    drv.press(drv.window(kPreview), "?Close");
    drv.settle();
    ASSERT_TRUE(firstEnded);
    ASSERT_TRUE(secondEnded);
    EXPECT_EQ(firstResult, 100);
    EXPECT_EQ(secondResult, 700);
    // Both runs print the same two tagged documents, as neither run removes the tags. Only the
    // numbers differ: 100 and 101 in the first, 700 and 701 in the second, although the second was
    // confirmed while the first was unfinished.
    ASSERT_EQ(firstPrinted.cheques.size(), 2u);
    ASSERT_EQ(secondPrinted.cheques.size(), 2u);
    EXPECT_EQ(firstPrinted.cheques[1].number, 101);
    EXPECT_EQ(secondPrinted.cheques[0].number, 700);
    EXPECT_EQ(secondPrinted.cheques[1].number, 701);
    EXPECT_EQ(secondPrinted.cheques[1].documentId, b.SYSID);
    EXPECT_EQ(firstPrinted.cheques[0].documentId, a.SYSID);
}

} // namespace
} // namespace tevo::testing
