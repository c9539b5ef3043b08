// The files of a SQLite data set are its owner's alone, whatever the umask:
// the database, its log and shared-memory files and its lock file.
#include <sys/stat.h>

#include "storage/record_file.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

// The usual umask, which lets every user read what is made.
struct DataSetFiles : DataFolder {
    void SetUp() override
    {
        before = ::umask(022);
        DataFolder::SetUp();
    }
    void TearDown() override
    {
        DataFolder::TearDown();
        ::umask(before);
    }
    mode_t before = 0;
};

TEST_F(DataSetFiles, AreReadableByTheirOwnerOnly)
{
    TEVO_SQLITE_ONLY();
    {
        RecordFile cus(*ds, custDecl);
        ASSERT_TRUE(cus.open().ok()) << lastError().text;
        addCustomer(cus, "A1", "Anna", "N", 100);
        struct stat st;
        int seen = 0;
        for (const char *name : {"tevo.db", "tevo.db-wal", "tevo.db-shm", "tevo.lck"}) {
            if (::stat((folder + "/" + name).c_str(), &st) != 0)
                continue;
            ++seen;
            EXPECT_EQ(st.st_mode & 077, 0u) << name << " is open to others: " << std::oct << (st.st_mode & 0777);
        }
        EXPECT_EQ(seen, 4) << "the database, its log and shared memory, and the lock file";
    }
}

} // namespace
} // namespace tevo::testing
