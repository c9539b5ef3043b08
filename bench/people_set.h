// The data set the list benchmarks share: People (ID, NAME, AGE) with keys by
// number and by name, `rows` records written once per run in a temporary
// folder straight through the driver, and opened through a FileManager;
// and the frame of such a set for records of any kind (FileSet, setOf).
// Names are scattered so that name order is not number order.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "runtime/values/reflect.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::bench {

#pragma pack(push, 1)
struct Person {
    std::int32_t ID;
    String<20> NAME;
    std::int32_t AGE;
};
#pragma pack(pop)

enum { IdKey, NameKey };
constexpr int kPage = 20;

inline FileDecl personDecl()
{
    FileDecl d;
    d.label = "People";
    d.layout = layoutOf<Person>("People", "PER",
                                {field("PER:ID", &Person::ID), field("PER:NAME", &Person::NAME),
                                 field("PER:AGE", &Person::AGE)});
    d.keys = {{"PER:IdKey", "", {{"PER:ID"}}, true, true, true, false},
              {"PER:NameKey", "", {{"PER:NAME"}}, false, false, true, false}};
    return d;
}

// A name from a number, scattered so that name order is not number order.
inline std::string nameOf(std::uint32_t i)
{
    std::uint32_t h = i * 2654435761u;
    std::string s;
    for (int k = 0; k < 6; ++k, h /= 26)
        s += char((k % 2 ? 'a' : 'A') + h % 26);
    return s + std::to_string(i % 100);
}

// A data set in a temporary folder, removed with it, holding one file of
// records R: `rows` of them made by `fill` (record number from 1, a cleared
// record) and written once straight through the driver in one frame, quick
// to build; then opened through a FileManager over `buffer`.
template <class R>
struct FileSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl decl;
    R buffer{};
    ErrorClass errors;
    FileManager manager;

    FileSet(FileDecl declaration, int rows, const std::function<void(int, R &)> &fill)
        : decl(std::move(declaration))
    {
        char tmpl[] = "/tmp/tevo-bench-set-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        {
            RecordFile f(*ds, decl);
            f.create();
            f.open();
            logout(*ds, 0);
            for (int i = 1; i <= rows; ++i) {
                f.clearRecord();
                fill(i, *reinterpret_cast<R *>(f.record()));
                f.add();
            }
            commit(*ds);
            f.close();
        }
        errors.Init();
        manager.SetBuffer(buffer);
        manager.SetFile(decl);
        manager.SetErrors(&errors);
        manager.SetDataSet(ds.get());
        manager.Init();
        manager.Open();
    }
    ~FileSet()
    {
        manager.Kill();
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }
};

struct PeopleSet : FileSet<Person> {
    FileManager &people = manager;

    explicit PeopleSet(int rows)
        : FileSet<Person>(personDecl(), rows, [](int i, Person &p) {
              p.ID = i;
              p.NAME = nameOf(std::uint32_t(i));
              p.AGE = i % 90;
          })
    {
    }
};

// The set of `rows` records of kind S, made at its first use and kept for
// the run. The sets go at exit before the storage layer's own statics do:
// the clean-up is registered after the first set has made them.
template <class S>
S &setOf(int rows)
{
    static auto *all = new std::map<int, std::unique_ptr<S>>;
    auto &s = (*all)[rows];
    if (!s) {
        const bool first = all->size() == 1;
        s = std::make_unique<S>(rows);
        if (first)
            std::atexit([] { all->clear(); });
    }
    return *s;
}

inline PeopleSet &set(int rows) { return setOf<PeopleSet>(rows); }

} // namespace tevo::bench
