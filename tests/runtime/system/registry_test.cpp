// The registry stand-in under a scratch home: values of every type written
// as text and read back, big-endian longs, names without regard to case,
// the 255-character limits, both roots in their own files, a file that
// cannot be written failing cleanly, and a foreign file left untouched.
#include "runtime/system/registry.h"
#include "runtime/system/registry_values.h"

#include <gtest/gtest.h>

#include "runtime/support/scratch_home.h"

namespace tevo {
namespace {

// Runs the registry calls against files in a scratch home, mostly writing through putReg or
// registrySetValue and reading back through getReg or registryGetValue. The first pair and the
// second differ on purpose: putReg and getReg take a number for the root and convert between text
// and stored bytes, while the other two take a RegistryRoot and handle raw bytes with a type.
// SetUp has to come before any access, since it decides which files the two roots use. The machine
// file is a setting that outlasts the fixture, which is why TearDown changes it again.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.becomeHome();
        // Only the machine root needs an explicit file; the user root follows the home and lands
        // in .config/tevo/registry.
        setRegistryFile(RegistryRoot::LocalMachine, home.at("etc/tevo/registry"));
    }
    void TearDown() override { setRegistryFile(RegistryRoot::LocalMachine, ""); }

    ScratchFolder home;
    const std::string key = "SOFTWARE\\Books\\DontShowAgain";
};

TEST_F(Registry, EveryTypeWrittenAsTextReadsBack)
{
    // The expected bytes are a std::string built with a length, because a plain literal would end
    // at its first zero.
    struct Case { std::uint32_t type; const char *value; std::string bytes; const char *back; };
    // Texts are stored with a closing zero, binary without one, and trailing blanks are dropped
    // from both. 258 is 0x0102, so a long holds 02 01 00 00 and a big-endian long 00 00 01 02.
    // "12.9" loses its fraction, "abc" counts as 0, and 4294967295 fills all four bytes and so
    // reads back as the signed -1. Type 6 is stored with no data.
    const Case cases[] = {
        {regText, "hello  ", std::string("hello\0", 6), "hello"},
        {regExpandText, "$HOME/x", std::string("$HOME/x\0", 8), "$HOME/x"},
        {regMultiText, "a", std::string("a\0", 2), "a"},
        {regBinary, "ab\x01 ", "ab\x01", "ab\x01"},
        {regLong, "258", std::string("\x02\x01\0\0", 4), "258"},
        {regLong, "-1", "\xFF\xFF\xFF\xFF", "-1"},
        {regLong, "12.9", std::string("\x0C\0\0\0", 4), "12"},
        {regLong, "abc", std::string(4, '\0'), "0"},
        {regLongBigEndian, "258", std::string("\0\0\x01\x02", 4), "258"},
        {regLongBigEndian, "4294967295", "\xFF\xFF\xFF\xFF", "-1"},
        {6, "ignored", "", ""},
    };
    for (const auto &c : cases) {
        // The index of the case gives each one a value name of its own, v0, v1 and so on, so no
        // case can pass on what an earlier one stored.
        const std::string name = "v" + std::to_string(&c - cases);
        ASSERT_TRUE(putReg(1, key, name, c.value, c.type)) << name;
        const auto stored = registryGetValue(RegistryRoot::CurrentUser, key, name);
        ASSERT_TRUE(stored) << name;
        EXPECT_EQ(stored->type, c.type) << name;
        EXPECT_EQ(stored->data, c.bytes) << name;
        EXPECT_EQ(getReg(registryUserHandle, key, name), c.back) << name;
    }
    // 4294967296 is one more than four bytes can hold; the write is refused and leaves no value
    // behind.
    EXPECT_FALSE(putReg(1, key, "big", "4294967296", regLong));
    EXPECT_FALSE(registryGetValue(RegistryRoot::CurrentUser, key, "big"));
    EXPECT_TRUE(std::filesystem::exists(home.at(".config/tevo/registry")));
}

