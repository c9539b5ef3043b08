// Placeholders for the profit, card, budget and recovery reports until
// they are built.
#include "dictionary/globals.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

void CustomerJobProfit() { GlobalResponse = 2; }
void SalespersonJobProfit() { GlobalResponse = 2; }
void TypeJobProfit() { GlobalResponse = 2; }
void JobCardReport() { GlobalResponse = 2; }
void JobsOverBudget() { GlobalResponse = 2; }
void JobRecoveryReport() { GlobalResponse = 2; }

} // namespace tevo::tevojobs
