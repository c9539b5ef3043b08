// The data sets of the list benchmarks: one file written once in a temporary
// folder, and the set most of them share: People (ID, NAME, AGE) with keys by
// number and by name, `rows` records written once per run in a temporary
// folder straight through the driver, and opened through a FileManager.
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

// One file of `Rec` in a temporary folder: `rows` records, each filled by
// `fill` with its number from 1, written once straight through the driver
// in one frame (quick to build), then opened through a FileManager.
template <class Rec>
struct OneFileSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl decl;
    Rec buffer{};
    ErrorClass errors;
    FileManager file;

    OneFileSet(FileDecl declaration, int rows, const std::function<void(Rec &, int)> &fill)
        : decl(std::move(declaration))
    {
        char tmpl[] = "/tmp/tevo-bench-view-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        {
            RecordFile f(*ds, decl);
            f.create();
            f.open();
            logout(*ds, 0);
            for (int i = 1; i <= rows; ++i) {
                f.clearRecord();
                fill(*reinterpret_cast<Rec *>(f.record()), i);
                f.add();
            }
            commit(*ds);
            f.close();
        }
        errors.Init();
        file.SetBuffer(buffer);
        file.SetFile(decl);
        file.SetErrors(&errors);
        file.SetDataSet(ds.get());
        file.Init();
        file.Open();
    }
    ~OneFileSet()
    {
        file.Kill();
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }
    OneFileSet(const OneFileSet &) = delete;
    OneFileSet &operator=(const OneFileSet &) = delete;
};

struct PeopleSet : OneFileSet<Person> {
    FileManager &people = file;

    explicit PeopleSet(int rows)
        : OneFileSet<Person>(personDecl(), rows, [](Person &p, int i) {
              p.ID = i;
              p.NAME = nameOf(std::uint32_t(i));
              p.AGE = i % 90;
          })
    {
    }
};

inline std::map<int, std::unique_ptr<PeopleSet>> &sets()
{
    static auto *all = new std::map<int, std::unique_ptr<PeopleSet>>;
    return *all;
}

// The data sets go at exit before the storage layer's own statics do: the
// clean-up is registered after the first set has made them.
inline PeopleSet &set(int rows)
{
    auto &s = sets()[rows];
    if (!s) {
        const bool first = sets().size() == 1;
        s = std::make_unique<PeopleSet>(rows);
        if (first)
            std::atexit([] { sets().clear(); });
    }
    return *s;
}

} // namespace tevo::bench
