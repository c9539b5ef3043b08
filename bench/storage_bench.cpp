// Cost of the record-file layer on a file shaped like the largest one the
// system keeps (289-byte records, 13 keys), at 10,000 and 1,000,000 records:
// a first and a next page of 20 rows on a key at the start, in the middle
// and at the end (through a view, as lists read, and through the file's own
// NEXT and PREVIOUS), a record hold taken and released, a filtered scan of
// the whole file, the insert rate in one frame and with a frame each, an
// open and a close of the file (what every posting pays per file), and a
// PUT that changes no key (which must leave the 13 indexes alone).
//
// The two read-only files are built once in /tmp/tevo-bench-storage-<n>
// and kept for later runs (building the large one takes minutes); a page
// costs the same on both when the ratio of their times stays near 1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "storage/transaction.h"
#include "storage/view.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct Entry {
    std::int32_t SYSID;
    std::int32_t NUMBER;
    std::int32_t DATE;
    String<10> PARTY;
    String<30> DESCRIPTION;
    String<1> SOURCE;
    String<1> KIND;
    String<1> TYPE;
    std::int32_t ACCOUNT;
    String<3> DEPT;
    String<6> JOB;
    std::int32_t DUEDATE;
    DecimalField<9, 6> AMOUNT;
    DecimalField<9, 6> TAX;
    DecimalField<9, 6> TOTAL;
    DecimalField<9, 6> BALANCE;
    DecimalField<9, 6> PAIDSOFAR;
    DecimalField<9, 6> DISCOUNT;
    std::uint8_t PAID;
    String<15> REFERENCE;
    String<1> BANKTYPE;
    std::int32_t CLEARED;
    std::int32_t BATCH;
    std::uint8_t PERIOD;
    std::int32_t YEAR;
    String<12> ENTEREDBY;
    String<121> REMARKS;
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 289);

enum EntryKey { SysIdKey, NumberKey, PartyKey, DateKey, AccountKey, JobKey, DueKey,
                PaidKey, TypeKey, BatchKey, PeriodKey, ReferenceKey, OutstandingKey };

FileDecl entryDecl() {
    FileDecl d;
    d.label = "Entries";
    d.layout = layoutOf<Entry>(
        "Entries", "ENT",
        {field("ENT:SYSID", &Entry::SYSID), field("ENT:NUMBER", &Entry::NUMBER), field("ENT:DATE", &Entry::DATE),
         field("ENT:PARTY", &Entry::PARTY), field("ENT:DESCRIPTION", &Entry::DESCRIPTION),
         field("ENT:SOURCE", &Entry::SOURCE), field("ENT:KIND", &Entry::KIND), field("ENT:TYPE", &Entry::TYPE),
         field("ENT:ACCOUNT", &Entry::ACCOUNT), field("ENT:DEPT", &Entry::DEPT), field("ENT:JOB", &Entry::JOB),
         field("ENT:DUEDATE", &Entry::DUEDATE), field("ENT:AMOUNT", &Entry::AMOUNT), field("ENT:TAX", &Entry::TAX),
         field("ENT:TOTAL", &Entry::TOTAL), field("ENT:BALANCE", &Entry::BALANCE),
         field("ENT:PAIDSOFAR", &Entry::PAIDSOFAR), field("ENT:DISCOUNT", &Entry::DISCOUNT),
         field("ENT:PAID", &Entry::PAID), field("ENT:REFERENCE", &Entry::REFERENCE),
         field("ENT:BANKTYPE", &Entry::BANKTYPE), field("ENT:CLEARED", &Entry::CLEARED),
         field("ENT:BATCH", &Entry::BATCH), field("ENT:PERIOD", &Entry::PERIOD), field("ENT:YEAR", &Entry::YEAR),
         field("ENT:ENTEREDBY", &Entry::ENTEREDBY), field("ENT:REMARKS", &Entry::REMARKS)});
    auto key = [](std::string name, std::vector<KeyPart> parts, bool unique = false, bool noCase = true) {
        return KeyDecl{std::move(name), "", std::move(parts), unique, unique, noCase, false};
    };
    d.keys = {
        key("ENT:SysIdKey", {{"ENT:SYSID"}}, true),
        key("ENT:NumberKey", {{"ENT:SOURCE"}, {"ENT:NUMBER"}}),
        key("ENT:PartyKey", {{"ENT:PARTY"}, {"ENT:DATE"}}),
        key("ENT:DateKey", {{"ENT:DATE"}}),
        key("ENT:AccountKey", {{"ENT:ACCOUNT"}, {"ENT:DEPT"}}),
        key("ENT:JobKey", {{"ENT:JOB"}}),
        key("ENT:DueKey", {{"ENT:DUEDATE"}}),
        key("ENT:PaidKey", {{"ENT:PAID"}, {"ENT:TOTAL"}}, false, false),
        key("ENT:TypeKey", {{"ENT:TYPE"}, {"ENT:SOURCE"}, {"ENT:DATE"}}),
        key("ENT:BatchKey", {{"ENT:BATCH"}}),
        key("ENT:PeriodKey", {{"ENT:YEAR"}, {"ENT:PERIOD"}}),
        key("ENT:ReferenceKey", {{"ENT:REFERENCE"}}),
        key("ENT:OutstandingKey", {{"ENT:PARTY"}, {"ENT:PAID"}, {"ENT:DUEDATE"}}, false, false),
    };
    return d;
}

