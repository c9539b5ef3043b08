// A fresh data set for tests of the utilities and the stand-ins: the
// dictionary's files in an empty folder, the calling thread's file managers
// made afresh in it, and message boxes answered by a script in which every
// box not expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/filemanager_driver.h"
#include "runtime/dialogs_script.h"
#include "storage/dataset.h"
#include "utilities/file_access.h"

namespace tevo::testing {

struct DataFixture : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });

    void SetUp() override
    {
        char tmpl[] = "/tmp/tevo-utilities-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        util::resetFileAccess();
        installDialogPresenter(script);
    }
    void TearDown() override
    {
        util::resetFileAccess();
        useDataSet(nullptr);
        installDialogPresenter(nullptr);
        closeThreadConnections();
        std::filesystem::remove_all(folder);
        EXPECT_EQ(script->problems(), "");
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    // Stores a record through the thread's manager of its file.
    template <class R>
    void store(FileId id, const R &record)
    {
        util::OpenedFile f(id);
        ASSERT_TRUE(f.ok());
        *static_cast<R *>(dictionaryFile(id).buffer()) = record;
        ASSERT_EQ(f->Insert(), Level::Benign);
    }

    // Every record of a file in file order.
    template <class R>
    std::vector<R> stored(FileId id)
    {
        std::vector<R> out;
        util::OpenedFile f(id);
        EXPECT_TRUE(f.ok());
        auto kept = f->SaveBuffer();
        f->Set();
        while (f->TryNext() == Level::Benign)
            out.push_back(*static_cast<R *>(dictionaryFile(id).buffer()));
        f->RestoreBuffer(kept);
        return out;
    }

    // Lets a child process start with nothing of this one's: no open
    // file, connection or lock description.
    void detachFromData()
    {
        util::resetFileAccess();
        closeThreadConnections();
    }
};

// Runs body in a forked child that opens the data set afresh; its exit code.
template <class Body>
pid_t forkWithData(const std::string &folder, Body body)
{
    pid_t pid = fork();
    if (pid == 0) {
        installDialogPresenter(nullptr);
        DataSet own(folder);
        useDataSet(&own);
        util::resetFileAccess();
        int rc = body();
        _exit(rc);
    }
    return pid;
}

inline int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace tevo::testing
