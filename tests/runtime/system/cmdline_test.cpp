// The command line: named parameters and switches by name, ignoring case.
#include "runtime/system/cmdline.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

// Parsing and lookup are checked against one argument list. Its program name must count neither as
// a parameter nor as a switch.
TEST(CommandLine, NamedParametersAndSwitches)
{
    const char *argv[] = {"tevomain", "messageboxdebuglevel=3", "MessageBoxDebugLevel=9", "/MESAMP",
                          "-mr",      "MesDbg",                 "/Path=a=b",             "/Empty=",
                          "/Flag=1",  "\xE9t\xE9=x"};
    setCommandLine(int(std::size(argv)), argv);

    // Only the first '=' divides name from value, so "/Path=a=b" gives "a=b". A name given with
    // nothing after '=' is found as "", while an absent one gives nullopt; namedParameter answers
    // "" for both.
    const std::pair<const char *, std::optional<std::string>> parameters[] = {
        {"MessageBoxDebugLevel", "3"},   // the first one given counts
        {"/messageBoxDebugLevel", "3"},
        {"path", "a=b"},
        {"EMPTY", ""},
        {"\xC9T\xC9", "x"},
        {"tevomain", std::nullopt},
        {"MesAmp", std::nullopt},
        {"Missing", std::nullopt},
    };
    for (const auto &[name, value] : parameters) EXPECT_EQ(findNamedParameter(name), value) << name;
    EXPECT_EQ(namedParameter("Missing"), "");

    // A switch matches by its whole name: "/M" is not found although "/MESAMP" and "-mr" begin
    // with it.
    const std::pair<const char *, bool> switches[] = {
        {"/MesAmp", true}, {"mesamp", true}, {"/MR", true},   {"-mr", true},
        {"/Mesdbg", false},                                   // given without '/' or '-'
        {"/Flag", false},                                     // a named parameter
        {"/M", false},     {"/tevomain", false},
    };
    for (const auto &[name, present] : switches) EXPECT_EQ(hasSwitch(name), present) << name;

    // The stored arguments are shared by the process; an empty list replaces them all.
    setCommandLine({});
    EXPECT_FALSE(hasSwitch("/MesAmp"));
    EXPECT_EQ(findNamedParameter("MessageBoxDebugLevel"), std::nullopt);
}

} // namespace
} // namespace tevo
