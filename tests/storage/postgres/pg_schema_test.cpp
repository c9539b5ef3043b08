// PostgreSQL's tables and keys against the program's private cluster: a
// table made and found matching, a changed one refused and left alone,
// keys that ignore case and trailing blanks refusing duplicates by the
// key's name, the order of tricky keys equal to SQLite's case-free order
// (walked forward and backward page by page), and keyset steps that seek
// the index over a large table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"
#include "storage/postgres/pg_keys.h"
#include "storage/postgres/pg_schema.h"
#include "tests/support/pg_cluster.h"

namespace tevo {
namespace {

using test::PgDatabaseTest;

// Positions in the key list of partsDecl, used to index decl.keys. The two orders must be changed
// together.
enum PartKey { PartCodeKey, PartNameKey, PartNameSalesKey, PartSysIdKey };

#pragma pack(push, 1)
// Packed to single bytes, so the fields follow one another without padding. Only the width of NAME
// varies, which gives a second record type that differs in one column.
template <std::size_t NameSize>
struct PartRecord {
    String<10> CODE;
    String<NameSize> NAME;
    DecimalField<5, 2> SALES;
    std::int32_t SYSID;
    std::uint8_t FLAG;
};
#pragma pack(pop)

// Parts and their keys; a wider name makes the declaration of a table
// that differs.
template <std::size_t NameSize = 20>
FileDecl partsDecl() {
    using P = PartRecord<NameSize>;
    FileDecl d;
    d.label = "Parts";
    d.layout = layoutOf<P>("Parts", "PRT",
                           {field("PRT:CODE", &P::CODE), field("PRT:NAME", &P::NAME), field("PRT:SALES", &P::SALES),
                            field("PRT:SYSID", &P::SYSID), field("PRT:FLAG", &P::FLAG)});
    // The order must match PartKey. CodeKey and SysIdKey are the two that refuse duplicates, and
    // in NameSalesKey the true beside PRT:SALES makes that part descending.
    d.keys = {
        {"PRT:CodeKey", "By Part Code", {{"PRT:CODE"}}, true, true, true, false},
        {"PRT:NameKey", "", {{"PRT:NAME"}}, false, false, true, false},
        {"PRT:NameSalesKey", "", {{"PRT:NAME"}, {"PRT:SALES", true}}, false, false, true, false},
        {"PRT:SysIdKey", "", {{"PRT:SYSID"}}, true, false, true, true},
    };
    return d;
}

// The four parameters are bound in this order by the fixture's insert. FLAG is fixed at 0, and
// rowid is not listed because the table supplies it.
const std::string kInsert =
    "INSERT INTO \"PARTS\" (\"CODE\", \"NAME\", \"SALES\", \"SYSID\", \"FLAG\") VALUES ($1, $2, $3, $4, 0)";

// Opens a connection and makes the table PARTS before each test, so a test starts with an empty
// table that matches def and with its number in hand.
class PgSchemaTest : public PgDatabaseTest {
protected:
    void SetUp() override {
        PgDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(c.open(db, "PARTS").ok()) << lastError().text;
        ASSERT_TRUE(pg::ensureTable(c, def, true, number).ok()) << lastError().text;
    }
    // Code and name go in as Latin-1 and are converted on the way, while sales is passed as a
    // plain integer. The status is returned unchecked, since some tests want the refusal.
    Status insert(const std::string &code, const std::string &name, std::int64_t sales, std::int64_t id) {
        pg::Params p;
        p.addLatin1(code);
        p.addLatin1(name);
        p.add(sales);
        p.add(id);
        return c.run(kInsert, p, "PARTS");
    }
    // The order of these members matters: codec is built from decl, and def from both, and members
    // are initialised in the order they are declared.
    FileDecl decl = partsDecl();
    RecordCodec codec{decl};
    pg::TableDefinition def = pg::tableDefinition("PARTS", decl, codec);
    pg::Connection c;
    std::int64_t number = 0;
};

TEST_F(PgSchemaTest, AMadeTableIsFoundMatchingByAnotherConnection) {
    // The first table made in a fresh database gets the number 1. The calls below must give the
    // same number back from another connection, and ensuring a table that exists must not use up a
    // new one.
    EXPECT_EQ(number, 1);
    pg::Connection other;
    ASSERT_TRUE(other.open(db, "PARTS").ok());
    std::int64_t found = 0;
    EXPECT_TRUE(pg::checkTable(other, def, found).ok()) << lastError().text;
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(pg::ensureTable(other, def, true, found).ok());
    EXPECT_EQ(found, 1);

    // The same declaration under another table name. Index names begin with the table's name, as
    // in PARTS_CodeKey, so the two sets of indexes do not clash.
    const FileDecl orders = partsDecl();
    const RecordCodec orderCodec(orders);
    std::int64_t second = 0;
    // With false as the third argument a missing table is reported and not made. The failed try
    // uses up no number, as the table made next gets 2.
    EXPECT_EQ(pg::ensureTable(other, pg::tableDefinition("ORDERS", orders, orderCodec), false, second).code,
              ErrorCode::FileNotFound);
    ASSERT_TRUE(pg::ensureTable(other, pg::tableDefinition("ORDERS", orders, orderCodec), true, second).ok());
    EXPECT_EQ(second, 2);
}

// One way in which table and declaration can part: either declare changes the declaration or sql
// changes the table, and the other is null. "said" is the fragment of the message that names the
// difference.
struct ChangedTable {
    const char *why;
    std::function<void(FileDecl &)> declare;   // a declaration that differs
    const char *sql;                             // or a change made by hand
    const char *said;
};

TEST_F(PgSchemaTest, ATableThatDiffersFromItsDeclarationIsRefusedAndLeftAlone) {
    ASSERT_TRUE(insert("A1", "Kept", 100, 1).ok());
    const ChangedTable cases[] = {
        {"a longer name", [](FileDecl &d) { d = partsDecl<30>(); }, nullptr, "NAME"},
        {"decimal places", [](FileDecl &d) { d.layout = RecordLayout(d.layout.name(), "PRT", d.layout.size(), [&] {
             // The field at position 2 is SALES. With three places its column type becomes
             // DECIMAL_INT(5,3), which no longer matches the table although the field keeps its
             // size.
             auto f = d.layout.fields();
             f[2].places = 3;
             return f;
         }()); }, nullptr, "DECIMAL_INT(5,3)"},
        {"a key more", [](FileDecl &d) { d.keys.push_back({"PRT:FlagKey", "", {{"PRT:FLAG"}}, false, false, true, false}); },
         nullptr, "no index PARTS_FlagKey"},
        {"a key case-sensitive", [](FileDecl &d) { d.keys[PartNameKey].noCase = false; }, nullptr, "PARTS_NameKey"},
        {"an index made by hand", nullptr, "CREATE INDEX \"PARTS_Extra\" ON \"PARTS\" (\"FLAG\")", "PARTS_Extra"},
        {"a key's index made again by hand", nullptr,
         "DROP INDEX \"PARTS_CodeKey\"; CREATE UNIQUE INDEX \"PARTS_CodeKey\" ON \"PARTS\" (\"CODE\")",
         "PARTS_CodeKey"},
        {"a column added by hand", nullptr, "ALTER TABLE \"PARTS\" ADD COLUMN \"MORE\" integer", "MORE"},
    };
    for (const ChangedTable &t : cases) {
        SCOPED_TRACE(t.why);
        pg::Connection other;
        ASSERT_TRUE(other.open(db, "PARTS").ok());
        FileDecl changed = partsDecl();
        // A std::function made from nullptr is empty and tests as false, so the cases changed by
        // SQL keep the original declaration.
        if (t.declare)
            t.declare(changed);
        const RecordCodec changedCodec(changed);
        const pg::TableDefinition changedDef = pg::tableDefinition("PARTS", changed, changedCodec);
        if (t.sql) {
            // The change is made in a transaction that stays open. PostgreSQL's table changes are
            // transactional, so this connection sees its own change, and it can be undone for the
            // next case.
            ASSERT_TRUE(other.exec(std::string("BEGIN; ") + t.sql, "PARTS").ok()) << lastError().text;
        }
        std::int64_t n = 0;
        // Called with true, which allows a missing table to be made. One that exists but differs
        // must still be refused, not altered or made anew.
        const Status s = pg::ensureTable(other, changedDef, true, n);
        EXPECT_EQ(s.code, ErrorCode::LayoutMismatch);
        EXPECT_NE(s.text.find(t.said), std::string::npos) << s.text;
        if (t.sql) {
            // Has to come before the check through c: dropping an index or altering the table
            // holds a lock that would keep c's reads waiting until the transaction ends.
            ASSERT_TRUE(other.rollback("PARTS").ok());
        }
        // The table is as it was, its row with it.
        EXPECT_TRUE(pg::checkTable(c, def, n).ok()) << lastError().text;
        pg::Result r;
        ASSERT_TRUE(c.run("SELECT count(*) FROM \"PARTS\"", {}, r, "PARTS").ok());
        EXPECT_EQ(r.getInt(0, 0), 1);
    }
}

TEST_F(PgSchemaTest, CaseFreeKeysRefuseADuplicateNamingTheKey) {
    // "ab" is taken although "abc" exists, as a shorter code is not a duplicate. The accented code
    // is there to check that folding covers Latin-1 letters and not just ASCII.
    ASSERT_TRUE(insert("abc", "first", 1, 1).ok());
    ASSERT_TRUE(insert("ab", "first", 1, 2).ok());
    ASSERT_TRUE(insert("\xE9t\xE9", "first", 1, 3).ok());
    const std::pair<const char *, const char *> duplicates[] = {
        {"ABC  ", "PRT:CodeKey"},
        {"aBc", "PRT:CodeKey"},
        {"\xC9T\xC9 ", "PRT:CodeKey"},
    };
    // Each try gets an unused id, 11 to 13, so that only the code can be what is refused and
    // SysIdKey cannot be the key reported.
    std::int64_t id = 10;
    for (const auto &[code, key] : duplicates) {
        SCOPED_TRACE(code);
        const Status s = insert(code, "second", 1, ++id);
        EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
        // Turns the index name from the server, such as PARTS_CodeKey, back into the declared key
        // PRT:CodeKey, which carries the description a user is shown.
        const KeyDecl *k = pg::keyOfIndex(decl, "PARTS", c.lastServerError().constraint);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->name, key);
        EXPECT_EQ(k->shownName(), "By Part Code");
    }
    // Here the code is new and the id 2 already belongs to "ab", so the other unique key has to be
    // named.
    EXPECT_EQ(insert("other", "x", 1, 2).code, ErrorCode::DuplicateKey);
    EXPECT_EQ(pg::keyOfIndex(decl, "PARTS", c.lastServerError().constraint)->name, "PRT:SysIdKey");
    // The name "first" is in the table three times already, which NameKey allows.
    EXPECT_TRUE(insert("abd", "first", 1, 99).ok());
}

// Names whose case-free order is easy to get wrong: case, Latin-1 letters
// and signs, trailing and inner blanks, control characters after blanks.
std::vector<std::string> trickyNames() {
    // The signs \xD7 and \xF7 lie 0x20 apart like a capital and its small letter but are no such
    // pair, so folding by that distance would wrongly join them. \xDF and \xFF have no capital in
    // Latin-1.
    const std::string alphabet[] = {" ", "  ", "\x01", "\x1f", "a", "A", "z", "!", "~", "0",
                                    "\xE9", "\xC9", "\xDF", "\xFF", "\xF7", "\xD7", "b"};
    // The seed is fixed and the generator's sequence is set by the C++ standard, so the same names
    // come up on each run and a failure can be repeated.
    std::mt19937 random(20261213);
    // Control characters sort below the blank, so "ab" and "ab\x01" change places depending on
    // whether trailing blanks are trimmed or the shorter text is padded with them.
    std::vector<std::string> names = {"", " ", "abc", "ABC  ", "ab", "ab\x01", "ab \x01", "ab  !", "ab !"};
    while (names.size() < 400) {
        std::string s;
        // Zero to four pieces of at most two characters give 8 characters at most, well within the
        // 20 of NAME. Such short names repeat often, which makes ties.
        const int n = int(random() % 5);
        for (int i = 0; i < n; ++i)
            s += alphabet[random() % std::size(alphabet)];
        names.push_back(s.substr(0, 20));
    }
    return names;
}

TEST_F(PgSchemaTest, TheOrderOfTrickyKeysIsSqlitesCaseFreeOrderBothWays) {
    const auto names = trickyNames();
    struct Row {
        std::string utf8;
        std::int64_t sales, id;
    };
    std::vector<Row> rows;
    // Code and id are unique so that no insert is refused. Sales runs through 0, 1 and 2, so equal
    // names partly differ in sales and partly tie there as well, leaving the row to decide.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(insert("C" + std::to_string(i), names[i], std::int64_t(i % 3), std::int64_t(i + 1)).ok())
            << lastError().text;
        std::string utf8;
        latin1ToUtf8(names[i], utf8);
        rows.push_back({utf8, std::int64_t(i % 3), std::int64_t(i + 1)});
    }
    // SQLite's order of the key: the case-free text, then the sales
    // descending, then the row (the order they were added in).
    std::stable_sort(rows.begin(), rows.end(), [](const Row &x, const Row &y) {
        // Names that compare equal, such as "abc" and "ABC  ", fall through to the larger sales
        // first. Rows equal in both keep the order they were added in, which is why the sort has
        // to be a stable one.
        const int c = compareNoCaseUtf8(x.utf8.data(), int(x.utf8.size()), y.utf8.data(), int(y.utf8.size()));
        return c != 0 ? c < 0 : x.sales > y.sales;
    });
    std::vector<std::int64_t> expected;
    for (const Row &r : rows)
        expected.push_back(r.id);

    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        const auto terms = pg::walkTerms(decl.keys[PartNameSalesKey], decl, codec, "PARTS");
        const std::string order = pg::orderByClause(terms, backward);
        std::vector<std::int64_t> walked;
        pg::Result r;
        // The whole table in one query checks the ORDER BY by itself. A fault in the paging then
        // shows up in "walked" alone.
        ASSERT_TRUE(c.run("SELECT \"SYSID\", \"NAME\", \"SALES\", rowid FROM \"PARTS\"" + order, {}, r, "PARTS").ok());
        std::vector<std::int64_t> whole;
        for (int i = 0; i < r.rows(); ++i)
            whole.push_back(r.getInt(i, 0));
        // Page by page, each page continuing after the last row of the one
        // before through the keyset condition.
        std::string at, name;
        std::int64_t sales = 0, rowid = 0;
        for (bool first = true;; first = false) {
            pg::Params p;
            std::string sql;
            if (first) {
                // The first page has no row to continue from, so its only condition is "true".
                sql = pg::pagedUnion("\"SYSID\", \"NAME\", \"SALES\", rowid", "\"PARTS\"", {"true"}, order, 7);
            } else {
                // The values are bound in the order of the walk's terms: name, sales, rowid. The 3
                // passed to keysetParts is that number of terms.
                p.addText(name);
                p.add(sales);
                p.add(rowid);
                sql = pg::pagedUnion("\"SYSID\", \"NAME\", \"SALES\", rowid", "\"PARTS\"",
                                     pg::keysetParts(terms, 3, backward, false, 1), order, 7);
            }
            ASSERT_TRUE(c.run(sql, p, r, "PARTS").ok()) << lastError().text << "\n" << sql;
            for (int i = 0; i < r.rows(); ++i)
                walked.push_back(r.getInt(i, 0));
            // A short page is the last. The 400 rows make 57 full pages and one of a single row;
            // without this exit the code below would read a row 6 that is not there.
            if (r.rows() < 7)
                break;
            // Row 6 is the last of a full page of 7. Its name is copied into a string because r is
            // filled anew by the next query. The rowid is needed too, or rows with equal name and
            // sales would be skipped or repeated at a page's edge.
            name = std::string(r.bytes(6, 1));
            sales = r.getInt(6, 2);
            rowid = r.getInt(6, 3);
        }
        std::vector<std::int64_t> want = expected;
        // Backward must be the exact reverse, ties included, so the rowid's direction has to turn
        // along with the other terms.
        if (backward)
            std::reverse(want.begin(), want.end());
        EXPECT_EQ(whole, want);
        EXPECT_EQ(walked, want);
    }
}

