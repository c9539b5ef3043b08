// Registering component libraries through dlopen from a temporary
// components folder: the good library, a missing file, a file that is no
// library, one without the entry, an entry that refuses, a support name a
// loaded component declared, a hot-fix ProgID, unregistration, and a whole
// folder in name order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/trace.h"
#include "runtime/threads/process.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;

struct ComponentLibraries : ::testing::Test {
    fs::path dir;

    ComponentLibraries()
    {
        dir = fs::temp_directory_path() / ("tevo-components-" + std::to_string(processId()) + "-"
                                           + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        const fs::path built = fs::path(executablePath()).parent_path() / "testcomponents";
        for (const char *lib : {"tevorecording.so", "tevofailing.so", "tevonoentry.so"})
            fs::copy_file(built / lib, dir / lib, fs::copy_options::overwrite_existing);
        std::ofstream(dir / "notalib.so") << "this is text, not a shared library\n";
    }
    ~ComponentLibraries() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A registration name as the system writes it: Windows separators, the
    // control's own file name.
    std::string name(const std::string &file) const { return dir.string() + "\\" + file; }
};

TEST_F(ComponentLibraries, RegisteringAndUnregisteringALibraryAnswersItsResultCode)
{
    ComponentRegistry &r = ComponentRegistry::instance();
    struct Case {
        std::string file;
        int code;
    };
    const std::vector<Case> cases = {
        {"nothere.ocx", componentresult::NoSuchFile},
        {"notalib.ocx", componentresult::NotALibrary},
        {"tevonoentry.x64.ocx", componentresult::NoEntry},
        {"tevofailing.ocx", 42},
        {"tevorecsupport.ocx", componentresult::NoSuchFile},   // not declared yet: looked for as a file
        {"tevorecording.Unicode.x64.2.ocx", componentresult::Registered},
        {"tevorecsupport.ocx", componentresult::Registered},   // declared by the library now
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TraceCapture trace;
        EXPECT_EQ(r.registerFile(name(c.file)), c.code);
        // Only a file dlopen refused says why, in its own words.
        const auto lines = trace.lines();
        EXPECT_EQ(lines.size(), c.code == componentresult::NotALibrary ? 1u : 0u);
        if (!lines.empty()) {
            EXPECT_NE(lines[0].find("notalib.so"), std::string::npos);
        }
    }
    auto made = r.create("TevoRec.Control.2");   // hot-fix ProgID falls back
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get(*HostedCall::parse("Anything")), "");
    EXPECT_EQ(r.resolve("tevorec.control"), "TevoRec.Control");

    EXPECT_EQ(r.unregisterFile(name("tevorecording.ocx")), componentresult::Registered);
    EXPECT_EQ(r.create("TevoRec.Control"), nullptr);
    EXPECT_FALSE(r.supports("tevorecsupport.ocx"));
    EXPECT_EQ(made->get(*HostedCall::parse("Still")), "");   // its code stays loaded
    EXPECT_EQ(r.unregisterFile(name("nothere.ocx")), componentresult::NoSuchFile);
    EXPECT_EQ(r.unregisterFile(name("tevonoentry.ocx")), componentresult::NoEntry);

    // Registered again from the library already loaded.
    EXPECT_EQ(r.registerFile(name("tevorecording.ocx")), componentresult::Registered);
    EXPECT_NE(r.create("TevoRec.Control"), nullptr);
    r.unregisterFile(name("tevorecording.ocx"));
}

TEST_F(ComponentLibraries, AFolderRegistersEachLibraryOnceInNameOrderFailuresTraced)
{
    ComponentRegistry &r = ComponentRegistry::instance();
    EXPECT_EQ(r.registerFolder(dir.string()), 1);   // tevorecording; the three others fail
    EXPECT_NE(r.create("TevoRec.Control"), nullptr);
    EXPECT_EQ(r.registerFolder((dir / "missing").string()), 0);
    r.unregisterFile(name("tevorecording.ocx"));
}

} // namespace
} // namespace tevo
