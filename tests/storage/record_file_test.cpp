// Record files: making and checking tables, storing every field type,
// key orders, positioning, writes, and the errors each reports.
#include <fstream>
#include <sstream>

#include "storage/schema.h"
#include "storage/sqlite/sqlite_connection.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

using Files = DataFolder;

TEST_F(Files, OpenCreatesAMissingFileAndFindsItAgain)
{
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok()) << lastError().text;
        EXPECT_EQ(f.name(), "CUSTOMER");   // label upper-cased, cut to eight
        addCustomer(f, "A1", "Alpha", "N", 100);
    }
    RecordFile again(*ds, custDecl);
    again.createWhenMissing(false);
    ASSERT_TRUE(again.open().ok()) << lastError().text;
    std::int64_t n = 0;
    ASSERT_TRUE(again.records(n).ok());
    EXPECT_EQ(n, 1);

    RecordFile missing(*ds, ordDecl);
    missing.createWhenMissing(false);
    EXPECT_EQ(missing.open().code, ErrorCode::FileNotFound);
    EXPECT_EQ(lastError().code, ErrorCode::FileNotFound);
}

TEST_F(Files, ATableThatDoesNotMatchItsDeclarationIsRefusedAndLeftAlone)
{
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "A1", "Alpha", "N", 100);
    }
    struct Change {
        const char *what;
        void (*apply)(FileDecl &);
    };
    const Change changes[] = {
        {"a wider string", [](FileDecl &d) {
             auto fields = d.layout.fields();
             fields[1].size = 21;
             d.layout = RecordLayout(d.layout.name(), d.layout.prefix(), d.layout.size() + 1, fields);
             for (std::size_t i = 2; i < fields.size(); ++i) {}
         }},
        {"a key made case-sensitive", [](FileDecl &d) { d.keys[0].noCase = false; }},
        {"a key removed", [](FileDecl &d) { d.keys.pop_back(); }},
        {"a memo removed", [](FileDecl &d) { d.memos.clear(); }},
    };
    for (const Change &c : changes) {
        FileDecl d = customerDecl();
        c.apply(d);
        RecordFile f(*ds, d);
        Status s = f.open();
        if (s.code == ErrorCode::BadDeclaration)
            continue;   // the changed layout itself was refused: nothing reached the table
        EXPECT_EQ(s.code, ErrorCode::LayoutMismatch) << c.what << ": " << s.text;
        EXPECT_FALSE(f.isOpen()) << c.what;
    }
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    std::int64_t n = 0;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 1);
}

TEST_F(Files, AForeignFileAtTheDataPathIsReportedAndLeftUntouched)
{
    TEVO_SQLITE_ONLY();
    const std::string text = "this is a spreadsheet, not a data set\n";
    std::ofstream(ds->databasePath()) << text;
    RecordFile f(*ds, custDecl);
    Status s = f.open();
    EXPECT_EQ(s.code, ErrorCode::NotDataFile) << s.text;
    std::ifstream in(ds->databasePath());
    std::stringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), text);
    EXPECT_FALSE(std::filesystem::exists(folder + "/tevo.db-wal"));
}

TEST_F(Files, ASQLiteFailureKeepsSQLitesOwnCodeAndMessage)
{
    TEVO_SQLITE_ONLY();
    Connection c;
    ASSERT_TRUE(c.open(*ds).ok());
    const Status s = c.exec("INSERT INTO no_such_table VALUES (1)", "TEST");
    EXPECT_EQ(s.code, ErrorCode::InternalError);
    EXPECT_EQ(lastError().systemCode, 1);   // SQLITE_ERROR
    EXPECT_NE(lastError().systemText.find("no_such_table"), std::string::npos) << lastError().systemText;
}