TEST_F(PgSchemaTest, AKeysetStepOverManyRowsSeeksTheIndexAndSortsNothing) {
    // Each of the 1000 names occurs 100 times. As 500 divides 1000, rows of one name also share
    // their sales, so a step has to use the rowid within such a group. ANALYZE gives the planner
    // figures for the filled table; without them its choice of plan would say little.
    ASSERT_TRUE(c.exec("INSERT INTO \"PARTS\" (\"CODE\", \"NAME\", \"SALES\", \"SYSID\", \"FLAG\") "
                       "SELECT 'C' || i, 'Name ' || (i % 1000), i % 500, i, i % 2 FROM generate_series(1, 100000) i; "
                       "ANALYZE \"PARTS\"",
                       "PARTS")
                    .ok())
        << lastError().text;
    for (const int key : {PartCodeKey, PartNameKey, PartNameSalesKey, PartSysIdKey})
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(decl.keys[std::size_t(key)].name + (backward ? " backward" : " forward"));
            const auto terms = pg::walkTerms(decl.keys[std::size_t(key)], decl, codec, "PARTS");
            pg::Params p;
            for (const pg::KeyTerm &t : terms) {
                // A term with a negative column is the rowid, which has no entry among the codec's
                // columns, so it must be tested before the column is looked up. The other values
                // only need the right type for their term: text for strings, an integer for SALES
                // and SYSID.
                if (t.column < 0)
                    p.add(std::int64_t(50000));
                else if (t.folded || codec.columns()[std::size_t(t.column)].type == FieldType::String)
                    p.addText("Name 500");
                else
                    p.add(std::int64_t(250));
            }
            const std::string sql = pg::pagedUnion(
                "*", "\"PARTS\"", pg::keysetParts(terms, int(terms.size()), backward, false, 1),
                pg::orderByClause(terms, backward), 20);
            pg::Result plan;
            // EXPLAIN plans the statement without running it and returns the plan as text, one
            // line to a row.
            ASSERT_TRUE(c.run("EXPLAIN " + sql, p, plan, "PARTS").ok()) << lastError().text;
            std::string text;
            for (int i = 0; i < plan.rows(); ++i)
                text += std::string(plan.bytes(i, 0)) + "\n";
            // This also matches "Index Scan Backward", as the backward walk reads the same index
            // from its other end.
            EXPECT_NE(text.find("Index Scan"), std::string::npos) << text;
            // A sort would have to read its whole input before giving the first row, making a page
            // of 20 as slow as the rest of the table is long.
            EXPECT_EQ(text.find("Sort"), std::string::npos) << text;
            EXPECT_EQ(text.find("Seq Scan"), std::string::npos) << text;
        }
}

} // namespace
} // namespace tevo
