// The declarations of the settings, counters and company records, the users
// and the payment terms: each file's layout (labels "PRE:NAME", taken from the
// packed record member by member), its keys in declared order, its memos and
// its driver.
#include "dictionary/file_builder.h"
#include "dictionary/records_settings.h"
#include "runtime/values/reflect.h"

namespace tevo {

// Appends five file declarations to the caller's vector, in the order SYSDATA, SYSNUMB, Central,
// Users, TERMS. Each block feeds makeFile in the same way: layoutOf<R> pairs string labels with
// members of one record struct, and the key list then names its parts by those same labels. The
// blocks share nothing but the vector, and the braces around each let the alias R stand for a
// different record. Entries already in the vector are kept and nothing here looks for repeats, so
// a second call on the same vector would append all five again.
void addSettingsFiles(std::vector<FileEntry> &files)
{
    {
        using R = SYSDATARecord;
        // Each field gives its name twice, as a label string and as a member pointer. The compiler
        // rejects a member that R lacks, but it does not compare the label with the member, so a
        // rename has to change both, and the key list too when the field is a key part. The
        // numbered groups, such as CUSTOMERPICTURE1 to CUSTOMERPICTURE10 and CUSTOMERFIELD1 to
        // CUSTOMERFIELD10, are separate members and not arrays: an eleventh would need its own
        // member and its own line here. SDT:SYSID is the single part of the only key.
        files.push_back(makeFile(FileId::SYSDATA, SDT, layoutOf<R>("SYSDATA", "SDT", {
            field("SDT:SYSID", &R::SYSID),
            field("SDT:GENERALLEDGER", &R::GENERALLEDGER),
            field("SDT:ACCOUNTSRECEIVABLE", &R::ACCOUNTSRECEIVABLE),
            field("SDT:ACCOUNTSPAYABLE", &R::ACCOUNTSPAYABLE),
            field("SDT:INVENTORYCONTROL", &R::INVENTORYCONTROL),
            field("SDT:SALESORDER", &R::SALESORDER),
            field("SDT:PURCHASEORDER", &R::PURCHASEORDER),
            field("SDT:CHECKBOOK", &R::CHECKBOOK),
            field("SDT:POINTOFSALE", &R::POINTOFSALE),
            field("SDT:JOBCOSTING", &R::JOBCOSTING),
            field("SDT:SERVICEINVOICING", &R::SERVICEINVOICING),
            field("SDT:GLLEDGERIMMEDIATE", &R::GLLEDGERIMMEDIATE),
            field("SDT:CURRENTGLPERIOD", &R::CURRENTGLPERIOD),
            field("SDT:CURRENTGLYEAR", &R::CURRENTGLYEAR),
            field("SDT:CURRENTGLPERIODSTART", &R::CURRENTGLPERIODSTART),
            field("SDT:CURRENTGLPERIODEND", &R::CURRENTGLPERIODEND),
            field("SDT:CURRENTARPERIOD", &R::CURRENTARPERIOD),
            field("SDT:CURRENTARYEAR", &R::CURRENTARYEAR),
            field("SDT:CURRENTARPERIODSTART", &R::CURRENTARPERIODSTART),
            field("SDT:CURRENTARPERIODEND", &R::CURRENTARPERIODEND),
            field("SDT:CURRENTAPPERIOD", &R::CURRENTAPPERIOD),
            field("SDT:CURRENTAPYEAR", &R::CURRENTAPYEAR),
            field("SDT:CURRENTAPPERIODSTART", &R::CURRENTAPPERIODSTART),
            field("SDT:CURRENTAPPERIODEND", &R::CURRENTAPPERIODEND),
            field("SDT:FINANCIALYEARSTARTDATE", &R::FINANCIALYEARSTARTDATE),
            field("SDT:PERIODENDDATE", &R::PERIODENDDATE),
            field("SDT:PERIODDESCRIPTION", &R::PERIODDESCRIPTION),
            field("SDT:DEFAULTSALESTERMS", &R::DEFAULTSALESTERMS),
            field("SDT:DEFAULTPURCHASETERMS", &R::DEFAULTPURCHASETERMS),
            field("SDT:DEFAULTSALESINTEREST", &R::DEFAULTSALESINTEREST),
            field("SDT:DEFAULTPURCHASEINTEREST", &R::DEFAULTPURCHASEINTEREST),
            field("SDT:DEFAULTSALESTAXPERCENTAGE", &R::DEFAULTSALESTAXPERCENTAGE),
            field("SDT:DEFAULTPURCHASETAXPERCENTAGE", &R::DEFAULTPURCHASETAXPERCENTAGE),
            field("SDT:DEFAULTDISCOUNTRATECODE", &R::DEFAULTDISCOUNTRATECODE),
            field("SDT:DEFAULTSALESALLOCATIONMETHOD", &R::DEFAULTSALESALLOCATIONMETHOD),
            field("SDT:DEFAULTPURCHASEALLOCATIONMETHOD", &R::DEFAULTPURCHASEALLOCATIONMETHOD),
            field("SDT:DEFAULTBANKACCOUNTNO", &R::DEFAULTBANKACCOUNTNO),
            field("SDT:PROFITANDLOSSACCOUNT", &R::PROFITANDLOSSACCOUNT),
            field("SDT:SALESCONTROLACCOUNT", &R::SALESCONTROLACCOUNT),
            field("SDT:PURCHASECONTROLACCOUNT", &R::PURCHASECONTROLACCOUNT),
            field("SDT:DISCOUNTSTAKENACCOUNT", &R::DISCOUNTSTAKENACCOUNT),
            field("SDT:DISCOUNTSALLOWEDACCOUNT", &R::DISCOUNTSALLOWEDACCOUNT),
            field("SDT:SALESTAXACCOUNT", &R::SALESTAXACCOUNT),
            field("SDT:SALESSHIPPINGACCOUNT", &R::SALESSHIPPINGACCOUNT),
            field("SDT:SALESSHIPPINGTAXABLE", &R::SALESSHIPPINGTAXABLE),
            field("SDT:PURCHASESHIPPINGTAXABLE", &R::PURCHASESHIPPINGTAXABLE),
            field("SDT:PURCHASETAXACCOUNT", &R::PURCHASETAXACCOUNT),
            field("SDT:PURCHASESHIPPINGACCOUNT", &R::PURCHASESHIPPINGACCOUNT),
            field("SDT:ACCUMULATEMULTILINEINVOICES", &R::ACCUMULATEMULTILINEINVOICES),
            field("SDT:RETAINGLFORDELETIONS", &R::RETAINGLFORDELETIONS),
            field("SDT:CUSTOMERPICTURE1", &R::CUSTOMERPICTURE1),
            field("SDT:CUSTOMERPICTURE2", &R::CUSTOMERPICTURE2),
            field("SDT:CUSTOMERPICTURE3", &R::CUSTOMERPICTURE3),
            field("SDT:CUSTOMERPICTURE4", &R::CUSTOMERPICTURE4),
            field("SDT:CUSTOMERPICTURE5", &R::CUSTOMERPICTURE5),
            field("SDT:CUSTOMERPICTURE6", &R::CUSTOMERPICTURE6),
            field("SDT:CUSTOMERPICTURE7", &R::CUSTOMERPICTURE7),
            field("SDT:CUSTOMERPICTURE8", &R::CUSTOMERPICTURE8),
            field("SDT:CUSTOMERPICTURE9", &R::CUSTOMERPICTURE9),
            field("SDT:CUSTOMERPICTURE10", &R::CUSTOMERPICTURE10),
            field("SDT:CUSTOMERFIELD1", &R::CUSTOMERFIELD1),
            field("SDT:CUSTOMERFIELD2", &R::CUSTOMERFIELD2),
            field("SDT:CUSTOMERFIELD3", &R::CUSTOMERFIELD3),
            field("SDT:CUSTOMERFIELD4", &R::CUSTOMERFIELD4),
            field("SDT:CUSTOMERFIELD5", &R::CUSTOMERFIELD5),
            field("SDT:CUSTOMERFIELD6", &R::CUSTOMERFIELD6),
            field("SDT:CUSTOMERFIELD7", &R::CUSTOMERFIELD7),
            field("SDT:CUSTOMERFIELD8", &R::CUSTOMERFIELD8),
            field("SDT:CUSTOMERFIELD9", &R::CUSTOMERFIELD9),
            field("SDT:CUSTOMERFIELD10", &R::CUSTOMERFIELD10),
            field("SDT:VENDORPICTURE1", &R::VENDORPICTURE1),
            field("SDT:VENDORPICTURE2", &R::VENDORPICTURE2),
            field("SDT:VENDORPICTURE3", &R::VENDORPICTURE3),
            field("SDT:VENDORPICTURE4", &R::VENDORPICTURE4),
            field("SDT:VENDORPICTURE5", &R::VENDORPICTURE5),
            field("SDT:VENDORPICTURE6", &R::VENDORPICTURE6),
            field("SDT:VENDORPICTURE7", &R::VENDORPICTURE7),
            field("SDT:VENDORPICTURE8", &R::VENDORPICTURE8),
            field("SDT:VENDORPICTURE9", &R::VENDORPICTURE9),
            field("SDT:VENDORPICTURE10", &R::VENDORPICTURE10),
            field("SDT:VENDORFIELD1", &R::VENDORFIELD1),
            field("SDT:VENDORFIELD2", &R::VENDORFIELD2),
            field("SDT:VENDORFIELD3", &R::VENDORFIELD3),
            field("SDT:VENDORFIELD4", &R::VENDORFIELD4),
            field("SDT:VENDORFIELD5", &R::VENDORFIELD5),
            field("SDT:VENDORFIELD6", &R::VENDORFIELD6),
            field("SDT:VENDORFIELD7", &R::VENDORFIELD7),
            field("SDT:VENDORFIELD8", &R::VENDORFIELD8),
            field("SDT:VENDORFIELD9", &R::VENDORFIELD9),
            field("SDT:VENDORFIELD10", &R::VENDORFIELD10),
            field("SDT:STATEPROMPT", &R::STATEPROMPT),
            field("SDT:STATEPICTURE", &R::STATEPICTURE),
            field("SDT:ZIPPROMPT", &R::ZIPPROMPT),
            field("SDT:ZIPPICTURE", &R::ZIPPICTURE),
            field("SDT:TAX1", &R::TAX1),
            field("SDT:TAX2", &R::TAX2),
            field("SDT:TAX3", &R::TAX3),
            field("SDT:TAX4", &R::TAX4),
            field("SDT:TAX5", &R::TAX5),
            field("SDT:TAXID", &R::TAXID),
            field("SDT:TAXCASHBASED", &R::TAXCASHBASED),
            field("SDT:TAXACCOUNTINGPERIOD", &R::TAXACCOUNTINGPERIOD),
            field("SDT:TAXYEARSTARTDAY", &R::TAXYEARSTARTDAY),
            field("SDT:TAXYEARSTARTMONTH", &R::TAXYEARSTARTMONTH),
            field("SDT:DAYSSALESPERIOD1", &R::DAYSSALESPERIOD1),
            field("SDT:DAYSSALESPERIOD2", &R::DAYSSALESPERIOD2),
            field("SDT:DAYSSALESPERIOD3", &R::DAYSSALESPERIOD3),
            field("SDT:DAYSPURCHASEPERIOD1", &R::DAYSPURCHASEPERIOD1),
            field("SDT:DAYSPURCHASEPERIOD2", &R::DAYSPURCHASEPERIOD2),
            field("SDT:DAYSPURCHASEPERIOD3", &R::DAYSPURCHASEPERIOD3),
            field("SDT:CUSTOMERSTATEMENTFORMAT", &R::CUSTOMERSTATEMENTFORMAT),
            field("SDT:INVOICEFORMAT", &R::INVOICEFORMAT),
            field("SDT:SALESORDERFORMAT", &R::SALESORDERFORMAT),
            field("SDT:DELIVERYNOTEFORMAT", &R::DELIVERYNOTEFORMAT),
            field("SDT:QUOTATIONFORMAT", &R::QUOTATIONFORMAT),
            field("SDT:PURCHASEORDERFORMAT", &R::PURCHASEORDERFORMAT),
        }), {
            key(R::SysIdKey, kPrimary, {"SDT:SYSID"}),
        }));
    }

    {
        using R = SYSNUMBRecord;
        // SYSID001 to SYSID010 are ordinary fields beside SYSID and take no part in the key, in
        // spite of the shared stem. Names are matched whole: for "SNB:SYSID", codeKeyOf in
        // dictionary/lookup.cpp cuts the prefix "SNB" at the colon, and the full name then equals
        // the first part of the key at index 0. For "SNB:SYSID001" the prefix matches too, but the
        // full name differs from that part, so this entry offers no key. The numbers are padded to
        // three digits, and a label must be spelled with the zeros.
        files.push_back(makeFile(FileId::SYSNUMB, SNB, layoutOf<R>("SYSNUMB", "SNB", {
            field("SNB:SYSID", &R::SYSID),
            field("SNB:GLTRANSACTIONNUMBER", &R::GLTRANSACTIONNUMBER),
            field("SNB:TRANSACTIONNUMBER", &R::TRANSACTIONNUMBER),
            field("SNB:TRANSACTIONDETAILNUMBER", &R::TRANSACTIONDETAILNUMBER),
            field("SNB:SALESINVOICENUMBER", &R::SALESINVOICENUMBER),
            field("SNB:SALESPAYMENTNUMBER", &R::SALESPAYMENTNUMBER),
            field("SNB:PURCHASEINVOICENUMBER", &R::PURCHASEINVOICENUMBER),
            field("SNB:PURCHASEPAYMENTNUMBER", &R::PURCHASEPAYMENTNUMBER),
            field("SNB:CHECKBOOKPAYMENTNUMBER", &R::CHECKBOOKPAYMENTNUMBER),
            field("SNB:CHECKBOOKRECEIPTNUMBER", &R::CHECKBOOKRECEIPTNUMBER),
            field("SNB:JOURNALNUMBER", &R::JOURNALNUMBER),
            field("SNB:GLCOANUMBER", &R::GLCOANUMBER),
            field("SNB:GLGROUPNUMBER", &R::GLGROUPNUMBER),
            field("SNB:GLSUBGROUPNUMBER", &R::GLSUBGROUPNUMBER),
            field("SNB:DEPARTMENTNUMBER", &R::DEPARTMENTNUMBER),
            field("SNB:JOBNUMBER", &R::JOBNUMBER),
            field("SNB:POSTINGRUN", &R::POSTINGRUN),
            field("SNB:TAXTRANSACTION", &R::TAXTRANSACTION),
            field("SNB:SYSID001", &R::SYSID001),
            field("SNB:SYSID002", &R::SYSID002),
            field("SNB:SYSID003", &R::SYSID003),
            field("SNB:SYSID004", &R::SYSID004),
            field("SNB:SYSID005", &R::SYSID005),
            field("SNB:SYSID006", &R::SYSID006),
            field("SNB:SYSID007", &R::SYSID007),
            field("SNB:SYSID008", &R::SYSID008),
            field("SNB:SYSID009", &R::SYSID009),
            field("SNB:SYSID010", &R::SYSID010),
        }), {
            key(R::SysIdKey, kPrimary, {"SNB:SYSID"}),
        }));
    }

    {
        using R = CentralRecord;
        // SYSID comes last in this layout and yet is the key, because a key part refers to its
        // field by label and not by position. The field order can therefore stay that of the
        // record, with no need to bring the key field to the front. SYSID and SysIdKey also occur
        // in SYSDATARecord and SYSNUMBRecord; the alias R picks the right struct's member and key
        // constant, and the prefix CEN keeps the label apart from SDT:SYSID and SNB:SYSID. A block
        // copied from here needs its alias, FileId, file name and prefix changed together.
        files.push_back(makeFile(FileId::Central, CEN, layoutOf<R>("Central", "CEN", {
            field("CEN:USERNAME", &R::USERNAME),
            field("CEN:ADDRESS1", &R::ADDRESS1),
            field("CEN:ADDRESS2", &R::ADDRESS2),
            field("CEN:ADDRESS3", &R::ADDRESS3),
            field("CEN:ADDRESS4", &R::ADDRESS4),
            field("CEN:ADDRESS5", &R::ADDRESS5),
            field("CEN:TELEPHONE", &R::TELEPHONE),
            field("CEN:FAX", &R::FAX),
            field("CEN:EMAIL", &R::EMAIL),
            field("CEN:CUSTOMERSTATEMENTCONTACT", &R::CUSTOMERSTATEMENTCONTACT),
            field("CEN:SYSID", &R::SYSID),
        }), {
            key(R::SysIdKey, kPrimary, {"CEN:SYSID"}),
        }));
    }

    {
        using R = UsersRecord;
        // LOGIN is the only key part, so codeKeyOf can find a key for "USR:LOGIN" but none for
        // "USR:PASSWORD". The rule for upper and lower case belongs to the key and not to the
        // field: codeKeyOf hands back the key's noCase together with its index, and sameCode uses
        // it to decide whether a typed "abc" equals a stored "ABC". A change to the flags of this
        // key can therefore change which typed logins count as a match, even though the layout
        // stays the same.
        files.push_back(makeFile(FileId::Users, USR, layoutOf<R>("Users", "USR", {
            field("USR:LOGIN", &R::LOGIN),
            field("USR:PASSWORD", &R::PASSWORD),
        }), {
            key(R::LoginKey, kPrimary, {"USR:LOGIN"}),
        }));
    }

    {
        using R = TERMSRecord;
        // The order of the keys matters, because a key is addressed by its index in this list:
        // DescriptionKey is 0 and CodeKey is 1. For "TER:CODE", codeKeyOf passes over index 0,
        // whose first part is TER:DESCRIPTION, and returns 1, which nearestRecord gives to SetAt.
        // A key inserted ahead of these shifts both numbers, so fixed indexes kept elsewhere would
        // have to follow. Descriptions may repeat, so a record is identified by its code.
        // DISCOUNTPERCENTAGE is the one field in this function declared with a third argument, a
        // picture of its own.
        files.push_back(makeFile(FileId::TERMS, TER, layoutOf<R>("TERMS", "TER", {
            field("TER:CODE", &R::CODE),
            field("TER:DESCRIPTION", &R::DESCRIPTION),
            field("TER:DAYS", &R::DAYS),
            field("TER:CALCULATEDFROM", &R::CALCULATEDFROM),
            field("TER:DISCOUNTDAYS", &R::DISCOUNTDAYS),
            field("TER:DISCOUNTPERCENTAGE", &R::DISCOUNTPERCENTAGE, "@n-9.4"),
            field("TER:HOLDDAYS", &R::HOLDDAYS),
        }), {
            key(R::DescriptionKey, kDuplicates, {"TER:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"TER:CODE"}),
        }));
    }
}

} // namespace tevo
