// The layouts of the query builder's queues, one per record of
// filter_base.h and filter_list.h.
//
// Invariant: each layout lists every member of its struct in order (the
// queue checks the size), so entries are copied and shown whole.
#include "listenhance/filter_base.h"
#include "listenhance/filter_list.h"

#include "runtime/values/reflect.h"

namespace tevo {

RecordLayout filterRowLayout()
{
    using R = FilterRow;
    static const RecordLayout layout = layoutOf<R>("FilterQ", "", {
        field("COLUMN", &R::COLUMN),
        field("OPERATOR", &R::OPERATOR),
        field("VALUE", &R::VALUE),
        field("CONNECTION", &R::CONNECTION),
    });
    return layout;
}

RecordLayout filterColumnLayout()
{
    using C = FilterColumn;
    static const RecordLayout layout = layoutOf<C>("ColFilterQ", "", {
        field("COLNAME", &C::COLNAME),
        field("COLNAME_SQL", &C::COLNAME_SQL),
        field("COLDATATYPE", &C::COLDATATYPE),
        field("COLPICTURE", &C::COLPICTURE),
        field("CASESENSITIVE", &C::CASESENSITIVE),
    });
    return layout;
}

RecordLayout filterOperatorLayout()
{
    using O = FilterOperator;
    static const RecordLayout layout = layoutOf<O>("ColOpeQ", "", {
        field("OPERATORUSER", &O::OPERATORUSER),
        field("OPERATOR", &O::OPERATOR),
    });
    return layout;
}

RecordLayout filterOperatorExLayout()
{
    using O = FilterOperatorEx;
    static const RecordLayout layout = layoutOf<O>("ColOpeExQ", "", {
        field("COLDATATYPE", &O::COLDATATYPE),
        field("OPERATORUSER", &O::OPERATORUSER),
        field("OPERATOR", &O::OPERATOR),
    });
    return layout;
}

RecordLayout filterColumnNameLayout()
{
    using N = FilterColumnName;
    static const RecordLayout layout = layoutOf<N>("ColQ", "", {field("COLNAME", &N::COLNAME)});
    return layout;
}

RecordLayout filterConnectorLayout()
{
    using C = FilterConnector;
    static const RecordLayout layout = layoutOf<C>("ConnectOpeQ", "", {field("OPERATOR", &C::OPERATOR)});
    return layout;
}

} // namespace tevo
