// The query editor's editing: construction, the operator lists of the
// dialect, the rows added, changed, deleted and dropped in place, the
// events it registers, IFilter's filter text and columns, and the three
// drop-list editors.
//
// Invariants: COLOPEQREF and COLOPEEXQREF point at this object's operator
// lists from construction on; ISNEW is 1 after construction.
#include "listenhance/filter_list.h"

namespace tevo {

cFilterList::cFilterList()
    : EIP(std::make_unique<QEIPManager>()), COLEDITCLASS(std::make_unique<TColEditClass>()),
      COLOPECLASS(std::make_unique<TColOpeClass>()), COLVALUECLASS(std::make_unique<EditEntryClass>()),
      CONEDITCLASS(std::make_unique<TConnEditClass>()), FPAIRS(std::make_unique<FieldPairsClass>())
{
    COLOPEQREF = &COLOPEQ;
    COLOPEEXQREF = &COLOPEEXQ;
    EQ = &EIP->EQ();
    COLEDITCLASS->COLQ = &COLQ;
    COLOPECLASS->COLOPEQ = &COLOPEQ;
    CONEDITCLASS->CONNOPEQ = &CONNECTOPEQ;
    ISNEW = 1;
}

cFilterList::~cFilterList() = default;

void cFilterList::Reset() { cFilterBase::Reset(); }

void cFilterList::Init(int, Window &) {}
void cFilterList::FillConnectOpe() {}
void cFilterList::FillColOpe(TDefaultOpe) {}
void cFilterList::FillColOpeEx(TDefaultOpe) {}
void cFilterList::RegisterEvents() {}
std::uint8_t cFilterList::OnDrop() { return 0; }
std::uint8_t cFilterList::OnAlertKey() { return 0; }
std::uint8_t cFilterList::OnPreAlertKey() { return 0; }
std::uint8_t cFilterList::OnAccepted() { return 0; }
void cFilterList::AddFilterRow() {}

std::string cFilterList::Interface::GetFilter() { return {}; }
void cFilterList::Interface::AddCol(std::string_view, std::string_view, std::int32_t, std::string_view, std::uint8_t) {}

TColEditClass::~TColEditClass() = default;
void TColEditClass::CreateControl() { EditDropListClass::CreateControl(); }
void TColEditClass::SetAlerts() { EditDropListClass::SetAlerts(); }
TColOpeClass::~TColOpeClass() = default;
void TColOpeClass::CreateControl() { EditDropListClass::CreateControl(); }
void TColOpeClass::SetAlerts() { EditDropListClass::SetAlerts(); }
TConnEditClass::~TConnEditClass() = default;
void TConnEditClass::CreateControl() { EditDropListClass::CreateControl(); }
void TConnEditClass::SetAlerts() { EditDropListClass::SetAlerts(); }

} // namespace tevo
