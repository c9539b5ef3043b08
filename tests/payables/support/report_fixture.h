// The data set the payables reports are tested on, over the vendor windows'
// fixture (payables loaded, the headless driver on a manual clock, message
// boxes scripted): six vendors, one customer, payables documents of the
// four kinds open and paid around the aging and date boundaries, one
// receivables document that no report lists, two bank accounts, Central's
// letterhead and the aging periods 30, 60, 90 in SYSDATA, and a one-pixel
// LOGO.GIF in the data folder, which is the working directory while a test
// runs. Documents go straight into Trans: the reports only read.
//
// Dates are days before kToday (the statement date the tests use); a
// negative age is a date after it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_ledger.h"
#include "payables/report_frame.h"
#include "tests/payables/support/printed_lines.h"
#include "tests/payables/support/vendor_fixture.h"

namespace tevo::testing {

struct ReportDocument {
    const char *vendor;
    std::int32_t number;
    const char *type;        // "I", "C" (invoice side), "P", "R" (cash side)
    int age;                 // kToday - TRN:DATE
    int dueIn;               // TRN:DUEDATE - kToday; 0 for none
    const char *total;
    const char *balance;
    std::uint8_t paid = 0;
    std::uint8_t bank = 0;
    const char *source = "P";
};

struct ReportData : VendorWindows {
    static constexpr Date kToday = 82000;   // 1 July 2025
    std::filesystem::path oldDir;

    // The documents of the standard set, in the order they are stored.
    static const std::vector<ReportDocument> &standardDocuments()
    {
        static const std::vector<ReportDocument> docs = {
            // ACME01: ages on each side of 30, 60 and 90; a credit note.
            {"ACME01", 1001, "I", 0, 30, "100.00", "100.00"},
            {"ACME01", 1002, "I", 30, 0, "200.00", "150.00"},
            {"ACME01", 1003, "I", 31, -1, "300.00", "300.00"},
            {"ACME01", 1004, "I", 60, -30, "400.00", "400.00"},
            {"ACME01", 1005, "I", 61, -31, "500.00", "500.00"},
            {"ACME01", 1006, "I", 90, -60, "600.00", "600.00"},
            {"ACME01", 1007, "I", 91, -61, "700.00", "700.00"},
            {"ACME01", 1008, "C", 5, 0, "50.00", "50.00"},
            // A document after the statement date, and one fully paid.
            {"ACME01", 1009, "I", -3, 27, "80.00", "80.00"},
            {"ACME01", 1010, "I", 10, 20, "90.00", "0.00", 1},
            // Acme Sup01: a code derived from a name, small letters kept.
            {"Acme Sup01", 2001, "I", 12, 18, "120.00", "120.00"},
            // BETA02: an unallocated payment and a refund on bank 1.
            {"BETA02", 3001, "I", 45, -15, "1000.00", "1000.00"},
            {"BETA02", 3002, "P", 2, 0, "250.00", "250.00", 0, 1},
            {"BETA02", 3003, "R", 1, 0, "40.00", "40.00", 0, 1},
            // C100, D and DA: the vendor lists' and due dates' edges.
            {"C100", 4001, "I", 20, 10, "330.00", "330.00"},
            {"D", 5001, "I", 15, 15, "440.00", "440.00"},
            {"D", 5002, "P", 0, 0, "60.00", "60.00", 0, 2},
            {"DA", 6001, "I", 100, -70, "550.00", "550.00"},
            // A receivables document of a customer, which no report lists.
            {"CUST01", 9001, "I", 5, 25, "999.00", "999.00", 0, 0, "S"},
        };
        return docs;
    }

    void SetUp() override
    {
        VendorWindows::SetUp();
        oldDir = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        writeLogo();
        setToday(kToday);
        standardSet();
        FromCustomerCode.clear();
        ToCustomerCode.clear();
        FromDate = ToDate = DepositDate = StatementDate = 0;
        DepositBankCode = 0;
    }
    void TearDown() override
    {
        VendorWindows::TearDown();
        setToday(0);
        std::filesystem::current_path(oldDir);
    }

