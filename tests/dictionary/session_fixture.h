// A loaded tevobase over a fresh data set: LibraryStartup has built the
// managers of the code outside any logical thread, files are made in a
// temporary folder, and message boxes go to a script (a box not expected
// fails the test). TearDown unloads the library and kills those managers,
// so every case starts from a fresh load.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "runtime/dialogs/script.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "support/test_backend.h"

namespace tevo::testing {

struct DictionarySession : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>();

    void SetUp() override
    {
        char tmpl[] = "/tmp/tevo-session-XXXXXX";
        folder = mkdtemp(tmpl);
        if (!test::needService(test::prepareDataFolder(folder)))
            return;
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        installDialogPresenter(script);
        load();
    }
    // Where the library is loaded: outside any logical thread, unless a
    // case loads it on a thread of its own.
    virtual void load() { tevobase::LibraryStartup(); }
    void TearDown() override
    {
        tevobase::LibraryShutdown();
        DictionaryKill();
        closeThreadConnections();
        useDataSet(nullptr);
        installDialogPresenter(nullptr);
        GLImportFilename = "";
        std::filesystem::remove_all(folder);
        EXPECT_EQ(script->problems(), "");
    }

    std::string path(const std::string &name) const { return folder + "/" + name; }

    // Whether a file can be had for exclusive use, that is no open of it
    // is left anywhere.
    bool nobodyHasOpen(FileId file)
    {
        RecordFile f(*ds, dictionaryFile(file).decl);
        const bool free = f.open(OpenMode::Exclusive).ok();
        f.close();
        return free;
    }
};

} // namespace tevo::testing
