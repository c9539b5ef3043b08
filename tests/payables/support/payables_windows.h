// The payables windows driven headless: tevoutil's window fixture with
// tevopays loaded and initialised with the program's managers too, and
// helpers that store the documents and allocations the lists show.
#pragma once

#include <cstdint>
#include <string>

#include "payables/tevopays.h"
#include "tests/utilities/list_rows.h"
#include "tests/utilities/windows_fixture.h"

namespace tevo::testing {

struct PayablesWindows : WindowsFixture {
    void load() override
    {
        WindowsFixture::load();
        tevopays::LibraryStartup();
    }
    void SetUp() override
    {
        WindowsFixture::SetUp();
        tevopays::INIT(&programErrors, &programIni);
    }
    void TearDown() override
    {
        drv->settle();
        tevopays::KILL();
        tevopays::LibraryShutdown();
        WindowsFixture::TearDown();
    }

    struct Document {
        std::int32_t sysId;
        std::int32_t number;
        std::int32_t date;
        const char *kind;   // source, side and type: "PII" a payables invoice
        const char *vendor;
        const char *total;
        const char *balance;
        const char *reference = "";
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
};

} // namespace tevo::testing
