// A small fixture of records for the expression tests: five record buffers
// (customers, transactions, transaction details, jobs, and a queue entry
// without a prefix) bound through hand-built layouts, three records to load
// into them one at a time as a view does, and the variables and constants
// the ledgers' filters name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/values/bind.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"

namespace tevo::testing {

#pragma pack(push, 1)
// The record structs here are packed to one byte, so members follow each other without padding and
// an integer may stand at an unaligned offset. Inserting or reordering a member moves the ones
// after it.
struct CusRec {
    String<1> Class;
    String<10> Code;
    String<30> Name;
};
struct TrnRec {
    String<1> Source;
    String<10> Customer;
    std::uint8_t Paid;
    std::uint8_t Period;
    std::int16_t Year;
    String<1> InvoiceOrCash;
    std::int32_t SysId;
    std::int32_t Date;
    std::int32_t DueDate;
};
struct TdtRec {
    std::int32_t InvoiceSysId;
};
struct JobRec {
    String<10> JobNumber;
    String<10> Customer;
    String<10> Salesperson;
    String<5> JobType;
    DecimalField<9, 2> Expenditure;
    DecimalField<9, 2> BudgetedExpenditure;
    DecimalField<7, 2> Income;
    String<64> Comments;               // a memo, laid out as its capacity
    // An array field: the bad-text cases expect the bare name JOB:Hours to be refused as an
    // unknown name.
    std::int32_t Hours[3];
};
struct QRec {
    CString<21> NAME;
    std::int32_t QTY;
    std::int32_t DDATE;
    std::int32_t TTIME;
    double RATE;
};
#pragma pack(pop)

// One row of every buffer, kept together so that load() switches all five at once. That lets a
// filter compare fields across buffers, such as TDT:InvoiceSysId with TRN:SysId.
struct FixtureRecord {
    CusRec cus;
    TrnRec trn;
    TdtRec tdt;
    JobRec job;
    QRec q;
};

// The text must be a well-formed decimal, because the parse result is dereferenced directly.
inline Decimal dec(const char *text) { return *Decimal::parse(text); }

class FilterFixture {
public:
    FilterFixture()
    {
        cusLayout_ = layoutOf<CusRec>("Customers", "CUS", {
            field("CUS:Class", &CusRec::Class),
            field("CUS:Code", &CusRec::Code),
            field("CUS:Name", &CusRec::Name),
        });
        trnLayout_ = layoutOf<TrnRec>("Trans", "TRN", {
            field("TRN:Source", &TrnRec::Source),
            field("TRN:Customer", &TrnRec::Customer),
            field("TRN:Paid", &TrnRec::Paid),
            field("TRN:Period", &TrnRec::Period),
            field("TRN:Year", &TrnRec::Year),
            field("TRN:InvoiceOrCash", &TrnRec::InvoiceOrCash),
            field("TRN:SysId", &TrnRec::SysId),
            field("TRN:Date", &TrnRec::Date),
            field("TRN:DueDate", &TrnRec::DueDate),
        });
        tdtLayout_ = layoutOf<TdtRec>("TransDetail", "TDT", {
            field("TDT:InvoiceSysId", &TdtRec::InvoiceSysId),
        });
        // withMemo() hands back a changed copy of the layout in which only JOB:Comments has become
        // a memo.
        jobLayout_ = withMemo(layoutOf<JobRec>("Jobs", "JOB", {
            field("JOB:JobNumber", &JobRec::JobNumber),
            field("JOB:Customer", &JobRec::Customer),
            field("JOB:Salesperson", &JobRec::Salesperson),
            field("JOB:JobType", &JobRec::JobType),
            field("JOB:Expenditure", &JobRec::Expenditure),
            field("JOB:BudgetedExpenditure", &JobRec::BudgetedExpenditure),
            field("JOB:Income", &JobRec::Income),
            field("JOB:Comments", &JobRec::Comments),
            field("JOB:Hours", &JobRec::Hours),
        }), "JOB:Comments");
        // The prefix is empty and the labels carry none, so filters name these fields plainly, as
        // in QTY > 100.
        qLayout_ = layoutOf<QRec>("Query", "", {
            field("NAME", &QRec::NAME),
            field("QTY", &QRec::QTY),
            field("DDATE", &QRec::DDATE),
            field("TTIME", &QRec::TTIME),
            field("RATE", &QRec::RATE),
        });
        // The names are bound to the fixture's own buffers, not to the entries of records. load()
        // can therefore change what a compiled expression reads without binding or compiling
        // again.
        names.bindRecord(cusLayout_, &cus);
        names.bindRecord(trnLayout_, &trn);
        names.bindRecord(tdtLayout_, &tdt);
        names.bindRecord(jobLayout_, &job);
        names.bindRecord(qLayout_, &q);

        // Bound in the parent set and reached through names: CUS:Class = ClassVendor compiles
        // against names alone and picks records 1 and 3, whose class is 'V'.
        constants.bindConstant("ClassVendor", "V");
        constants.bindConstant("Payables", "P");
        constants.bindConstant("TrueValue", 1);
        constants.bindConstant("FalseValue", 0);

        // February 1, 2024 splits the records differently by each date: TRN:Date is on or after it
        // in records 1 and 3, TRN:DueDate in records 1 and 2.
        fromDate = DATE(2, 1, 2024);
        names.bind("RequiredPeriod", requiredPeriod);
        names.bind("RequiredYear", requiredYear);
        names.bind("FromDate", fromDate);
        names.bind("FromJob", fromJob);
        names.bind("FromCustomerCode", fromCustomerCode);
        names.bind("FromSalesperson", fromSalesperson);
        names.bind("FromType", fromType);

        // Sized before the references below are taken, since growing the vector afterwards could
        // move its elements and leave a, b and c dangling.
        records.resize(3);
        FixtureRecord &a = records[0], &b = records[1], &c = records[2];
        // Letter case and the quote matter here: UPPER makes both Smith and smithers start with
        // 'SM', a plain = 'smith' matches neither, and O'Brien needs a doubled quote in a filter.
        setCus(a.cus, "V", "ACME", "Smith");
        setCus(b.cus, "C", "BETA", "smithers");
        setCus(c.cus, "V", "GAMMA", "O'Brien");
        // The customers of records 1 and 2 equal their CUS:Code once both are put through upper(),
        // though 'acme' and 'ACME' differ as they stand.
        setTrn(a.trn, "P", "acme", 0, 3, 2024, "I", 100, DATE(3, 15, 2024), DATE(4, 15, 2024));
        setTrn(b.trn, "p", "BETA", 1, 3, 2023, "C", 101, DATE(1, 10, 2024), DATE(2, 10, 2024));
        setTrn(c.trn, "X", "GAMMA", 0, 4, 2024, "I", 102, DATE(2, 29, 2024), DATE(1, 31, 2024));
        // Records 1 and 2 share 100, but their TRN:SysId values are 100 and 101, so the join on
        // SysId holds for record 1 alone.
        a.tdt.InvoiceSysId = 100;
        b.tdt.InvoiceSysId = 100;
        c.tdt.InvoiceSysId = 999;
        // Spending is over, under and exactly at the budget of 1000. The incomes 1500, 1500.01 and
        // 20 lie at, just above and below the 1500 used in the filters, so < and <= give different
        // answers.
        setJob(a.job, "J100", "ACME", "bob", "FIX", "1500", "1000", "1500", "urgent: call first");
        setJob(b.job, "j050", "beta", "ALICE", "new", "900", "1000", "1500.01", "");
        setJob(c.job, "K200", "gamma", "carl", "GEN", "1000", "1000", "20", "URGENT");
        setQ(a.q, "Abbot", 150, DATE(10, 31, 1959), TIME(17, 30), 0.1);
        setQ(b.q, "cdEF", 100, DATE(1, 1, 2020), TIME(8, 0), 2.5);
        setQ(c.q, "", 5, 0, TIME(23, 0), 0);
    }
    // A copy's names would still refer to the buffers and variables of the object it was copied
    // from.
    FilterFixture(const FilterFixture &) = delete;

