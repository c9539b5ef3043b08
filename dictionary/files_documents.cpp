// The declarations of customers and vendors, their documents, detail lines,
// allocations, cheque tags and the code lists that classify partners: each
// file's layout (labels "PRE:NAME", taken from the packed record member by
// member), its keys in declared order, its memos and its driver.
#include "dictionary/file_builder.h"
#include "dictionary/records_documents.h"
#include "runtime/values/reflect.h"

namespace tevo {

// Appends nine file entries to the caller's vector, leaving what is already there untouched. In
// each block the alias R limits the member pointers to one record type; layoutOf pairs them with
// their labels, and makeFile joins that layout to the keys and memos. Keys refer to fields by
// label, so renaming a field means changing each key that lists it. The table's builder checks
// every key against the place and name of its KeyId, so the order inside a key list is part of the
// contract. Links between files are not declared: a shared system number is just a field here.
void addDocumentFiles(std::vector<FileEntry> &files)
{
    {
        using R = CUSTOMERRecord;
        // A minus sign before a component asks for descending order, so AreaTurnoverKey lists an
        // area's sales of 900 before its 250. These three turnover keys hold CUS:YTDSALES, so
        // changing that figure moves the record within them, and a loop walking one while updating
        // it can lose its place. They also compare letter case: "North" and "NORTH" form two
        // groups there but one in AreaKey. CUS:CODE must be unique without being the primary key.
        // The ten user fields are separate members, not elements of an array. The memo lies
        // outside the packed layout and does not count towards recordSize().
        files.push_back(makeFile(FileId::CUSTOMER, CUS, layoutOf<R>("CUSTOMER", "CUS", {
            field("CUS:CODE", &R::CODE),
            field("CUS:NAME", &R::NAME),
            field("CUS:ADDRESS1", &R::ADDRESS1),
            field("CUS:ADDRESS2", &R::ADDRESS2),
            field("CUS:ADDRESS3", &R::ADDRESS3),
            field("CUS:ADDRESS4", &R::ADDRESS4),
            field("CUS:ZIP", &R::ZIP),
            field("CUS:TELEPHONE", &R::TELEPHONE),
            field("CUS:FAX", &R::FAX),
            field("CUS:EMAIL", &R::EMAIL),
            field("CUS:WEBSITE", &R::WEBSITE),
            field("CUS:CONTACT", &R::CONTACT),
            field("CUS:SALESPERSON", &R::SALESPERSON),
            field("CUS:TYPE", &R::TYPE),
            field("CUS:SUBTYPE", &R::SUBTYPE),
            field("CUS:AREA", &R::AREA),
            field("CUS:DISCOUNT", &R::DISCOUNT),
            field("CUS:CREDITLIMIT", &R::CREDITLIMIT),
            field("CUS:STATEMENT", &R::STATEMENT),
            field("CUS:INTEREST", &R::INTEREST),
            field("CUS:CREDITTERMS", &R::CREDITTERMS),
            field("CUS:NOOFORDERS", &R::NOOFORDERS),
            field("CUS:VALUEOFORDERS", &R::VALUEOFORDERS),
            field("CUS:NOOFINVOICES", &R::NOOFINVOICES),
            field("CUS:VALUEOFINVOICES", &R::VALUEOFINVOICES),
            field("CUS:DATEOFLASTSALE", &R::DATEOFLASTSALE),
            field("CUS:DATEOFLASTPAYMENT", &R::DATEOFLASTPAYMENT),
            field("CUS:HIGHESTBALANCE", &R::HIGHESTBALANCE),
            field("CUS:PERIODSALES", &R::PERIODSALES),
            field("CUS:PERIODCOSTOFSALES", &R::PERIODCOSTOFSALES),
            field("CUS:PERIODPROFIT", &R::PERIODPROFIT),
            field("CUS:PERIODPROFITPERCENTAGE", &R::PERIODPROFITPERCENTAGE),
            field("CUS:YTDSALES", &R::YTDSALES),
            field("CUS:YTDCOSTOFSALES", &R::YTDCOSTOFSALES),
            field("CUS:YTDPROFIT", &R::YTDPROFIT),
            field("CUS:YTDPROFITPERCENTAGE", &R::YTDPROFITPERCENTAGE),
            field("CUS:LASTYEARSALES", &R::LASTYEARSALES),
            field("CUS:LASTYEARCOSTOFSALES", &R::LASTYEARCOSTOFSALES),
            field("CUS:LASTYEARPROFIT", &R::LASTYEARPROFIT),
            field("CUS:LASTYEARPROFITPERCENTAGE", &R::LASTYEARPROFITPERCENTAGE),
            field("CUS:CREDITHOLD", &R::CREDITHOLD),
            field("CUS:BANKNAME", &R::BANKNAME),
            field("CUS:BANKBRANCH", &R::BANKBRANCH),
            field("CUS:BANKCODE", &R::BANKCODE),
            field("CUS:BANKACCOUNTNO", &R::BANKACCOUNTNO),
            field("CUS:TAX", &R::TAX),
            field("CUS:CURRENCY", &R::CURRENCY),
            field("CUS:SYSID", &R::SYSID),
            field("CUS:CLASS", &R::CLASS),
            field("CUS:NEXTACTION", &R::NEXTACTION),
            field("CUS:APPOINTMENT", &R::APPOINTMENT),
            field("CUS:LASTCONTACT", &R::LASTCONTACT),
            field("CUS:LASTATTEMPT", &R::LASTATTEMPT),
            field("CUS:USERFIELD1", &R::USERFIELD1),
            field("CUS:USERFIELD2", &R::USERFIELD2),
            field("CUS:USERFIELD3", &R::USERFIELD3),
            field("CUS:USERFIELD4", &R::USERFIELD4),
            field("CUS:USERFIELD5", &R::USERFIELD5),
            field("CUS:USERFIELD6", &R::USERFIELD6),
            field("CUS:USERFIELD7", &R::USERFIELD7),
            field("CUS:USERFIELD8", &R::USERFIELD8),
            field("CUS:USERFIELD9", &R::USERFIELD9),
            field("CUS:USERFIELD10", &R::USERFIELD10),
            field("CUS:CUSTOMERSTATEMENTFORMAT", &R::CUSTOMERSTATEMENTFORMAT),
            field("CUS:INVOICEFORMAT", &R::INVOICEFORMAT),
            field("CUS:SALESORDERFORMAT", &R::SALESORDERFORMAT),
            field("CUS:DELIVERYNOTEFORMAT", &R::DELIVERYNOTEFORMAT),
            field("CUS:QUOTATIONFORMAT", &R::QUOTATIONFORMAT),
            field("CUS:PURCHASEORDERFORMAT", &R::PURCHASEORDERFORMAT),
        }), {
            key(R::NameKey, kDuplicates, {"CUS:NAME"}),
            key(R::CodeKey, kUnique, {"CUS:CODE"}),
            key(R::AreaKey, kDuplicates, {"CUS:AREA", "CUS:NAME"}),
            key(R::SalesPersonKey, kDuplicates, {"CUS:SALESPERSON", "CUS:NAME"}),
            key(R::TypeKey, kDuplicates, {"CUS:TYPE", "CUS:SUBTYPE", "CUS:NAME"}),
            key(R::AreaTurnoverKey, kDuplicates | kCaseSensitive, {"CUS:AREA", "-CUS:YTDSALES"}),
            key(R::SalesPersonTurnoverKey, kDuplicates | kCaseSensitive,
                {"CUS:SALESPERSON", "-CUS:YTDSALES"}),
            key(R::TypeTurnoverKey, kDuplicates | kCaseSensitive,
                {"CUS:TYPE", "CUS:SUBTYPE", "-CUS:YTDSALES"}),
            // Nothing else fills CUS:SYSID, yet the key is primary and unique:
            // the file numbers it, or a second vendor could never be stored.
            key(R::SysIdKey, kPrimary | kAutoNumber, {"CUS:SYSID"}),
        }, {{"CUS:Comments", 2048}}));
    }

    {
        using R = TransRecord;
        // Component order decides which records lie side by side. CustomerOutstandingKey puts the
        // customer before TRN:PAID, giving one partner's documents by paid state;
        // SourceOutstandingKey swaps the two, giving all documents of one paid state grouped by
        // partner. PostingKey is unique over five fields that include neither customer nor system
        // number, so two documents equal in those five are refused even when their customers
        // differ. SysIdKey has no kAutoNumber, so TRN:SYSID must be set before a record is added.
        // The members of TRN:LASTCHANGED are given relative to LastChangedGroup, yet their labels
        // carry the TRN prefix directly, as in TRN:CHANGEDBY.
        files.push_back(makeFile(FileId::Trans, TRN, layoutOf<R>("Trans", "TRN", {
            field("TRN:SYSID", &R::SYSID),
            field("TRN:INVOICENUMBER", &R::INVOICENUMBER),
            field("TRN:DATE", &R::DATE),
            field("TRN:TAXDATE", &R::TAXDATE),
            field("TRN:CUSTOMER", &R::CUSTOMER),
            field("TRN:DESCRIPTION", &R::DESCRIPTION),
            field("TRN:SALESORDERNO", &R::SALESORDERNO),
            field("TRN:CUSTOMERREFERENCE", &R::CUSTOMERREFERENCE),
            field("TRN:SOURCE", &R::SOURCE),
            field("TRN:INVOICEORCASH", &R::INVOICEORCASH),
            field("TRN:TYPE", &R::TYPE),
            field("TRN:GLACCOUNT", &R::GLACCOUNT),
            field("TRN:DEPARTMENT", &R::DEPARTMENT),
            field("TRN:JOBNUMBER", &R::JOBNUMBER),
            field("TRN:JOBANALYSIS", &R::JOBANALYSIS),
            field("TRN:JOBTRANSACTIONTYPE", &R::JOBTRANSACTIONTYPE),
            field("TRN:TAXCODE", &R::TAXCODE),
            field("TRN:DUEDATE", &R::DUEDATE),
            field("TRN:PAYMENTDATE", &R::PAYMENTDATE),
            field("TRN:AMOUNT", &R::AMOUNT),
            field("TRN:TAX", &R::TAX),
            field("TRN:SHIPPING", &R::SHIPPING),
            field("TRN:TOTAL", &R::TOTAL),
            field("TRN:BALANCE", &R::BALANCE),
            field("TRN:AMOUNTPAID", &R::AMOUNTPAID),
            field("TRN:PAID", &R::PAID),
            field("TRN:DISPUTED", &R::DISPUTED),
            field("TRN:PAYMENTTERMS", &R::PAYMENTTERMS),
            field("TRN:PAYMENTDISCOUNT", &R::PAYMENTDISCOUNT),
            field("TRN:BANKACCOUNT", &R::BANKACCOUNT),
            field("TRN:BANKTYPE", &R::BANKTYPE),
            field("TRN:CLEARED", &R::CLEARED),
            field("TRN:BANKSHEET", &R::BANKSHEET),
            field("TRN:DETAILEDPOSTING", &R::DETAILEDPOSTING),
            field("TRN:DRACCOUNT", &R::DRACCOUNT),
            field("TRN:DRDEPARTMENT", &R::DRDEPARTMENT),
            field("TRN:CRACCOUNT", &R::CRACCOUNT),
            field("TRN:CRDEPARTMENT", &R::CRDEPARTMENT),
            field("TRN:BATCHPREFIX", &R::BATCHPREFIX),
            field("TRN:BATCHNUMBER", &R::BATCHNUMBER),
            field("TRN:PERIOD", &R::PERIOD),
            field("TRN:YEAR", &R::YEAR),
            field("TRN:AUTHORISED", &R::AUTHORISED),
            field("TRN:AUTHORISEDBY", &R::AUTHORISEDBY),
            field("TRN:ENTEREDBY", &R::ENTEREDBY),
            field("TRN:DATEENTERED", &R::DATEENTERED),
            field("TRN:TIMEENTERED", &R::TIMEENTERED),
            group("TRN:LASTCHANGED", &R::LASTCHANGED, {
                field("TRN:CHANGEDBY", &LastChangedGroup::CHANGEDBY),
                field("TRN:DATECHANGED", &LastChangedGroup::DATECHANGED),
                field("TRN:TIMECHANGED", &LastChangedGroup::TIMECHANGED),
            }),
            field("TRN:POSTINGNUMBER", &R::POSTINGNUMBER),
            field("TRN:POSTEDBY", &R::POSTEDBY),
            field("TRN:DATEPOSTED", &R::DATEPOSTED),
            field("TRN:TAGGED", &R::TAGGED),
        }), {
            key(R::SysIdKey, kPrimary, {"TRN:SYSID"}),
            key(R::ByPaid, kDuplicates | kCaseSensitive,
                {"TRN:PAID", "TRN:CUSTOMER"}, "By Amount Paid, Customer (Vendor)"),
            key(R::CustomerPeriodKey, kDuplicates,
                {"TRN:CUSTOMER", "TRN:YEAR", "TRN:PERIOD", "TRN:DATE", "TRN:INVOICENUMBER"}),
            key(R::CustomerOutstandingKey, kDuplicates,
                {"TRN:SOURCE", "TRN:CUSTOMER", "TRN:PAID", "TRN:DATE", "TRN:INVOICENUMBER"}),
            key(R::TypeKey, kDuplicates,
                {"TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:TYPE", "TRN:DATE", "TRN:INVOICENUMBER"}),
            key(R::SourceDateKey, kDuplicates,
                {"TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:DATE", "TRN:TYPE", "TRN:INVOICENUMBER"}),
            key(R::SourceNumberKey, kDuplicates,
                {"TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:INVOICENUMBER", "TRN:TYPE"}),
            key(R::SourceCustomerReference, kDuplicates,
                {"TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:CUSTOMERREFERENCE", "TRN:INVOICENUMBER"}),
            key(R::SourceOutstandingKey, kDuplicates,
                {"TRN:SOURCE", "TRN:PAID", "TRN:CUSTOMER", "TRN:DATE", "TRN:INVOICENUMBER"}),
            key(R::DueDateKey, kDuplicates,
                {"TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:PAID",
                 "TRN:DUEDATE", "TRN:CUSTOMER", "TRN:INVOICENUMBER"}),
            key(R::PostingKey, kUnique | kCaseSensitive,
                {"TRN:POSTINGNUMBER", "TRN:SOURCE", "TRN:INVOICEORCASH",
                 "TRN:TYPE", "TRN:INVOICENUMBER"}),
            key(R::BankDateKey, kDuplicates,
                {"TRN:BANKACCOUNT", "TRN:DATE", "TRN:BANKTYPE", "TRN:INVOICENUMBER"}),
            key(R::TaxDateKey, kDuplicates, {"TRN:TAXDATE", "TRN:SOURCE", "TRN:INVOICENUMBER"}),
        }));
    }

    {
        using R = TransDtlRecord;
        files.push_back(makeFile(FileId::TransDtl, TDT, layoutOf<R>("TransDtl", "TDT", {
            field("TDT:INVOICENUMBER", &R::INVOICENUMBER),
            field("TDT:ACCOUNTNUMBER", &R::ACCOUNTNUMBER),
            field("TDT:DEPARTMENT", &R::DEPARTMENT),
            field("TDT:DESCRIPTION", &R::DESCRIPTION),
            field("TDT:DRCR", &R::DRCR),
            field("TDT:AMOUNT", &R::AMOUNT),
            field("TDT:JOBNUMBER", &R::JOBNUMBER),
            field("TDT:JOBANALYSIS", &R::JOBANALYSIS),
            field("TDT:PRODUCTCODE", &R::PRODUCTCODE),
            field("TDT:QUANTITY", &R::QUANTITY),
            field("TDT:ORDERNUMBER", &R::ORDERNUMBER),
            field("TDT:ORDERLINENUMBER", &R::ORDERLINENUMBER),
            field("TDT:TAXCODE", &R::TAXCODE),
            field("TDT:TAXAMOUNT", &R::TAXAMOUNT),
            field("TDT:INVOICESYSID", &R::INVOICESYSID),
            field("TDT:SYSID", &R::SYSID),
        }), {
            key(R::InvoiceKey, kDuplicates, {"TDT:INVOICESYSID", "TDT:SYSID"}),
            key(R::SysIdkey, kPrimary, {"TDT:SYSID"}),
        }, {{"TDT:Comments", 250}}));
    }

    {
        using R = SALLOCRecord;
        // The two keys mirror each other so that an allocation can be found from either side. If
        // payment 12 is split over invoices 30 and 31, PaymentKey gives (12,30) and (12,31) next
        // to each other, while InvoiceKey starting at 30 gives every payment set against that
        // invoice. Both allow duplicates and there is no unique or primary key, so the same pair
        // may occur more than once: code that totals an invoice must read the whole range and not
        // stop at the first match. Numbers and dates are stored beside the system numbers but are
        // not indexed.
        files.push_back(makeFile(FileId::SALLOC, SAL, layoutOf<R>("SALLOC", "SAL", {
            field("SAL:PAYMENTSYSID", &R::PAYMENTSYSID),
            field("SAL:PAYMENTNUMBER", &R::PAYMENTNUMBER),
            field("SAL:PAYMENTDATE", &R::PAYMENTDATE),
            field("SAL:INVOICESYSID", &R::INVOICESYSID),
            field("SAL:INVOICENUMBER", &R::INVOICENUMBER),
            field("SAL:INVOICEDATE", &R::INVOICEDATE),
            field("SAL:AMOUNT", &R::AMOUNT),
            field("SAL:DISCOUNTALLOWED", &R::DISCOUNTALLOWED),
            field("SAL:TYPE", &R::TYPE),
            field("SAL:CUSTOMERREFERENCE", &R::CUSTOMERREFERENCE),
        }), {
            key(R::PaymentKey, kDuplicates, {"SAL:PAYMENTSYSID", "SAL:INVOICESYSID"}),
            key(R::InvoiceKey, kDuplicates, {"SAL:INVOICESYSID", "SAL:PAYMENTSYSID"}),
        }));
    }

    {
        using R = Tag2PrntRecord;
        // T2P:TAGID is numbered by the file itself when a record is added, so the caller supplies
        // just T2P:SYSID. BySysId allows duplicates, which means one system number can be tagged
        // twice; code that clears a tag by that number has to go through all matching records.
        files.push_back(makeFile(FileId::Tag2Prnt, T2P, layoutOf<R>("Tag2Prnt", "T2P", {
            field("T2P:TAGID", &R::TAGID),
            field("T2P:SYSID", &R::SYSID),
        }), {
            key(R::ByTagId, kPrimary | kAutoNumber, {"T2P:TAGID"}),
            key(R::BySysId, kDuplicates, {"T2P:SYSID"}, "By SysId from TransFile"),
        }));
    }

    {
        using R = AreasRecord;
        // CodeKey stands first here, whereas the similar type list below starts with its
        // description key. The positions are checked against the KeyIds when the table is built,
        // so the lists must not be brought into the same order for the sake of looks. Two areas
        // may share a description but not a code.
        files.push_back(makeFile(FileId::Areas, ARE, layoutOf<R>("Areas", "ARE", {
            field("ARE:CODE", &R::CODE),
            field("ARE:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::CodeKey, kPrimary, {"ARE:CODE"}),
            key(R::DescriptionKey, kDuplicates, {"ARE:DESCRIPTION"}),
        }));
    }

    {
        using R = TypesRecord;
        // DescriptionKey is at position 0 and the primary key at position 1, so code must pick a
        // key by its KeyId and not assume that the first one is primary.
        files.push_back(makeFile(FileId::Types, TYP, layoutOf<R>("Types", "TYP", {
            field("TYP:CODE", &R::CODE),
            field("TYP:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::DescriptionKey, kDuplicates, {"TYP:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"TYP:CODE"}),
        }));
    }

    {
        using R = SubTypesRecord;
        // The primary key is the pair of type and subtype, so subtype 1 may exist under type A and
        // again under type B, but just once under each. A lookup therefore needs both values,
        // which CUS:TYPE and CUS:SUBTYPE hold on the customer side. The buffer's identifier ends
        // in an underscore, while the prefix used to resolve field names is the string "SUB".
        files.push_back(makeFile(FileId::SubTypes, SUB_, layoutOf<R>("SubTypes", "SUB", {
            field("SUB:TYPE", &R::TYPE),
            field("SUB:SUBTYPECODE", &R::SUBTYPECODE),
            field("SUB:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::DescriptionKey, kDuplicates, {"SUB:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"SUB:TYPE", "SUB:SUBTYPECODE"}),
        }));
    }

    {
        using R = SlPersonRecord;
        // A person is identified by SLP:CODE; names may repeat, so a search through NameKey can
        // return more than one record and the code has to settle which is meant. Neither
        // commission rate takes part in a key, so changing a rate leaves the index order as it is.
        files.push_back(makeFile(FileId::SlPerson, SLP, layoutOf<R>("SlPerson", "SLP", {
            field("SLP:CODE", &R::CODE),
            field("SLP:NAME", &R::NAME),
            field("SLP:DIRECTCOMMISSIONRATE", &R::DIRECTCOMMISSIONRATE),
            field("SLP:INDIRECTCOMMISSIONRATE", &R::INDIRECTCOMMISSIONRATE),
        }), {
            key(R::CodeKey, kPrimary, {"SLP:CODE"}),
            key(R::NameKey, kDuplicates, {"SLP:NAME"}),
        }));
    }
}

} // namespace tevo
