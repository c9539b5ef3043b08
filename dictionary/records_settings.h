// Record layouts of the settings, counters and company records, the users and
// the payment terms.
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
#include "dictionary/file_ids.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

#pragma pack(push, 1)

// SYSDATA: the one settings record: module switches, current periods,
// financial year, defaults, control accounts, field prompts and pictures, tax
// names, aging periods, document layouts.
struct SYSDATARecord {
    std::int32_t SYSID = 0;
    // Eleven one-byte switches fill offsets 4 to 14. A clear record has them at 0, and
    // primeNewSettings leaves them so.
    std::uint8_t GENERALLEDGER = 0;
    std::uint8_t ACCOUNTSRECEIVABLE = 0;
    std::uint8_t ACCOUNTSPAYABLE = 0;
    std::uint8_t INVENTORYCONTROL = 0;
    std::uint8_t SALESORDER = 0;
    std::uint8_t PURCHASEORDER = 0;
    std::uint8_t CHECKBOOK = 0;
    std::uint8_t POINTOFSALE = 0;
    std::uint8_t JOBCOSTING = 0;
    std::uint8_t SERVICEINVOICING = 0;
    std::uint8_t GLLEDGERIMMEDIATE = 0;
    // Three blocks of the same shape follow, for GL, AR and AP: period, year, start and end, 16
    // bytes each, at 15, 31 and 47. The record does not link them, so moving one ledger to a new
    // period leaves the other two where they were.
    std::int32_t CURRENTGLPERIOD = 0;
    std::int32_t CURRENTGLYEAR = 0;
    std::int32_t CURRENTGLPERIODSTART = 0;
    std::int32_t CURRENTGLPERIODEND = 0;
    std::int32_t CURRENTARPERIOD = 0;
    std::int32_t CURRENTARYEAR = 0;
    std::int32_t CURRENTARPERIODSTART = 0;
    std::int32_t CURRENTARPERIODEND = 0;
    std::int32_t CURRENTAPPERIOD = 0;
    std::int32_t CURRENTAPYEAR = 0;
    std::int32_t CURRENTAPPERIODSTART = 0;
    std::int32_t CURRENTAPPERIODEND = 0;
    std::int32_t FINANCIALYEARSTARTDATE = 0;
    // Index 0 to 13 picks the same period here and in PERIODDESCRIPTION. Index 3, for instance, is
    // at 67 + 3 * 4 = 79 for the date and 123 + 3 * 20 = 183 for the text. The empty braces set
    // all 14 dates to zero; without them a new record would hold undefined values.
    std::int32_t PERIODENDDATE[14] = {};
    String<20> PERIODDESCRIPTION[14];
    // One byte, the type of CODE in TERMS, so each terms code fits. A clear record has 0 here.
    std::uint8_t DEFAULTSALESTERMS = 0;
    std::uint8_t DEFAULTPURCHASETERMS = 0;
    std::uint8_t DEFAULTSALESINTEREST = 0;
    std::uint8_t DEFAULTPURCHASEINTEREST = 0;
    // Five bytes, like the rates of TaxRates, but the second argument is 4 here and 6 there. They
    // are different types, so carry a percentage across by value and not by copying its bytes.
    DecimalField<5, 4> DEFAULTSALESTAXPERCENTAGE;
    DecimalField<5, 4> DEFAULTPURCHASETAXPERCENTAGE;
    String<5> DEFAULTDISCOUNTRATECODE;
    String<1> DEFAULTSALESALLOCATIONMETHOD;
    String<1> DEFAULTPURCHASEALLOCATIONMETHOD;
    // Same type as CODE in Bank. A wider type here could hold numbers that no bank record can
    // have.
    std::uint8_t DEFAULTBANKACCOUNTNO = 0;
    // The control accounts are bare account numbers with no department beside them, while an
    // account in NOMCOA is its number with its department. Code that looks one up has to supply
    // the department itself.
    std::int32_t PROFITANDLOSSACCOUNT = 0;
    std::int32_t SALESCONTROLACCOUNT = 0;
    std::int32_t PURCHASECONTROLACCOUNT = 0;
    std::int32_t DISCOUNTSTAKENACCOUNT = 0;
    std::int32_t DISCOUNTSALLOWEDACCOUNT = 0;
    std::int32_t SALESTAXACCOUNT = 0;
    std::int32_t SALESSHIPPINGACCOUNT = 0;
    // A one-character switch, unlike the byte switches at the top of the record: when clear it
    // holds a blank, not zero, so test it against a character. The same goes for the other
    // String<1> settings.
    String<1> SALESSHIPPINGTAXABLE;
    String<1> PURCHASESHIPPINGTAXABLE;
    std::int32_t PURCHASETAXACCOUNT = 0;
    std::int32_t PURCHASESHIPPINGACCOUNT = 0;
    String<1> ACCUMULATEMULTILINEINVOICES;
    String<1> RETAINGLFORDELETIONS;
    // Pictures and fields are numbered members, not arrays, so they cannot be indexed and code has
    // to name each one. Their spacing is regular: number n of this group is at 465 + 20 * (n - 1),
    // so number 4 is at 525.
    String<20> CUSTOMERPICTURE1;
    String<20> CUSTOMERPICTURE2;
    String<20> CUSTOMERPICTURE3;
    String<20> CUSTOMERPICTURE4;
    String<20> CUSTOMERPICTURE5;
    String<20> CUSTOMERPICTURE6;
    String<20> CUSTOMERPICTURE7;
    String<20> CUSTOMERPICTURE8;
    String<20> CUSTOMERPICTURE9;
    String<20> CUSTOMERPICTURE10;
    // Each field lies 200 bytes after the picture of the same number: CUSTOMERFIELD1 is at 665 and
    // CUSTOMERPICTURE1 at 465. The number is the one thing that pairs them.
    String<20> CUSTOMERFIELD1;
    String<20> CUSTOMERFIELD2;
    String<20> CUSTOMERFIELD3;
    String<20> CUSTOMERFIELD4;
    String<20> CUSTOMERFIELD5;
    String<20> CUSTOMERFIELD6;
    String<20> CUSTOMERFIELD7;
    String<20> CUSTOMERFIELD8;
    String<20> CUSTOMERFIELD9;
    String<20> CUSTOMERFIELD10;
    // The vendor block repeats the customer block in order and width, 400 bytes further on:
    // VENDORPICTURE1 is at 865 and VENDORFIELD1 at 1065.
    String<20> VENDORPICTURE1;
    String<20> VENDORPICTURE2;
    String<20> VENDORPICTURE3;
    String<20> VENDORPICTURE4;
    String<20> VENDORPICTURE5;
    String<20> VENDORPICTURE6;
    String<20> VENDORPICTURE7;
    String<20> VENDORPICTURE8;
    String<20> VENDORPICTURE9;
    String<20> VENDORPICTURE10;
    String<20> VENDORFIELD1;
    String<20> VENDORFIELD2;
    String<20> VENDORFIELD3;
    String<20> VENDORFIELD4;
    String<20> VENDORFIELD5;
    String<20> VENDORFIELD6;
    String<20> VENDORFIELD7;
    String<20> VENDORFIELD8;
    String<20> VENDORFIELD9;
    String<20> VENDORFIELD10;
    // Here each prompt comes directly before its own picture, the reverse of the customer and
    // vendor blocks, where the ten pictures come first.
    String<20> STATEPROMPT;
    String<20> STATEPICTURE;
    String<20> ZIPPROMPT;
    String<20> ZIPPICTURE;
    // Five names of 15 characters, as many as the rates RATE1 to RATE5 in each TaxRates band. They
    // take 75 bytes, from 1345 to 1420.
    String<15> TAX1;
    String<15> TAX2;
    String<15> TAX3;
    String<15> TAX4;
    String<15> TAX5;
    String<30> TAXID;
    String<1> TAXCASHBASED;
    String<1> TAXACCOUNTINGPERIOD;
    // Day and month are two separate integers and no year is kept with them, so this is not a date
    // value like FINANCIALYEARSTARTDATE. Both are 0 in a clear record, which is neither a day nor
    // a month of the calendar.
    std::int32_t TAXYEARSTARTDAY = 0;
    std::int32_t TAXYEARSTARTMONTH = 0;
    // The aging limits are 0 after default construction; the usual 30, 60 and 90 come from
    // primeNewSettings, not from these initializers.
    std::int32_t DAYSSALESPERIOD1 = 0;
    std::int32_t DAYSSALESPERIOD2 = 0;
    std::int32_t DAYSSALESPERIOD3 = 0;
    std::int32_t DAYSPURCHASEPERIOD1 = 0;
    std::int32_t DAYSPURCHASEPERIOD2 = 0;
    std::int32_t DAYSPURCHASEPERIOD3 = 0;
    // Six one-byte layout numbers close the record. They too start at 0 and become 1 in
    // primeNewSettings.
    std::uint8_t CUSTOMERSTATEMENTFORMAT = 0;
    std::uint8_t INVOICEFORMAT = 0;
    std::uint8_t SALESORDERFORMAT = 0;
    std::uint8_t DELIVERYNOTEFORMAT = 0;
    std::uint8_t QUOTATIONFORMAT = 0;
    std::uint8_t PURCHASEORDERFORMAT = 0;

