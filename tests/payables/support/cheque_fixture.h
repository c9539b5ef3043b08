// The cheque run's tests: the posting data set with a payee of its own
// (CHQ, four address lines), the printers replaced by a recorder of the
// jobs, the working directory in the data folder (where APCHK.INI lives),
// and helpers that store tagged documents and drive PrintChecks and its
// start-number dialog.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "payables/print_checks.h"
#include "runtime/qt/qt_print.h"
#include "tests/payables/support/apgl_fixture.h"

namespace tevo::testing {

using tevopays::CheckAttempt;
using tevopays::PrintChecks;

inline constexpr const char *kStartWindow = "Starting Check Number";
inline constexpr const char *kPreview = "Print Preview";

struct ChequeData : APGLData {
    std::vector<std::pair<PageModel, PrintJob>> jobs;
    PrintSender previous;
    std::filesystem::path oldDirectory;
    std::int32_t nextNumber = 3000;

    void SetUp() override
    {
        APGLData::SetUp();
        oldDirectory = std::filesystem::current_path();
        std::filesystem::current_path(folder);   // where APCHK.INI lives
        previous = setPrintSender([this](const PageModel &m, const PrintJob &job, std::string *) {
            jobs.emplace_back(m, job);
            return true;
        });
        CUSTOMERRecord v;
        v.SYSID = 90;
        v.CODE = "CHQ";
        v.NAME = "Cheque Payee Ltd";
        v.ADDRESS1 = "1 Mill Lane";
        v.ADDRESS2 = "Second Line";
        v.ADDRESS3 = "Northtown";
        v.ADDRESS4 = "NT1 2AB";
        v.CLASS = "V";
        add(FileId::CUSTOMER, v);
    }
    void TearDown() override
    {
        setPrintSender(std::move(previous));
        std::filesystem::current_path(oldDirectory);
        APGLData::TearDown();
    }

    // A document of vendor CHQ with an open balance, stored; tagged (its
    // flag and a Tag2Prnt row) unless told otherwise.
    TransRecord document(const char *balance, const char *type = "P", bool tag = true)
    {
        TransRecord t;
        t.SYSID = ++nextTransId;
        t.INVOICENUMBER = ++nextNumber;
        t.DATE = kToday - 1;
        t.CUSTOMER = "CHQ";
        t.DESCRIPTION = "Rent for April";
        t.SOURCE = "P";
        t.INVOICEORCASH = type[0] == 'I' || type[0] == 'C' ? "I" : "C";
        t.TYPE = type;
        t.TOTAL = dec(balance);
        t.BALANCE = dec(balance);
        t.BANKACCOUNT = 2;
        t.TAGGED = tag ? 1 : 0;
        add(FileId::Trans, t);
        if (tag)
            tagRow(t.SYSID);
        return t;
    }
    // Tags the document: a Tag2Prnt row, numbered by the file; its number.
    std::int32_t tagRow(std::int32_t sysId)
    {
        Tag2PrntRecord r;
        r.SYSID = sysId;
        add(FileId::Tag2Prnt, r);
        for (const Tag2PrntRecord &t : all<Tag2PrntRecord>(FileId::Tag2Prnt))
            if (t.SYSID == sysId)
                return t.TAGID;
        return 0;
    }

    // Starts PrintChecks(mode) on a thread of its own; the thread's number.
    int start(std::int32_t mode, std::int32_t &result, CheckAttempt &printed, bool &ended)
    {
        ended = false;
        return drv.start([&, mode] {
            result = PrintChecks(mode, printed);
            ended = true;
        });
    }
    // One call of PrintChecks on a thread of its own.
    struct Call {
        std::int32_t result = -1;
        CheckAttempt printed;
        bool ended = false;
    };
    // Starts PrintChecks(mode), confirms `startNumber` and waits for the
    // preview.
    void toPreview(std::int32_t mode, const char *startNumber, Call &call)
    {
        start(mode, call.result, call.printed, call.ended);
        confirmStart(startNumber);
        EXPECT_TRUE(drv.waitUntil([&] { return drv.isOpen(kPreview); }));
    }
    // Confirms `number` in the start-number dialog.
    void confirmStart(const char *number)
    {
        ASSERT_TRUE(drv.isOpen(kStartWindow));
        Window &w = drv.window(kStartWindow);
        drv.type(w, "?STARTCHECKNO", number);
        drv.press(w, "?Ok");
    }
    // Runs mode 1 with the start number given to its preview, and closes
    // it without printing: the pages it showed and what it printed.
    CheckAttempt runToPreview(const char *startNumber, PageModel &pages)
    {
        tevopays::PrintChecksReport report(1);
        bool ended = false;
        drv.start([&] {
            report.Run();
            ended = true;
        });
        confirmStart(startNumber);
        EXPECT_TRUE(drv.waitUntil([&] { return drv.isOpen(kPreview) || ended; }));
        if (drv.isOpen(kPreview))
            drv.press(drv.window(kPreview), "?Close");
        drv.settle();
        EXPECT_TRUE(ended);
        pages = report.Pages;
        return report.result();
    }
};

} // namespace tevo::testing