    static void writeLogo()
    {
        // The smallest GIF: one white pixel.
        static const unsigned char gif[] = {
            0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
            0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
        std::ofstream("LOGO.GIF", std::ios::binary).write(reinterpret_cast<const char *>(gif), sizeof gif);
    }

    void standardSet()
    {
        CEN->USERNAME = "Harbour Books Ltd";
        CEN->ADDRESS1 = "12 Quay Street";
        CEN->ADDRESS2 = "Harbourside";
        CEN->ADDRESS3 = "Port Town";
        CEN->ADDRESS4 = "Westshire";
        CEN->ADDRESS5 = "PT1 2AB";
        CEN->TELEPHONE = "01234 567890";
        CEN->FAX = "01234 567891";
        store(FileId::Central, *CEN);
        SDT->DAYSPURCHASEPERIOD1 = 30;
        SDT->DAYSPURCHASEPERIOD2 = 60;
        SDT->DAYSPURCHASEPERIOD3 = 90;
        store(FileId::SYSDATA, *SDT);

        vendor("ACME01", "Acme Corporation", 1, "01111 111111", "Ann Archer");
        vendor("Acme Sup01", "Acme Supplies", 2, "02222 222222", "Bob Baker");
        vendor("BETA02", "Beta Timber", 3, "03333 333333", "Cat Carter");
        vendor("C100", "Zeta Hardware", 4, "04444 444444", "Dan Dyer");
        vendor("D", "Delta Paints", 5, "05555 555555", "Eve Evans");
        vendor("DA", "Dawn Electrical", 6, "06666 666666", "Fay Fisher");
        addPartner("CUST01", "Corner Cafe", "C", 7);

        bank(1, "Main Account");
        bank(2, "Savings Account");

        std::int32_t sysId = 1;
        for (const ReportDocument &d : standardDocuments())
            addDocument(d, sysId++);
    }

    void vendor(const char *code, const char *name, std::int32_t sysId, const char *telephone, const char *contact)
    {
        CUSTOMERRecord c;
        c.CODE = code;
        c.NAME = name;
        c.CLASS = "V";
        c.SYSID = sysId;
        c.ADDRESS1 = std::string(name) + " House";
        c.ADDRESS2 = "Trade Park";
        c.ADDRESS3 = "Riverton";
        c.ADDRESS4 = "Eastshire";
        c.ZIP = "RT4 5CD";
        c.TELEPHONE = telephone;
        c.FAX = "09999 999999";
        c.CONTACT = contact;
        store(FileId::CUSTOMER, c);
    }

    void bank(std::uint8_t code, const char *description)
    {
        BankRecord b;
        b.CODE = code;
        b.DESCRIPTION = description;
        store(FileId::Bank, b);
    }

    static TransRecord document(const ReportDocument &d, std::int32_t sysId)
    {
        TransRecord t;
        t.SYSID = sysId;
        t.INVOICENUMBER = d.number;
        t.CUSTOMER = d.vendor;
        t.SOURCE = d.source;
        t.TYPE = d.type;
        const std::string type = d.type;
        t.INVOICEORCASH = type == "I" || type == "C" ? "I" : "C";
        t.DATE = kToday - d.age;
        t.TAXDATE = t.DATE;
        t.DUEDATE = d.dueIn == 0 ? 0 : kToday + d.dueIn;
        t.TOTAL = *Decimal::parse(d.total);
        t.AMOUNT = *Decimal::parse(d.total);
        t.BALANCE = *Decimal::parse(d.balance);
        t.PAID = d.paid;
        t.BANKACCOUNT = d.bank;
        t.DESCRIPTION = std::string("Document ") + std::to_string(d.number);
        t.CUSTOMERREFERENCE = std::string("REF") + std::to_string(d.number);
        return t;
    }

    void addDocument(const ReportDocument &d, std::int32_t sysId) { store(FileId::Trans, document(d, sysId)); }
};

} // namespace tevo::testing
