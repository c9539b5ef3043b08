// The window definitions of the receivables stand-in: the lists of
// customers, sales persons and customer types with their forms.
#include "dictionary/window_shapes.h"
#include "outside/tevorecv/setup_lists.h"
#include "runtime/windows/windef.h"

namespace tevo::tevorecv {

namespace {

// Keeps the data of each list and form in a table and lets shared builders make the windows:
// column tables go to maintenanceListWindow, line tables to recordFormWindow. Each kind of record
// has a pair of registrations, its list and then its form, made when this file's namespace-scope
// objects are initialised. A new column or field is therefore a new table row, not new layout
// code.
constexpr ColumnShape kCustomerColumns[] = {{"Name", 124, 'L', "s30"},   {"Code", 48, 'L', "s10"},
                                           {"Telephone", 80, 'L', "s20"}, {"Contact", 80, 'L', "s20"},
                                           {"Sales Person", 50, 'L', "s5"}, {"Type", 30, 'L', "s5"}};
// A row gives prompt, field, picture, width, message and flags. Rows that leave the flags out take
// the member's default, so the code alone is marked attr::Required here. The second and third
// address rows have an empty prompt and read on from the first.
const FormLine kCustomerLines[] = {
    {"Co&de:", "CUS:CODE", "@s10", 48, "Customer Code - Unique for each customer", attr::Required},
    {"&Name:", "CUS:NAME", "@s30", 124, "Customer name"},
    {"&Address:", "CUS:ADDRESS1", "@s30", 124, "Address"},
    {"", "CUS:ADDRESS2", "@s30", 124, "Address"},
    {"", "CUS:ADDRESS3", "@s30", 124, "Address"},
    {"&State:", "CUS:ADDRESS4", "@s30", 124, "State"},
    {"&Zip Code:", "CUS:ZIP", "@s10", 48, "Zip code"},
    {"&Telephone:", "CUS:TELEPHONE", "@s20", 84, "Telephone"},
    {"&Fax:", "CUS:FAX", "@s20", 84, "Fax"},
    {"&Email:", "CUS:EMAIL", "@s50", 160, "Email address"},
    {"C&ontact:", "CUS:CONTACT", "@s20", 84, "Contact person"},
    {"Sales &Person:", "CUS:SALESPERSON", "@s5", 28, "Sales person"},
    {"T&ype:", "CUS:TYPE", "@s5", 28, "Customer type"},
    {"A&rea:", "CUS:AREA", "@s5", 28, "Sales area"},
    {"Ta&x Code:", "CUS:TAX", "@n3b", 20, "Tax code"},
    {"Payment Ter&ms:", "CUS:CREDITTERMS", "@n3b", 20, "Payment terms"},
    {"Credit &Limit:", "CUS:CREDITLIMIT", "@n-15.2b", 64, "Credit limit"},
};

constexpr ColumnShape kSalesPersonColumns[] = {{"Name", 124, 'L', "s30"}, {"Code", 28, 'L', "s5"}};
const FormLine kSalesPersonLines[] = {
    {"Co&de:", "SLP:CODE", "@s5", 28, "Sales person code", attr::Required},
    {"&Name:", "SLP:NAME", "@s30", 124, "Name of the sales person"},
    {"&Direct Commission:", "SLP:DIRECTCOMMISSIONRATE", "@n-9.4b", 40, "Direct commission rate"},
    {"&Indirect Commission:", "SLP:INDIRECTCOMMISSIONRATE", "@n-9.4b", 40, "Indirect commission rate"},
};

constexpr ColumnShape kTypeColumns[] = {{"Code", 28, 'L', "s5"}, {"Description", 124, 'L', "s30"}};
const FormLine kTypeLines[] = {
    {"Co&de:", "TYP:CODE", "@s5", 28, "Customer type code", attr::Required},
    {"&Description:", "TYP:DESCRIPTION", "@s30", 124, "Description of the type"},
};

// Objects of one file are initialised in the order they stand, so the tables must stay above the
// registrations that read them. These columns add up to 412 in a window 440 wide, which leaves
// little room for another.
const WindowDefRegistration kCustomers(kBrowseCustomersModule,
                                       maintenanceListWindow({"Customers", 440, 247, "~BrowseCustomers", "By Name",
                                                              kCustomerColumns}));
// A form is given a width but no height, unlike the lists, which are given both.
const WindowDefRegistration kCustomer(kUpdateCustomerModule,
                                      recordFormWindow({"Customer", 284, "~UpdateCustomer", kCustomerLines}));
const WindowDefRegistration kSalesPersons(kBrowseSalesPersonModule,
                                          maintenanceListWindow({"Sales Persons", 208, 188, "~BrowseSalesPerson",
                                                                 "By Name", kSalesPersonColumns}));
const WindowDefRegistration kSalesPerson(kUpdateSalesPersonModule,
                                         recordFormWindow({"Sales Person", 260, "~UpdateSalesPerson",
                                                           kSalesPersonLines}));
// The two columns take 28 + 124 = 152 of the window's 208, the same sum as in the list of sales
// persons.
const WindowDefRegistration kTypes(kBrowseTypesModule,
                                   maintenanceListWindow({"Customer Types", 208, 188, "~BrowseTypes", "By Code",
                                                          kTypeColumns}));
const WindowDefRegistration kType(kUpdateTypeModule,
                                  recordFormWindow({"Customer Type", 240, "~UpdateType", kTypeLines}));

} // namespace

} // namespace tevo::tevorecv