    // The index counts from 0, while the tests' expected texts number the records from 1; i must
    // be below records.size(). Assigning in place keeps the buffer addresses, on which the
    // bindings rest.
    void load(std::size_t i)
    {
        cus = records[i].cus;
        trn = records[i].trn;
        tdt = records[i].tdt;
        job = records[i].job;
        q = records[i].q;
    }

    // Declared ahead of names, which is built from its address, so the parent set is constructed
    // first and destroyed after it.
    Bindings constants;                 // process-wide names
    Bindings names{&constants};         // fields and variables
    std::vector<FixtureRecord> records;

    CusRec cus{};
    TrnRec trn{};
    TdtRec tdt{};
    JobRec job{};
    QRec q{};
    // Period 3 and year 2024 fit record 1 alone: record 2 has year 2023 and record 3 has period 4.
    std::int32_t requiredPeriod = 3;
    std::int32_t requiredYear = 2024;
    std::int32_t fromDate = 0;
    // The From variables use different string types, and some differ in case from the fields, so
    // the filters apply Upper to both sides. For 'J1', J100 and K200 pass and J050 does not.
    String<10> fromJob{"j1"};
    std::string fromCustomerCode = "b";
    CString<11> fromSalesperson{"BOB"};
    std::string fromType = "G";

private:
    // The same layout with one text field made a memo (its capacity in place).
    static RecordLayout withMemo(const RecordLayout &l, const char *label)
    {
        std::vector<FieldDesc> fields = l.fields();
        // The label must belong to the layout, because the result of find() is used directly as an
        // index.
        fields[std::size_t(l.find(label))].type = FieldType::Memo;
        // The record size is passed on unchanged: the memo still occupies its full capacity inside
        // the record.
        return RecordLayout(l.name(), l.prefix(), l.size(), fields);
    }
    static void setCus(CusRec &r, const char *cls, const char *code, const char *name)
    {
        r.Class = cls;
        r.Code = code;
        r.Name = name;
    }
    static void setTrn(TrnRec &r, const char *source, const char *customer, int paid, int period,
                       int year, const char *invoiceOrCash, int sysId, Date date, Date due)
    {
        r.Source = source;
        r.Customer = customer;
        // These casts narrow without a check: paid and period must lie within 0 to 255, and year
        // must fit 16 signed bits.
        r.Paid = std::uint8_t(paid);
        r.Period = std::uint8_t(period);
        r.Year = std::int16_t(year);
        r.InvoiceOrCash = invoiceOrCash;
        r.SysId = sysId;
        r.Date = date;
        r.DueDate = due;
    }
    static void setQ(QRec &r, const char *name, int qty, Date date, Time time, double rate)
    {
        r.NAME = name;
        r.QTY = qty;
        r.DDATE = date;
        r.TTIME = time;
        r.RATE = rate;
    }
    static void setJob(JobRec &j, const char *number, const char *customer, const char *salesperson,
                       const char *type, const char *spent, const char *budget, const char *income,
                       const char *comments)
    {
        j.JobNumber = number;
        j.Customer = customer;
        j.Salesperson = salesperson;
        j.JobType = type;
        // Amounts arrive as text so that a value like 1500.01 reaches the decimal field without
        // passing through a double.
        j.Expenditure = dec(spent);
        j.BudgetedExpenditure = dec(budget);
        j.Income = dec(income);
        j.Comments = comments;
        std::memset(j.Hours, 0, sizeof j.Hours);
    }

    // Members rather than constructor locals, so the layouts given to bindRecord() still exist
    // while tests compile and evaluate.
    RecordLayout cusLayout_, trnLayout_, tdtLayout_, jobLayout_, qLayout_;
};

} // namespace tevo::testing
