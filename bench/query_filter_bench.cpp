// A stored query applied to a list over 10,000 and 1,000,000 sales: the
// query's text from GenerateFilter (the filter language, as lists take it)
// joined to the list's filters and the list read again from its start, its
// first page shown. "Equal" on the town, a text about 1 row in 100 holds
// (compared in capitals); "Greater Than" on the amount, a DECIMAL about 1
// row in 10 passes; both together; and "Greater Than" on a date through the
// date template (deformat of the typed date), about 1 row in 10. Each is
// decided by SQL while the list keeps its order by number, so each should
// cost the same whatever the size of the file: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bound_list.h"
#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/filter_base.h"
#include "listenhance/filter_operators.h"
#include "listenhance/vantry_binding.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/datetime.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace query_bench {

#pragma pack(push, 1)
struct Sale {
    std::int32_t ID;
    String<15> TOWN;
    DecimalField<9, 2> AMOUNT;
    std::int32_t DUE;
};
struct SaleRow {
    std::int32_t ID;
    String<15> TOWN;
    DecimalField<9, 2> AMOUNT;
    std::int32_t DUE;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

constexpr int kRows = 20;
const Date kFirstDue = DATE(1, 1, 2020);

FileDecl saleDecl()
{
    FileDecl d;
    d.label = "QSales";
    d.layout = layoutOf<Sale>("QSales", "QSA",
                              {field("QSA:ID", &Sale::ID), field("QSA:TOWN", &Sale::TOWN),
                               field("QSA:AMOUNT", &Sale::AMOUNT), field("QSA:DUE", &Sale::DUE)});
    d.keys = {{"QSA:IdKey", "", {{"QSA:ID"}}, true, true, true, false}};
    return d;
}

// Town i % 100 in mixed case; an amount of 0.00 to 999.99 and a due date
// within 1,000 days, spread over the numbers.
struct SalesSet : bench::FileSet<Sale> {
    explicit SalesSet(int rows)
        : FileSet<Sale>(saleDecl(), rows, [](int i, Sale &s) {
              const std::uint32_t spread = (std::uint32_t(i) * 2654435761u) >> 8;
              s.ID = i;
              const std::string town = "Town" + std::to_string(spread % 100);
              s.TOWN = i % 2 ? town : UPPER(town);
              s.AMOUNT = Decimal::fromScaled(std::int64_t(std::uint32_t(i) * 7919u % 100000u), 2);
              s.DUE = kFirstDue + Date(spread % 1000);
          })
    {
    }
};

const WindowDefRegistration listDef("tevobench$queryfilter", {
    .label = "P1$QUICKWINDOW",
    .caption = "Sales",
    .at = {0, 0, 240, 240},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 230, 200},
         .format = "30R(2)|M~Number~@n7@#1#60L(2)|M~Town~@s15@#2#50R(2)|M~Amount~@n12.2@#3#50R(2)|M~Due~@d17@#4#",
         .from = "Queue:Browse"},
    },
});

RecordLayout saleRowLayout()
{
    return layoutOf<SaleRow>("Queue:Browse", "",
                             {field("QSA:ID", &SaleRow::ID), field("QSA:TOWN", &SaleRow::TOWN),
                              field("QSA:AMOUNT", &SaleRow::AMOUNT), field("QSA:DUE", &SaleRow::DUE),
                              field("MARK", &SaleRow::MARK), field("VIEWPOSITION", &SaleRow::VIEWPOSITION)});
}

// The list's filters with the query's text joined after its own, as an
// owner applies the query builder's filter.
struct QueryBinding : VantryBinding {
    using VantryBinding::VantryBinding;
    std::string query;
    void SetFilters() override
    {
        const std::string own = std::string(trimBoth(BC->FilterText()));
        if (query.empty())
            BC->SetViewFilter(std::nullopt);
        else
            BC->SetViewFilter(own.empty() ? query : "(" + own + ") AND " + query);
    }
};

