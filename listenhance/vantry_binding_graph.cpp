// The bound list's filing hook of the column bar graph
// (VantryBinding::GetStringForGraph): every row counted under the text its
// column shows, a date column's rows under their month, the categories
// kept in NAME order so the bars read as the list would sort them.
#include <optional>

#include "listenhance/vantry_binding.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/datetime.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

void VantryBinding::GetStringForGraph(std::int16_t column, std::string &picture)
{
    if (!BQ || !QSel || column < 1 || column > BQ->layout().count())
        return;
    const FieldRef field = fieldAt(BQ->layout(), BQ->buffer(), column - 1);
    const std::string shown(CLIP(picture));
    std::string name;
    if (shown.size() >= 2 && shown[0] == '@' && (shown[1] == 'D' || shown[1] == 'd')) {
        GetMonthName(std::int16_t(MONTH(Date(field.get().number().toInt64()))), name);
    } else {
        const std::optional<Picture> p = shown.empty() ? std::nullopt : Picture::tryParse(shown);
        name = trimBoth(p ? p->format(field.get()) : field.text());
    }
    VantryGraphCategory &c = QSel->buffer();
    c.NAME = name;
    if (QSel->getByKey("NAME")) {
        ++c.COUNT;
        QSel->put();
        return;
    }
    c.NAME = name;
    c.COUNT = 1;
    c.PERCENT = Decimal(0);
    c.TOTAL = Decimal(0);
    c.TEXTSFX = "";
    QSel->add("NAME");
}

} // namespace tevo
