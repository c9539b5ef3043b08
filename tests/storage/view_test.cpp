// Views: joins inner and outer, key ranges from the buffer, order texts,
// filters judged by the evaluator, counts, and paging both ways.
#include "storage/sqlite/sqlite_dialect.h"
#include "storage/view.h"

#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "storage/filter_sql.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

enum OrderKey { NumberKey, CustomerKey };

struct Views : DataFolder {
    std::unique_ptr<RecordFile> cus, ord;

    void SetUp() override {
        DataFolder::SetUp();
        if (HasFatalFailure())   // the data set's back end did not start
            return;
        cus = std::make_unique<RecordFile>(*ds, custDecl);
        ord = std::make_unique<RecordFile>(*ds, ordDecl);
        ASSERT_TRUE(cus->open().ok());
        ASSERT_TRUE(ord->open().ok());
        addCustomer(*cus, "A1", "zeta", "N", 100);
        addCustomer(*cus, "B2", "Alpha", "S", 200);
        addCustomer(*cus, "C3", "alpha", "N", 300);
        struct O {
            int n;
            const char *c;
            long cents;
        };
        for (O o : {O{1, "a1", 500}, O{2, "B2", 1500}, O{3, "A1", 2500}, O{4, "ZZ", 3500}, O{5, "c3", 4500},
                    O{6, "A1", 900}}) {
            ord->clearRecord();
            order(*ord).NUMBER = o.n;
            order(*ord).CUSTOMER = o.c;
            order(*ord).AMOUNT = Decimal::fromScaled(o.cents, 2);
            ASSERT_TRUE(ord->add().ok()) << lastError().text;
        }
    }
    void TearDown() override {
        cus.reset();
        ord.reset();
        DataFolder::TearDown();
    }

    // The view over customers with `filter` (names from `outer`) passes
    // exactly the rows the evaluator alone picks from a walk of the file.
    void expectTheEvaluatorsRows(std::string_view filter, const Bindings *outer = nullptr) {
        Bindings names(outer);
        names.bindRecord(custDecl.layout, cus->record());
        Expression e;
        ASSERT_TRUE(e.compile(filter, names)) << e.error().message;
        std::vector<std::string> wanted;
        ASSERT_TRUE(cus->setStart(CodeKey).ok());
        while (cus->next().ok())
            if (e.test())
                wanted.push_back(cust(*cus).CODE.str());

        View v(*cus);
        ASSERT_TRUE(v.orderByKey(CodeKey).ok());
        ASSERT_TRUE(v.filter(filter, outer).ok()) << lastError().text;
        ASSERT_TRUE(v.reset().ok());
        EXPECT_EQ(walk(*cus, [&] { return v.next(); }), wanted);
    }

    // "number:customer name" of each row, read with step until the end.
    template <class Step>
    std::vector<std::string> rows(Step step) {
        std::vector<std::string> got;
        Status s;
        while ((s = step()).ok())
            got.push_back(std::to_string(order(*ord).NUMBER) + ":" + cust(*cus).NAME.str());
        EXPECT_EQ(s.code, ErrorCode::EndOfFile) << s.text;
        return got;
    }
};

TEST_F(Views, JoinsOuterAndInner)
{
    for (bool inner : {false, true}) {
        View v(*ord);
        ASSERT_TRUE(v.join(*cus, CodeKey, {"ORD:CUSTOMER"}, inner).ok());   // codes match ignoring case
        ASSERT_TRUE(v.orderByKey(NumberKey).ok());
        ASSERT_TRUE(v.reset().ok());
        std::vector<std::string> want = {"1:zeta", "2:Alpha", "3:zeta", "4:", "5:alpha", "6:zeta"};
        if (inner)
            want.erase(want.begin() + 3);   // order 4 has no customer
        EXPECT_EQ(rows([&] { return v.next(); }), want) << (inner ? "inner" : "outer");
        std::int64_t n = 0;
        ASSERT_TRUE(v.records(n).ok());
        EXPECT_EQ(n, inner ? 5 : 6);
    }
}

