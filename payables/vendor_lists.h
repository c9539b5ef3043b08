// The vendor lists, in name order over the vendors whose code lies in the
// run's range: VendorCodeList (a line per vendor: code, name, telephone,
// fax, contact) and VendorDetailsReport (a page per vendor: address,
// contact, terms, bank details and the comments in a box that grows with
// them onto a next page). Their range window VendorRange asks the From and
// To vendor codes.
//
// Invariants: neither report changes a record; the class filter is decided
// by the database; the code range only selects, comparing as the code key
// does, against the run's own copy of the range values.
#pragma once

#include "payables/range_window.h"
#include "payables/report_frame.h"

namespace tevo::tevopays {

class VendorListReport : public PayablesReport {
public:
    enum class Kind { Codes, Details };
    explicit VendorListReport(Kind kind);

    int TakeRecord() override;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int AskRange() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;

private:
    Kind kind_;
    StepStringClass step_;
};

class VendorRangeWindow : public PayablesRangeWindow {
public:
    VendorRangeWindow();

protected:
    void BindVariables(Window &w) override;
    int OpenFiles() override;
    void CloseFiles() override;
};

void VendorCodeList();
void VendorDetailsReport();
// GlobalResponse 1 (Continue) or 2.
void VendorRange();

} // namespace tevo::tevopays
