// The names the purchase forms show beside a document's or a line's codes:
// each record is read by its code key without a report, and a blank code
// or a code not on file shows a blank name (the looked-up buffer cleared),
// so a form opens whatever its codes name; only an account not in the
// chart under its department is named by its number and department, so the
// account a document or line keeps is never shown blank. The looked-up file's buffer is
// left holding what was read, as the lookups that follow expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

std::string accountName(std::int32_t account, std::string_view department);   // 30 of COA:DESCRIPTION
std::string departmentName(std::string_view code);
std::string jobName(std::string_view number);
std::string analysisName(std::string_view code);
std::string termsName(std::int32_t code);
std::string taxName(std::int32_t code);   // 20 of TAX:DESCRIPTION

} // namespace tevo