TEST_F(Views, RangeFromTheBufferAndItsLimit)
{
    View v(*ord);
    ASSERT_TRUE(v.join(*cus, CodeKey, {"ORD:CUSTOMER"}).ok());
    ASSERT_TRUE(v.orderByKey(CustomerKey).ok());
    ASSERT_TRUE(v.range("ORD:CUSTOMER", Value("a1")).ok());
    ASSERT_TRUE(v.reset().ok());
    EXPECT_EQ(rows([&] { return v.next(); }), (std::vector<std::string>{"1:zeta", "3:zeta", "6:zeta"}));
    ASSERT_TRUE(v.reset(true).ok());
    EXPECT_EQ(rows([&] { return v.previous(); }), (std::vector<std::string>{"6:zeta", "3:zeta", "1:zeta"}));
    std::int64_t n = 0;
    ASSERT_TRUE(v.records(n).ok());
    EXPECT_EQ(n, 3);
    // Without a limit the field keeps the buffer's value when the view is reset.
    ASSERT_TRUE(v.range("ORD:CUSTOMER").ok());
    order(*ord).CUSTOMER = "B2";
    ASSERT_TRUE(v.reset().ok());
    EXPECT_EQ(rows([&] { return v.next(); }), (std::vector<std::string>{"2:Alpha"}));
    EXPECT_EQ(v.range("ORD:AMOUNT", Value(1)).code, ErrorCode::BadRequest);   // not in the key
}

// Reading on from a row within the range stops at its edges, from a row
// outside it finds the range, and a read ahead cut short still reads on.
TEST_F(Views, ARangeIsReadFromAnyRowAndToItsEdges)
{
    const struct {
        int standOn;   // an order number
        bool backward;
        int readAhead;   // 0: a full batch
        std::vector<int> read;
    } cases[] = {
        {6, false, 0, {6}},
        {3, true, 0, {3, 1}},        // 1 is "a1", the range "A1": equal ignoring case
        {6, true, 0, {6, 3, 1}},
        {2, true, 0, {6, 3, 1}},     // B2's order, outside the range
        {2, false, 0, {}},
        {1, false, 1, {1, 3, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.standOn) + (c.backward ? " backward" : " forward"));
        View v(*ord);
        ASSERT_TRUE(v.orderByKey(CustomerKey).ok());
        ASSERT_TRUE(v.range("ORD:CUSTOMER", Value("A1")).ok());
        ASSERT_TRUE(v.reset().ok());
        order(*ord).NUMBER = c.standOn;
        ASSERT_TRUE(ord->get(NumberKey).ok());
        ASSERT_TRUE(v.setAt().ok());
        v.readAhead(c.readAhead);
        std::vector<int> read;
        Status st;
        while ((st = c.backward ? v.previous() : v.next()).ok())
            read.push_back(order(*ord).NUMBER);
        EXPECT_EQ(st.code, ErrorCode::EndOfFile) << st.text;
        EXPECT_EQ(read, c.read);
    }
}

TEST_F(Views, OrderTextsSortAndStayReadable)
{
    View v(*cus);
    { Status made = v.order("UPPER(CUS:NAME), -cus:code"); ASSERT_TRUE(made.ok()) << made.text; }
    EXPECT_EQ(v.orderText(), "UPPER(CUS:NAME),-CUS:CODE");
    ASSERT_TRUE(v.reset().ok());
    std::vector<std::string> codes;
    while (v.next().ok())
        codes.push_back(cust(*cus).CODE.str());
    EXPECT_EQ(codes, (std::vector<std::string>{"C3", "B2", "A1"}));   // the two alphas: code descending
    ASSERT_TRUE(v.order("CUS:NAME").ok());                              // case kept: capitals first
    ASSERT_TRUE(v.reset().ok());
    codes.clear();
    while (v.next().ok())
        codes.push_back(cust(*cus).CODE.str());
    EXPECT_EQ(codes, (std::vector<std::string>{"B2", "C3", "A1"}));
    EXPECT_EQ(v.order("CUS:NOSUCH").code, ErrorCode::BadRequest);

    ASSERT_TRUE(v.orderByKey(AreaSalesKey).ok());
    EXPECT_EQ(v.orderText(), "CUS:AREA,-CUS:SALES");
}

