// COAImport: the chart of accounts read from a comma-separated file into
// NOMCOA. The window names the file (GLImportFilename, which the import
// file ImpCoa is opened under; "..." chooses it with the file dialog) and
// Import reads it.
//
// importChartOfAccounts, the import without the window, keeps the books
// whole:
//   - every line is read and checked before anything is stored: a line the
//     file driver refuses (its fields, quotes or numbers), an account
//     number that is not above 0, an account (number and department) that
//     an earlier line gives too or that the chart already holds; each such
//     line is reported by its number, and a file with any of them stores
//     nothing;
//   - a sound file is stored in one transaction: each account with its id
//     drawn from the "NOMCOA" counter, all of them or, when one cannot be
//     written, none;
//   - a blank name, a file that does not exist (which an open would make,
//     empty) or a file without an account stores nothing and says so.
// The calling thread's NOMCOA and ImpCoa buffers are left as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevo::tevoledg {

inline constexpr std::string_view kChartImportModule = "tevoledg$tevoledg005";

struct ChartImport {
    int imported = 0;                  // accounts stored
    std::vector<std::string> faults;   // why nothing was stored, a line each
};

ChartImport importChartOfAccounts();

void COAImport();

} // namespace tevo::tevoledg
