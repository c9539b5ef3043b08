// A fresh data set for tests of the utilities and the stand-ins: tevobase
// loaded over the dictionary's files in an empty folder (so the code
// outside any logical thread, and every logical thread started, has its
// managers), and message boxes answered by a script in which every box not
// expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/filemanager_driver.h"
#include "utilities/single_record.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {

// The calling thread's managers made afresh, closed and set up on their
// first use in the data set in use then.
inline void freshManagers()
{
    DictionaryKill();
    DictionaryInit();
}

// The settings record a data set is given when it has none: every
// document layout 1, the sales and purchase aging periods 30, 60 and 90
// days, everything else clear.
inline SYSDATARecord freshSettingsRecord()
{
    SYSDATARecord r;
    r.CUSTOMERSTATEMENTFORMAT = r.INVOICEFORMAT = r.SALESORDERFORMAT = 1;
    r.DELIVERYNOTEFORMAT = r.QUOTATIONFORMAT = r.PURCHASEORDERFORMAT = 1;
    r.DAYSSALESPERIOD1 = r.DAYSPURCHASEPERIOD1 = 30;
    r.DAYSSALESPERIOD2 = r.DAYSPURCHASEPERIOD2 = 60;
    r.DAYSSALESPERIOD3 = r.DAYSPURCHASEPERIOD3 = 90;
    return r;
}

struct DataFixture : DictionarySession {
    // Stores a record through the thread's manager of its file.
    template <class R>
    void store(FileId id, const R &record)
    {
        OpenedFile f(id);
        ASSERT_TRUE(f.ok());
        *static_cast<R *>(dictionaryFile(id).buffer()) = record;
        ASSERT_EQ(f->Insert(), Level::Benign);
    }

    // Every record of a file in file order.
    template <class R>
    std::vector<R> stored(FileId id)
    {
        std::vector<R> out;
        OpenedFile f(id);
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
        freshManagers();
        closeThreadConnections();
    }
};

// What another window does to the settings meanwhile: reads the record as
// stored and stores it with another current payables period. Runs on the
// calling logical thread.
inline void storeCurrentPayablesPeriod(std::int32_t period)
{
    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, false), Level::Benign);
    SYSDATARecord edit = *SDT;
    edit.CURRENTAPPERIOD = period;
    ASSERT_EQ(saveSingleRecord(*f, edit), Level::Benign);
}

// Runs body in a forked child that opens the data set afresh; its exit code.
template <class Body>
pid_t forkWithData(const std::string &folder, Body body)
{
    pid_t pid = fork();
    if (pid == 0) {
        installDialogPresenter(nullptr);
        DataSet own(folder);
        useDataSet(&own);
        freshManagers();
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

// Another program holding the settings record until it is let go: a child
// that opens the data set afresh, holds the record and waits. The fixture's
// data is detached first, so the child shares nothing of this process's.
class SettingsHeldElsewhere {
public:
    explicit SettingsHeldElsewhere(DataFixture &data)
    {
        EXPECT_EQ(pipe(held_), 0);
        EXPECT_EQ(pipe(done_), 0);
        data.detachFromData();
        child_ = forkWithData(data.folder, [this] {
            OpenedFile f(Access::SYSDATA);
            f->Hold(1);
            if (f->Set() != Level::Benign || f->Next() != Level::Benign)
                return 1;
            char c = 1;
            return write(held_[1], &c, 1) == 1 && read(done_[0], &c, 1) == 1 ? 0 : 2;
        });
        char c = 0;
        EXPECT_EQ(read(held_[0], &c, 1), 1);
    }
    ~SettingsHeldElsewhere()
    {
        if (child_ > 0)
            letGo();
        for (int fd : {held_[0], held_[1], done_[0], done_[1]})
            close(fd);
    }
    SettingsHeldElsewhere(const SettingsHeldElsewhere &) = delete;
    SettingsHeldElsewhere &operator=(const SettingsHeldElsewhere &) = delete;

    // Lets the record go and ends the child; its exit code (0: it held it).
    int letGo()
    {
        char c = 1;
        EXPECT_EQ(write(done_[1], &c, 1), 1);
        const int code = waitFor(child_);
        child_ = 0;
        return code;
    }

private:
    int held_[2] = {-1, -1}, done_[2] = {-1, -1};
    pid_t child_ = 0;
};

} // namespace tevo::testing
