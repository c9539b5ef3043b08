// Placeholders for the lists and forms until they are built.
#include "dictionary/globals.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

void BrowseJobs() { GlobalResponse = 2; }
void UpdateJobs() { GlobalResponse = 2; }
void BrowseJobType() { GlobalResponse = 2; }
void UpdateJobType() { GlobalResponse = 2; }
void SelectTypes() { GlobalResponse = 2; }
void BrowseJobAnalysis() { GlobalResponse = 2; }
void UpdateJobAnal() { GlobalResponse = 2; }
void SelectCustomerJob(std::string_view) { GlobalResponse = 2; }
void BrowseJobTransactions(std::string_view, std::string_view) { GlobalResponse = 2; }

} // namespace tevo::tevojobs
