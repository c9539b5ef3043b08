// cFilterList: the query editor over a list of the owner's window (one row
// of the list per row of the query, edited in place), with the operator
// lists of its dialect, the interface IFilter through which an owner
// describes its columns and takes the filter text, and the stored queries
// (named queries per application and procedure in an INIClass store).
//
// The three drop-list editors offer the columns, the operators and the
// connectors; they trap Shift+Tab, Enter and Esc, never Tab.
//
// Invariants:
//   - COLOPEQREF and COLOPEEXQREF point at this object's COLOPEQ and
//     COLOPEEXQ from construction on;
//   - the class frees what it created (editors, manager, pairs, queues) and
//     INIMGR only when DISPOSEINI is 1;
//   - a stored query is written whole or refused with a message; a query
//     that does not read back as written is never stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/editclass.h"
#include "framework/eipmanager.h"
#include "framework/fieldpairs.h"
#include "framework/iniclass.h"
#include "listenhance/filter_base.h"
#include "listenhance/filter_operators.h"

namespace tevo {

class Window;

#pragma pack(push, 1)
// An item of COLQ: a column's name shown.
struct FilterColumnName {
    String<25> COLNAME;
};
// An item of CONNECTOPEQ: a connector.
struct FilterConnector {
    String<25> OPERATOR;
};
#pragma pack(pop)

RecordLayout filterColumnNameLayout();
RecordLayout filterConnectorLayout();

// What an owner of the query builder sees of it.
class IFilter {
public:
    virtual ~IFilter() = default;
    // The name given is not used: Save(), SaveAs() and Load() of the editor.
    virtual void Save(std::string_view name) = 0;
    virtual void SaveAs(std::string_view name) = 0;
    virtual void Load(std::string_view name) = 0;
    // The filter text; "" for an empty, unterminated or refused query.
    virtual std::string GetFilter() = 0;
    // A column offered to the rows: its name shown, its name in the text,
    // its data type (FilterType, else a number), picture and case rule.
    virtual void AddCol(std::string_view name, std::string_view sqlname, std::int32_t datatype,
                        std::string_view picture, std::uint8_t casesensitive) = 0;
};

// The column drop list: the columns' names shown.
class TColEditClass : public EditDropListClass {
public:
    ~TColEditClass() override;
    void CreateControl() override;
    void SetAlerts() override;
    Queue *COLQ = nullptr;
};

// The operator drop list, shown with the format "100L(2)|M~Operator~@s25@".
class TColOpeClass : public EditDropListClass {
public:
    ~TColOpeClass() override;
    void CreateControl() override;
    void SetAlerts() override;
    Queue *COLOPEQ = nullptr;
};

// The connector drop list: the eight connectors.
class TConnEditClass : public EditDropListClass {
public:
    ~TConnEditClass() override;
    void CreateControl() override;
    void SetAlerts() override;
    Queue *CONNOPEQ = nullptr;
};

class cFilterList : public cFilterBase {
public:
    // Construct: the queues, the editors, the manager and the pairs; ISNEW 1.
    cFilterList();
    // Destruct: what the class created, INIMGR when DISPOSEINI is 1.
    ~cFilterList() override;

    // Empties the query, the edit variables and CURRENTQUERY; the
    // connector variable becomes "DONE".
    void Reset() override;
    // Shows the "Query List" window, in which a stored query is loaded or
    // deleted; always 0.
    int Load() override;
    // Saving with a name belongs to IFilter and to Save()/SaveAs() below.
    using cFilterBase::Save;
    using cFilterBase::SaveAs;