TEST_F(Files, BadNamesBadDeclarationsAndOptions)
{
    RecordFile f(*ds, custDecl);
    EXPECT_EQ(f.open(OpenMode::Shared, "no/slash").code, ErrorCode::BadName);
    // The database's own tables are no record file's.
    EXPECT_EQ(f.open(OpenMode::Shared, test::testsOnPostgres() ? "pg_class" : "sqlite_master").code,
              ErrorCode::BadName);
    EXPECT_EQ(f.next().code, ErrorCode::FileNotOpen);

    FileDecl wide = customerDecl();
    auto fields = wide.layout.fields();
    fields[3].size = 10;   // DECIMAL of 19 digits: more than 64 bits hold
    wide.layout = RecordLayout("Customers", "CUS", wide.layout.size() + 1, fields);
    RecordFile w(*ds, wide);
    EXPECT_EQ(w.open().code, ErrorCode::BadDeclaration);

    FileDecl autoText = customerDecl();
    autoText.keys[0].autoNumber = true;   // CODE is no LONG
    RecordFile a(*ds, autoText);
    EXPECT_EQ(a.open().code, ErrorCode::BadDeclaration);

    for (const char *ok : {"Recover=10", "QUICKSCAN=on", "quickscan=OFF", "FILEBUFFERS=8"})
        EXPECT_TRUE(f.option(ok).ok()) << ok;
    for (const char *bad : {"RECOVER=x", "QUICKSCAN=maybe", "FILEBUFFERS=", "TURBO=1"})
        EXPECT_EQ(f.option(bad).code, ErrorCode::BadOption) << bad;
}

TEST_F(Files, EveryFieldTypeComesBackAsWritten)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    f.clearRecord();
    cust(f).CODE = "\xC9t\xE9";            // Latin-1 letters
    cust(f).NAME = "  lead blanks stay";
    cust(f).SALES = Decimal::fromScaled(-999999999999999LL, 2);   // the field's most negative
    cust(f).PAID = 255;
    cust(f).MONTHS[0] = -1;
    cust(f).MONTHS[2] = 2147483647;
    f.memo(0) = "a note \xFC";
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    std::vector<std::uint8_t> written(f.record(), f.record() + f.recordSize());
    std::int64_t at = f.position();
    f.clearRecord();
    ASSERT_TRUE(f.getPosition(at).ok());
    EXPECT_EQ(std::vector<std::uint8_t>(f.record(), f.record() + f.recordSize()), written);
    EXPECT_EQ(f.memo(0), "a note \xFC");

    // Without memos: the record comes, the memo stays as it is stored.
    f.readMemos(false);
    f.memo(0) = "not read";
    ASSERT_TRUE(f.getPosition(at).ok());
    ASSERT_TRUE(f.put().ok());
    f.readMemos(true);
    ASSERT_TRUE(f.getPosition(at).ok());
    EXPECT_EQ(f.memo(0), "a note \xFC");

    f.memo(0) = std::string(101, 'x');
    EXPECT_EQ(f.put().code, ErrorCode::ValueTooLarge);
}

TEST_F(Files, KeysOrderByTheirRules)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "b", "smith", "N", 500);
    addCustomer(f, "A", "Smith", "N", 900);
    addCustomer(f, "c", "adams", "S", 100);
    addCustomer(f, "D", "SMITH", "N", 700);
    addCustomer(f, "\xE9", "\xC9mile", "n", 100);   // é sorts after the ASCII letters either way

    struct Case {
        int key;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {CodeKey, {"A", "b", "c", "D", "\xE9"}},              // case ignored
        {NameKey, {"c", "b", "A", "D", "\xE9"}},              // duplicates in the order they came
        {AreaSalesKey, {"A", "D", "b", "c", "\xE9"}},         // case kept; sales highest first
        {-1, {"b", "A", "c", "D", "\xE9"}},                   // file order
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(f.setStart(c.key).ok());
        EXPECT_EQ(walk(f, [&] { return f.next(); }), c.order) << "key " << c.key;
        ASSERT_TRUE(f.setEnd(c.key).ok());
        std::vector<std::string> back(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(walk(f, [&] { return f.previous(); }), back) << "key " << c.key;
    }
}

TEST_F(Files, UniqueKeysRefuseDuplicatesNamingTheKey)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "AB", "First", "N", 1);
    // Differing only in case and trailing blanks is the same code.
    f.clearRecord();
    cust(f).CODE = "ab  ";
    Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    EXPECT_NE(s.text.find("CUS:CodeKey"), std::string::npos) << s.text;
    EXPECT_EQ(lastError().code, ErrorCode::DuplicateKey);

    addCustomer(f, "CD", "First", "N", 1);   // duplicate names are allowed
    cust(f).CODE = "Ab";                      // an update onto another record's code
    s = f.put();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    EXPECT_NE(s.text.find("CUS:CodeKey"), std::string::npos) << s.text;
    std::int64_t n = 0;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 2);
}

