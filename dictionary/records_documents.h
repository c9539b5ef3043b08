// Record layouts of customers and vendors, their documents, detail lines,
// allocations, cheque tags and the code lists that classify partners.
//
// Each struct is the packed record of one file: members in declared order,
// no alignment and no padding, so the byte offsets below are the stored
// record format and a copy or comparison of the whole struct is one of
// bytes. A record made by its default constructor is clear (blanks and
// zeros). Keys are static members naming the file and their position in
// its declaration; they take no room in the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary/buffers.h"
#include "dictionary/change_stamp.h"
#include "dictionary/file_ids.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

#pragma pack(push, 1)

// CUSTOMER: customers and vendors alike (a vendor has CLASS "V").
struct CUSTOMERRecord {
    // As wide as TransRecord::CUSTOMER, so a code moved between the two is neither cut nor padded.
    // Widening one of them alone would end that.
    String<10> CODE;
    String<30> NAME;
    String<30> ADDRESS1;
    String<30> ADDRESS2;
    String<30> ADDRESS3;
    String<30> ADDRESS4;
    String<10> ZIP;
    String<20> TELEPHONE;
    String<20> FAX;
    String<50> EMAIL;
    String<50> WEBSITE;
    String<20> CONTACT;
    // Five bytes, like SlPersonRecord::CODE. TYPE, SUBTYPE and AREA below likewise match the code
    // widths of TypesRecord, SubTypesRecord and AreasRecord, so these widths have to change
    // together.
    String<5> SALESPERSON;
    String<5> TYPE;
    String<5> SUBTYPE;
    String<5> AREA;
    String<5> DISCOUNT;
    // The first template argument is the number of bytes stored: this field runs from 355 to 364,
    // nine bytes, while a DecimalField<2, 0> takes two and a DecimalField<4, 2> four. Changing it
    // moves every later field.
    DecimalField<9, 6> CREDITLIMIT;
    // Integer members need the explicit zero, since a plain integer without an initialiser is left
    // indeterminate in a default-initialised record. A new integer field needs one too, or a fresh
    // record is no longer clear.
    std::uint8_t STATEMENT = 0;
    std::uint8_t INTEREST = 0;
    std::uint8_t CREDITTERMS = 0;
    // Starts at byte 367, which is not a multiple of four. Read or assign it through the record,
    // or copy it to a local; using it through an ordinary std::int32_t pointer is a misaligned
    // access.
    std::int32_t NOOFORDERS = 0;
    DecimalField<9, 6> VALUEOFORDERS;
    // A two-byte decimal, unlike NOOFORDERS, which is a four-byte integer. The two counts differ
    // in type and range, so code written for one does not fit the other unchanged.
    DecimalField<2, 0> NOOFINVOICES;
    DecimalField<9, 6> VALUEOFINVOICES;
    std::int32_t DATEOFLASTSALE = 0;
    std::int32_t DATEOFLASTPAYMENT = 0;
    DecimalField<9, 6> HIGHESTBALANCE;
    // Indexes run from 0 to 12. Elements lie nine bytes apart, so element i is at 408 + 9 * i: the
    // first at 408, the last at 516, and the next array starts at 525.
    DecimalField<9, 6> PERIODSALES[13];
    DecimalField<9, 6> PERIODCOSTOFSALES[13];
    DecimalField<9, 6> PERIODPROFIT[13];
    // Its elements are four bytes, not nine as in the three arrays above, so the same index lies
    // at a different distance from the start: element 12 is at 759 + 48 = 807.
    DecimalField<4, 2> PERIODPROFITPERCENTAGE[13];
    DecimalField<9, 6> YTDSALES;
    DecimalField<9, 6> YTDCOSTOFSALES;
    DecimalField<9, 6> YTDPROFIT;
    DecimalField<4, 2> YTDPROFITPERCENTAGE;
    DecimalField<9, 6> LASTYEARSALES;
    DecimalField<9, 6> LASTYEARCOSTOFSALES;
    DecimalField<9, 6> LASTYEARPROFIT;
    DecimalField<4, 2> LASTYEARPROFITPERCENTAGE;
    std::uint8_t CREDITHOLD = 0;
    String<30> BANKNAME;
    String<30> BANKBRANCH;
    String<10> BANKCODE;
    String<15> BANKACCOUNTNO;
    // A one-byte integer here, while TransRecord::TAX is a nine-byte decimal. The shared name does
    // not make the two interchangeable.
    std::uint8_t TAX = 0;
    String<3> CURRENCY;
    std::int32_t SYSID = 0;
    String<1> CLASS;
    std::int32_t NEXTACTION = 0;
    std::int32_t APPOINTMENT = 0;
    std::int32_t LASTCONTACT = 0;
    std::int32_t LASTATTEMPT = 0;
    // Ten separate members rather than an array, so code that handles them all has to name each
    // one. Together they fill 300 bytes, from 984 to 1284.
    String<30> USERFIELD1;
    String<30> USERFIELD2;
    String<30> USERFIELD3;
    String<30> USERFIELD4;
    String<30> USERFIELD5;
    String<30> USERFIELD6;
    String<30> USERFIELD7;
    String<30> USERFIELD8;
    String<30> USERFIELD9;
    String<30> USERFIELD10;
    // This and the five members after it are single bytes, each holding 0 to 255, and they close
    // the record at 1284 to 1289.
    std::uint8_t CUSTOMERSTATEMENTFORMAT = 0;
    std::uint8_t INVOICEFORMAT = 0;
    std::uint8_t SALESORDERFORMAT = 0;
    std::uint8_t DELIVERYNOTEFORMAT = 0;
    std::uint8_t QUOTATIONFORMAT = 0;
    std::uint8_t PURCHASEORDERFORMAT = 0;

