// The table of exported procedures (see exported_procedures.h).
#include "dictionary/exported_procedures.h"

#include <map>
#include <string>

#include "dictionary/globals.h"

namespace tevo {

namespace {

std::map<std::string, ProcedureCall, std::less<>> &table()
{
    static std::map<std::string, ProcedureCall, std::less<>> procedures;
    return procedures;
}

} // namespace

void registerExported(std::string_view name, ProcedureCall procedure)
{
    table().insert_or_assign(std::string(name), procedure);
}

void unregisterExported(std::string_view name)
{
    if (auto found = table().find(name); found != table().end())
        table().erase(found);
}

ProcedureCall findExported(std::string_view name)
{
    const auto found = table().find(name);
    return found == table().end() ? nullptr : found->second;
}

int callExported(std::string_view name)
{
    ProcedureCall procedure = findExported(name);
    if (!procedure) {
        GlobalRequest = Request::None;
        GlobalResponse = Response::Cancelled;
        return Response::Cancelled;
    }
    procedure();
    return GlobalResponse;
}

} // namespace tevo