TEST_F(Views, FiltersJudgeEveryRowWithTheJoinedRecord)
{
    View v(*ord);
    ASSERT_TRUE(v.join(*cus, CodeKey, {"ORD:CUSTOMER"}).ok());
    ASSERT_TRUE(v.orderByKey(NumberKey).ok());
    std::string area = "N";
    Bindings vars;
    vars.bind("WantedArea", area);
    ASSERT_TRUE(v.filter("ORD:AMOUNT >= 10 AND CUS:AREA = WantedArea", &vars).ok()) << lastError().text;
    EXPECT_EQ(v.filterText(), "ORD:AMOUNT >= 10 AND CUS:AREA = WantedArea");
    ASSERT_TRUE(v.reset().ok());
    EXPECT_EQ(rows([&] { return v.next(); }), (std::vector<std::string>{"3:zeta", "5:alpha"}));
    std::int64_t n = 0;
    ASSERT_TRUE(v.records(n).ok());
    EXPECT_EQ(n, 2);
    area = "S";   // variables are read when a row is judged
    ASSERT_TRUE(v.reset(true).ok());
    EXPECT_EQ(rows([&] { return v.previous(); }), (std::vector<std::string>{"2:Alpha"}));
    EXPECT_EQ(v.filter("ORD:AMOUNT >>> 3").code, ErrorCode::BadRequest);
}