    // The number matters as much as the name: a record list passes key.index on as its sort order.
    // A wrong number still compiles and gives another order, and the assertions below do not check
    // it.
    static constexpr KeyId NameKey{FileId::CUSTOMER, 0, "CUS:NameKey"};
    static constexpr KeyId CodeKey{FileId::CUSTOMER, 1, "CUS:CodeKey"};
    static constexpr KeyId AreaKey{FileId::CUSTOMER, 2, "CUS:AreaKey"};
    static constexpr KeyId SalesPersonKey{FileId::CUSTOMER, 3, "CUS:SalesPersonKey"};
    static constexpr KeyId TypeKey{FileId::CUSTOMER, 4, "CUS:TypeKey"};
    static constexpr KeyId AreaTurnoverKey{FileId::CUSTOMER, 5, "CUS:AreaTurnoverKey"};
    static constexpr KeyId SalesPersonTurnoverKey{FileId::CUSTOMER, 6, "CUS:SalesPersonTurnoverKey"};
    static constexpr KeyId TypeTurnoverKey{FileId::CUSTOMER, 7, "CUS:TypeTurnoverKey"};
    static constexpr KeyId SysIdKey{FileId::CUSTOMER, 8, "CUS:SysIdKey"};
};
// The last member starts at 1289 and takes one byte, giving 1290. The size alone would not notice
// two equal fields changing places, such as TELEPHONE and FAX at 20 bytes each; the offset checks
// below do.
static_assert(sizeof(CUSTOMERRecord) == 1290);
// Each member is checked on its own, so a changed width is reported where it first has an effect:
// with TELEPHONE at 25 bytes, FAX would move from 190 to 195 and its line would be the first
// offset check to fail.
static_assert(offsetof(CUSTOMERRecord, CODE) == 0);
static_assert(offsetof(CUSTOMERRecord, NAME) == 10);
static_assert(offsetof(CUSTOMERRecord, ADDRESS1) == 40);
static_assert(offsetof(CUSTOMERRecord, ADDRESS2) == 70);
static_assert(offsetof(CUSTOMERRecord, ADDRESS3) == 100);
static_assert(offsetof(CUSTOMERRecord, ADDRESS4) == 130);
static_assert(offsetof(CUSTOMERRecord, ZIP) == 160);
static_assert(offsetof(CUSTOMERRecord, TELEPHONE) == 170);
static_assert(offsetof(CUSTOMERRecord, FAX) == 190);
static_assert(offsetof(CUSTOMERRecord, EMAIL) == 210);
static_assert(offsetof(CUSTOMERRecord, WEBSITE) == 260);
static_assert(offsetof(CUSTOMERRecord, CONTACT) == 310);
static_assert(offsetof(CUSTOMERRecord, SALESPERSON) == 330);
static_assert(offsetof(CUSTOMERRecord, TYPE) == 335);
static_assert(offsetof(CUSTOMERRecord, SUBTYPE) == 340);
static_assert(offsetof(CUSTOMERRecord, AREA) == 345);
static_assert(offsetof(CUSTOMERRecord, DISCOUNT) == 350);
static_assert(offsetof(CUSTOMERRecord, CREDITLIMIT) == 355);
static_assert(offsetof(CUSTOMERRecord, STATEMENT) == 364);
static_assert(offsetof(CUSTOMERRecord, INTEREST) == 365);
static_assert(offsetof(CUSTOMERRecord, CREDITTERMS) == 366);
// Three single bytes follow 364, so this is 367. Under ordinary alignment the integer would move
// to 368, and this check would fail if the packing were lost.
static_assert(offsetof(CUSTOMERRecord, NOOFORDERS) == 367);
static_assert(offsetof(CUSTOMERRecord, VALUEOFORDERS) == 371);
static_assert(offsetof(CUSTOMERRecord, NOOFINVOICES) == 380);
static_assert(offsetof(CUSTOMERRecord, VALUEOFINVOICES) == 382);
static_assert(offsetof(CUSTOMERRecord, DATEOFLASTSALE) == 391);
static_assert(offsetof(CUSTOMERRecord, DATEOFLASTPAYMENT) == 395);
static_assert(offsetof(CUSTOMERRecord, HIGHESTBALANCE) == 399);
static_assert(offsetof(CUSTOMERRecord, PERIODSALES) == 408);
// 408 + 13 * 9 = 525: the array before it is counted with all its elements.
static_assert(offsetof(CUSTOMERRecord, PERIODCOSTOFSALES) == 525);
static_assert(offsetof(CUSTOMERRecord, PERIODPROFIT) == 642);
static_assert(offsetof(CUSTOMERRecord, PERIODPROFITPERCENTAGE) == 759);
// 759 + 13 * 4 = 811, the point where the four period arrays end and the single totals begin.
static_assert(offsetof(CUSTOMERRecord, YTDSALES) == 811);
static_assert(offsetof(CUSTOMERRecord, YTDCOSTOFSALES) == 820);
static_assert(offsetof(CUSTOMERRecord, YTDPROFIT) == 829);
static_assert(offsetof(CUSTOMERRecord, YTDPROFITPERCENTAGE) == 838);
static_assert(offsetof(CUSTOMERRecord, LASTYEARSALES) == 842);
static_assert(offsetof(CUSTOMERRecord, LASTYEARCOSTOFSALES) == 851);
static_assert(offsetof(CUSTOMERRecord, LASTYEARPROFIT) == 860);
static_assert(offsetof(CUSTOMERRecord, LASTYEARPROFITPERCENTAGE) == 869);
static_assert(offsetof(CUSTOMERRecord, CREDITHOLD) == 873);
static_assert(offsetof(CUSTOMERRecord, BANKNAME) == 874);
static_assert(offsetof(CUSTOMERRecord, BANKBRANCH) == 904);
static_assert(offsetof(CUSTOMERRecord, BANKCODE) == 934);
static_assert(offsetof(CUSTOMERRecord, BANKACCOUNTNO) == 944);
static_assert(offsetof(CUSTOMERRecord, TAX) == 959);
static_assert(offsetof(CUSTOMERRecord, CURRENCY) == 960);
static_assert(offsetof(CUSTOMERRecord, SYSID) == 963);
static_assert(offsetof(CUSTOMERRecord, CLASS) == 967);
static_assert(offsetof(CUSTOMERRecord, NEXTACTION) == 968);
static_assert(offsetof(CUSTOMERRecord, APPOINTMENT) == 972);
static_assert(offsetof(CUSTOMERRecord, LASTCONTACT) == 976);
static_assert(offsetof(CUSTOMERRecord, LASTATTEMPT) == 980);
static_assert(offsetof(CUSTOMERRecord, USERFIELD1) == 984);
static_assert(offsetof(CUSTOMERRecord, USERFIELD2) == 1014);
static_assert(offsetof(CUSTOMERRecord, USERFIELD3) == 1044);
static_assert(offsetof(CUSTOMERRecord, USERFIELD4) == 1074);
static_assert(offsetof(CUSTOMERRecord, USERFIELD5) == 1104);
static_assert(offsetof(CUSTOMERRecord, USERFIELD6) == 1134);
static_assert(offsetof(CUSTOMERRecord, USERFIELD7) == 1164);
static_assert(offsetof(CUSTOMERRecord, USERFIELD8) == 1194);
static_assert(offsetof(CUSTOMERRecord, USERFIELD9) == 1224);
static_assert(offsetof(CUSTOMERRecord, USERFIELD10) == 1254);
// 984 + 10 * 30 = 1284, which confirms that all ten user fields are present and 30 bytes wide.
static_assert(offsetof(CUSTOMERRecord, CUSTOMERSTATEMENTFORMAT) == 1284);
static_assert(offsetof(CUSTOMERRecord, INVOICEFORMAT) == 1285);
static_assert(offsetof(CUSTOMERRecord, SALESORDERFORMAT) == 1286);
static_assert(offsetof(CUSTOMERRecord, DELIVERYNOTEFORMAT) == 1287);
static_assert(offsetof(CUSTOMERRecord, QUOTATIONFORMAT) == 1288);
static_assert(offsetof(CUSTOMERRecord, PURCHASEORDERFORMAT) == 1289);
// Declared inline so that all sources including this header share one object; constexpr alone
// would give each source its own copy. The other accessors below are declared the same way.
inline constexpr ThreadBuffer<CUSTOMERRecord> CUS{};