    static constexpr KeyId SysIdKey{FileId::SYSDATA, 0, "SDT:SysIdKey"};
};
// The last field is one byte at 1489, so the record ends at 1490. A new setting placed anywhere
// but the end shifts the fields after it and breaks their offset checks.
static_assert(sizeof(SYSDATARecord) == 1490);
static_assert(offsetof(SYSDATARecord, SYSID) == 0);
static_assert(offsetof(SYSDATARecord, GENERALLEDGER) == 4);
static_assert(offsetof(SYSDATARecord, ACCOUNTSRECEIVABLE) == 5);
static_assert(offsetof(SYSDATARecord, ACCOUNTSPAYABLE) == 6);
static_assert(offsetof(SYSDATARecord, INVENTORYCONTROL) == 7);
static_assert(offsetof(SYSDATARecord, SALESORDER) == 8);
static_assert(offsetof(SYSDATARecord, PURCHASEORDER) == 9);
static_assert(offsetof(SYSDATARecord, CHECKBOOK) == 10);
static_assert(offsetof(SYSDATARecord, POINTOFSALE) == 11);
static_assert(offsetof(SYSDATARecord, JOBCOSTING) == 12);
static_assert(offsetof(SYSDATARecord, SERVICEINVOICING) == 13);
static_assert(offsetof(SYSDATARecord, GLLEDGERIMMEDIATE) == 14);
static_assert(offsetof(SYSDATARecord, CURRENTGLPERIOD) == 15);
static_assert(offsetof(SYSDATARecord, CURRENTGLYEAR) == 19);
static_assert(offsetof(SYSDATARecord, CURRENTGLPERIODSTART) == 23);
static_assert(offsetof(SYSDATARecord, CURRENTGLPERIODEND) == 27);
static_assert(offsetof(SYSDATARecord, CURRENTARPERIOD) == 31);
static_assert(offsetof(SYSDATARecord, CURRENTARYEAR) == 35);
static_assert(offsetof(SYSDATARecord, CURRENTARPERIODSTART) == 39);
static_assert(offsetof(SYSDATARecord, CURRENTARPERIODEND) == 43);
static_assert(offsetof(SYSDATARecord, CURRENTAPPERIOD) == 47);
static_assert(offsetof(SYSDATARecord, CURRENTAPYEAR) == 51);
static_assert(offsetof(SYSDATARecord, CURRENTAPPERIODSTART) == 55);
static_assert(offsetof(SYSDATARecord, CURRENTAPPERIODEND) == 59);
static_assert(offsetof(SYSDATARecord, FINANCIALYEARSTARTDATE) == 63);
static_assert(offsetof(SYSDATARecord, PERIODENDDATE) == 67);
static_assert(offsetof(SYSDATARecord, PERIODDESCRIPTION) == 123);
// The two period arrays end here: 123 + 14 * 20 = 403. Another number of periods would move all
// later fields, by 24 bytes for each period added.
static_assert(offsetof(SYSDATARecord, DEFAULTSALESTERMS) == 403);
static_assert(offsetof(SYSDATARecord, DEFAULTPURCHASETERMS) == 404);
static_assert(offsetof(SYSDATARecord, DEFAULTSALESINTEREST) == 405);
static_assert(offsetof(SYSDATARecord, DEFAULTPURCHASEINTEREST) == 406);
static_assert(offsetof(SYSDATARecord, DEFAULTSALESTAXPERCENTAGE) == 407);
static_assert(offsetof(SYSDATARecord, DEFAULTPURCHASETAXPERCENTAGE) == 412);
static_assert(offsetof(SYSDATARecord, DEFAULTDISCOUNTRATECODE) == 417);
static_assert(offsetof(SYSDATARecord, DEFAULTSALESALLOCATIONMETHOD) == 422);
static_assert(offsetof(SYSDATARecord, DEFAULTPURCHASEALLOCATIONMETHOD) == 423);
static_assert(offsetof(SYSDATARecord, DEFAULTBANKACCOUNTNO) == 424);
static_assert(offsetof(SYSDATARecord, PROFITANDLOSSACCOUNT) == 425);
static_assert(offsetof(SYSDATARecord, SALESCONTROLACCOUNT) == 429);
static_assert(offsetof(SYSDATARecord, PURCHASECONTROLACCOUNT) == 433);
static_assert(offsetof(SYSDATARecord, DISCOUNTSTAKENACCOUNT) == 437);
static_assert(offsetof(SYSDATARecord, DISCOUNTSALLOWEDACCOUNT) == 441);
static_assert(offsetof(SYSDATARecord, SALESTAXACCOUNT) == 445);
static_assert(offsetof(SYSDATARecord, SALESSHIPPINGACCOUNT) == 449);
static_assert(offsetof(SYSDATARecord, SALESSHIPPINGTAXABLE) == 453);
static_assert(offsetof(SYSDATARecord, PURCHASESHIPPINGTAXABLE) == 454);
static_assert(offsetof(SYSDATARecord, PURCHASETAXACCOUNT) == 455);
static_assert(offsetof(SYSDATARecord, PURCHASESHIPPINGACCOUNT) == 459);
static_assert(offsetof(SYSDATARecord, ACCUMULATEMULTILINEINVOICES) == 463);
static_assert(offsetof(SYSDATARecord, RETAINGLFORDELETIONS) == 464);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE1) == 465);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE2) == 485);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE3) == 505);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE4) == 525);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE5) == 545);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE6) == 565);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE7) == 585);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE8) == 605);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE9) == 625);
static_assert(offsetof(SYSDATARecord, CUSTOMERPICTURE10) == 645);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD1) == 665);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD2) == 685);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD3) == 705);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD4) == 725);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD5) == 745);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD6) == 765);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD7) == 785);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD8) == 805);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD9) == 825);
static_assert(offsetof(SYSDATARecord, CUSTOMERFIELD10) == 845);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE1) == 865);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE2) == 885);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE3) == 905);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE4) == 925);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE5) == 945);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE6) == 965);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE7) == 985);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE8) == 1005);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE9) == 1025);
static_assert(offsetof(SYSDATARecord, VENDORPICTURE10) == 1045);
static_assert(offsetof(SYSDATARecord, VENDORFIELD1) == 1065);
static_assert(offsetof(SYSDATARecord, VENDORFIELD2) == 1085);
static_assert(offsetof(SYSDATARecord, VENDORFIELD3) == 1105);
static_assert(offsetof(SYSDATARecord, VENDORFIELD4) == 1125);
static_assert(offsetof(SYSDATARecord, VENDORFIELD5) == 1145);
static_assert(offsetof(SYSDATARecord, VENDORFIELD6) == 1165);
static_assert(offsetof(SYSDATARecord, VENDORFIELD7) == 1185);
static_assert(offsetof(SYSDATARecord, VENDORFIELD8) == 1205);
static_assert(offsetof(SYSDATARecord, VENDORFIELD9) == 1225);
static_assert(offsetof(SYSDATARecord, VENDORFIELD10) == 1245);
static_assert(offsetof(SYSDATARecord, STATEPROMPT) == 1265);
static_assert(offsetof(SYSDATARecord, STATEPICTURE) == 1285);
static_assert(offsetof(SYSDATARecord, ZIPPROMPT) == 1305);
static_assert(offsetof(SYSDATARecord, ZIPPICTURE) == 1325);
static_assert(offsetof(SYSDATARecord, TAX1) == 1345);
static_assert(offsetof(SYSDATARecord, TAX2) == 1360);
static_assert(offsetof(SYSDATARecord, TAX3) == 1375);
static_assert(offsetof(SYSDATARecord, TAX4) == 1390);
static_assert(offsetof(SYSDATARecord, TAX5) == 1405);
static_assert(offsetof(SYSDATARecord, TAXID) == 1420);
static_assert(offsetof(SYSDATARecord, TAXCASHBASED) == 1450);
static_assert(offsetof(SYSDATARecord, TAXACCOUNTINGPERIOD) == 1451);
static_assert(offsetof(SYSDATARecord, TAXYEARSTARTDAY) == 1452);
static_assert(offsetof(SYSDATARecord, TAXYEARSTARTMONTH) == 1456);
static_assert(offsetof(SYSDATARecord, DAYSSALESPERIOD1) == 1460);
static_assert(offsetof(SYSDATARecord, DAYSSALESPERIOD2) == 1464);
static_assert(offsetof(SYSDATARecord, DAYSSALESPERIOD3) == 1468);
static_assert(offsetof(SYSDATARecord, DAYSPURCHASEPERIOD1) == 1472);
static_assert(offsetof(SYSDATARecord, DAYSPURCHASEPERIOD2) == 1476);
static_assert(offsetof(SYSDATARecord, DAYSPURCHASEPERIOD3) == 1480);
static_assert(offsetof(SYSDATARecord, CUSTOMERSTATEMENTFORMAT) == 1484);
static_assert(offsetof(SYSDATARecord, INVOICEFORMAT) == 1485);
static_assert(offsetof(SYSDATARecord, SALESORDERFORMAT) == 1486);
static_assert(offsetof(SYSDATARecord, DELIVERYNOTEFORMAT) == 1487);
static_assert(offsetof(SYSDATARecord, QUOTATIONFORMAT) == 1488);
static_assert(offsetof(SYSDATARecord, PURCHASEORDERFORMAT) == 1489);
// The settings use a ProcessBuffer, as do the counters and the company record, while Users and
// TERMS use a ThreadBuffer. The handle is an inline constant, so files that include this header
// refer to one and the same object.
inline constexpr ProcessBuffer<SYSDATARecord> SDT{};

