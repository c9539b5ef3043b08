// The names beside the purchase forms' codes.
#include "payables/code_names.h"

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "payables/posting_rules.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// The record of `file` whose code is in its buffer, read by `key` without a
// report; on a miss the buffer is cleared. True when found.
bool readCode(FileId file, int key)
{
    OpenedFile f(file);
    if (!f.ok())
        return false;
    const bool found = f->TryFetch(key) == Level::Benign;
    if (!found)
        f->ClearBuffer();
    return found;
}

bool blank(std::string_view code) { return code.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::string accountName(std::int32_t account, std::string_view department)
{
    COA->ACCOUNTNUMBER = account;
    COA->DEPARTMENT = department;
    if (account <= 0)
        return "";
    if (readCode(FileId::NOMCOA, NOMCOARecord::AccountNumberKey.index))
        return cutText(COA->DESCRIPTION.str(), 30);
    // A blank would hide the account the document or line holds and keeps.
    const std::string pair = blank(department) ? std::to_string(account)
                                               : std::to_string(account) + "/" + std::string(CLIP(department));
    return cutText(pair + " (not in the chart)", 30);
}

std::string departmentName(std::string_view code)
{
    DEP->CODE = code;
    return !blank(code) && readCode(FileId::Dept, DeptRecord::CodeKey.index) ? DEP->NAME.str() : "";
}

std::string jobName(std::string_view number)
{
    JOB->JOBNUMBER = number;
    return !blank(number) && readCode(FileId::Jobs, JobsRecord::CodeKey.index) ? JOB->DESCRIPTION.str() : "";
}

std::string analysisName(std::string_view code)
{
    JBA->CODE = code;
    return !blank(code) && readCode(FileId::JobAnal, JobAnalRecord::CodeKey.index) ? JBA->DESCRIPTION.str() : "";
}

std::string termsName(std::int32_t code)
{
    TER->CODE = code;
    return code > 0 && readCode(FileId::TERMS, TERMSRecord::CodeKey.index) ? TER->DESCRIPTION.str() : "";
}

std::string taxName(std::int32_t code)
{
    TAX->CODE = code;
    return code != 0 && readCode(FileId::TaxRates, TaxRatesRecord::CodeKey.index) ? cutText(TAX->DESCRIPTION.str(), 20)
                                                                                  : "";
}

} // namespace tevo
