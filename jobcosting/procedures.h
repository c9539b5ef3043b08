// The window procedures of job costing. Each runs on the calling thread
// and answers in GlobalResponse (1 completed, 2 cancelled); a form reads
// its request from GlobalRequest and edits the record in the thread's
// buffer of its file.
//
//   UpdateCustomerJob   the form of one customer job (1 add, 2 change,
//                       3 delete, 6 view) as job costing's own lists call
//                       it: "Adding a Jobs Record", "Changing a Jobs
//                       Record". A new job's JOB:SYSID is drawn from the
//                       "JOBNUMBER" counter before the window opens; when
//                       no id can be drawn (the user has been told) the
//                       form does not open and answers 2. The framework
//                       writes the job on OK; a job number another job
//                       has is refused by JOB:CodeKey and the form stays
//                       open.
//
// Other libraries reach the form by its exported name "UpdateCustomerJob"
// (dictionary/exported_procedures.h), which the library's start-up
// registers: the same form under the titles "Adding a Customer Job" and
// "Changing Customer Jobs Information".
#pragma once

namespace tevo::tevojobs {

void UpdateCustomerJob();
// The form as the exported name calls it.
void ExportedUpdateCustomerJob();

} // namespace tevo::tevojobs