// The days of the three aging periods a new settings record starts with,
// for sales and purchases alike.
inline constexpr std::int32_t kFreshAgingDays[3] = {30, 60, 90};

// A settings record about to be inserted: every document layout 1 and the
// aging periods of kFreshAgingDays; nothing else is touched.
inline void primeNewSettings(SYSDATARecord &s)
{
    // The chain assigns from right to left. All the targets are single bytes and 1 fits in them,
    // so no value is lost on the way. The old values are overwritten without a test, so run this
    // before any layout chosen by a user is stored.
    s.CUSTOMERSTATEMENTFORMAT = s.INVOICEFORMAT = s.SALESORDERFORMAT = 1;
    s.DELIVERYNOTEFORMAT = s.QUOTATIONFORMAT = s.PURCHASEORDERFORMAT = 1;
    // The array counts from 0 but the fields from 1, so element 0 (30 days) goes to period 1,
    // element 1 (60) to period 2 and element 2 (90) to period 3. Calling this on a record already
    // in use would put its sales and purchase limits back to these figures.
    s.DAYSSALESPERIOD1 = s.DAYSPURCHASEPERIOD1 = kFreshAgingDays[0];
    s.DAYSSALESPERIOD2 = s.DAYSPURCHASEPERIOD2 = kFreshAgingDays[1];
    s.DAYSSALESPERIOD3 = s.DAYSPURCHASEPERIOD3 = kFreshAgingDays[2];
}