// The query builder over the list's columns, in the filter language.
struct SalesQuery : cFilterBase {
    TypedQueue<FilterOperator> ops{filterOperatorLayout()};
    TypedQueue<FilterOperatorEx> opsEx{filterOperatorExLayout()};

    SalesQuery()
    {
        loadOperators(ops, filterOperators());
        loadOperators(opsEx, filterOperatorsEx());
        COLOPEQREF = &ops;
        COLOPEEXQREF = &opsEx;
        column("Town", "QSA:TOWN", FilterType::Text, "@s15");
        column("Amount", "QSA:AMOUNT", 9, "@n12.2");
        column("Due", "QSA:DUE", FilterType::Date, "@d17");
    }
    void column(const char *name, const char *sql, std::int32_t type, const char *picture)
    {
        COLFILTERQ.buffer().COLNAME = name;
        anyStore(&COLFILTERQ.buffer().COLNAME_SQL, AnyValue(std::string(sql)));
        COLFILTERQ.buffer().COLDATATYPE = type;
        COLFILTERQ.buffer().COLPICTURE = picture;
        COLFILTERQ.buffer().CASESENSITIVE = 0;
        COLFILTERQ.add();
    }
    void row(const char *column, const char *op, const std::string &value, const char *connection)
    {
        FILTERQ.buffer().COLUMN = column;
        FILTERQ.buffer().OPERATOR = op;
        FILTERQ.buffer().VALUE = value;
        FILTERQ.buffer().CONNECTION = connection;
        FILTERQ.add();
    }
};

struct SalesList : bench::BoundList<SaleRow, QueryBinding> {
    explicit SalesList(SalesSet &set)
        : BoundList(set.folder, set.manager, "tevobench$queryfilter", "BenchQuery", saleRowLayout(),
                    {"QSA:ID", "QSA:TOWN", "QSA:AMOUNT", "QSA:DUE"}, kRows)
    {
    }
};

struct QueryRow {
    const char *column, *op;
    std::string value;
};

// The query of `rows` (joined by AND) applied and its first page shown.
void applyQuery(benchmark::State &state, const std::vector<QueryRow> &rows)
{
    SalesSet &s = bench::setOf<SalesSet>(int(state.range(0)));
    SalesList l(s);
    SalesQuery q;
    for (std::size_t i = 0; i < rows.size(); ++i)
        q.row(rows[i].column, rows[i].op, rows[i].value, i + 1 == rows.size() ? "DONE" : "AND");
    for (auto _ : state) {
        // Each time from the whole list, the first sale highlighted.
        state.PauseTiming();
        l.binding.query.clear();
        l.list.ResetSort(true);
        l.list.ShowFrom(nullptr);
        state.ResumeTiming();
        if (q.GenerateFilter() != 1) {
            state.SkipWithError(q.REASON.c_str());
            break;
        }
        l.binding.query = q.SQLFILTERSTR;
        l.list.ResetSort(true);
        benchmark::DoNotOptimize(l.rows.records());
    }
    // Over 10,000 sales both terms together pass about 10.
    if (l.rows.records() == 0)
        state.SkipWithError("the first page was not shown");
    state.SetLabel(q.SQLFILTERSTR);
}

const std::string kDueAfter = FORMAT(Value(kFirstDue + 900), "@d17");

void BM_QueryEqualText(benchmark::State &state) { applyQuery(state, {{"Town", "Equal", "town7"}}); }
void BM_QueryGreaterDecimal(benchmark::State &state) { applyQuery(state, {{"Amount", "Greater Than", "900"}}); }
void BM_QueryEqualTextAndGreaterDecimal(benchmark::State &state)
{
    applyQuery(state, {{"Town", "Equal", "town7"}, {"Amount", "Greater Than", "900"}});
}
void BM_QueryGreaterDate(benchmark::State &state) { applyQuery(state, {{"Due", "Greater Than", kDueAfter}}); }

BENCHMARK(BM_QueryEqualText)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryGreaterDecimal)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryEqualTextAndGreaterDecimal)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryGreaterDate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace query_bench
} // namespace tevo