// Trans: the documents of the sub-ledgers: invoices, credit notes, payments,
// refunds.
struct TransRecord {
    std::int32_t SYSID = 0;
    std::int32_t INVOICENUMBER = 0;
    std::int32_t DATE = 0;
    std::int32_t TAXDATE = 0;
    String<10> CUSTOMER;
    String<30> DESCRIPTION;
    std::int32_t SALESORDERNO = 0;
    String<15> CUSTOMERREFERENCE;
    String<1> SOURCE;
    String<1> INVOICEORCASH;
    // One character, whereas CUSTOMERRecord::TYPE is a five-byte code. Assigning one to the other
    // would mix unrelated values.
    String<1> TYPE;
    std::int32_t GLACCOUNT = 0;
    String<3> DEPARTMENT;
    // JOBNUMBER and JOBANALYSIS have the same widths, six and three bytes, as in TransDtlRecord,
    // so the values fit either way between a document and its lines.
    String<6> JOBNUMBER;
    String<3> JOBANALYSIS;
    String<1> JOBTRANSACTIONTYPE;
    std::int32_t TAXCODE = 0;
    std::int32_t DUEDATE = 0;
    std::int32_t PAYMENTDATE = 0;
    // Six decimals of nine bytes stand together from here, 107 to 161. PAYMENTDISCOUNT has the
    // same type but lies apart from them, at 167.
    DecimalField<9, 6> AMOUNT;
    DecimalField<9, 6> TAX;
    DecimalField<9, 6> SHIPPING;
    DecimalField<9, 6> TOTAL;
    DecimalField<9, 6> BALANCE;
    DecimalField<9, 6> AMOUNTPAID;
    std::uint8_t PAID = 0;
    std::uint8_t DISPUTED = 0;
    std::int32_t PAYMENTTERMS = 0;
    DecimalField<9, 6> PAYMENTDISCOUNT;
    // A single byte, so it holds 0 to 255 only, while GLACCOUNT, DRACCOUNT and CRACCOUNT are
    // four-byte integers. A larger number stored here would lose its upper bits.
    std::uint8_t BANKACCOUNT = 0;
    String<1> BANKTYPE;
    std::int32_t CLEARED = 0;
    String<6> BANKSHEET;
    std::uint8_t DETAILEDPOSTING = 0;
    // A four-byte account and a three-byte department make a pair of seven bytes. The debit pair
    // starts at 189, the credit pair at 196, and BATCHPREFIX follows at 203.
    std::int32_t DRACCOUNT = 0;
    String<3> DRDEPARTMENT;
    std::int32_t CRACCOUNT = 0;
    String<3> CRDEPARTMENT;
    String<3> BATCHPREFIX;
    std::int32_t BATCHNUMBER = 0;
    std::uint8_t PERIOD = 0;
    std::int32_t YEAR = 0;
    std::uint8_t AUTHORISED = 0;
    String<12> AUTHORISEDBY;
    String<12> ENTEREDBY;
    std::int32_t DATEENTERED = 0;
    std::int32_t TIMEENTERED = 0;
    // A nested group of 20 bytes: a 12-byte name, then a date and a time of four bytes each. Its
    // type is declared in change_stamp.h, so a change there also changes this record.
    LastChangedGroup LASTCHANGED;
    std::int32_t POSTINGNUMBER = 0;
    String<12> POSTEDBY;
    std::int32_t DATEPOSTED = 0;
    std::uint8_t TAGGED = 0;