// SYSNUMB: the one counters record; every field after the id is the last
// number handed out.
struct SYSNUMBRecord {
    std::int32_t SYSID = 0;
    // Since a counter holds the last number given out, a new number is found by raising the
    // counter first and then using it; using the stored value as it stands would repeat a number.
    // Zero in a clear record means that none has been given out. The type is a signed 32-bit
    // integer, so the highest number is 2147483647.
    std::int32_t GLTRANSACTIONNUMBER = 0;
    std::int32_t TRANSACTIONNUMBER = 0;
    std::int32_t TRANSACTIONDETAILNUMBER = 0;
    std::int32_t SALESINVOICENUMBER = 0;
    std::int32_t SALESPAYMENTNUMBER = 0;
    std::int32_t PURCHASEINVOICENUMBER = 0;
    std::int32_t PURCHASEPAYMENTNUMBER = 0;
    std::int32_t CHECKBOOKPAYMENTNUMBER = 0;
    std::int32_t CHECKBOOKRECEIPTNUMBER = 0;
    std::int32_t JOURNALNUMBER = 0;
    std::int32_t GLCOANUMBER = 0;
    std::int32_t GLGROUPNUMBER = 0;
    std::int32_t GLSUBGROUPNUMBER = 0;
    std::int32_t DEPARTMENTNUMBER = 0;
    // An integer here, while JOBNUMBER in Jobs is text of six characters. Written as plain digits,
    // a number above 999999 no longer fits there.
    std::int32_t JOBNUMBER = 0;
    std::int32_t POSTINGRUN = 0;
    std::int32_t TAXTRANSACTION = 0;
    // Ten separate members, not an array, so code has to name the one it wants. Number n is at 72
    // + 4 * (n - 1), which puts SYSID010 at 108.
    std::int32_t SYSID001 = 0;
    std::int32_t SYSID002 = 0;
    std::int32_t SYSID003 = 0;
    std::int32_t SYSID004 = 0;
    std::int32_t SYSID005 = 0;
    std::int32_t SYSID006 = 0;
    std::int32_t SYSID007 = 0;
    std::int32_t SYSID008 = 0;
    std::int32_t SYSID009 = 0;
    std::int32_t SYSID010 = 0;