constexpr int kParties = 5000;

std::string partyCode(std::int64_t i) { return "P" + std::to_string(100000 + i % kParties); }

// Record i of a file, the same on every run.
void fill(Entry &e, std::int64_t i) {
    std::uint64_t h = std::uint64_t(i) * 0x9E3779B97F4A7C15ull;
    e = Entry{};
    e.SYSID = std::int32_t(i + 1);
    e.NUMBER = std::int32_t(i / 3 + 1);
    e.DATE = std::int32_t(80000 + (h >> 20) % 3000);
    e.PARTY = partyCode(std::int64_t(h >> 7));
    e.DESCRIPTION = "Entry number " + std::to_string(i + 1);
    e.SOURCE = (h & 1) ? "P" : "R";
    e.KIND = (h & 2) ? "I" : "C";
    e.TYPE = std::string(1, char('A' + (h >> 3) % 6));
    e.ACCOUNT = std::int32_t(1000 + (h >> 11) % 400);
    e.DEPT = "D" + std::to_string((h >> 17) % 10);
    e.JOB = "J" + std::to_string(10000 + (h >> 23) % 900);
    e.DUEDATE = e.DATE + 30;
    e.AMOUNT = Decimal::fromScaled(int128((h >> 29) % 10000000), 2);
    e.TAX = Decimal::fromScaled(int128((h >> 29) % 10000000 / 5), 2);
    e.TOTAL = Decimal::fromScaled(int128((h >> 29) % 10000000 * 6 / 5), 2);
    e.BALANCE = e.TOTAL.value();
    e.PAID = (h >> 40) % 4 == 0 ? 0 : 1;
    e.REFERENCE = "REF" + std::to_string(i % 99991);
    e.BANKTYPE = "C";
    e.CLEARED = 0;
    e.BATCH = std::int32_t(i / 50);
    e.PERIOD = std::uint8_t(1 + (h >> 44) % 12);
    e.YEAR = std::int32_t(2020 + (h >> 48) % 6);
    e.ENTEREDBY = "CLERK" + std::to_string((h >> 52) % 9);
    e.REMARKS = "";
}

Entry &entry(RecordFile &f) { return *reinterpret_cast<Entry *>(f.record()); }

// One read-only file of n records, built when missing or short.
struct Sample {
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<RecordFile> file;
    std::int64_t records = 0;
};

const FileDecl &decl() {
    static const FileDecl d = entryDecl();
    return d;
}

Sample &sample(std::int64_t n) {
    static std::map<std::int64_t, Sample> samples;
    Sample &s = samples[n];
    if (s.file)
        return s;
    std::string folder = "/tmp/tevo-bench-storage-" + std::to_string(n);
    std::filesystem::create_directories(folder);
    s.ds = std::make_unique<DataSet>(folder);
    s.file = std::make_unique<RecordFile>(*s.ds, decl());
    if (!s.file->open().ok() || !s.file->records(s.records).ok() || (s.records != 0 && s.records != n))
        throw std::runtime_error("the sample file in " + folder + " cannot be used: remove the folder");
    for (std::int64_t i = s.records; i < n; i += 10000) {
        if (!logout(*s.ds, 60).ok())
            throw std::runtime_error("no frame for building the sample");
        for (std::int64_t j = i; j < std::min(n, i + 10000); ++j) {
            fill(entry(*s.file), j);
            if (!s.file->add().ok())
                throw std::runtime_error("building the sample failed: " + lastError().text);
        }
        if (!commit(*s.ds).ok())
            throw std::runtime_error("building the sample failed: " + lastError().text);
    }
    s.records = n;
    return s;
}

