// The definition of the vendor field prompts: ten rows of a prompt, the
// field's prompt text, the sample of its picture and the button that
// changes the picture; OK, Cancel and Help.
#include <string>

#include "dictionary/window_shapes.h"
#include "payables/vendor_fields.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

// Builds the window as a tree of plain data and hands it to the registration below, which runs
// when this file's namespace-scope objects are initialised. A loop lays out one row per vendor
// field, four controls each, and the three closing buttons follow. Labels carry the row number, so
// code that reaches a row depends on the count starting at 1.
WindowDef vendorFieldsWindow()
{
    WindowDef d = productWindow("P1$WINDOW", "Vendor Fields", 298, 205, "~VendorFields");
    for (int n = 1; n <= kVendorFields; ++n) {
        // Rows stand 17 units apart: row 1 at 8, row 10 at 161, which clears the buttons at 182.
        const int y = 8 + 17 * (n - 1);
        const std::string number = std::to_string(n);
        const std::string text = n < 10 ? "Vendor Field &" + number + ":" : std::string("Vendor Field 1&0:");
        d.controls.push_back(prompt(text, 8, y, 60));
        ControlDef field = entry("SDT:VENDORFIELD" + number, "@s20", 72, y, 84, "Prompt for UserDefined Customer Field");
        if (n == 2)
            field.tip.clear();
        d.controls.push_back(std::move(field));
        d.controls.push_back({.type = ControlType::String, .feq = "?" + sampleName(n), .at = {162, y + 1, 100, 10},
                              .picture = "@s20", .use = sampleName(n)});
        ControlDef search = button(searchButton(n), "", 268, y - 2, 0, "SEARCH.ICO", "Change Display Format");
        search.at.width = 14;
        search.msg = search.tip;
        d.controls.push_back(std::move(search));
    }
    d.controls.push_back(button("?OK", "&OK", 144, 182, attr::Default, "OK.ICO", "OK, Accept Changes"));
    d.controls.push_back(button("?Cancel", "&Cancel", 194, 182, 0, "CANCEL.ICO", "Exit without Changes"));
    d.controls.push_back(button("?Help", "&Help", 245, 182, 0, "HELP.ICO", "Help"));
    // Reads the last three controls, so OK, Cancel and Help must stay the last ones pushed.
    for (std::size_t i = d.controls.size() - 3; i < d.controls.size(); ++i)
        d.controls[i].msg = d.controls[i].tip;
    return d;
}

const WindowDefRegistration kVendorFieldsDefinition(kVendorFieldsModule, vendorFieldsWindow());

} // namespace

} // namespace tevo::tevopays
