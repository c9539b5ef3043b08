// What the vendor field prompts' window and its definition share
// (resources/tevopays/vendor_fields.cpp): its module, its ten rows and the
// names of each row's sample and search button. VendorFields itself is
// declared in payables/procedures.h.
#pragma once

#include <string>
#include <string_view>

namespace tevo::tevopays {

inline constexpr std::string_view kVendorFieldsModule = "tevopays$tevopays038";
inline constexpr int kVendorFields = 10;

// Row n (from 1): the sample of its picture, "PICTUREFIELD<n>", and its
// search button, "?SEARCH1" for the first row, "?SEARCH1:<n>" after.
std::string sampleName(int row);
std::string searchButton(int row);
// The row of a search button's label; 0 for any other label.
int searchButtonRow(std::string_view label);

} // namespace tevo::tevopays
