// The program run headless in a fresh data folder (also its working
// directory, where ".\tevomain.INI" lives), on a manual clock, with message
// boxes answered by a script in which every box not expected fails the
// test. Procedures a test replaces are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/files.h"
#include "dictionary/records_settings.h"
#include "framework/filemanager.h"
#include "framework/filemanager_driver.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "shell/main_menu_table.h"
#include "shell/procedures.h"
#include "shell/program_main.h"
#include "storage/dataset.h"
#include "storage/record_file.h"

namespace tevo::testing {

struct ShellFixture : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::string folder;
    std::filesystem::path home = std::filesystem::current_path();
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    std::vector<std::string> replaced;

    void SetUp() override
    {
        char tmpl[] = "/tmp/tevo-shell-XXXXXX";
        folder = mkdtemp(tmpl);
        std::filesystem::current_path(folder);
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        installDialogPresenter(script);
        *SDT = SYSDATARecord{};
        *CEN = CentralRecord{};
    }
    void TearDown() override
    {
        sched.requestClose();
        EXPECT_TRUE(sched.run());
        for (const std::string &name : replaced)
            shell::replaceProcedure(name, {});
        installDialogPresenter(nullptr);
        closeThreadConnections();
        useDataSet(nullptr);
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
        EXPECT_EQ(script->problems(), "");
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    void replace(const std::string &name, std::function<void()> f)
    {
        replaced.push_back(name);
        shell::replaceProcedure(name, std::move(f));
    }

    // A record written into the data set, before the program starts.
    template <class Record>
    static void store(FileId file, Record r)
    {
        FileManager m;
        m.SetFile(dictionaryFile(file).decl);
        m.SetBuffer(r);
        m.Init();
        ASSERT_EQ(m.Open(), Level::Benign);
        ASSERT_EQ(m.Insert(), Level::Benign);
        m.Close();
    }

    // Every record of a file, in file order, read once the program has
    // ended (or before it starts).
    template <class Record>
    static std::vector<Record> stored(FileId file)
    {
        Record r{};
        FileManager m;
        m.SetFile(dictionaryFile(file).decl);
        m.SetBuffer(r);
        m.Init();
        std::vector<Record> out;
        if (m.Open() != Level::Benign)
            return out;
        m.Set();
        while (m.Next() == Level::Benign)
            out.push_back(r);
        m.Close();
        return out;
    }

    // The settings record of the data set, with these module flags.
    static void storeSettings(std::uint8_t generalLedger, std::uint8_t receivables, std::uint8_t jobCosting)
    {
        SYSDATARecord r{};
        r.SYSID = 1;
        r.GENERALLEDGER = generalLedger;
        r.ACCOUNTSRECEIVABLE = receivables;
        r.JOBCOSTING = jobCosting;
        store(FileId::SYSDATA, r);
    }

    // Whether no open of the file is left anywhere: it can be had for
    // exclusive use.
    bool nobodyHasOpen(FileId file)
    {
        RecordFile f(*ds, dictionaryFile(file).decl);
        const bool free = f.open(OpenMode::Exclusive).ok();
        f.close();
        return free;
    }

    // Starts the program on its first thread, confirms the current periods
    // it asks for first (unless a test replaced that window); the frame,
    // once shown.
    Window &startProgram(std::span<const shell::LibraryEntry> libraries = shell::programLibraries())
    {
        drv.start([libraries] { shell::runProgram(libraries); });
        if (drv.isOpen("SetCurrentPeriods"))
            drv.press(drv.window("SetCurrentPeriods"), "?OK");
        return drv.window("MainMenu");
    }

    // The captions of the frame's menu bar, in order (a hidden menu is not
    // on it).
    static std::vector<std::string> menuBar(const Window &frame)
    {
        std::vector<std::string> out;
        for (int f : frame.controls())
            if (f < 0 && frame.at(f).type == ControlType::Menu && frame.at(f).parent == 0
                && !frame.effectivelyHidden(f))
                out.push_back(frame.at(f).text);
        return out;
    }
};

} // namespace tevo::testing