enum class Where { Start, Middle, End };

// Puts a reader at a point of the party key: the start, a party half-way
// through the codes, or the end (read backward from there).
template <class Reader>
bool position(Reader &r, RecordFile &f, Where where) {
    switch (where) {
    case Where::Start:
        return r.start().ok();
    case Where::Middle:
        f.clearRecord();
        entry(f).PARTY = partyCode(kParties / 2);
        return r.at().ok();
    case Where::End:
        return r.end().ok();
    }
    return false;
}

struct FileReader {
    RecordFile &f;
    Status start() { return f.setStart(PartyKey); }
    Status at() { return f.setAt(PartyKey, 1); }
    Status end() { return f.setEnd(PartyKey); }
    Status step(bool backward) { return backward ? f.previous() : f.next(); }
};

struct ViewReader {
    View v;
    explicit ViewReader(RecordFile &f) : v(f) { v.orderByKey(PartyKey); }
    Status start() { return v.reset(); }
    Status at() { return v.setAt(1); }
    Status end() { return v.reset(true); }
    Status step(bool backward) { return backward ? v.previous() : v.next(); }
};

template <class Reader>
bool page(Reader &r, bool backward, benchmark::State &state) {
    for (int i = 0; i < 20; ++i)
        if (!r.step(backward).ok()) {
            state.SkipWithError("a page came out short");
            return false;
        }
    return true;
}

// range(0): records; range(1): Where; range(2): 0 = first page, 1 = next page.
template <class Reader>
void BM_Page(benchmark::State &state) {
    Sample &s = sample(state.range(0));
    Where where = Where(state.range(1));
    bool second = state.range(2) != 0;
    bool backward = where == Where::End;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Reader>(*s.file);
        if (!position(*r, *s.file, where)) {
            state.SkipWithError("positioning failed");
            break;
        }
        if (second && !page(*r, backward, state))
            break;
        state.ResumeTiming();
        if (!second && !position(*r, *s.file, where)) {
            state.SkipWithError("positioning failed");
            break;
        }
        if (!page(*r, backward, state))
            break;
    }
}

void pageArgs(benchmark::internal::Benchmark *b) {
    for (long n : {10000L, 1000000L})
        for (long where : {0, 1, 2})
            for (long second : {0, 1})
                b->Args({n, where, second});
    b->ArgNames({"records", "start0_mid1_end2", "nextpage"});
}

void BM_FilePage(benchmark::State &state) { BM_Page<FileReader>(state); }
void BM_ViewPage(benchmark::State &state) { BM_Page<ViewReader>(state); }
BENCHMARK(BM_FilePage)->Apply(pageArgs);
BENCHMARK(BM_ViewPage)->Apply(pageArgs);

// A hold on a record by its unique key, taken by the read and released.
void BM_HoldTakeAndRelease(benchmark::State &state) {
    Sample &s = sample(state.range(0));
    std::int64_t i = 0;
    for (auto _ : state) {
        entry(*s.file).SYSID = std::int32_t(1 + (i++ * 7919) % s.records);
        s.file->hold(1);
        if (!s.file->get(SysIdKey).ok() || !s.file->holding() || !s.file->release().ok()) {
            state.SkipWithError("the hold failed");
            break;
        }
    }
}
BENCHMARK(BM_HoldTakeAndRelease)->Arg(10000)->Arg(1000000);