// The terms SQL decides spare the evaluator rows, never change the result:
// each filter gives exactly the rows the evaluator alone picks from a walk
// of the whole file, and only the terms SQL decides exactly are handed to it.
TEST_F(Views, FilterTermsHandedToSqlNeverChangeWhichRowsPass)
{
    addCustomer(*cus, "D4", "O'Neil", "S", -50, 1);
    addCustomer(*cus, "E5", "alpha  x", "N", 205, 1);
    const std::string name = "+\"p\".\"NAME\" COLLATE BINARY ", sales = "+\"p\".\"SALES\" ";
    struct Case {
        const char *filter;
        std::string sql;   // what SQL is given
    } cases[] = {
        {"CUS:NAME = 'alpha'", " AND (" + name + "= 'alpha')"},
        {"CUS:NAME = 'alpha   '", " AND (" + name + "= 'alpha')"},   // trailing blanks do not count
        {"CUS:NAME <> 'alpha' AND cus:sales > 1.5", " AND (" + name + "<> 'alpha') AND (" + sales + "> 150)"},
        {"CUS:NAME = 'O''Neil'", " AND (" + name + "= 'O''Neil')"},
        {"CUS:SALES ~< 2 AND CUS:PAID = 1", " AND (" + sales + ">= 200) AND (+\"p\".\"PAID\" = 1)"},
        {"CUS:SALES <= -0.5", " AND (" + sales + "<= -50)"},
        {"CUS:SALES >= 2.005", ""},                    // more places than the field holds
        {"CUS:NAME < 'b'", ""},                        // text order is the evaluator's
        {"CUS:SALES = 2 OR CUS:AREA = 'N'", ""},       // an OR at the top
        {"CUS:AREA = 'N' AND (CUS:SALES < 1.5 OR CUS:SALES > 2.5)", " AND (+\"p\".\"AREA\" COLLATE BINARY = 'N')"},
        {"NOT CUS:AREA = 'N' AND CUS:SALES + 0 > 1", ""},
        {"CUS:AREA = 'N ' & 'x' AND CUS:SYSID = 0", " AND (+\"p\".\"SYSID\" = 0)"},
        {"CUS:NAME = 'alpha AND CUS:SALES = 3'", " AND (" + name + "= 'alpha AND CUS:SALES = 3')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(filterCondition(SqliteDialect(), c.filter, custDecl, cus->codec(), "p"), c.sql);
        expectTheEvaluatorsRows(c.filter);
    }
}

// A NUL inside a quoted value, which no SQL text carries whole, and chains
// of more ANDed terms than one statement takes: SQL gets what it can carry,
// the evaluator judges the rest, and the rows are the evaluator's on either
// back end.
TEST_F(Views, TermsNoStatementCarriesAreLeftToTheEvaluator)
{
    const std::string nul("CUS:NAME <> 'al\0pha' AND CUS:AREA = 'N'", 39);
    EXPECT_EQ(filterCondition(SqliteDialect(), nul, custDecl, cus->codec(), "p"),
              " AND (+\"p\".\"AREA\" COLLATE BINARY = 'N')");
    expectTheEvaluatorsRows(nul);
    for (int terms : {1000, 2001}) {
        SCOPED_TRACE(terms);
        std::string chain = "CUS:SALES > 0";
        for (int i = 1; i < terms; ++i)
            chain += " AND CUS:SALES < " + std::to_string(2 + i);
        const std::string sql = filterCondition(ds->dialect(), chain, custDecl, cus->codec(), "p");
        std::size_t handed = 0;
        for (std::size_t at = 0; (at = sql.find(" AND (", at)) != std::string::npos; at += 6)
            ++handed;
        EXPECT_EQ(handed, ds->dialect().filterTerms());
        expectTheEvaluatorsRows(chain);
    }
}

// Parentheses around the whole filter or a whole term, as the list's
// query by example writes them, and UPPER(FIELD) against a text without
// small letters reach SQL; the rows stay exactly the evaluator's.
TEST_F(Views, EnclosedTermsAndCapitalsReachSqlWithTheSameRows)
{
    addCustomer(*cus, "D4", "O'Neil", "S", -50, 1);
    addCustomer(*cus, "E5", "ALPHA  ", "n", 205, 1);
    addCustomer(*cus, "F6", "\xE9" "clair", "S", 10);        // Latin-1, a small e acute
    addCustomer(*cus, "G7", "", "N", 10);
    const std::string name = "+\"p\".\"NAME\" COLLATE BINARY ", sales = "+\"p\".\"SALES\" ";
    const std::string area = "+\"p\".\"AREA\" COLLATE BINARY ";
    const std::string upperName = "+\"p\".\"NAME\" COLLATE TEVO_NOCASE ";
    const std::string upperArea = "+\"p\".\"AREA\" COLLATE TEVO_NOCASE ";
    struct Case {
        const char *filter;
        std::string sql;
    } cases[] = {
        {"(CUS:NAME = 'alpha')", " AND (" + name + "= 'alpha')"},
        {"((CUS:AREA = 'N') AND (CUS:SALES > 1.5))", " AND (" + area + "= 'N') AND (" + sales + "> 150)"},
        {"(CUS:AREA = 'N') AND ((CUS:SALES > 1.5) AND CUS:NAME <> 'zeta')",
         " AND (" + area + "= 'N') AND (" + sales + "> 150) AND (" + name + "<> 'zeta')"},
        {"(CUS:AREA = 'N') AND (CUS:SALES < 1.5 OR CUS:SALES > 2.5)", " AND (" + area + "= 'N')"},
        {"(CUS:AREA = 'N' OR CUS:SALES > 2) AND (CUS:SALES > 1)", " AND (" + sales + "> 100)"},
        {"(CUS:AREA = 'N') OR (CUS:SALES > 1)", ""},
        {"(CUS:SALES) > 1", ""},                                   // not a whole term in parentheses
        {"(CUS:NAME = 'a)(b')", " AND (" + name + "= 'a)(b')"},    // parentheses inside a text
        {"(UPPER(CUS:NAME) = 'ALPHA')", " AND (" + upperName + "= 'ALPHA')"},
        {"UPPER( CUS:NAME ) <> 'ALPHA  '", " AND (" + upperName + "<> 'ALPHA')"},
        {"(UPPER(CUS:NAME) = 'O''NEIL')", " AND (" + upperName + "= 'O''NEIL')"},
        {"(UPPER(CUS:NAME) = '\xC9" "CLAIR')", " AND (" + upperName + "= '\xC3\x89" "CLAIR')"},
        {"(UPPER(CUS:NAME) = '')", " AND (" + upperName + "= '')"},
        {"(UPPER(CUS:NAME) = 'Alpha')", ""},                       // capitals never equal a small letter
        {"(UPPER(CUS:NAME) = '\xE9" "CLAIR')", ""},
        {"(UPPER(CUS:NAME) < 'B')", ""},
        {"(UPPER(CUS:SALES) = '2')", ""},                          // not a STRING field
        {"(UPPER(CUS:AREA) = 'N') AND (UPPER(CUS:AREA & 'x') = 'NX')", " AND (" + upperArea + "= 'N')"},
        {"(UPPER(CUS:NAME)) = 'ALPHA'", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(filterCondition(SqliteDialect(), c.filter, custDecl, cus->codec(), "p"), c.sql);
        expectTheEvaluatorsRows(c.filter);
    }
}

// For every Latin-1 letter, the case-free comparison SQL is given decides
// what UPPER decides: each letter in small and capital form, each sought in
// capitals.
TEST_F(Views, CapitalsOfEveryLatin1LetterSelectWhatUpperSelects)
{
    std::vector<unsigned char> letters;
    for (int c = 'a'; c <= 'z'; ++c)
        letters.push_back(static_cast<unsigned char>(c));
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            letters.push_back(static_cast<unsigned char>(c));
    int n = 0;
    for (unsigned char c : letters) {
        const std::string small(1, char(c));
        addCustomer(*cus, "L" + std::to_string(++n), "x" + small, "N", 0);
        addCustomer(*cus, "L" + std::to_string(++n), "X" + UPPER(small) + " ", "N", 0);
    }
    for (unsigned char c : letters) {
        const std::string filter = "(UPPER(CUS:NAME) = 'X" + UPPER(std::string(1, char(c))) + "')";
        SCOPED_TRACE(int(c));
        EXPECT_NE(filterCondition(SqliteDialect(), filter, custDecl, cus->codec(), "p"), "");
        expectTheEvaluatorsRows(filter.c_str());
    }
}

// A name bound as a constant is a literal for SQL (its value taken when the
// filter is set); a name bound to a variable or a field is not. Either way
// the rows that pass are exactly the evaluator's.
TEST_F(Views, ConstantsAreLiteralsForSqlAndTheEvaluatorStaysTheJudge)
{
    addCustomer(*cus, "D4", "ALPHA", "N", 0);
    addCustomer(*cus, "E5", "alpha  ", "S", 250);
    std::string varying = "alpha";
    Bindings outer;
    outer.bindConstant("Wanted", Value("alpha"));
    outer.bindConstant("Shouting", Value("ALPHA"));
    outer.bindConstant("Padded", Value("alpha   "));
    outer.bindConstant("Limit", Value(Decimal::fromScaled(200, 2)));
    outer.bindConstant("FineLimit", Value(Decimal::fromScaled(2005, 3)));
    outer.bindConstant("NoDate", Value(0));
    outer.bindConstant("AreaN", Value("N"));
    outer.bind("Varying", varying);
    const std::string name = "+\"p\".\"NAME\" COLLATE BINARY ", sales = "+\"p\".\"SALES\" ";
    struct Case {
        const char *filter;
        std::string sql;
    } cases[] = {
        {"CUS:NAME = Wanted", " AND (" + name + "= 'alpha')"},
        {"CUS:NAME = Shouting", " AND (" + name + "= 'ALPHA')"},   // case counts, as the evaluator counts it
        {"CUS:NAME <> Padded", " AND (" + name + "<> 'alpha')"},   // trailing blanks do not
        {"cus:sales >= Limit", " AND (" + sales + ">= 200)"},
        {"CUS:SALES >= FineLimit", ""},   // more places than the field holds
        {"CUS:SYSID >= NoDate AND CUS:AREA = AreaN",
         " AND (+\"p\".\"SYSID\" >= 0) AND (+\"p\".\"AREA\" COLLATE BINARY = 'N')"},
        {"CUS:SYSID = NoDate", " AND (+\"p\".\"SYSID\" = 0)"},
        {"CUS:NAME = Varying", ""},       // a variable may change between rows
        {"CUS:NAME = CUS:AREA", ""},      // so may a field
        {"CUS:SALES = Wanted", ""},       // text against a number: the evaluator's
        {"CUS:NAME = Limit", ""},         // a number against text: the evaluator's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        Bindings names(&outer);
        names.bindRecord(custDecl.layout, cus->record());
        EXPECT_EQ(filterCondition(SqliteDialect(), c.filter, custDecl, cus->codec(), "p", &names), c.sql);
        expectTheEvaluatorsRows(c.filter, &outer);
    }
}

// The query builder's texts: function names in small letters and a date
// template's deformat of constants, folded to its value, reach SQL; the
// rows stay exactly the evaluator's.
TEST_F(Views, QueryBuilderTextsReachSqlWithTheSameRows)
{
    addCustomer(*cus, "D4", "ALPHA", "n", 250);
    const std::string sales = "+\"p\".\"SALES\" ", sysid = "+\"p\".\"SYSID\" ";
    const std::string upperName = "+\"p\".\"NAME\" COLLATE TEVO_NOCASE ";
    const std::string upperArea = "+\"p\".\"AREA\" COLLATE TEVO_NOCASE ";
    const std::string day = std::to_string(DATE(1, 2, 2024));
    struct Case {
        const char *filter;
        std::string sql;
    } cases[] = {
        {"( upper(CUS:NAME)  = 'ALPHA')", " AND (" + upperName + "= 'ALPHA')"},
        {"( Upper(CUS:AREA)  <> 'N' AND CUS:SALES > 1.5)", " AND (" + upperArea + "<> 'N') AND (" + sales + "> 150)"},
        {"( CUS:SYSID < deformat('01/02/2024', @d2))", " AND (" + sysid + "< " + day + ")"},
        {"( CUS:SYSID >= DeFormat('01/02/2024', '@D2') AND upper(CUS:AREA)  = 'N')",
         " AND (" + sysid + ">= " + day + ") AND (" + upperArea + "= 'N')"},
        {"( CUS:SALES >= deformat('2.50', @n8.2))", " AND (" + sales + ">= 250)"},
        {"( CUS:NAME = deformat('alpha', @s10))", " AND (+\"p\".\"NAME\" COLLATE BINARY = 'alpha')"},
        {"( CUS:SYSID > deformat('01/02/2024', @d2) + 1)", ""},   // not a constant alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(filterCondition(SqliteDialect(), c.filter, custDecl, cus->codec(), "p"), c.sql);
        expectTheEvaluatorsRows(c.filter);
    }
}

TEST_F(Views, PagesForwardAndBackFromARecordAndAcrossWrites)
{
    for (int i = 10; i < 110; ++i) {
        ord->clearRecord();
        order(*ord).NUMBER = i;
        order(*ord).CUSTOMER = "B2";
        ASSERT_TRUE(ord->add().ok());
    }
    View v(*ord);
    ASSERT_TRUE(v.orderByKey(NumberKey).ok());
    // Stand on order 50 as a list does with the record in its buffer.
    order(*ord).NUMBER = 50;
    ASSERT_TRUE(ord->get(NumberKey).ok());
    ASSERT_TRUE(v.setAt().ok());
    std::vector<int> page;
    for (int i = 0; i < 20 && v.next().ok(); ++i)
        page.push_back(order(*ord).NUMBER);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front(), 50);
    EXPECT_EQ(page.back(), 69);
    // A record written behind the view's back is seen by the next page.
    order(*ord).NUMBER = 70;
    order(*ord).AMOUNT = Decimal(7);
    ASSERT_TRUE(ord->get(NumberKey).ok());
    ASSERT_TRUE(ord->remove().ok());
    ASSERT_TRUE(v.next().ok());
    EXPECT_EQ(order(*ord).NUMBER, 71);
    // And back again from there.
    ASSERT_TRUE(v.previous().ok());
    EXPECT_EQ(order(*ord).NUMBER, 69);
    // A locator: the first row at or after a partial value.
    order(*ord).NUMBER = 100;
    ASSERT_TRUE(v.setAt(1).ok());
    ASSERT_TRUE(v.next().ok());
    EXPECT_EQ(order(*ord).NUMBER, 100);
}

// Another bookkeeper's commit (another connection to the same data) is seen
// at the next read, though the view had read those rows ahead before it.
struct Commit {
    const char *what;
    void (*change)(RecordFile &);
    std::vector<int> rest;   // the numbers read after the commit
    const char *customerOf4;
};

inline void PrintTo(const Commit &c, std::ostream *os) { *os << c.what; }

struct ViewsUnderAnotherConnection : Views, ::testing::WithParamInterface<Commit> {};

TEST_P(ViewsUnderAnotherConnection, SeeItsCommitAtTheNextRead)
{
    DataSet otherSet(folder);
    RecordFile other(otherSet, ordDecl);
    ASSERT_TRUE(other.open().ok());
    View v(*ord);
    ASSERT_TRUE(v.orderByKey(NumberKey).ok());
    ASSERT_TRUE(v.reset().ok());
    ASSERT_TRUE(v.next().ok());
    ASSERT_TRUE(v.next().ok());
    ASSERT_EQ(order(*ord).NUMBER, 2);
    GetParam().change(other);
    std::vector<int> rest;
    std::string customerOf4;
    Status s;
    while ((s = v.next()).ok()) {
        rest.push_back(order(*ord).NUMBER);
        if (order(*ord).NUMBER == 4)
            customerOf4 = order(*ord).CUSTOMER.str();
    }
    EXPECT_EQ(s.code, ErrorCode::EndOfFile) << s.text;
    EXPECT_EQ(rest, GetParam().rest);
    EXPECT_EQ(customerOf4, GetParam().customerOf4);
    // And back from the end over what the other connection left.
    ASSERT_TRUE(v.previous().ok());
    EXPECT_EQ(order(*ord).NUMBER, GetParam().rest[GetParam().rest.size() - 2]);
    ASSERT_TRUE(other.close().ok());
}

INSTANTIATE_TEST_SUITE_P(
    InsertChangeDelete, ViewsUnderAnotherConnection,
    ::testing::Values(
        Commit{"Insert", [](RecordFile &o) {
                   o.clearRecord();
                   order(o).NUMBER = 7;
                   order(o).CUSTOMER = "B2";
                   ASSERT_TRUE(o.add().ok());
               }, {3, 4, 5, 6, 7}, "ZZ"},
        Commit{"Change", [](RecordFile &o) {
                   order(o).NUMBER = 4;
                   ASSERT_TRUE(o.get(NumberKey).ok());
                   order(o).CUSTOMER = "C3";
                   ASSERT_TRUE(o.put().ok());
               }, {3, 4, 5, 6}, "C3"},
        Commit{"Delete", [](RecordFile &o) {
                   order(o).NUMBER = 5;
                   ASSERT_TRUE(o.get(NumberKey).ok());
                   ASSERT_TRUE(o.remove().ok());
               }, {3, 4, 6}, "ZZ"}),
    [](const auto &p) { return std::string(p.param.what); });

} // namespace
} // namespace tevo::testing
