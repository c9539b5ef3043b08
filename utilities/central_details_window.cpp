// CentralDetails and AddressFields: the company's details and the address
// fields' prompts and pictures.
#include "dictionary/dictionary.h"
#include "utilities/display_pictures.h"
#include "utilities/settings_form.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

// Puts two settings windows on top of SettingsForm, which is given the file each one edits. The
// first adds nothing to the form. The second limits saving to the address fields and keeps a
// sample text beside each of the two pictures, made when the window opens and passed along again
// whenever a picture entry is accepted.
class CentralDetailsWindow : public SettingsForm {
public:
    CentralDetailsWindow()
        : SettingsForm("CentralDetails", kCentralDetailsModule, kQuickWindow, {FileId::Central, true})
    {
    }
};

// The window edits these four of the settings; a period or any other
// setting stored meanwhile elsewhere stays as stored.
constexpr std::string_view kAddressFields[] = {"SDT:STATEPROMPT", "SDT:STATEPICTURE", "SDT:ZIPPROMPT",
                                               "SDT:ZIPPICTURE"};

class AddressFieldsWindow : public SettingsForm {
public:
    AddressFieldsWindow()
        : SettingsForm("AddressFields", kAddressFieldsModule, kPlainWindow, {FileId::SYSDATA, false}, "?Close")
    {
        OtherFiles = {FileId::Central};
        SavedFields = kAddressFields;
        w.bindVariable("StateSample", stateSample_);
        w.bindVariable("ZipSample", zipSample_);
    }

    int TakeAccepted() override
    {
        // A reference to the record being edited, so a picture changed through it is changed in
        // the form itself.
        SYSDATARecord &r = edited<SYSDATARecord>();
        const std::string_view label = eventLabel();
        if (label == "?StatePicture" || label == "?ZipPicture") {
            Update();
            const bool state = label == "?StatePicture";
            // One flag picks both the picture and its sample, which must stay paired; only that
            // sample is then redrawn.
            PictureFormat(state ? r.STATEPICTURE : r.ZIPPICTURE, state ? stateSample_ : zipSample_);
            w.display(control(state ? "?StateSample" : "?ZipSample"));
            return Level::Benign;
        }
        return SettingsForm::TakeAccepted();
    }

protected:
    // The samples are not part of the record, so they are built here from the pictures it holds.
    void Opened() override
    {
        SYSDATARecord &r = edited<SYSDATARecord>();
        FormatString(r.STATEPICTURE.view(), stateSample_);
        FormatString(r.ZIPPICTURE.view(), zipSample_);
        w.display();
    }

private:
    String<20> stateSample_, zipSample_;
};

} // namespace

void CentralDetails() { runWindow<CentralDetailsWindow>(); }
void AddressFields() { runWindow<AddressFieldsWindow>(); }

} // namespace tevo::tevoutil