    static constexpr KeyId SysIdKey{FileId::SYSNUMB, 0, "SNB:SysIdKey"};
};
// The id and 27 counters of 4 bytes each: 28 * 4 = 112. All fields have the same size, so two
// exchanged counters would leave this total unchanged; the offset checks below catch that.
static_assert(sizeof(SYSNUMBRecord) == 112);
static_assert(offsetof(SYSNUMBRecord, SYSID) == 0);
static_assert(offsetof(SYSNUMBRecord, GLTRANSACTIONNUMBER) == 4);
static_assert(offsetof(SYSNUMBRecord, TRANSACTIONNUMBER) == 8);
static_assert(offsetof(SYSNUMBRecord, TRANSACTIONDETAILNUMBER) == 12);
static_assert(offsetof(SYSNUMBRecord, SALESINVOICENUMBER) == 16);
static_assert(offsetof(SYSNUMBRecord, SALESPAYMENTNUMBER) == 20);
static_assert(offsetof(SYSNUMBRecord, PURCHASEINVOICENUMBER) == 24);
static_assert(offsetof(SYSNUMBRecord, PURCHASEPAYMENTNUMBER) == 28);
static_assert(offsetof(SYSNUMBRecord, CHECKBOOKPAYMENTNUMBER) == 32);
static_assert(offsetof(SYSNUMBRecord, CHECKBOOKRECEIPTNUMBER) == 36);
static_assert(offsetof(SYSNUMBRecord, JOURNALNUMBER) == 40);
static_assert(offsetof(SYSNUMBRecord, GLCOANUMBER) == 44);
static_assert(offsetof(SYSNUMBRecord, GLGROUPNUMBER) == 48);
static_assert(offsetof(SYSNUMBRecord, GLSUBGROUPNUMBER) == 52);
static_assert(offsetof(SYSNUMBRecord, DEPARTMENTNUMBER) == 56);
static_assert(offsetof(SYSNUMBRecord, JOBNUMBER) == 60);
static_assert(offsetof(SYSNUMBRecord, POSTINGRUN) == 64);
static_assert(offsetof(SYSNUMBRecord, TAXTRANSACTION) == 68);
static_assert(offsetof(SYSNUMBRecord, SYSID001) == 72);
static_assert(offsetof(SYSNUMBRecord, SYSID002) == 76);
static_assert(offsetof(SYSNUMBRecord, SYSID003) == 80);
static_assert(offsetof(SYSNUMBRecord, SYSID004) == 84);
static_assert(offsetof(SYSNUMBRecord, SYSID005) == 88);
static_assert(offsetof(SYSNUMBRecord, SYSID006) == 92);
static_assert(offsetof(SYSNUMBRecord, SYSID007) == 96);
static_assert(offsetof(SYSNUMBRecord, SYSID008) == 100);
static_assert(offsetof(SYSNUMBRecord, SYSID009) == 104);
static_assert(offsetof(SYSNUMBRecord, SYSID010) == 108);
inline constexpr ProcessBuffer<SYSNUMBRecord> SNB{};