// A filtered pass over the whole file in record order. range(1) 0: a
// filter with an OR at the top, judged by the evaluator alone (about one row
// in twelve passes); 1: terms joined by AND that SQL decides before the
// evaluator judges (about one row in twenty).
void BM_FilteredScan(benchmark::State &state) {
    Sample &s = sample(state.range(0));
    const char *filter = state.range(1) == 0 ? "ENT:TYPE = 'C' AND ENT:PAID = 0 OR ENT:AMOUNT < 1000"
                                             : "ENT:TYPE = 'C' AND ENT:PAID = 1 AND ENT:AMOUNT >= 20000";
    std::int64_t passed = 0;
    for (auto _ : state) {
        View v(*s.file);
        if (!v.filter(filter).ok()) {
            state.SkipWithError("the filter does not compile");
            break;
        }
        passed = 0;
        Status st;
        while ((st = v.next()).ok())
            ++passed;
        if (st.code != ErrorCode::EndOfFile) {
            state.SkipWithError(st.text.c_str());
            break;
        }
    }
    state.counters["passed"] = double(passed);
    state.SetItemsProcessed(state.iterations() * s.records);
}
BENCHMARK(BM_FilteredScan)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->ArgNames({"records", "sql"})
    ->Unit(benchmark::kMillisecond);

// A fresh folder for a benchmark that writes; this thread's connections
// are closed and the folder removed when it ends.
struct ScratchFolder {
    std::string path;
    explicit ScratchFolder(const std::string &what) : path("/tmp/tevo-bench-" + what + "-" + std::to_string(::getpid())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        closeThreadConnections();
        std::filesystem::remove_all(path);
    }
};

// Inserts into a fresh file: range(0) records per frame (1 = a frame each).
void BM_Insert(benchmark::State &state) {
    ScratchFolder folder("insert");
    {
        DataSet ds(folder.path);
        RecordFile f(ds, decl());
        if (!f.open().ok()) {
            state.SkipWithError("the file does not open");
            return;
        }
        const long perFrame = state.range(0);
        std::int64_t next = 0;
        for (auto _ : state) {
            bool ok = logout(ds, 10).ok();
            for (long j = 0; ok && j < perFrame; ++j) {
                fill(entry(f), next++);
                ok = f.add().ok();
            }
            if (!ok || !commit(ds).ok()) {
                state.SkipWithError(lastError().text.c_str());
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * perFrame);
    }
}
BENCHMARK(BM_Insert)->Arg(1)->Arg(1000)->ArgName("perframe");

// An open and a close of the 10,000-record file: range(0) 0 by the same
// file object each time (as a posting's managers do), 1 by a new one.
void BM_OpenClose(benchmark::State &state) {
    Sample &s = sample(10000);
    RecordFile kept(*s.ds, decl());
    for (auto _ : state) {
        std::unique_ptr<RecordFile> fresh;
        RecordFile *f = &kept;
        if (state.range(0) == 1)
            f = (fresh = std::make_unique<RecordFile>(*s.ds, decl())).get();
        if (!f->open().ok() || !f->close().ok()) {
            state.SkipWithError(lastError().text.c_str());
            break;
        }
    }
}
BENCHMARK(BM_OpenClose)->Arg(0)->Arg(1)->ArgName("newobject");

// Records read by key and put back with one field changed that is in no
// key, 1,000 to a frame, in a fresh file of 10,000.
void BM_PutNoKeyChanged(benchmark::State &state) {
    ScratchFolder folder("put");
    {
        DataSet ds(folder.path);
        RecordFile f(ds, decl());
        constexpr std::int64_t kRecords = 10000;
        bool ok = f.open().ok() && logout(ds, 10).ok();
        for (std::int64_t i = 0; ok && i < kRecords; ++i) {
            fill(entry(f), i);
            ok = f.add().ok();
        }
        if (!ok || !commit(ds).ok()) {
            state.SkipWithError(lastError().text.c_str());
            return;
        }
        std::int64_t i = 0;
        for (auto _ : state) {
            ok = logout(ds, 10).ok();
            for (int j = 0; ok && j < 1000; ++j, ++i) {
                entry(f).SYSID = std::int32_t(1 + (i * 7919) % kRecords);
                ok = f.get(SysIdKey).ok();
                entry(f).REMARKS = "seen " + std::to_string(i);
                ok = ok && f.put().ok();
            }
            if (!ok || !commit(ds).ok()) {
                state.SkipWithError(lastError().text.c_str());
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * 1000);
    }
}
BENCHMARK(BM_PutNoKeyChanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