    // The numbers run from 0 to 12 without a gap. Inserting a key in the middle means renumbering
    // those after it, in step with the file's declaration.
    static constexpr KeyId SysIdKey{FileId::Trans, 0, "TRN:SysIdKey"};
    static constexpr KeyId ByPaid{FileId::Trans, 1, "TRN:ByPaid"};
    static constexpr KeyId CustomerPeriodKey{FileId::Trans, 2, "TRN:CustomerPeriodKey"};
    static constexpr KeyId CustomerOutstandingKey{FileId::Trans, 3, "TRN:CustomerOutstandingKey"};
    static constexpr KeyId TypeKey{FileId::Trans, 4, "TRN:TypeKey"};
    static constexpr KeyId SourceDateKey{FileId::Trans, 5, "TRN:SourceDateKey"};
    static constexpr KeyId SourceNumberKey{FileId::Trans, 6, "TRN:SourceNumberKey"};
    static constexpr KeyId SourceCustomerReference{FileId::Trans, 7, "TRN:SourceCustomerReference"};
    static constexpr KeyId SourceOutstandingKey{FileId::Trans, 8, "TRN:SourceOutstandingKey"};
    static constexpr KeyId DueDateKey{FileId::Trans, 9, "TRN:DueDateKey"};
    static constexpr KeyId PostingKey{FileId::Trans, 10, "TRN:PostingKey"};
    static constexpr KeyId BankDateKey{FileId::Trans, 11, "TRN:BankDateKey"};
    static constexpr KeyId TaxDateKey{FileId::Trans, 12, "TRN:TaxDateKey"};
};
// TAGGED, one byte at 288, ends the record at 289. The odd size means that in an array of these
// records the integers fall on changing alignments.
static_assert(sizeof(TransRecord) == 289);
static_assert(offsetof(TransRecord, SYSID) == 0);
static_assert(offsetof(TransRecord, INVOICENUMBER) == 4);
static_assert(offsetof(TransRecord, DATE) == 8);
static_assert(offsetof(TransRecord, TAXDATE) == 12);
static_assert(offsetof(TransRecord, CUSTOMER) == 16);
static_assert(offsetof(TransRecord, DESCRIPTION) == 26);
static_assert(offsetof(TransRecord, SALESORDERNO) == 56);
static_assert(offsetof(TransRecord, CUSTOMERREFERENCE) == 60);
static_assert(offsetof(TransRecord, SOURCE) == 75);
static_assert(offsetof(TransRecord, INVOICEORCASH) == 76);
static_assert(offsetof(TransRecord, TYPE) == 77);
// Three one-character fields at 75, 76 and 77 put this integer at 78; ordinary alignment would
// move it to 80 and shift everything after it.
static_assert(offsetof(TransRecord, GLACCOUNT) == 78);
static_assert(offsetof(TransRecord, DEPARTMENT) == 82);
static_assert(offsetof(TransRecord, JOBNUMBER) == 85);
static_assert(offsetof(TransRecord, JOBANALYSIS) == 91);
static_assert(offsetof(TransRecord, JOBTRANSACTIONTYPE) == 94);
static_assert(offsetof(TransRecord, TAXCODE) == 95);
static_assert(offsetof(TransRecord, DUEDATE) == 99);
static_assert(offsetof(TransRecord, PAYMENTDATE) == 103);
static_assert(offsetof(TransRecord, AMOUNT) == 107);
static_assert(offsetof(TransRecord, TAX) == 116);
static_assert(offsetof(TransRecord, SHIPPING) == 125);
static_assert(offsetof(TransRecord, TOTAL) == 134);
static_assert(offsetof(TransRecord, BALANCE) == 143);
static_assert(offsetof(TransRecord, AMOUNTPAID) == 152);
static_assert(offsetof(TransRecord, PAID) == 161);
static_assert(offsetof(TransRecord, DISPUTED) == 162);
static_assert(offsetof(TransRecord, PAYMENTTERMS) == 163);
static_assert(offsetof(TransRecord, PAYMENTDISCOUNT) == 167);
static_assert(offsetof(TransRecord, BANKACCOUNT) == 176);
static_assert(offsetof(TransRecord, BANKTYPE) == 177);
static_assert(offsetof(TransRecord, CLEARED) == 178);
static_assert(offsetof(TransRecord, BANKSHEET) == 182);
static_assert(offsetof(TransRecord, DETAILEDPOSTING) == 188);
static_assert(offsetof(TransRecord, DRACCOUNT) == 189);
static_assert(offsetof(TransRecord, DRDEPARTMENT) == 193);
static_assert(offsetof(TransRecord, CRACCOUNT) == 196);
static_assert(offsetof(TransRecord, CRDEPARTMENT) == 200);
static_assert(offsetof(TransRecord, BATCHPREFIX) == 203);
static_assert(offsetof(TransRecord, BATCHNUMBER) == 206);
static_assert(offsetof(TransRecord, PERIOD) == 210);
static_assert(offsetof(TransRecord, YEAR) == 211);
static_assert(offsetof(TransRecord, AUTHORISED) == 215);
static_assert(offsetof(TransRecord, AUTHORISEDBY) == 216);
static_assert(offsetof(TransRecord, ENTEREDBY) == 228);
static_assert(offsetof(TransRecord, DATEENTERED) == 240);
static_assert(offsetof(TransRecord, TIMEENTERED) == 244);
static_assert(offsetof(TransRecord, LASTCHANGED) == 248);
// The members inside the group are checked too, because reordering them in change_stamp.h could
// keep its 20 bytes, and then the check on POSTINGNUMBER at 268 would still pass.
static_assert(offsetof(TransRecord, LASTCHANGED.CHANGEDBY) == 248);
static_assert(offsetof(TransRecord, LASTCHANGED.DATECHANGED) == 260);
static_assert(offsetof(TransRecord, LASTCHANGED.TIMECHANGED) == 264);
static_assert(offsetof(TransRecord, POSTINGNUMBER) == 268);
static_assert(offsetof(TransRecord, POSTEDBY) == 272);
static_assert(offsetof(TransRecord, DATEPOSTED) == 284);
static_assert(offsetof(TransRecord, TAGGED) == 288);
inline constexpr ThreadBuffer<TransRecord> TRN{};