// Central: the one company-details record.
struct CentralRecord {
    // This belongs to the company record and is 40 characters wide. It is not the LOGIN of Users,
    // which has 12.
    String<40> USERNAME;
    String<30> ADDRESS1;
    String<30> ADDRESS2;
    String<30> ADDRESS3;
    String<30> ADDRESS4;
    String<30> ADDRESS5;
    String<20> TELEPHONE;
    String<20> FAX;
    String<50> EMAIL;
    String<100> CUSTOMERSTATEMENTCONTACT;
    // The id stands at the end, at offset 380, whereas SYSDATA and SYSNUMB have theirs at 0. The
    // three single-record files therefore cannot share code that reads the id by offset.
    std::int32_t SYSID = 0;

    static constexpr KeyId SysIdKey{FileId::Central, 0, "CEN:SysIdKey"};
};
static_assert(sizeof(CentralRecord) == 384);
static_assert(offsetof(CentralRecord, USERNAME) == 0);
static_assert(offsetof(CentralRecord, ADDRESS1) == 40);
static_assert(offsetof(CentralRecord, ADDRESS2) == 70);
static_assert(offsetof(CentralRecord, ADDRESS3) == 100);
static_assert(offsetof(CentralRecord, ADDRESS4) == 130);
static_assert(offsetof(CentralRecord, ADDRESS5) == 160);
static_assert(offsetof(CentralRecord, TELEPHONE) == 190);
static_assert(offsetof(CentralRecord, FAX) == 210);
static_assert(offsetof(CentralRecord, EMAIL) == 230);
static_assert(offsetof(CentralRecord, CUSTOMERSTATEMENTCONTACT) == 280);
static_assert(offsetof(CentralRecord, SYSID) == 380);
inline constexpr ProcessBuffer<CentralRecord> CEN{};

