// The vendor code list, the vendor details report and their range window.
#include "payables/vendor_lists.h"

#include "dictionary/dictionary.h"
#include "payables/relate_files.h"
#include "payables/report_layouts.h"

namespace tevo::tevopays {

// Prints the two vendor reports from one class, where Kind changes just the name, title and
// layout. The overrides supply the steps of a PayablesReport run: files, range question, bound
// names, process and record handling. The database filters on class and orders by name, while
// RecordTest applies the code range. VendorRangeWindow asks for that range and answers through
// GlobalResponse.
VendorListReport::VendorListReport(Kind kind)
    : PayablesReport(kind == Kind::Codes ? "VendorCodeList" : "VendorDetailsReport"), kind_(kind)
{
}

int VendorListReport::OpenFiles() { return openEach({&*Relate::CUSTOMER, &*Relate::Central, &*Relate::SYSDATA}); }

// Names the same files as OpenFiles; a file added to one list belongs in the other.
void VendorListReport::CloseFiles() { closeEach({&*Relate::CUSTOMER, &*Relate::Central, &*Relate::SYSDATA}); }

// The answer is read straight after the window closes, before another procedure can set
// GlobalResponse.
int VendorListReport::AskRange()
{
    VendorRange();
    return GlobalResponse;
}

void VendorListReport::SetTitles()
{
    ReportTitle = kind_ == Kind::Codes ? "Vendor Code List" : "Vendor Details";
    ReportSubTitle.clear();
}

ReportDef VendorListReport::Layout()
{
    return kind_ == Kind::Codes ? vendorCodeListLayout() : vendorDetailsLayout();
}

// Both layouts share this list, so a field added to either layout must be bound here too.
void VendorListReport::BindNames(Report &r)
{
    for (const char *name : {"CUS:CODE", "CUS:NAME", "CUS:ADDRESS1", "CUS:ADDRESS2", "CUS:ADDRESS3", "CUS:ADDRESS4",
                             "CUS:ZIP", "CUS:CONTACT", "CUS:TELEPHONE", "CUS:FAX", "CUS:EMAIL", "CUS:DISCOUNT",
                             "CUS:INTEREST", "CUS:TAX", "CUS:CREDITTERMS", "CUS:CREDITLIMIT", "CUS:BANKNAME",
                             "CUS:BANKBRANCH", "CUS:BANKCODE", "CUS:BANKACCOUNTNO", "CUS:Comments"})
        r.bind(name, dictionaryField(name));
}

void VendorListReport::SetUpProcess(Window &progress)
{
    step_.Init(4);   // ignoring case, as the name key orders
    const ViewDef view{&*Access::CUSTOMER, {}};
    process().Init(view, &*Relate::CUSTOMER, progress.feq(kProgressPctText), &Thermometer, &step_, "CUS:NAME");
    // The filter below refers to ClassVendor by name, so the name has to be bound for it.
    process().Names().bindConstant("ClassVendor", Value(std::string(ClassVendor)));
    process().AddSortOrder(CUSTOMERRecord::NameKey.index);
    process().SetFilter("CUS:Class = ClassVendor");
}

// The records come in name order, so codes inside the range lie scattered among others. A code
// outside it therefore skips that one vendor and does not end the run.
int VendorListReport::RecordTest()
{
    return Range.excludesVendor(CUS->CODE.view()) ? Level::Cancel : Level::Benign;
}

int VendorListReport::TakeRecord()
{
    PayablesReport::TakeRecord();
    // Each layout must have a band labelled ?DETAIL, whichever report is run.
    report()->print("?DETAIL");
    return Level::Benign;
}

VendorRangeWindow::VendorRangeWindow() : PayablesRangeWindow("VendorRange", kVendorRangeModule) {}

int VendorRangeWindow::OpenFiles()
{
    return openEach({&*Relate::CUSTOMER, &*Relate::Areas, &*Relate::SlPerson, &*Relate::Types});
}

void VendorRangeWindow::CloseFiles()
{
    closeEach({&*Relate::CUSTOMER, &*Relate::Areas, &*Relate::SlPerson, &*Relate::Types});
}

// Each entry is tied to its bound variable by name and to the button that looks up a vendor for
// it.
void VendorRangeWindow::BindVariables(Window &w)
{
    w.bindVariable("FromCustomerCode", FromCustomerCode);
    w.bindVariable("ToCustomerCode", ToCustomerCode);
    AddVendorEntry("?FromCustomerCode", "FromCustomerCode", "?LookupFromCode");
    AddVendorEntry("?ToCustomerCode", "ToCustomerCode", "?LookupToCode");
}

void VendorCodeList()
{
    VendorListReport r(VendorListReport::Kind::Codes);
    r.Run();
}

void VendorDetailsReport()
{
    VendorListReport r(VendorListReport::Kind::Details);
    r.Run();
}

void VendorRange()
{
    VendorRangeWindow w;
    w.Run();
}

} // namespace tevo::tevopays
