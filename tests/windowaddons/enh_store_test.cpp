// The don't-show-again store over the INI file and the registry stand-in:
// keys with characters an INI key cannot hold, the move from the earlier
// registry place, the reset, an INI-only answer copied into the registry,
// a machine root that refuses writes, long keys kept apart by their hash,
// and PutReg/GetReg over every type.
#include <gtest/gtest.h>

#include <string>

#include "runtime/system/ini.h"
#include "runtime/system/registry.h"
#include "runtime/system/registry_values.h"
#include "storage/support/scratchfiles.h"
#include "windowaddons/messagebox/brill_enhanced_message.h"
#include "windowaddons/messagebox/dont_show_store.h"

namespace tevo {
namespace {

struct EnhStore : ::testing::Test {
    testing::ScratchDir scratch;
    BrillEnhancedMessageClass box;
    // Members are initialised in the order they are declared, so this has to stay below scratch,
    // whose path it uses.
    std::string ini = scratch.path() + "/store.ini";

    void SetUp() override
    {
        setRegistryFile(RegistryRoot::LocalMachine, scratch.path() + "/machine.reg");
        setRegistryFile(RegistryRoot::CurrentUser, scratch.path() + "/user.reg");
        box.SetGlobalSetting("INIFile", ini);
    }
    // The registry roots are set for the whole program and not for this fixture, so they are
    // turned away from the scratch files before the folder goes.
    void TearDown() override
    {
        setRegistryFile(RegistryRoot::LocalMachine, "");
        setRegistryFile(RegistryRoot::CurrentUser, "");
    }
    // The folder name turns the registry on as the place of the answers. A root of "1" selects the
    // current user and "0" the machine, as the handles read back in the tests below show.
    void useRegistry(const char *root)
    {
        box.SetGlobalSetting("RegistryFolder", "Acme");
        box.SetGlobalSetting("RegistryKey", root);
    }
};

// An equals sign, square brackets, a carriage return and a line feed each become one underscore,
// so "a=b\r\n" turns into "a_b__". Reading and writing must apply the same replacement, or an
// answer would be stored under one key and looked up under another.
TEST_F(EnhStore, KeysWithCharactersAnIniKeyCannotHoldFindTheirAnswerAgain)
{
    const std::string keys[] = {
        "DontShow: Total = 5",
        "DontShow: Line one\r\nLine two",
        "DontShow: [Vendors] deleted",
        "DontShow: tab\there",
    };
    // The answers run from 2 to 5, a different one for each key, so two keys falling together in
    // the file would be noticed. The third key therefore reads back as 4 below.
    std::int32_t answer = 2;
    for (const std::string &key : keys) {
        EXPECT_EQ(box.GetDontShowSetting(key), 0) << "nothing stored yet: " << key;
        box.PutDontShowSetting(key, answer);
        EXPECT_EQ(box.GetDontShowSetting(key), answer) << key;
        ++answer;
    }
    // Read through a separate IniFile, past the box, to see the replaced names as they stand in
    // the file.
    IniFile file(ini);
    EXPECT_EQ(file.read("BrillMesBox.ini", "DontShow: Total _ 5"), "2");
    EXPECT_EQ(file.read("BrillMesBox.ini", "DontShow: _Vendors_ deleted"), "4");
    EXPECT_EQ(box.RemoveIllegalIniChars("a=b\r\n  "), "a_b__  ");
    EXPECT_EQ(box.RemoveIllegalIniChars("   "), "   ");
}

TEST_F(EnhStore, TheRegistryPlaceTheEarlierOneAndTheReset)
{
    useRegistry("1");
    box.PutDontShowSetting("DontShow: A", 3);
    // RegistryKey was given as "1" but reads back as the number of the root's handle.
    EXPECT_EQ(box.GetGlobalSetting("RegistryKey"), std::to_string(registryUserHandle));
    EXPECT_EQ(getReg(registryUserHandle, "SOFTWARE\\Acme\\DontShowAgain", "DontShow: A"), "3");
    EXPECT_EQ(box.GetDontShowSetting("DontShow: A"), 3);

    // An answer of an earlier release is moved to the current place.
    const std::string earlier = dontShowEarlierSubkey("Acme");
    EXPECT_EQ(earlier.size(), 9u + 246u);
    // The value is planted under the earlier subkey past the box. The lookup answers 1 for "ON",
    // removes the old entry and writes the text "ON", not "1", at the current place.
    ASSERT_TRUE(putReg(registryUserHandle, earlier, "DontShow: B", "ON", 1));
    EXPECT_EQ(box.GetDontShowSetting("DontShow: B"), 1);
    EXPECT_EQ(getReg(registryUserHandle, earlier, "DontShow: B"), "");
    EXPECT_EQ(getReg(registryUserHandle, "SOFTWARE\\Acme\\DontShowAgain", "DontShow: B"), "ON");

    // An answer only in the INI file is found and copied into the registry.
    IniFile(ini).write("BrillMesBox.ini", "DontShow: C", "6");
    EXPECT_EQ(box.GetDontShowSetting("DontShow: C"), 6);
    EXPECT_EQ(getReg(registryUserHandle, "SOFTWARE\\Acme\\DontShowAgain", "DontShow: C"), "6");

    // The reset forgets every answer it looks up, and stores 0.
    box.SetGlobalSetting("ResetDontShowSetting", "1");
    // The 3 stored above is answered as 0 and overwritten. The second lookup, with the reset off
    // again, proves the overwriting: it would find the 3 if the reset had merely hidden it.
    EXPECT_EQ(box.GetDontShowSetting("DontShow: A"), 0);
    box.SetGlobalSetting("ResetDontShowSetting", "0");
    EXPECT_EQ(box.GetDontShowSetting("DontShow: A"), 0);
    EXPECT_EQ(getReg(registryUserHandle, "SOFTWARE\\Acme\\DontShowAgain", "DontShow: A"), "0");
}

TEST_F(EnhStore, AMachineRootThatRefusesWritesFallsBackToTheIniPlace)
{
    // An ordinary file stands where the path of the machine root needs a folder, so the registry
    // file can't be created there. This fails for any user, whereas removed write permissions
    // would not stop an administrator.
    testing::putBytes(scratch.path() + "/plainfile", "x");
    setRegistryFile(RegistryRoot::LocalMachine, scratch.path() + "/plainfile/tevo/registry");
    useRegistry("0");
    // PutReg reports the failed write with 0. PutDontShowSetting meets the same refusal and puts
    // the answer into the INI file, where the later lookup finds it.
    EXPECT_EQ(box.PutReg(registryMachineHandle, "SOFTWARE\\Acme\\DontShowAgain", "DontShow: X", "2", 1), 0);
    box.PutDontShowSetting("DontShow: X", 2);
    EXPECT_EQ(box.GetGlobalSetting("RegistryKey"), std::to_string(registryMachineHandle));
    EXPECT_EQ(IniFile(ini).read("BrillMesBox.ini", "DontShow: X"), "2") << "the tick is kept";
    EXPECT_EQ(box.GetDontShowSetting("DontShow: X"), 2);
}

TEST_F(EnhStore, LongKeysThatShareTheirFirst255CharactersKeepSeparateAnswers)
{
    // 10 + 290 characters are shared and the two keys differ in their 301st, so a plain cut at 255
    // would make them one entry and the second answer would replace the first.
    const std::string common = "DontShow: " + std::string(290, 'k');
    const std::string first = common + "1", second = common + "2";
    // The first pass uses the registry. Emptying RegistryFolder at its end sends the second pass,
    // which skips useRegistry, to the INI file.
    for (const char *root : {"1", ""}) {
        if (*root)
            useRegistry(root);
        box.PutDontShowSetting(first, 2);
        box.PutDontShowSetting(second, 4);
        EXPECT_EQ(box.GetDontShowSetting(first), 2) << root;
        EXPECT_EQ(box.GetDontShowSetting(second), 4) << root;
        box.SetGlobalSetting("RegistryFolder", "");
    }
    // A long name is made of the first 238 characters, a '#' and 16 more that depend on the whole
    // key: 238 + 1 + 16 = 255. A name of exactly 255 needs no shortening and stays as it is.
    const std::string name = dontShowRegistryName(first);
    EXPECT_EQ(name.size(), 255u);
    EXPECT_EQ(name.substr(0, 238), first.substr(0, 238));
    EXPECT_EQ(name[238], '#');
    EXPECT_NE(name, dontShowRegistryName(second));
    EXPECT_EQ(dontShowRegistryName(std::string(255, 'n')), std::string(255, 'n')) << "255 characters stay";
    EXPECT_EQ(IniFile(ini).read("BrillMesBox.ini", second), "4") << "the INI place keeps the whole key";
    // Fixed results pin the hash function, because the stored names of long keys depend on it:
    // after a change, answers already in the registry would no longer be found.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
}

TEST_F(EnhStore, PutRegAndGetRegOverEveryType)
{
    struct Case {
        std::int32_t type;
        const char *value, *back;
        std::uint8_t written;
    };
    // Type 4 holds a 32-bit number: "abc" is written as 0, while 99999999999 lies above 4294967295
    // and is refused with nothing stored. Type 9 reports a successful write, yet GetReg gives an
    // empty text for it.
    const Case cases[] = {
        {1, "text  ", "text", 1}, {2, "%HOME%/x", "%HOME%/x", 1}, {3, "bytes", "bytes", 1},
        {4, "258", "258", 1},     {5, "258", "258", 1},           {7, "multi", "multi", 1},
        {4, "abc", "0", 1},       {9, "any", "", 1},              {4, "99999999999", "", 0},
    };
    for (const Case &c : cases) {
        // Type and value form the name, so the rows don't overwrite each other. "V4258" further
        // down is type 4 with the value 258.
        const std::string name = "V" + std::to_string(c.type) + c.value;
        EXPECT_EQ(box.PutReg(registryUserHandle, "SOFTWARE\\Acme", name, c.value, c.type), c.written) << name;
        EXPECT_EQ(box.GetReg(registryUserHandle, "SOFTWARE\\Acme", name), c.back) << name;
    }
    const std::optional<RegistryValue> v = registryGetValue(RegistryRoot::CurrentUser, "SOFTWARE\\Acme", "V4258");
    ASSERT_TRUE(v);
    // 258 is 1 * 256 + 2, stored with the lowest byte first. The length 4 has to be passed, as the
    // string would otherwise end at the first zero byte.
    EXPECT_EQ(v->data, std::string("\x02\x01\x00\x00", 4));
    EXPECT_EQ(box.GetReg(registryUserHandle, "SOFTWARE\\None", "V4258"), "");
    EXPECT_EQ(box.PutReg(12345, "SOFTWARE\\Acme", "x", "1", 1), 0) << "no such root";
}

} // namespace
} // namespace tevo
