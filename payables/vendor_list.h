// The vendor list (BrowseVendors, from the menu) and the vendor pick list
// (SelectVendor, called with GlobalRequest 4): one list over the CUSTOMER
// rows of class "V", in order of name (the first tab) or of code (the
// second), each order with a locator entry that ignores case.
//
// Invariants:
//   - only vendors are listed, whatever the tab (the filter on ClassVendor,
//     never assigned, which the database decides);
//   - opened to pick, it shows the page around the vendor the caller put
//     into the buffer (its name, in the name order);
//   - the vendor list's state and zip columns take their headings and
//     pictures from the settings record where those are not blank; the pick
//     list keeps its own;
//   - Add, Edit and Delete call UpdateVendor01 with the vendor in the
//     thread's buffer; the account inquiry sees the highlighted vendor.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/defined_window.h"
#include "dictionary/list_enhancement.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "runtime/values/queue.h"

namespace tevo::tevopays {

class VendorList : public DefinedWindow {
public:
    // inquiry: the vendor list's own (its inquiry button and settings).
    VendorList(std::string procedure, std::string_view module, bool inquiry);

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

private:
    // The tab in front chooses the order: the first tab names, the second
    // codes.
    class Orders : public BrowseClass {
    public:
        explicit Orders(VendorList &owner) : owner_(owner) {}
        int ResetSort(bool force) override;

    private:
        VendorList &owner_;
    };

    void takeColumnSettings();

    bool inquiry_;
    Queue rows_;
    Orders list_{*this};
    ListEnhancement enhancement_;   // after the list: it goes first
    EntryLocatorClass byCode_, byName_;
};

} // namespace tevo::tevopays
