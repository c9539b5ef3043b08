// JSON interchange against the library's own speed: 100,000 Trans records
// with varied realistic values (Latin-1 names, quotes and backslashes,
// amounts of every size) written with ToJSON(queue) and read back with
// FromJSON into an empty queue; beside them RapidJSON's Writer writing the
// same objects from the same records (numbers through the same Decimal
// text) and its Reader parsing the same text with the same flags into a
// handler that only counts values. Reported as counters: the document's
// size, MB/s of each of the four, the two ratios (our time over the
// library's; both should stay at or below 3.0 in a release build) and
// whether the queue read back equals the original.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "dictionary/dictionary.h"
#include "interchange/json/json_latin1.h"
#include "interchange/json/jsondata.h"
#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

constexpr int kRecords = 100000;

// Trans records as an office's books hold them, varied by a simple
// generator so every run writes the same document.
Queue &transQueue()
{
    static Queue *q = [] {
        auto *queue = new Queue(dictionaryFile(FileId::Trans).decl.layout);
        const char *names[] = {"M\xFCller GmbH", "Caf\xE9 \"Lumi\xE8re\"", "Smith & Sons", "\xC5sa Bj\xF6rk",
                               "C:\\Share\\Invoices", "O'Brien Ltd"};
        const char *texts[] = {"Office paper, A4 80g", "Repairs \"urgent\"", "Fuel\tweek 12", "Consulting \\ March",
                               "Hotel na\xEFve", ""};
        std::uint64_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return seed >> 33;
        };
        for (int i = 0; i < kRecords; ++i) {
            TransRecord r{};
            r.SYSID = i + 1;
            r.INVOICENUMBER = 100000 + i;
            r.DATE = 80000 + int(next() % 2000);
            r.TAXDATE = r.DATE;
            r.CUSTOMER = std::string("V") + std::to_string(next() % 5000);
            r.DESCRIPTION = std::string(texts[next() % 6]) + " " + names[next() % 6];
            r.CUSTOMERREFERENCE = "PO-" + std::to_string(next() % 100000);
            r.SOURCE = "P";
            r.INVOICEORCASH = "I";
            r.TYPE = (next() % 4) ? "I" : "C";
            r.GLACCOUNT = 4000 + int(next() % 900);
            r.DEPARTMENT = "D" + std::to_string(next() % 9);
            const long long cents = static_cast<long long>(next() % 100000000000ULL) / (1 + next() % 10000);
            r.AMOUNT = Decimal::fromScaled(cents, 2);
            r.TAX = Decimal::fromScaled(cents / 5, 2);
            r.TOTAL = Decimal::fromScaled(cents + cents / 5, 2);
            r.BALANCE = Decimal::fromScaled(static_cast<long long>(next() % 1000000), 6);
            r.PAID = next() % 2;
            r.PERIOD = std::uint8_t(1 + next() % 12);
            r.YEAR = 2020 + int(next() % 6);
            r.ENTEREDBY = names[next() % 6];
            r.LASTCHANGED.CHANGEDBY = "ANN";
            r.LASTCHANGED.DATECHANGED = r.DATE;
            r.LASTCHANGED.TIMECHANGED = 1 + int(next() % 8640000);
            std::memcpy(queue->buffer(), &r, sizeof r);
            queue->add();
        }
        return queue;
    }();
    return *q;
}

// The library writing the same objects from the same records.
std::string libraryWrite(Queue &q)
{
    const RecordLayout &layout = q.layout();
    rapidjson::GenericStringBuffer<json::Latin1> out;
    rapidjson::Writer<rapidjson::GenericStringBuffer<json::Latin1>, json::Latin1, json::Latin1> writer(out);
    writer.StartArray();
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const GroupRef record{&layout, const_cast<void *>(q.entry(i)), -1};
        writer.StartObject();
        int closeAt = -1;
        for (int p = 1; p <= record.count(); ++p) {
            const FieldDesc &d = *record.desc(p);
            writer.Key(d.label.data(), rapidjson::SizeType(d.label.size()));
            if (d.type == FieldType::Group) {
                writer.StartObject();
                closeAt = p + record.nested(p).count();
                continue;
            }
            const FieldRef f = record.field(p);
            if (isStringType(d.type)) {
                const std::string text = f.text();
                writer.String(text.data(), rapidjson::SizeType(text.size()));
            } else {
                const std::string n = f.number().normalized().toString();
                writer.RawValue(n.data(), n.size(), rapidjson::kNumberType);
            }
            if (p == closeAt)
                writer.EndObject();
        }
        writer.EndObject();
    }
    writer.EndArray();
    return std::string(out.GetString(), out.GetSize());
}

struct CountValues : rapidjson::BaseReaderHandler<json::Latin1, CountValues> {
    std::size_t values = 0;
    bool Default()
    {
        ++values;
        return true;
    }
};

std::size_t libraryRead(const std::string &text)
{
    CountValues counter;
    rapidjson::MemoryStream in(text.data(), text.size());
    rapidjson::GenericReader<json::Latin1, json::Latin1> reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(in, counter);
    return counter.values;
}

// The best of `runs` timings of `work`, in seconds, each after an untimed
// `setup`.
template <class Setup, class Work>
double best(int runs, Setup setup, Work work)
{
    double seconds = 1e30;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return seconds;
}

bool sameEntries(const Queue &a, const Queue &b)
{
    if (a.records() != b.records())
        return false;
    for (std::size_t i = 1; i <= a.records(); ++i)
        if (std::memcmp(a.entry(i), b.entry(i), a.layout().size()) != 0)
            return false;
    return true;
}

void BM_JsonInterchange(benchmark::State &state)
{
    Queue &q = transQueue();
    JSONDataClass json;
    Queue back(q.layout());
    std::string ours, theirs;
    double write = 0, read = 0, libWrite = 0, libRead = 0;
    for (auto _ : state) {
        const auto none = [] {};
        write = best(3, none, [&] { ours = json.ToJSON(&q); });
        libWrite = best(3, none, [&] { theirs = libraryWrite(q); });
        // Each read fills an empty queue, as a program reading a file does.
        read = best(3, [&] { back.free(); }, [&] { json.FromJSON(ours, &back); });
        std::size_t values = 0;
        libRead = best(3, none, [&] { values = libraryRead(ours); });
        benchmark::DoNotOptimize(values);
    }
    const double mb = double(ours.size()) / 1e6;
    state.counters["doc_MB"] = mb;
    state.counters["ours_write_MBps"] = mb / write;
    state.counters["lib_write_MBps"] = double(theirs.size()) / 1e6 / libWrite;
    state.counters["ours_read_MBps"] = mb / read;
    state.counters["lib_read_MBps"] = mb / libRead;
    state.counters["write_ratio"] = write / libWrite;
    state.counters["read_ratio"] = read / libRead;
    state.counters["read_back_equal"] = sameEntries(q, back) ? 1 : 0;
}
BENCHMARK(BM_JsonInterchange)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo

namespace tevo {
namespace {

// The read alone, for a profile of it: the same document into an empty queue.
void BM_JsonReadQueue(benchmark::State &state)
{
    Queue &q = transQueue();
    JSONDataClass json;
    const std::string text = json.ToJSON(&q);
    Queue back(q.layout());
    for (auto _ : state) {
        state.PauseTiming();
        back.free();
        state.ResumeTiming();
        json.FromJSON(text, &back);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_JsonReadQueue)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
