// A queue list of people enhanced by a VantryClass, headless: the window and
// its list, the queue, the owner's lent variables and the three packed
// strings written as tables. Tests change the tables before bind().
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listenhance/vantry.h"
#include "listenhance/vantry_packed.h"
#include "runtime/reports/page.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"

namespace tevo::testing {

#pragma pack(push, 1)
struct PersonRow {
    String<20> NAME;
    String<10> CODE;
    std::int32_t AGE = 0;
    String<15> CITY;
    String<100> NOTE;
};
#pragma pack(pop)

inline RecordLayout personLayout()
{
    return layoutOf<PersonRow>("People", "", {field("NAME", &PersonRow::NAME), field("CODE", &PersonRow::CODE),
                                              field("AGE", &PersonRow::AGE), field("CITY", &PersonRow::CITY),
                                              field("NOTE", &PersonRow::NOTE)});
}

inline const char *kPeopleDesign = "80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n3@#3#";

// The enhancement with the owner's override of ListBoxData.
struct OwnedVantry : VantryClass {
    std::string lbf, sf, af;
    std::int16_t dim = 0, dims = 0;
    std::vector<long> sortOrderCalls;
    void ListBoxData() override
    {
        GR.LBF = &lbf;
        GRS.SF = &sf;
        GRA.SF = &af;
        QDim = dim;
        QDims = dims;
    }
    void AddColumnSortOrder(long n) override { sortOrderCalls.push_back(n); }
    // The owner's graph filing hook and Preferences, when a test sets them.
    std::function<void(std::int16_t, std::string &)> fileForGraph;
    std::function<void()> preferences;
    void GetStringForGraph(std::int16_t column, std::string &picture) override
    {
        if (fileForGraph)
            fileForGraph(column, picture);
    }
    void Preferences() override
    {
        if (preferences)
            preferences();
        else
            VantryClass::Preferences();
    }
    // When set, a previewed print's pages go here and its answer is
    // MyPreviewer's; otherwise the family's own.
    std::function<bool(const PageModel &)> previewer;
    bool MyPreviewer(const PageModel &pages, Report &report) override
    {
        return previewer ? previewer(pages) : VantryClass::MyPreviewer(pages, report);
    }
    using VantryRootClass::columnOrderTerms;
    using VantryRootClass::listFormat;
};

struct PeopleList {
    std::vector<VantryColumnDef> defs{
        {.field = "NAME", .width = 80, .header = "Name", .picture = "@s20", .description = "Person's name",
         .justify = 'L', .displayed = 1, .sortField = 1},
        {.field = "CODE", .width = 40, .header = "Code", .picture = "@s10", .description = "Code",
         .justify = 'L', .displayed = 1, .sortField = 1},
        {.field = "AGE", .width = 30, .header = "Age", .picture = "@n3", .description = "Age",
         .justify = 'R', .displayed = 1, .sortField = 1},
        {.field = "CITY", .width = 60, .header = "City", .picture = "@s15", .description = "City",
         .justify = 'L', .displayed = 0, .sortField = 1},
    };
    std::vector<VantrySortGroup> groups;
    VantryCommonSort common;
    std::string design = kPeopleDesign;
    std::string title;

    TypedQueue<PersonRow> rows{personLayout()};
    std::unique_ptr<Window> w;
    WindowManager wm{"BrowsePeople"};
    VantryListClass companion;
    OwnedVantry v;
    std::uint8_t viewOrder = 0, restoreHeader = 0, sequence = 0, fileSeq = 0;
    Decimal mask{0x1E1FAFF}, mask1{0};

    void add(const char *name, const char *code, int age, const char *city)
    {
        rows.buffer().NAME = name;
        rows.buffer().CODE = code;
        rows.buffer().AGE = age;
        rows.buffer().CITY = city;
        rows.add();
    }

    int list() const { return w->feq("?LIST"); }

    // The list's own INI file, "people.INI" in a folder of this list's
    // alone: test programs run side by side in one working directory, and
    // one's layout or preferences must never reach another.
    const std::string &ownIni()
    {
        if (ownFolder_.empty()) {
            char tmpl[] = "/tmp/vantry_peopleXXXXXX";
            if (::mkdtemp(tmpl))
                ownFolder_ = tmpl;
            ownIni_ = ownFolder_ + "/people.INI";
        }
        return ownIni_;
    }

    // Opens the window, Init (queue list), GetQFields and one AddField per
    // kept definition; `slots` format slots. An empty `ini` is ownIni().
    void bind(std::string_view ini = {}, std::string_view visual = ">Header", std::vector<long> slots = {1},
              BrowseClass *browse = nullptr)
    {
        if (ini.empty())
            ini = ownIni();
        w = std::make_unique<Window>(WindowDef{
            .label = "P1$PEOPLE",
            .caption = "People",
            .at = {0, 0, 300, 200},
            .controls = {{.type = ControlType::List, .feq = "?LIST", .at = {4, 4, 250, 150}, .format = design,
                          .from = "People"}}});
        w->bindQueue("People", rows);
        w->open();
        v.lbf = packColumnDefinitions(defs);
        v.sf = packSortDefinitions(groups);
        v.af = packCommonSort(common);
        v.dim = std::int16_t(defs.size());
        v.dims = std::int16_t(groups.size());
        const VantryRootClass::Lent lent{&viewOrder, &restoreHeader, &sequence, &mask, &mask1, &title, &fileSeq};
        if (browse)
            v.Init(wm, *browse, rows, *w, list(), ini, visual, 1, lent);
        else
            v.Init(wm, companion, rows, *w, list(), ini, visual, 1, lent);
        v.GetQFields();
        for (std::size_t i = 0; i < v.FQ->records(); ++i)
            v.AddField({}, {});
        for (long s : slots)
            v.CreateFormatQ(s);
    }

    std::vector<int> sqFields() const
    {
        std::vector<int> out;
        for (std::size_t k = 1; k <= v.SQ->records(); ++k)
            out.push_back(static_cast<const VantryGQ *>(v.SQ->entry(k))->QNOS);
        return out;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (std::size_t k = 1; k <= rows.records(); ++k)
            out.push_back(static_cast<const PersonRow *>(rows.entry(k))->NAME.str());
        return out;
    }
    std::string format() const { return w->prop(list(), Prop::Format).text(); }
    ~PeopleList()
    {
        v.Kill();
        if (w)
            w->close();
        if (!ownFolder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(ownFolder_, ignored);
        }
    }

private:
    std::string ownFolder_, ownIni_;
};

// The number the headless view's answer takes to choose the entry with this
// text in the last popup (as choosableEntry counts); 0 when none has it.
inline int popupChoice(const HeadlessView &view, std::string_view text)
{
    const std::vector<PopupEntry> &entries = view.lastPopupEntries();
    for (int n = 1; choosableEntry(entries, n) >= 0; ++n)
        if (entries[std::size_t(choosableEntry(entries, n))].text == text)
            return n;
    return 0;
}

inline const VantryGQ &gq(const VantryColumnQueue &q, std::size_t k)
{
    return *static_cast<const VantryGQ *>(q.entry(k));
}

} // namespace tevo::testing
