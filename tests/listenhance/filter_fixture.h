// A query model with the operator lists of one dialect and four columns
// (a text, a number, a date and a time), and a small set of records over
// which a filter text in the filter language is compiled and run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listenhance/filter_base.h"
#include "listenhance/filter_operators.h"
#include "runtime/expr/expr.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/bind.h"
#include "runtime/values/datetime.h"
#include "runtime/values/reflect.h"

namespace tevo::testing {

// The model as a derived class supplies it: operator lists of one dialect.
struct QueryModel : cFilterBase {
    TypedQueue<FilterOperator> ops{filterOperatorLayout()};
    TypedQueue<FilterOperatorEx> opsEx{filterOperatorExLayout()};

    explicit QueryModel(bool sql)
    {
        USESQL = sql ? 1 : 0;
        loadOperators(ops, sql ? sqlOperators() : filterOperators());
        loadOperators(opsEx, sql ? sqlOperatorsEx() : filterOperatorsEx());
        COLOPEQREF = &ops;
        COLOPEEXQREF = &opsEx;
        column("Name", "NAME", FilterType::Text, "@s20");
        column("Qty", "QTY", 3, "@n-7");
        column("Due", "DUE", FilterType::Date, "@d17");
        column("At", "AT", FilterType::Time, "@t4");
    }

    void column(std::string_view name, std::string_view sqlName, std::int32_t type, std::string_view picture,
                std::uint8_t caseSensitive = 0)
    {
        FilterColumn &c = COLFILTERQ.buffer();
        c.COLNAME = name;
        anyStore(&c.COLNAME_SQL, AnyValue(std::string(sqlName)));
        c.COLDATATYPE = type;
        c.COLPICTURE = picture;
        c.CASESENSITIVE = caseSensitive;
        COLFILTERQ.add();
    }

    void row(std::string_view column, std::string_view op, std::string_view value, std::string_view connection)
    {
        FilterRow &r = FILTERQ.buffer();
        r.COLUMN = column;
        r.OPERATOR = op;
        r.VALUE = value;
        r.CONNECTION = connection;
        FILTERQ.add();
    }
};

#pragma pack(push, 1)
struct Person {
    String<20> NAME;
    std::int32_t QTY = 0;
    std::int32_t DUE = 0;
    std::int32_t AT = 0;
};
#pragma pack(pop)

// Records bound under the columns' names for the text; selected() gives
// the 1-based numbers of the records a filter text passes.
struct PersonRecords {
    std::vector<Person> people;
    Person current;
    Bindings names;
    RecordLayout layout = layoutOf<Person>("Person", "", {
        field("NAME", &Person::NAME),
        field("QTY", &Person::QTY),
        field("DUE", &Person::DUE),
        field("AT", &Person::AT),
    });

    PersonRecords() { names.bindRecord(layout, &current); }

    void add(std::string_view name, std::int32_t qty, Date due = 0, Time at = 0)
    {
        Person p;
        p.NAME = name;
        p.QTY = qty;
        p.DUE = due;
        p.AT = at;
        people.push_back(p);
    }

    // Empty with the compiler's message when the text does not compile.
    std::vector<int> selected(const std::string &text, std::string *error = nullptr)
    {
        Expression e;
        if (!e.compile(text, names)) {
            if (error)
                *error = e.error().message;
            return {};
        }
        std::vector<int> out;
        for (std::size_t i = 0; i < people.size(); ++i) {
            current = people[i];
            if (e.test())
                out.push_back(int(i + 1));
        }
        return out;
    }
};

} // namespace tevo::testing
