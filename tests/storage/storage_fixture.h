// A small data set in a fresh folder and two declarations to test the
// record-file layer on: customers (text, decimal and byte fields, an array,
// a memo, keys of every kind) and orders that refer to them.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "support/test_backend.h"

// A test that looks into the SQLite file itself (its log, lock file, query
// plans or catalogue) runs on SQLite only.
#define TEVO_SQLITE_ONLY()                                                                                         \
    if (::tevo::test::testsOnPostgres())                                                                           \
    GTEST_SKIP() << "looks into the SQLite file itself"

namespace tevo::testing {

#pragma pack(push, 1)
struct Cust {
    String<10> CODE;
    String<20> NAME;
    String<4> AREA;
    DecimalField<9, 2> SALES;
    std::int32_t SYSID;
    std::uint8_t PAID;
    std::int32_t MONTHS[3];
};
struct Order {
    std::int32_t NUMBER;
    String<10> CUSTOMER;
    DecimalField<5, 2> AMOUNT;
    String<1> KIND;
};
#pragma pack(pop)

// Keys of Customers, in declared order.
enum CustKey { CodeKey, NameKey, AreaSalesKey, SysIdKey, PaidKey };

inline FileDecl customerDecl() {
    FileDecl d;
    d.label = "Customers";
    d.layout = layoutOf<Cust>("Customers", "CUS",
                              {field("CUS:CODE", &Cust::CODE), field("CUS:NAME", &Cust::NAME),
                               field("CUS:AREA", &Cust::AREA), field("CUS:SALES", &Cust::SALES),
                               field("CUS:SYSID", &Cust::SYSID), field("CUS:PAID", &Cust::PAID),
                               field("CUS:MONTHS", &Cust::MONTHS)});
    d.keys = {
        {"CUS:CodeKey", "", {{"CUS:CODE"}}, true, true, true, false},
        {"CUS:NameKey", "", {{"CUS:NAME"}}, false, false, true, false},
        {"CUS:AreaSalesKey", "By Area, Highest Sales First", {{"CUS:AREA"}, {"CUS:SALES", true}}, false, false, false, false},
        {"CUS:SysIdKey", "", {{"CUS:SYSID"}}, true, false, true, true},
        {"CUS:PaidKey", "", {{"CUS:PAID"}, {"CUS:CODE"}}, false, false, true, false},
    };
    d.memos = {{"CUS:Notes", 100}};
    return d;
}

inline FileDecl orderDecl() {
    FileDecl d;
    d.label = "Orders";
    d.layout = layoutOf<Order>("Orders", "ORD",
                               {field("ORD:NUMBER", &Order::NUMBER), field("ORD:CUSTOMER", &Order::CUSTOMER),
                                field("ORD:AMOUNT", &Order::AMOUNT), field("ORD:KIND", &Order::KIND)});
    d.keys = {
        {"ORD:NumberKey", "", {{"ORD:NUMBER"}}, true, true, true, false},
        {"ORD:CustomerKey", "", {{"ORD:CUSTOMER"}, {"ORD:NUMBER"}}, false, false, true, false},
    };
    return d;
}

inline Cust &cust(RecordFile &f) { return *reinterpret_cast<Cust *>(f.record()); }
inline Order &order(RecordFile &f) { return *reinterpret_cast<Order *>(f.record()); }

// A fresh folder per test, removed afterwards; connections of this thread
// are closed first so that nothing of one test reaches into the next.
struct DataFolder : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl custDecl = customerDecl();
    FileDecl ordDecl = orderDecl();

    void SetUp() override {
        char tmpl[] = "/tmp/tevo-storage-XXXXXX";
        folder = mkdtemp(tmpl);
        if (!test::needService(test::prepareDataFolder(folder)))
            return;
        ds = std::make_unique<DataSet>(folder);
    }
    void TearDown() override {
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }

    void addCustomer(RecordFile &f, std::string code, std::string name, std::string area, long cents,
                     std::uint8_t paid = 0) {
        f.clearRecord();
        cust(f).CODE = code;
        cust(f).NAME = name;
        cust(f).AREA = area;
        cust(f).SALES = Decimal::fromScaled(cents, 2);
        cust(f).PAID = paid;
        Status s = f.add();
        ASSERT_TRUE(s.ok()) << s.text;
    }

    // The codes met walking with `step` until the end of the file.
    template <class Step>
    std::vector<std::string> walk(RecordFile &f, Step step) {
        std::vector<std::string> codes;
        Status s;
        while ((s = step()).ok())
            codes.push_back(cust(f).CODE.str());
        EXPECT_EQ(s.code, ErrorCode::EndOfFile) << s.text;
        return codes;
    }
};

// Runs body in a forked child and gives its exit code (the child closes
// nothing of the parent's: the parent has no connection open when forking).
template <class Body>
pid_t forkChild(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        int rc = body();
        _exit(rc);
    }
    return pid;
}

inline int waitChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace tevo::testing