TEST_F(Registry, NamesIgnoreCaseAndLimitsHold)
{
    ASSERT_TRUE(putReg(1, key, "DontShow: 12", "3", regText));
    EXPECT_EQ(getReg(1, "software\\books\\dontshowagain", "DONTSHOW: 12"), "3");
    ASSERT_TRUE(putReg(1, "Software\\BOOKS\\DontShowAgain", "dontshow: 12", "4", regText));
    // The write under different case replaced the existing value rather than adding a second one.
    EXPECT_EQ(getReg(1, key, "DontShow: 12"), "4");
    // Writing to the deeper key has made its parent exist as well.
    EXPECT_TRUE(registryKeyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Books"));
    EXPECT_FALSE(registryKeyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Other"));

    // names are cut to 255 characters, so two that agree that far share a value
    const std::string longName(300, 'n');
    ASSERT_TRUE(putReg(1, key, longName + "a", "first", regText));
    // Both names are 301 characters long and differ only in the last, which the cut to 255
    // removes.
    EXPECT_EQ(getReg(1, key, longName + "b"), "first");
    // The lower-level call refuses a name of 256 characters instead of cutting it.
    EXPECT_FALSE(registrySetValue(RegistryRoot::CurrentUser, key, std::string(256, 'x'), {regText, "x"}));
    // A key path with an empty part, in the middle or at the front, is refused.
    EXPECT_FALSE(registryCreateKey(RegistryRoot::CurrentUser, "A\\\\B"));
    EXPECT_FALSE(registryCreateKey(RegistryRoot::CurrentUser, "\\A"));

    // reads take 255 bytes at most; a longer value reads as blank
    ASSERT_TRUE(putReg(1, key, "wide", std::string(256, 'w'), regBinary));
    EXPECT_EQ(getReg(1, key, "wide"), "");
    EXPECT_EQ(getReg(1, key, "missing"), "");
    // A value too long, a missing value and a missing key all read as "", so a caller of getReg
    // cannot tell them apart.
    EXPECT_EQ(getReg(1, "SOFTWARE\\Missing", "x"), "");
}

TEST_F(Registry, RootsKeepTheirOwnFilesAndUnknownRootsFail)
{
    ASSERT_TRUE(putReg(0, key, "k", "machine", regText));
    ASSERT_TRUE(putReg(1, key, "k", "user", regText));
    EXPECT_EQ(getReg(registryMachineHandle, key, "k"), "machine");
    EXPECT_EQ(getReg(registryUserHandle, key, "k"), "user");
    EXPECT_FALSE(putReg(12345, key, "k", "x", regText));
    EXPECT_EQ(getReg(12345, key, "k"), "");
    EXPECT_EQ(registryRootHandle(0), registryMachineHandle);
    // This is 0x80000001 read as a signed 32-bit number. Only 0 and 1 are translated to handles;
    // another number, such as 77, passes through unchanged.
    EXPECT_EQ(registryRootHandle(1), -2147483647);
    EXPECT_EQ(registryRootHandle(77), 77);
}

TEST_F(Registry, AnyBytesSurviveTheFile)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    // The name carries brackets, an equals sign, a percent sign and a line break, so it must come
    // back from the file without being taken for structure.
    const std::string name = "=[odd]% \xE9\r\n";
    ASSERT_TRUE(registrySetValue(RegistryRoot::CurrentUser, "K\xE9y [1]=%", name, {regBinary, all}));
    ASSERT_TRUE(registrySetValue(RegistryRoot::CurrentUser, "", "", {regText, std::string("root\0", 5)}));
    // E9 and C9 are the small and capital e with acute in Latin-1: ignoring case reaches beyond
    // ASCII.
    const auto back = registryGetValue(RegistryRoot::CurrentUser, "k\xC9Y [1]=%", name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data, all);
    EXPECT_EQ(getReg(1, "", ""), "root");
}

TEST_F(Registry, AFileThatCannotBeWrittenFailsCleanly)
{
    ASSERT_TRUE(putReg(0, key, "k", "kept", regText));
    // the machine file behind a path that no one can create, root included
    home.write("plainfile", "x");
    setRegistryFile(RegistryRoot::LocalMachine, home.at("plainfile/tevo/registry"));
    EXPECT_FALSE(putReg(0, key, "k", "new", regText));
    // The value written before the switch must not show through from the former file.
    EXPECT_EQ(getReg(0, key, "k"), "");

    // a file that is no registry file is neither read nor written over
    const std::string foreign = "[settings]\nkey=value\n";
    home.write("foreign", foreign);
    setRegistryFile(RegistryRoot::LocalMachine, home.at("foreign"));
    EXPECT_FALSE(putReg(0, key, "k", "new", regText));
    EXPECT_EQ(getReg(0, key, "k"), "");
    EXPECT_EQ(home.read("foreign"), foreign);

    setRegistryFile(RegistryRoot::LocalMachine, home.at("etc/tevo/registry"));
    // Back on the first file, its value is intact: the refused writes went nowhere near it.
    EXPECT_EQ(getReg(0, key, "k"), "kept");
    for (const auto &entry : std::filesystem::directory_iterator(home.at("etc/tevo")))
        EXPECT_EQ(entry.path().filename(), "registry");   // no temporary file left behind
}

TEST_F(Registry, CurrentUserTextEntries)
{
    const std::string devices = "Software\\Printers\\Devices";
    ASSERT_TRUE(setRegistryEntry(devices, "Office  ", std::string(300, 'p') + "  "));
    const auto stored = registryGetValue(RegistryRoot::CurrentUser, devices, "Office");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, std::string(255, 'p'));     // no terminating zero
    // Exactly 255 bytes is still within the read limit, and the text is found without a closing
    // zero.
    EXPECT_EQ(getRegistryEntry(devices, "office"), std::string(255, 'p'));
    ASSERT_TRUE(putReg(1, devices, "number", "7", regLong));
    EXPECT_EQ(getRegistryEntry(devices, "number"), "");   // not a text: blank
    EXPECT_EQ(getRegistryEntry(devices, "missing"), "");
}

} // namespace
} // namespace tevo
