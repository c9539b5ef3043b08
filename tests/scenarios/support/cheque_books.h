// The cheque run's books, for the scenarios that drive it through the
// program: the road's books with two vendors' open invoices and credit
// notes and their stored payments and a refund, each stored and posted in
// one frame as its form completes it (before the program starts), the
// printers replaced by a recorder of the jobs, and the readings a test makes
// after each step as another program reads the data set: documents, tags,
// allocation rows, vendors, "LastCheck".
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/errorclass.h"
#include "payables/payment_list.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "runtime/qt/qt_print.h"
#include "runtime/values/packed.h"
#include "runtime/system/ini.h"
#include "scenarios/support/road_books.h"
#include "storage/transaction.h"

namespace tevo::testing {

struct ChequeBooks : RoadBooks {
    static constexpr const char *kList = "BrowseVendorPayments";
    static constexpr const char *kStartWindow = "Starting Check Number";
    static constexpr const char *kPreview = "Print Preview";
    static constexpr const char *kPaperJam = "Paper Jam Check";
    static constexpr const char *kUnpaidTab = "By Vendor (&Un-Paid)";

    std::vector<std::pair<PageModel, PrintJob>> jobs;
    PrintSender previous;
    std::int32_t nextId = 0;

    void SetUp() override
    {
        RoadBooks::SetUp();
        previous = setPrintSender([this](const PageModel &m, const PrintJob &job, std::string *) {
            jobs.emplace_back(m, job);
            return true;
        });
    }
    void TearDown() override
    {
        setPrintSender(std::move(previous));
        RoadBooks::TearDown();
    }

    // A payables document of `vendor`: "I" invoice, "C" credit note, "P"
    // payment, "R" refund, of `total`, no tax, dated `daysAgo` before the
    // books' today, in period 4 of 2026.
    static TransRecord document(const char *vendor, const char *type, std::int32_t number, const char *total,
                                int daysAgo)
    {
        const bool cash = type[0] == 'P' || type[0] == 'R';
        TransRecord t;
        t.CUSTOMER = vendor;
        t.SOURCE = "P";
        t.INVOICEORCASH = cash ? "C" : "I";
        t.TYPE = type;
        t.INVOICENUMBER = number;
        t.DESCRIPTION = std::string(cash ? "Cheque " : "Supplies ") + std::to_string(number);
        t.DATE = kBooksToday - daysAgo;
        t.AMOUNT = dec(total);
        t.TOTAL = dec(total);
        t.BALANCE = dec(total);
        t.PERIOD = 4;
        t.YEAR = 2026;
        if (cash) {
            t.BANKACCOUNT = kBooksBank;
            t.BANKTYPE = type;
        } else {
            t.GLACCOUNT = 5000;
            t.DEPARTMENT = "ADM";
        }
        return t;
    }

    // Stores the documents and posts each in one frame, as their forms
    // complete them; their ids by number.
    std::map<std::int32_t, std::int32_t> storePosted(std::vector<TransRecord> docs)
    {
        std::map<std::int32_t, std::int32_t> ids;
        for (TransRecord &d : docs) {
            d.SYSID = ++nextId;
            ids[byValue(d.INVOICENUMBER)] = d.SYSID;
            const bool posted = asAnotherProgram([&] {
                if (!addRecord(*ds, FileId::Trans, d).ok() || !moveBanks(*ds, nullptr, &d).ok())
                    return false;
                *PostingRecord = d;
                return InsertPurchaseInvoice() == PostingOutcome::Complete;
            });
            EXPECT_TRUE(posted) << d.INVOICENUMBER;
        }
        checkInvariants();
        return ids;
    }

    // Deletes an unallocated payment as its form deletes it, in one frame:
    // its tag row, the document, and its posting reversed.
    void deletePayment(std::int32_t sysId)
    {
        const TransRecord stored = doc(sysId);
        std::int32_t tagId = 0;
        for (const Tag2PrntRecord &t : read<Tag2PrntRecord>(FileId::Tag2Prnt))
            if (t.SYSID == sysId)
                tagId = t.TAGID;
        const bool deleted = asAnotherProgram([&] {
            RecordFile tags(*ds, dictionaryFile(FileId::Tag2Prnt).decl), trans(*ds, dictionaryFile(FileId::Trans).decl);
            if (!tags.open().ok() || !trans.open().ok())
                return false;
            reinterpret_cast<Tag2PrntRecord *>(tags.record())->TAGID = tagId;
            reinterpret_cast<TransRecord *>(trans.record())->SYSID = sysId;
            const bool removed = (tagId == 0
                                  || (tags.get(Tag2PrntRecord::ByTagId.index).ok() && tags.remove().ok()))
                                 && trans.get(TransRecord::SysIdKey.index).ok() && trans.remove().ok();
            tags.close();
            trans.close();
            *PostingRecord = stored;
            return removed && moveBanks(*ds, &stored, nullptr).ok()
                   && DeletePurchaseInvoice() == PostingOutcome::Complete;
        });
        ASSERT_TRUE(deleted);
    }