TEST_F(Files, SetAtValuesAndPartialValuesThenStep)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    for (const char *code : {"AA", "AB", "B", "BA", "C"})
        addCustomer(f, code, "n", "N", 1);
    struct Case {
        const char *at;
        bool forward;
        std::vector<std::string> got;
    };
    const Case cases[] = {
        {"ab", true, {"AB", "B", "BA", "C"}},    // at an existing value, ignoring case
        {"A", true, {"AA", "AB", "B", "BA", "C"}},   // a partial value: from the first after it
        {"AZ", true, {"B", "BA", "C"}},
        {"ZZ", true, {}},                          // past the end
        {"B", false, {"B", "AB", "AA"}},           // backward from a value: at or before
        {"AZ", false, {"AB", "AA"}},
        {"0", false, {}},                          // before the start
    };
    for (const Case &c : cases) {
        cust(f).CODE = c.at;
        ASSERT_TRUE(f.setAt(CodeKey).ok());
        auto got = walk(f, [&] { return c.forward ? f.next() : f.previous(); });
        EXPECT_EQ(got, c.got) << c.at << (c.forward ? " next" : " previous");
    }
    // A prefix of the key's components: the records of one PAID value.
    cust(f).PAID = 0;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }).size(), 5u);
    // Turning round after a step reads the record before the one read.
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    ASSERT_TRUE(f.next().ok());
    ASSERT_TRUE(f.next().ok());
    ASSERT_TRUE(f.next().ok());
    EXPECT_EQ(cust(f).CODE.str(), "B");
    ASSERT_TRUE(f.previous().ok());
    EXPECT_EQ(cust(f).CODE.str(), "AB");
    // Past the end of file NEXT says so and leaves the buffer alone.
    ASSERT_TRUE(f.setEnd(CodeKey).ok());
    cust(f).CODE = "kept";
    EXPECT_EQ(f.next().code, ErrorCode::EndOfFile);
    EXPECT_EQ(cust(f).CODE.str(), "kept");
}

TEST_F(Files, GetByKeyAndByPosition)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "K1", "Kay", "N", 1);
    std::int64_t at = f.position();
    addCustomer(f, "K2", "Kay", "N", 2);
    f.clearRecord();
    cust(f).CODE = "k2";
    ASSERT_TRUE(f.get(CodeKey).ok());
    EXPECT_EQ(cust(f).SALES.value(), Decimal::fromScaled(2, 2));
    f.clearRecord();
    cust(f).NAME = "KAY";
    ASSERT_TRUE(f.get(NameKey).ok());   // duplicates: the first in key order
    EXPECT_EQ(cust(f).CODE.str(), "K1");
    cust(f).CODE = "K3";
    Status s = f.get(CodeKey);
    EXPECT_EQ(s.code, ErrorCode::NotFound);
    EXPECT_EQ(cust(f).CODE.str(), "K3");   // a failed read leaves the buffer
    ASSERT_TRUE(f.getPosition(at).ok());
    EXPECT_EQ(cust(f).CODE.str(), "K1");
    EXPECT_EQ(f.getPosition(at + 100).code, ErrorCode::NotFound);
}

TEST_F(Files, AWalkThatChangesItsKeyGoesOnFromItsPlace)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    for (int i = 0; i < 40; ++i)
        addCustomer(f, "C" + std::to_string(100 + i), "n", "N", i, 0);
    // Mark every record paid while walking the unpaid ones: each moves
    // behind the walk's end in key order and must be met once only.
    cust(f).PAID = 0;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    int seen = 0;
    while (f.next().ok() && cust(f).PAID == 0) {
        ++seen;
        cust(f).PAID = 1;
        ASSERT_TRUE(f.put().ok()) << lastError().text;
    }
    EXPECT_EQ(seen, 40);
    // And the other way: a walk from the end that moves records before it.
    ASSERT_TRUE(f.setEnd(PaidKey).ok());
    seen = 0;
    while (f.previous().ok() && cust(f).PAID == 1) {
        ++seen;
        cust(f).PAID = 0;
        ASSERT_TRUE(f.put().ok());
    }
    EXPECT_EQ(seen, 40);
    // Deleting while walking goes on with the next.
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    int deleted = 0;
    while (f.next().ok()) {
        ASSERT_TRUE(f.remove().ok());
        ++deleted;
    }
    EXPECT_EQ(deleted, 40);
}