    // Shows the "Query Name" window; CURRENTQUERY holds the name typed, or
    // is empty when the user cancelled.
    virtual void AskQueryName();
    // Follows the owner's setting of USESQL: the list, the window, the
    // editors and the operator lists of the dialect.
    virtual void Init(int listctrl, Window &w);
    // The owner's store; the class does not free it.
    virtual void InitIni(INIClass &store);
    // A store of the class's own over `file`; false when it cannot be used.
    virtual bool InitIni(std::string_view file, std::int32_t kind);
    virtual void FillConnectOpe();
    virtual void FillColOpe(TDefaultOpe table);
    virtual void FillColOpeEx(TDefaultOpe table);
    // OnPreAlertKey, OnAlertKey, OnDrop and OnAccepted with the window's
    // event registration; the owner calls it after Init.
    virtual void RegisterEvents();
    virtual std::uint8_t OnDrop();
    virtual std::uint8_t OnAlertKey();
    virtual std::uint8_t OnPreAlertKey();
    virtual std::uint8_t OnAccepted();
    // Stores the rows under CURRENTQUERY, asking a name when there is none.
    virtual void Save();
    // Asks a new name and stores the rows under it.
    virtual void SaveAs();
    // Adds rows in place until one is terminated or the user cancels.
    virtual void AddFilterRow();

private:
    std::unique_ptr<INIClass> ownIni_;   // INIMGR when DISPOSEINI is 1

public:
    // The object seen as IFilter.
    class Interface final : public IFilter {
    public:
        explicit Interface(cFilterList &owner) : owner_(owner) {}
        void Save(std::string_view name) override;
        void SaveAs(std::string_view name) override;
        void Load(std::string_view name) override;
        std::string GetFilter() override;
        void AddCol(std::string_view name, std::string_view sqlname, std::int32_t datatype,
                    std::string_view picture, std::uint8_t casesensitive) override;

    private:
        cFilterList &owner_;
    };
    Interface IFILTER{*this};

    std::unique_ptr<QEIPManager> EIP;
    std::unique_ptr<TColEditClass> COLEDITCLASS;
    std::unique_ptr<TColOpeClass> COLOPECLASS;
    std::unique_ptr<EditEntryClass> COLVALUECLASS;
    std::unique_ptr<TConnEditClass> CONEDITCLASS;
    String<25> COLEDITVAR;
    String<25> COLOPEVAR;
    String<128> COLVALUEVAR;
    String<25> CONEDITVAR;
    String<25> DEFAULTOPEONDROP;
    const std::vector<EIPManager::EditEntry> *EQ = nullptr;   // the manager's edit queue
    std::unique_ptr<FieldPairsClass> FPAIRS;
    INIClass *INIMGR = nullptr;
    std::uint8_t DISPOSEINI = 0;
    String<50> APPNAME;
    String<50> PROCNAME;
    String<50> CURRENTQUERY;
    String<5> ASCINDICATOR;
    String<5> DESCINDICATOR;
    std::int32_t LISTCTRL = 0;
    TypedQueue<FilterColumnName> COLQ{filterColumnNameLayout()};
    TypedQueue<FilterConnector> CONNECTOPEQ{filterConnectorLayout()};
    TypedQueue<FilterOperator> COLOPEQ{filterOperatorLayout()};
    TypedQueue<FilterOperatorEx> COLOPEEXQ{filterOperatorExLayout()};
    std::int32_t CONNECTOPE = 0;
    std::int32_t COLUMNOPE = 0;
    std::int32_t VALUEENTRY = 0;
    Window *W = nullptr;

    // stored queries
    // The section that lists the owner's query names, and a query's own.
    std::string QueryListSection() const;
    std::string QuerySection(std::string_view name) const;
    // The names listed, with their entry numbers, in entry order.
    std::vector<std::pair<int, std::string>> StoredQueries() const;
    // The rows of the stored query `name` in place of the query's; it
    // becomes CURRENTQUERY.
    void LoadStored(std::string_view name);
    // The list entry and the rows of a stored query emptied; false when the
    // store refused a write.
    bool DeleteStored(int entry, std::string_view name);
    // editing
private:
    void unregisterEvents();
    // The last row's end "DONE" or "...) DONE" turned into "AND" or "...) AND".
    void continueLastRow();
    void changeRow();
    void deleteRow();
    std::string droppedMoment(const std::string &part, const FilterColumn &column) const;
    int registeredWindow_ = 0;           // the window RegisterEvents registered with
    std::vector<int> registrations_;
};

} // namespace tevo