// TransDtl: the detail lines of a document (INVOICESYSID is its SYSID).
struct TransDtlRecord {
    // Not the link to the document: that is INVOICESYSID, near the end of the record. Both are
    // four-byte integers, so using the wrong one compiles without complaint.
    std::int32_t INVOICENUMBER = 0;
    std::int32_t ACCOUNTNUMBER = 0;
    String<3> DEPARTMENT;
    String<30> DESCRIPTION;
    String<1> DRCR;
    DecimalField<9, 6> AMOUNT;
    String<6> JOBNUMBER;
    String<3> JOBANALYSIS;
    String<16> PRODUCTCODE;
    DecimalField<9, 6> QUANTITY;
    std::int32_t ORDERNUMBER = 0;
    std::int32_t ORDERLINENUMBER = 0;
    std::int32_t TAXCODE = 0;
    DecimalField<9, 6> TAXAMOUNT;
    std::int32_t INVOICESYSID = 0;
    // The line's own number, stored last at 110, whereas TransRecord has its SYSID first at 0. The
    // two records share no common beginning and cannot be read through one another.
    std::int32_t SYSID = 0;

    static constexpr KeyId InvoiceKey{FileId::TransDtl, 0, "TDT:InvoiceKey"};
    // Spelled with a small k, unlike SysIdKey in CUSTOMERRecord and TransRecord. C++ names are
    // case-sensitive, so code written for those keys needs this spelling here.
    static constexpr KeyId SysIdkey{FileId::TransDtl, 1, "TDT:SysIdkey"};
};
// The last integer starts at 110 and takes four bytes, so the record ends at 114, which is not a
// multiple of four. Only packing permits that size.
static_assert(sizeof(TransDtlRecord) == 114);
static_assert(offsetof(TransDtlRecord, INVOICENUMBER) == 0);
static_assert(offsetof(TransDtlRecord, ACCOUNTNUMBER) == 4);
static_assert(offsetof(TransDtlRecord, DEPARTMENT) == 8);
static_assert(offsetof(TransDtlRecord, DESCRIPTION) == 11);
static_assert(offsetof(TransDtlRecord, DRCR) == 41);
static_assert(offsetof(TransDtlRecord, AMOUNT) == 42);
static_assert(offsetof(TransDtlRecord, JOBNUMBER) == 51);
static_assert(offsetof(TransDtlRecord, JOBANALYSIS) == 57);
static_assert(offsetof(TransDtlRecord, PRODUCTCODE) == 60);
static_assert(offsetof(TransDtlRecord, QUANTITY) == 76);
// 76 + 9 = 85: the quantity before it leaves this integer off a four-byte boundary, as it does the
// three integers that follow.
static_assert(offsetof(TransDtlRecord, ORDERNUMBER) == 85);
static_assert(offsetof(TransDtlRecord, ORDERLINENUMBER) == 89);
static_assert(offsetof(TransDtlRecord, TAXCODE) == 93);
static_assert(offsetof(TransDtlRecord, TAXAMOUNT) == 97);
static_assert(offsetof(TransDtlRecord, INVOICESYSID) == 106);
static_assert(offsetof(TransDtlRecord, SYSID) == 110);
inline constexpr ThreadBuffer<TransDtlRecord> TDT{};

