// tevojobs's module.
#include "jobcosting/tevojobs.h"

#include "dictionary/exported_procedures.h"
#include "dictionary/tevobase.h"
#include "jobcosting/procedures.h"
#include "outside/tevorecv/tevorecv.h"
#include "utilities/tevoutil.h"

namespace tevo::tevojobs {

namespace {

// The files whose access managers INIT gives the error manager in use, and
// the libraries it passes INIT and KILL on to, in their orders.
constexpr FileId kFiles[] = {FileId::Bank,     FileId::CUSTOMER, FileId::Central,  FileId::JobAnal, FileId::JobType,
                             FileId::Jobs,     FileId::NOMTRAN,  FileId::SYSDATA,  FileId::SYSNUMB, FileId::SlPerson,
                             FileId::SubTypes, FileId::Trans,    FileId::Types};
LibraryModule lib{".\\tevojobs.INI",
                  kFiles,
                  {{tevobase::INIT, tevobase::KILL},
                   {tevoutil::INIT, tevoutil::KILL},
                   {tevorecv::INIT, tevorecv::KILL}}};

// The exported procedures without arguments, by name.
const std::pair<std::string_view, ProcedureCall> kExports[] = {
    {"BrowseJobs", BrowseJobs},           {"UpdateJobs", UpdateJobs},
    {"BrowseJobType", BrowseJobType},     {"UpdateJobType", UpdateJobType},
    {"SelectTypes", SelectTypes},         {"BrowseJobAnalysis", BrowseJobAnalysis},
    {"UpdateCustomerJob", ExportedUpdateCustomerJob},
};

// The two that take texts: a missing argument is blank.
std::string_view argument(std::span<const std::string_view> arguments, std::size_t n)
{
    return n < arguments.size() ? arguments[n] : std::string_view();
}
void exportedSelectCustomerJob(std::span<const std::string_view> arguments)
{
    SelectCustomerJob(argument(arguments, 0));
}
void exportedBrowseJobTransactions(std::span<const std::string_view> arguments)
{
    BrowseJobTransactions(argument(arguments, 0), argument(arguments, 1));
}
const std::pair<std::string_view, TextsProcedureCall> kExportsWithTexts[] = {
    {"SelectCustomerJob", exportedSelectCustomerJob},
    {"BrowseJobTransactions", exportedBrowseJobTransactions},
};

} // namespace

TEVO_LIBRARY_MODULE(lib)

// The procedures other libraries call by name are theirs to call only while
// the library is loaded.
void LibraryStartup()
{
    lib.startup([] {
        for (const auto &[name, procedure] : kExports)
            registerExported(name, procedure);
        for (const auto &[name, procedure] : kExportsWithTexts)
            registerExported(name, procedure);
    });
}

void LibraryShutdown()
{
    for (const auto &[name, procedure] : kExports)
        unregisterExported(name);
    for (const auto &[name, procedure] : kExportsWithTexts)
        unregisterExported(name);
    lib.shutdown();
}

} // namespace tevo::tevojobs