TEST_F(Files, WritesNeedARecordAndEmptyNeedsExclusiveUse)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    EXPECT_EQ(f.put().code, ErrorCode::NoRecord);
    EXPECT_EQ(f.remove().code, ErrorCode::NoRecord);
    addCustomer(f, "X", "n", "N", 1);
    EXPECT_EQ(f.empty().code, ErrorCode::NeedsExclusive);
    RecordFile other(*ds, custDecl);
    ASSERT_TRUE(other.open().ok());
    ASSERT_TRUE(other.setStart().ok());
    ASSERT_TRUE(other.next().ok());
    ASSERT_TRUE(f.remove().ok());
    EXPECT_EQ(other.put().code, ErrorCode::NotFound);   // deleted under it: no silent success
    ASSERT_TRUE(other.close().ok());
    ASSERT_TRUE(f.close().ok());
    ASSERT_TRUE(f.open(OpenMode::Exclusive).ok());
    addCustomer(f, "Y", "n", "N", 1);
    ASSERT_TRUE(f.empty().ok());
    std::int64_t n = -1;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 0);
}

// Opens of one file in this program share its claim: an exclusive open is
// refused until the last of them is closed or gone, whichever goes first,
// and a shared open is refused beside an exclusive one.
TEST_F(Files, AnExclusiveOpenWaitsForTheLastSharedOpenOfTheProgram)
{
    RecordFile a(*ds, custDecl), b(*ds, custDecl), x(*ds, custDecl);
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    {
        RecordFile gone(*ds, custDecl);
        ASSERT_TRUE(gone.open().ok());
    }
    ASSERT_TRUE(a.close().ok());
    EXPECT_EQ(x.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);
    ASSERT_TRUE(b.close().ok());
    ASSERT_TRUE(x.open(OpenMode::Exclusive).ok());
    EXPECT_EQ(a.open().code, ErrorCode::AccessDenied);
    ASSERT_TRUE(x.close().ok());
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(a.close().ok());
}

// A program-exclusive open stands beside this program's shared opens (old
// and new) and empties the file, but not beside another exclusive claim of
// the program, of either kind.
TEST_F(Files, AProgramExclusiveOpenStandsBesideTheProgramsSharedOpensOnly)
{
    RecordFile window(*ds, custDecl), build(*ds, custDecl), x(*ds, custDecl), later(*ds, custDecl);
    ASSERT_TRUE(window.open().ok());
    ASSERT_TRUE(build.open(OpenMode::ProgramExclusive).ok());
    EXPECT_EQ(x.open(OpenMode::ProgramExclusive).code, ErrorCode::AccessDenied);
    EXPECT_EQ(x.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);
    ASSERT_TRUE(later.open().ok());
    addCustomer(build, "Y", "n", "N", 1);
    ASSERT_TRUE(build.empty().ok());
    ASSERT_TRUE(build.close().ok());
    EXPECT_EQ(x.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied) << "the shared opens still stand";
    ASSERT_TRUE(window.close().ok());
    ASSERT_TRUE(later.close().ok());
    ASSERT_TRUE(x.open(OpenMode::Exclusive).ok());
    EXPECT_EQ(build.open(OpenMode::ProgramExclusive).code, ErrorCode::AccessDenied);
    ASSERT_TRUE(x.close().ok());
}

TEST_F(Files, KeysetReadsUseTheIndex)
{
    TEVO_SQLITE_ONLY();
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    Status s;
    Connection *c = connectionFor(*ds, &s);
    ASSERT_TRUE(c);
    // Every walk's query must seek in its key's index, not scan or sort.
    // The parts of a walk after a record of PaidKey (PAID, CODE), both ways.
    std::vector<std::string> queries;
    for (bool backward : {false, true})
        for (const std::string &cond : keysetParts(f.terms(PaidKey), 2, true, "rowid", backward, false, 1))
            queries.push_back("SELECT rowid FROM CUSTOMER WHERE " + cond +
                              orderByClause(f.terms(PaidKey), "rowid", backward) + " LIMIT 8");
    ASSERT_EQ(queries.size(), 6u);
    for (const std::string &q : queries) {
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(sqliteHandle(*c), (std::string("EXPLAIN QUERY PLAN ") + q).c_str(), -1, &st, nullptr),
                  SQLITE_OK);
        std::string plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += reinterpret_cast<const char *>(sqlite3_column_text(st, 3)) + std::string("\n");
        sqlite3_finalize(st);
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        EXPECT_NE(plan.find("SEARCH"), std::string::npos) << plan;   // a seek, not a full pass
    }
}