// SALLOC: allocations of a payment or refund to an invoice or credit note.
struct SALLOCRecord {
    // The record opens with two groups of the same shape, system number, document number and date:
    // the payment at 0, 4 and 8, the invoice at 12, 16 and 20. All six are plain integers, so the
    // compiler does not notice a mix-up between the groups.
    std::int32_t PAYMENTSYSID = 0;
    std::int32_t PAYMENTNUMBER = 0;
    std::int32_t PAYMENTDATE = 0;
    std::int32_t INVOICESYSID = 0;
    std::int32_t INVOICENUMBER = 0;
    std::int32_t INVOICEDATE = 0;
    DecimalField<9, 6> AMOUNT;
    DecimalField<9, 6> DISCOUNTALLOWED;
    String<1> TYPE;
    // The same 15 bytes as TransRecord::CUSTOMERREFERENCE, so a reference from a document fits
    // here uncut.
    String<15> CUSTOMERREFERENCE;

    static constexpr KeyId PaymentKey{FileId::SALLOC, 0, "SAL:PaymentKey"};
    static constexpr KeyId InvoiceKey{FileId::SALLOC, 1, "SAL:InvoiceKey"};
};
// This line is what guards the packing here. The integers come first and would be aligned anyway,
// so without packing the offsets below would still hold, but the size would be rounded up from 58
// to 60.
static_assert(sizeof(SALLOCRecord) == 58);
static_assert(offsetof(SALLOCRecord, PAYMENTSYSID) == 0);
static_assert(offsetof(SALLOCRecord, PAYMENTNUMBER) == 4);
static_assert(offsetof(SALLOCRecord, PAYMENTDATE) == 8);
static_assert(offsetof(SALLOCRecord, INVOICESYSID) == 12);
static_assert(offsetof(SALLOCRecord, INVOICENUMBER) == 16);
static_assert(offsetof(SALLOCRecord, INVOICEDATE) == 20);
static_assert(offsetof(SALLOCRecord, AMOUNT) == 24);
static_assert(offsetof(SALLOCRecord, DISCOUNTALLOWED) == 33);
static_assert(offsetof(SALLOCRecord, TYPE) == 42);
static_assert(offsetof(SALLOCRecord, CUSTOMERREFERENCE) == 43);
inline constexpr ThreadBuffer<SALLOCRecord> SAL{};

