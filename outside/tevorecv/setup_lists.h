// The receivables' setup lists, on the system's list and form pattern
// (dictionary/record_list.h, dictionary/record_form.h): the customers
// (BrowseCustomers over the CUSTOMER records that are not vendors, in name
// order, with UpdateCustomer), the sales persons (BrowseSalesPerson over
// SlPerson in name order, with UpdateSalesPerson; job costing also calls
// it as a pick list) and the customer types (BrowseTypes over Types in code
// order, with UpdateType).
//
// A new customer is a customer (CUS:CLASS "C"), never a vendor, and takes
// the id after the highest on file as it is stored. A code cannot be
// changed once stored, as documents, jobs and customers refer to it. A
// customer with jobs or documents, a sales person of a job or a customer,
// and a type that customers or sub-types use are not deleted: the delete
// is refused with the referential-integrity message naming the file.
#pragma once

#include <string_view>

namespace tevo::tevorecv {

inline constexpr std::string_view kBrowseCustomersModule = "tevorecv$tevorecv001";
inline constexpr std::string_view kUpdateCustomerModule = "tevorecv$tevorecv002";
inline constexpr std::string_view kBrowseSalesPersonModule = "tevorecv$tevorecv003";
inline constexpr std::string_view kUpdateSalesPersonModule = "tevorecv$tevorecv004";
inline constexpr std::string_view kBrowseTypesModule = "tevorecv$tevorecv005";
inline constexpr std::string_view kUpdateTypeModule = "tevorecv$tevorecv006";

void BrowseCustomers();
void UpdateCustomer();
void BrowseSalesPerson();
void UpdateSalesPerson();
void BrowseTypes();
void UpdateType();

} // namespace tevo::tevorecv
