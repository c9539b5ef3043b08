// The table of exported procedures (see exported_procedures.h).
#include "dictionary/exported_procedures.h"

#include <map>
#include <string>
#include <variant>

#include "dictionary/globals.h"

namespace tevo {

namespace {

using Exported = std::variant<ProcedureCall, TextsProcedureCall>;

// Created on the first call, so a library can register during start-up whatever the order in which
// static objects are built. The transparent comparison lets a string_view be looked up without
// making a string.
std::map<std::string, Exported, std::less<>> &table()
{
    static std::map<std::string, Exported, std::less<>> procedures;
    return procedures;
}

template <class Call>
Call findAs(std::string_view name)
{
    const auto found = table().find(name);
    if (found == table().end())
        return nullptr;
    // A name registered with the other call shape counts as not found, so a procedure is never
    // called with the wrong arguments.
    const Call *call = std::get_if<Call>(&found->second);
    return call ? *call : nullptr;
}

int notCalled()
{
    GlobalRequest = Request::None;
    GlobalResponse = Response::Cancelled;
    return Response::Cancelled;
}

} // namespace

void registerExported(std::string_view name, ProcedureCall procedure)
{
    table().insert_or_assign(std::string(name), Exported(procedure));
}

// Both shapes share one table: registering a name here also replaces a procedure without arguments
// under that name.
void registerExported(std::string_view name, TextsProcedureCall procedure)
{
    table().insert_or_assign(std::string(name), Exported(procedure));
}

void unregisterExported(std::string_view name)
{
    // Removing a name that is not registered does nothing, so shut-down may call this without
    // checking first.
    if (auto found = table().find(name); found != table().end())
        table().erase(found);
}

ProcedureCall findExported(std::string_view name) { return findAs<ProcedureCall>(name); }

TextsProcedureCall findExportedWithTexts(std::string_view name) { return findAs<TextsProcedureCall>(name); }

int callExported(std::string_view name)
{
    ProcedureCall procedure = findExported(name);
    if (!procedure)
        return notCalled();
    // The procedure has to leave its answer in GlobalResponse itself; nothing resets that variable
    // before the call.
    procedure();
    return GlobalResponse;
}

int callExported(std::string_view name, std::span<const std::string_view> arguments)
{
    TextsProcedureCall procedure = findExportedWithTexts(name);
    if (!procedure)
        return notCalled();
    procedure(arguments);
    return GlobalResponse;
}

} // namespace tevo