// Tag2Prnt: documents tagged for the cheque run.
struct Tag2PrntRecord {
    // Both members are integers of the same width, so a brace list with the two values exchanged
    // still compiles. Set them by name where the order could be mistaken.
    std::int32_t TAGID = 0;
    std::int32_t SYSID = 0;

    static constexpr KeyId ByTagId{FileId::Tag2Prnt, 0, "T2P:ByTagId"};
    static constexpr KeyId BySysId{FileId::Tag2Prnt, 1, "T2P:BySysId"};
};
// Two four-byte integers make 8 bytes with or without packing, so here the check guards only
// against added or widened fields. An exchange of the two shows up in the offset checks.
static_assert(sizeof(Tag2PrntRecord) == 8);
static_assert(offsetof(Tag2PrntRecord, TAGID) == 0);
static_assert(offsetof(Tag2PrntRecord, SYSID) == 4);
inline constexpr ThreadBuffer<Tag2PrntRecord> T2P{};

// Areas: area codes.
struct AreasRecord {
    // Five bytes, as in CUSTOMERRecord::AREA, which holds such a code. A longer code would need
    // both records changed, and with them the offsets of every customer field after AREA.
    String<5> CODE;
    String<30> DESCRIPTION;

    static constexpr KeyId CodeKey{FileId::Areas, 0, "ARE:CodeKey"};
    static constexpr KeyId DescriptionKey{FileId::Areas, 1, "ARE:DescriptionKey"};
};
static_assert(sizeof(AreasRecord) == 35);
static_assert(offsetof(AreasRecord, CODE) == 0);
static_assert(offsetof(AreasRecord, DESCRIPTION) == 5);
inline constexpr ThreadBuffer<AreasRecord> ARE{};

