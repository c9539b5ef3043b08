// The window procedures and reports of job costing. Each runs on the
// calling thread and answers in GlobalResponse (1 completed, 2 cancelled);
// a list reads GlobalRequest (4 to pick a record, left in the thread's
// buffer of its file), a form reads its request from GlobalRequest (1 add,
// 2 change, 3 delete, 6 view) and edits the record in the thread's buffer.
//
//   UpdateCustomerJob   the form of one customer job as job costing's own
//                       lists call it: "Adding a Jobs Record", "Changing a
//                       Jobs Record". A new job's JOB:SYSID is drawn from
//                       the "JOBNUMBER" counter before the window opens.
//   ExportedUpdateCustomerJob
//                       the same form under the titles "Adding a Customer
//                       Job" and "Changing Customer Jobs Information", as
//                       other libraries reach it by the exported name
//                       "UpdateCustomerJob" (dictionary/exported_procedures.h).
//
// The reports each ask their limits with JobRange or JobCardRange, which
// answer 1 for Continue and 2 otherwise.
#pragma once

#include <string_view>

namespace tevo::tevojobs {

// --- jobs, types, analysis codes, customer jobs, transactions
void BrowseJobs();
void UpdateJobs();
void BrowseJobType();
void UpdateJobType();
void SelectTypes();
void BrowseJobAnalysis();
void UpdateJobAnal();
void SelectCustomerJob(std::string_view customer);
void UpdateCustomerJob();
void ExportedUpdateCustomerJob();
void BrowseJobTransactions(std::string_view type, std::string_view jobNumber);

// --- the range windows of the reports
void JobRange();
void JobCardRange();

// --- reports
void JobListReport();
void CustomerJobReport();
void JobAnalysisListReport();
void JobTypeListReport();
void CustomerJobProfit();
void SalespersonJobProfit();
void TypeJobProfit();
void JobCardReport();
void JobsOverBudget();
void JobRecoveryReport();

} // namespace tevo::tevojobs
