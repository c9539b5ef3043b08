// VendorFields: the prompts and display pictures of the vendors' ten user
// fields, kept in the settings record. Only those twenty fields are
// written, over the record as stored when OK is pressed, so a current
// period or any other setting changed meanwhile elsewhere is kept.
#include "payables/vendor_fields.h"

#include <array>
#include <string>

#include "dictionary/dictionary.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "utilities/display_pictures.h"
#include "utilities/settings_form.h"
#include "utilities/setup_windows.h"

namespace tevo::tevopays {

namespace {

constexpr std::string_view kSavedFields[] = {
    "SDT:VENDORFIELD1",   "SDT:VENDORFIELD2",   "SDT:VENDORFIELD3",   "SDT:VENDORFIELD4",   "SDT:VENDORFIELD5",
    "SDT:VENDORFIELD6",   "SDT:VENDORFIELD7",   "SDT:VENDORFIELD8",   "SDT:VENDORFIELD9",   "SDT:VENDORFIELD10",
    "SDT:VENDORPICTURE1", "SDT:VENDORPICTURE2", "SDT:VENDORPICTURE3", "SDT:VENDORPICTURE4", "SDT:VENDORPICTURE5",
    "SDT:VENDORPICTURE6", "SDT:VENDORPICTURE7", "SDT:VENDORPICTURE8", "SDT:VENDORPICTURE9", "SDT:VENDORPICTURE10"};

// The picture of row n (from 1); text members, so taken by member pointer.
constexpr String<20> SYSDATARecord::*kPictures[kVendorFields] = {
    &SYSDATARecord::VENDORPICTURE1, &SYSDATARecord::VENDORPICTURE2, &SYSDATARecord::VENDORPICTURE3,
    &SYSDATARecord::VENDORPICTURE4, &SYSDATARecord::VENDORPICTURE5, &SYSDATARecord::VENDORPICTURE6,
    &SYSDATARecord::VENDORPICTURE7, &SYSDATARecord::VENDORPICTURE8, &SYSDATARecord::VENDORPICTURE9,
    &SYSDATARecord::VENDORPICTURE10};

class VendorFieldsWindow : public tevoutil::SettingsForm {
public:
    VendorFieldsWindow()
        : SettingsForm(payablesModule(), "VendorFields", kVendorFieldsModule, kPlainWindow, {FileId::SYSDATA, false})
    {
        OtherFiles = {FileId::Central};
        SavedFields = kSavedFields;
        for (int n = 1; n <= kVendorFields; ++n)
            w.bindVariable(sampleName(n), samples_[std::size_t(n - 1)]);
    }

    int Init() override
    {
        if (int r = SettingsForm::Init(); r != Level::Benign)
            return r;
        FirstField = control("?SDT:VENDORFIELD1");
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const int row = searchButtonRow(eventLabel());
        if (row == 0)
            return SettingsForm::TakeAccepted();
        Update();
        tevoutil::PictureFormat(edited<SYSDATARecord>().*kPictures[row - 1], samples_[std::size_t(row - 1)]);
        w.display(control("?" + sampleName(row)));
        return Level::Benign;
    }

protected:
    void Opened() override
    {
        for (int n = 1; n <= kVendorFields; ++n)
            FormatString((edited<SYSDATARecord>().*kPictures[n - 1]).view(), samples_[std::size_t(n - 1)]);
        w.display();
    }

private:
    std::array<String<20>, kVendorFields> samples_;
};

} // namespace

std::string sampleName(int row) { return "PICTUREFIELD" + std::to_string(row); }

std::string searchButton(int row) { return row == 1 ? "?SEARCH1" : "?SEARCH1:" + std::to_string(row); }

int searchButtonRow(std::string_view label)
{
    for (int n = 1; n <= kVendorFields; ++n)
        if (label == searchButton(n))
            return n;
    return 0;
}

void VendorFields() { runWindow<VendorFieldsWindow>(); }

} // namespace tevo::tevopays
