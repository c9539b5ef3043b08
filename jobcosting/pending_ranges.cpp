// Placeholders for the range windows and job lists until they are built.
#include "dictionary/globals.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

void JobRange() { GlobalResponse = 2; }
void JobCardRange() { GlobalResponse = 2; }
void JobListReport() { GlobalResponse = 2; }
void CustomerJobReport() { GlobalResponse = 2; }
void JobAnalysisListReport() { GlobalResponse = 2; }
void JobTypeListReport() { GlobalResponse = 2; }

} // namespace tevo::tevojobs