// Users: one login per user.
struct UsersRecord {
    // Users has no numeric id; LoginKey is the one key declared for it. CREATEDBY in PostRun keeps
    // a name of the same width, so widening LOGIN calls for the same change there.
    String<12> LOGIN;
    // Fixed at 12 characters and filled with blanks in a clear record, so an unset password reads
    // as blanks and not as a null.
    String<12> PASSWORD;

    static constexpr KeyId LoginKey{FileId::Users, 0, "USR:LoginKey"};
};
static_assert(sizeof(UsersRecord) == 24);
static_assert(offsetof(UsersRecord, LOGIN) == 0);
static_assert(offsetof(UsersRecord, PASSWORD) == 12);
inline constexpr ThreadBuffer<UsersRecord> USR{};

// TERMS: payment terms.
struct TERMSRecord {
    // One byte, matched by DEFAULTSALESTERMS and DEFAULTPURCHASETERMS in SYSDATA. Widening it
    // means changing those two as well, which moves the fields behind them.
    std::uint8_t CODE = 0;
    String<30> DESCRIPTION;
    // The day counts in this record are unsigned bytes, so 255 is the longest term that can be
    // stored. A larger figure wraps without an error: 300 would be kept as 300 - 256 = 44. Check
    // the range before assigning.
    std::uint8_t DAYS = 0;
    String<1> CALCULATEDFROM;
    std::uint8_t DISCOUNTDAYS = 0;
    // Four bytes, one less than the default tax percentages in SYSDATA, so the two types are not
    // interchangeable as bytes.
    DecimalField<4, 4> DISCOUNTPERCENTAGE;
    std::uint8_t HOLDDAYS = 0;

    static constexpr KeyId DescriptionKey{FileId::TERMS, 0, "TER:DescriptionKey"};
    static constexpr KeyId CodeKey{FileId::TERMS, 1, "TER:CodeKey"};
};
// 1 + 30 + 1 + 1 + 1 + 4 + 1 = 39.
static_assert(sizeof(TERMSRecord) == 39);
static_assert(offsetof(TERMSRecord, CODE) == 0);
static_assert(offsetof(TERMSRecord, DESCRIPTION) == 1);
static_assert(offsetof(TERMSRecord, DAYS) == 31);
static_assert(offsetof(TERMSRecord, CALCULATEDFROM) == 32);
static_assert(offsetof(TERMSRecord, DISCOUNTDAYS) == 33);
static_assert(offsetof(TERMSRecord, DISCOUNTPERCENTAGE) == 34);
static_assert(offsetof(TERMSRecord, HOLDDAYS) == 38);
inline constexpr ThreadBuffer<TERMSRecord> TER{};

#pragma pack(pop)

} // namespace tevo