// Types: partner type codes.
struct TypesRecord {
    String<5> CODE;
    String<30> DESCRIPTION;

    // The key numbers are the reverse of those in AreasRecord, although the two records have the
    // same fields: here the description key is 0 and the code key 1. Copying the numbers from one
    // struct to the other would exchange the orders.
    static constexpr KeyId DescriptionKey{FileId::Types, 0, "TYP:DescriptionKey"};
    static constexpr KeyId CodeKey{FileId::Types, 1, "TYP:CodeKey"};
};
static_assert(sizeof(TypesRecord) == 35);
static_assert(offsetof(TypesRecord, CODE) == 0);
static_assert(offsetof(TypesRecord, DESCRIPTION) == 5);
inline constexpr ThreadBuffer<TypesRecord> TYP{};

// SubTypes: sub-types within a type.
struct SubTypesRecord {
    // Stored before the sub-type's own code, and as wide as TypesRecord::CODE. The two five-byte
    // codes can be exchanged by mistake without a compile error, because their types are the same.
    String<5> TYPE;
    String<5> SUBTYPECODE;
    String<30> DESCRIPTION;

    // The key names keep the prefix SUB, although the accessor below is called SUB_; the
    // underscore belongs to the C++ name only.
    static constexpr KeyId DescriptionKey{FileId::SubTypes, 0, "SUB:DescriptionKey"};
    static constexpr KeyId CodeKey{FileId::SubTypes, 1, "SUB:CodeKey"};
};
// 5 + 5 + 30 = 40 bytes, five more than TypesRecord because of the additional leading code, which
// also moves the description from 5 to 10.
static_assert(sizeof(SubTypesRecord) == 40);
static_assert(offsetof(SubTypesRecord, TYPE) == 0);
static_assert(offsetof(SubTypesRecord, SUBTYPECODE) == 5);
static_assert(offsetof(SubTypesRecord, DESCRIPTION) == 10);
// SUB is also the string function SUB(), so this accessor is SUB_.
inline constexpr ThreadBuffer<SubTypesRecord> SUB_{};

// SlPerson: sales persons and their commission rates.
struct SlPersonRecord {
    String<5> CODE;
    String<30> NAME;
    // The first argument counts bytes, so a second argument larger than the first is no slip. Each
    // rate takes five bytes, not the nine of the amounts in the other records.
    DecimalField<5, 6> DIRECTCOMMISSIONRATE;
    DecimalField<5, 6> INDIRECTCOMMISSIONRATE;

    static constexpr KeyId CodeKey{FileId::SlPerson, 0, "SLP:CodeKey"};
    static constexpr KeyId NameKey{FileId::SlPerson, 1, "SLP:NameKey"};
};
// 5 + 30 + 5 + 5 = 45. The two rates have the same type and width, so only the offset checks at 35
// and 40 would show them exchanged.
static_assert(sizeof(SlPersonRecord) == 45);
static_assert(offsetof(SlPersonRecord, CODE) == 0);
static_assert(offsetof(SlPersonRecord, NAME) == 5);
static_assert(offsetof(SlPersonRecord, DIRECTCOMMISSIONRATE) == 35);
static_assert(offsetof(SlPersonRecord, INDIRECTCOMMISSIONRATE) == 40);
inline constexpr ThreadBuffer<SlPersonRecord> SLP{};

#pragma pack(pop)

} // namespace tevo
