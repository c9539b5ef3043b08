// The payables windows driven headless: tevoutil's window fixture with the
// tax library and tevopays loaded and initialised with the program's
// managers too, and helpers that store the documents and allocations the
// lists show. Job costing is not loaded: a fixture that needs it adds it
// through loadMore, initMore and killMore.
//
// run() with a `seed` runs it on the procedure's thread first (a list's
// buffer), as a caller fills the buffer before a call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "outside/tevotaxs/tevotaxs.h"
#include "payables/tevopays.h"
#include "tests/utilities/list_rows.h"
#include "tests/utilities/windows_fixture.h"

namespace tevo::testing {

struct PayablesWindows : WindowsFixture {
    void load() override
    {
        WindowsFixture::load();
        tevotaxs::LibraryStartup();
        tevopays::LibraryStartup();
        loadMore();
    }
    void SetUp() override
    {
        WindowsFixture::SetUp();
        tevopays::INIT(&programErrors, &programIni);
        initMore();
    }
    void TearDown() override
    {
        drv->settle();
        killMore();
        tevopays::KILL();
        tevopays::LibraryShutdown();
        tevotaxs::LibraryShutdown();
        WindowsFixture::TearDown();
    }
    virtual void loadMore() {}
    virtual void initMore() {}
    virtual void killMore() {}

    using WindowsFixture::run;
    void run(std::function<void()> procedure, int request, std::function<void()> seed)
    {
        WindowsFixture::run(
            [procedure, seed] {
                if (seed)
                    seed();
                procedure();
            },
            request);
    }
    std::string caption(const char *procedure) { return window(procedure).prop(0, Prop::Text).text(); }

    struct Document {
        std::int32_t sysId;
        std::int32_t number;
        std::int32_t date;
        const char *kind;   // source, side and type: "PII" a payables invoice
        const char *vendor;
        const char *total;
        const char *balance;
        const char *reference = "";
        std::int32_t year = 0;
        std::uint8_t period = 0;
    };
    void storeDocument(const Document &d)
    {
        TransRecord t;
        t.SYSID = d.sysId;
        t.INVOICENUMBER = d.number;
        t.DATE = d.date;
        t.SOURCE = std::string(1, d.kind[0]);
        t.INVOICEORCASH = std::string(1, d.kind[1]);
        t.TYPE = std::string(1, d.kind[2]);
        t.CUSTOMER = d.vendor;
        t.DESCRIPTION = "Document " + std::to_string(d.number);
        t.CUSTOMERREFERENCE = d.reference;
        t.YEAR = d.year;
        t.PERIOD = d.period;
        t.TOTAL = *Decimal::parse(d.total);
        t.BALANCE = *Decimal::parse(d.balance);
        store(FileId::Trans, t);
    }

    struct Allocation {
        std::int32_t payment, paymentNumber, paymentDate;
        std::int32_t invoice, invoiceNumber, invoiceDate;
        const char *amount;
        const char *type;
    };
    void storeAllocation(const Allocation &a)
    {
        SALLOCRecord s;
        s.PAYMENTSYSID = a.payment;
        s.PAYMENTNUMBER = a.paymentNumber;
        s.PAYMENTDATE = a.paymentDate;
        s.INVOICESYSID = a.invoice;
        s.INVOICENUMBER = a.invoiceNumber;
        s.INVOICEDATE = a.invoiceDate;
        s.AMOUNT = *Decimal::parse(a.amount);
        s.TYPE = a.type;
        store(FileId::SALLOC, s);
    }

    std::vector<std::string> rows(const char *procedure) { return listRows(window(procedure), "?Browse:1"); }
    // The highlighted row's cells, "|" between them, blanks trimmed.
    std::string highlighted(const char *procedure)
    {
        Window &w = window(procedure);
        const int row = w.list(w.feq("?Browse:1"))->selected();
        return row > 0 ? rows(procedure).at(std::size_t(row - 1)) : std::string();
    }
    // Its first cell.
    std::string highlightedCode(const char *procedure)
    {
        const std::string row = highlighted(procedure);
        return row.substr(0, row.find('|'));
    }
};

} // namespace tevo::testing