    // Runs `work` in one frame on the test's own connection, with the
    // posting's services of a program of its own: committed when it answers
    // true.
    bool asAnotherProgram(const std::function<bool()> &work)
    {
        const SYSDATARecord settingsBefore = *SDT;
        *SDT = booksSettings();
        ErrorClass errors;
        errors.Init();
        const PostingServices servicesBefore = postingServices();
        postingServices() = PostingServices{&errors, drawFromCounters};
        EXPECT_TRUE(logout(*ds, kPostingFrameSeconds).ok());
        const bool done = work();
        EXPECT_TRUE((done ? commit(*ds) : rollback(*ds)).ok());
        postingFiles().release();
        postingServices() = servicesBefore;
        *SDT = settingsBefore;
        return done;
    }

    // --- what the data set holds, read as another program reads it
    TransRecord doc(std::int32_t sysId)
    {
        for (const TransRecord &t : read<TransRecord>(FileId::Trans))
            if (t.SYSID == sysId)
                return t;
        ADD_FAILURE() << "no document " << sysId;
        return {};
    }
    // The ids of the documents flagged as tagged, and of the tag rows in
    // their order.
    std::vector<std::int32_t> flagged()
    {
        std::vector<std::int32_t> out;
        for (const TransRecord &t : read<TransRecord>(FileId::Trans))
            if (t.TAGGED != 0)
                out.push_back(byValue(t.SYSID));
        return out;
    }
    std::vector<std::int32_t> tagRows()
    {
        std::vector<std::int32_t> out;
        for (const Tag2PrntRecord &t : read<Tag2PrntRecord>(FileId::Tag2Prnt, Tag2PrntRecord::ByTagId.index))
            out.push_back(byValue(t.SYSID));
        return out;
    }
    // "payment>document amount/discount" of every allocation row.
    std::vector<std::string> allocationRows()
    {
        std::vector<std::string> out;
        for (const SALLOCRecord &r : read<SALLOCRecord>(FileId::SALLOC))
            out.push_back(std::to_string(r.PAYMENTNUMBER) + ">" + std::to_string(r.INVOICENUMBER) + " "
                          + Decimal(r.AMOUNT).toString(2) + "/" + Decimal(r.DISCOUNTALLOWED).toString(2));
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string lastCheck() { return IniFile("APCHK.INI").read("AP Checks", "LastCheck", "(none)"); }

    // --- the list, as a user drives it
    // Highlights the row whose first cell is `number`, on the tab in front.
    void highlight(Window &list, std::int32_t number)
    {
        const std::string first = std::to_string(number) + "|";
        const std::size_t shown = list.list(list.feq("?Browse:1"))->from()->records();
        for (int row = 1; row <= int(shown); ++row) {
            drv.selectRow(list, "?Browse:1", row);
            const std::string cells = drv.shows(list, "?Browse:1");
            if (cells.compare(cells.find_first_not_of(' '), first.size(), first) == 0)
                return;
        }
        ADD_FAILURE() << "no row " << number << " in " << drv.shows(list, "?Browse:1");
    }
    // The numbers the list shows, with the tag icon of each, in its order.
    static std::vector<std::string> listed(Window &list)
    {
        const Queue *q = list.list(list.feq("?Browse:1"))->from();
        std::vector<std::string> out;
        for (std::size_t i = 1; i <= q->records(); ++i) {
            const auto *row = static_cast<const tevopays::PaymentListRow *>(q->entry(i));
            out.push_back(std::to_string(row->INVOICENUMBER) + " " + row->TagIcon.str());
        }
        return out;
    }
    void tag(Window &list, std::int32_t number)
    {
        highlight(list, number);
        drv.press(list, "?Tag");
    }
    // One printing attempt from its start number to the paper-jam question:
    // `start` confirmed, every page printed, the preview closed.
    void printAttempt(const char *start)
    {
        ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kStartWindow); }));
        Window &w = drv.window(kStartWindow);
        drv.type(w, "?STARTCHECKNO", start);
        drv.press(w, "?Ok");
        ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kPreview); }));
        drv.press(drv.window(kPreview), "?Print");
        drv.press(drv.window("Print"), "?OK");
        drv.press(drv.window(kPreview), "?Close");
        ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kPaperJam); }));
    }
    // The cheque numbers on the pages of a job, page by page.
    static std::vector<std::string> numbersPrinted(const PageModel &m, const std::vector<std::string> &candidates)
    {
        std::vector<std::string> out;
        for (const Page &p : m.pages)
            for (const std::string &c : candidates)
                if (p.findText(c) != nullptr)
                    out.push_back(c);
        return out;
    }
};

} // namespace tevo::testing