// Rows or statements, as the trace asks, stepped on the customers' table
// on one connection (the read-ahead stamp's pragma steps rows too).
int countOnCustomers(unsigned, void *count, void *stmt, void *)
{
    if (std::string_view(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt))).find("CUSTOMER") != std::string_view::npos)
        ++*static_cast<int *>(count);
    return 0;
}

TEST_F(Files, AWalkFromASetPrefixReadsOneRowPastItAndGoesOnWhole)
{
    TEVO_SQLITE_ONLY();
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    // Codes of the two PAID values interleaved, so the rows past the first
    // value lie between its own in the table.
    std::vector<std::string> unpaid, paid;
    for (int i = 0; i < 100; ++i) {
        const std::string code = "C" + std::to_string(100 + i);
        addCustomer(f, code, "n", "N", 1, std::uint8_t(i % 4 == 0));
        (i % 4 == 0 ? paid : unpaid).push_back(code);
    }
    Status s;
    sqlite3 *db = sqliteHandle(*connectionFor(*ds, &s));
    ASSERT_TRUE(db);
    // A loop over one PAID value stops at the first row past it, and that is
    // the only row past it read.
    for (std::uint8_t value : {std::uint8_t(0), std::uint8_t(1)}) {
        const std::vector<std::string> &own = value ? paid : unpaid;
        int rows = 0;
        sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &countOnCustomers, &rows);
        f.clearRecord();
        cust(f).PAID = value;
        ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
        std::vector<std::string> got;
        while (f.next().ok() && cust(f).PAID == value)
            got.push_back(cust(f).CODE.str());
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        EXPECT_EQ(got, own);
        EXPECT_EQ(rows, int(own.size()) + (value ? 0 : 1)) << "PAID " << int(value);
    }
    // A walk that goes on past the value meets every row once, in order, both
    // ways.
    std::vector<std::string> all = unpaid;
    all.insert(all.end(), paid.begin(), paid.end());
    f.clearRecord();
    cust(f).PAID = 0;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }), all);
    f.clearRecord();
    cust(f).PAID = 1;
    cust(f).CODE = "ZZZ";
    ASSERT_TRUE(f.setAt(PaidKey, 2).ok());
    std::vector<std::string> back(all.rbegin(), all.rend());
    EXPECT_EQ(walk(f, [&] { return f.previous(); }), back);
    cust(f).PAID = 1;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    std::vector<std::string> fromPaid(paid.rbegin(), paid.rend());
    fromPaid.insert(fromPaid.end(), unpaid.rbegin(), unpaid.rend());
    EXPECT_EQ(walk(f, [&] { return f.previous(); }), fromPaid);
}

TEST_F(Files, AWalkWhoseSetValueFitsOneBatchAsksOnceMoreOnlyPastIt)
{
    TEVO_SQLITE_ONLY();
    RecordFile f(*ds, custDecl), other(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(other.open().ok());
    for (int i = 0; i < 8; ++i)
        addCustomer(f, "C" + std::to_string(100 + i), "n", "N", 1, std::uint8_t(i >= 3));
    Status s;
    sqlite3 *db = sqliteHandle(*connectionFor(*ds, &s));
    ASSERT_TRUE(db);
    int statements = 0;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &countOnCustomers, &statements);
    f.clearRecord();
    cust(f).PAID = 0;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    std::vector<std::string> got;
    while (f.next().ok() && cust(f).PAID == 0)
        got.push_back(cust(f).CODE.str());
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"C100", "C101", "C102"}));
    EXPECT_EQ(statements, 2) << "the value's rows, then the row past them";

    // A row written into the value after the batch was read is met: the
    // write drops the batch, and the next read asks within the value again.
    f.clearRecord();
    cust(f).PAID = 0;
    ASSERT_TRUE(f.setAt(PaidKey, 1).ok());
    got.clear();
    for (int i = 0; i < 3 && f.next().ok(); ++i)
        got.push_back(cust(f).CODE.str());
    addCustomer(other, "C103A", "n", "N", 1, 0);
    while (f.next().ok() && cust(f).PAID == 0)
        got.push_back(cust(f).CODE.str());
    EXPECT_EQ(got, (std::vector<std::string>{"C100", "C101", "C102", "C103A"}));
}

} // namespace
} // namespace tevo::testing
