// The long read of an enhanced list's rows and its progress window
// (vantry_rows.h).
#include "listenhance/vantry_rows.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "framework/browse.h"
#include "framework/filemanager_driver.h"
#include "listenhance/vantry.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {

int vantryPercent(long rows, long expected)
{
    if (expected <= 0 || rows <= 0)
        return 0;
    return int(std::min<long long>(100, (long long)rows * 100 / expected));
}

// --- the progress window

VantryProgress::VantryProgress(Window *owner) : owner_(owner) {}

VantryProgress::~VantryProgress() { close(); }

void VantryProgress::open()
{
    if (window_)
        return;
    window_ = std::make_unique<Window>(windowDef(kVantryWindows, kVantryProgressLabel),
                                       owner_ ? owner_->procedure() : std::string());
    window_->open();
    bar_ = window_->feq(kVantryProgressBar);
    percent_ = -1;
    setPercent(0);
    YIELD();
}

void VantryProgress::setPercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (!window_ || percent == percent_)
        return;
    percent_ = percent;
    window_->setProp(bar_, Prop::Progress, percent);
}

void VantryProgress::setTitle(std::string_view title)
{
    if (window_)
        window_->setProp(0, Prop::Text, std::string(title));
}

void VantryProgress::close()
{
    if (!window_)
        return;
    window_->close();
    window_.reset();
    if (owner_)
        owner_->takeKey();
}

bool VantryProgress::isOpen() const { return window_ != nullptr; }

// --- the read

namespace {

// A browse's pass reads one snapshot of its data set: the rows as they
// stood when it began, without asking at every row whether another
// connection committed meanwhile. Nothing is written under it.
const DataSet *passDataSet(BrowseClass &browse)
{
    FileManager *primary = browse.Primary();
    RecordFile *file = primary && primary->Driver() ? primary->Driver()->indexed() : nullptr;
    return file ? &file->dataSet() : nullptr;
}

} // namespace

VantryRowReader::VantryRowReader(VantryClass &v) : v_(v)
{
    if (v_.ListType == 1 && v_.BC) {
        const std::int64_t n = v_.BC->RecordCount();
        expected_ = n >= 1 ? long(n) : v_.GetRecordsInKey();
    } else if (v_.BQ) {
        expected_ = long(v_.BQ->records());
    }
}

bool VantryRowReader::keysStop(const KeyCheck &keys)
{
    if (!keys)
        return false;
    Scheduler *s = Scheduler::instance();
    if (!s || !s->inLogicalThread())
        return false;
    const auto isKey = [](const Event &e) { return e.code == event::AlertKey || e.code == event::PreAlertKey; };
    while (const std::optional<Event> key = takeWaitingEvent(isKey))
        if (!keys(key->key))
            return true;
    return false;
}

VantryReadResult VantryRowReader::read(const Taker &take, VantryProgress *progress, const KeyCheck &keys)
{
    // The interval is counted on the scheduler's clock, as every wait of a
    // logical thread is: the machine's steady clock in the program.
    Scheduler *const scheduler = Scheduler::instance();
    SteadyClock steady;
    Clock &clock = scheduler ? scheduler->clock() : static_cast<Clock &>(steady);
    VantryReadResult result;
    Millis yielded = clock.now();
    // One row: counted, shown, handed on; false ends the read.
    const auto row = [&] {
        ++result.rows;
        if (progress)
            progress->setPercent(vantryPercent(result.rows, expected_));
        if (!take(result.rows)) {
            result.end = VantryReadEnd::Stopped;
            return false;
        }
        if (clock.now() - yielded >= Millis(kVantryYieldMs)) {
            YIELD();
            yielded = clock.now();
        }
        return true;
    };
    if (v_.ListType == 1 && v_.BC) {
        BrowseClass &b = *v_.BC;
        // Ended before the list is put back, so the browse's own reads then
        // see what was committed meanwhile. Held on the heap: held in an
        // optional, g++ 12 at -O2 took its token for read uninitialised.
        std::unique_ptr<SnapshotScope> snapshot;
        if (const DataSet *ds = passDataSet(b))
            snapshot = std::make_unique<SnapshotScope>(*ds);
        for (int (ViewManager::*apply)() : {&ViewManager::ApplyOrder, &ViewManager::ApplyRange,
                                            &ViewManager::ApplyFilter, &ViewManager::Reset})
            if ((b.*apply)() != Level::Benign) {
                result.end = VantryReadEnd::Failed;
                snapshot.reset();
                vantryRestoreList(v_);
                return result;
            }
        for (;;) {
            if (keysStop(keys)) {
                result.end = VantryReadEnd::Stopped;
                break;
            }
            const int r = b.Next();
            if (r == Level::Notify)
                break;
            if (r == Level::Fatal) {
                result.end = VantryReadEnd::Failed;
                break;
            }
            if (r != Level::Benign)
                continue;
            b.SetQueueRecord();
            if (!row())
                break;
        }
        snapshot.reset();
    } else if (v_.BQ) {
        for (std::size_t k = 1; k <= v_.BQ->records(); ++k) {
            if (keysStop(keys)) {
                result.end = VantryReadEnd::Stopped;
                break;
            }
            v_.BQ->get(k);
            if (!row())
                break;
        }
    }
    vantryRestoreList(v_);
    return result;
}

void vantryRestoreList(VantryClass &v)
{
    if (!v.BQ)
        return;
    if (v.ListType == 1 && v.BC) {
        if (const int selected = v.BC->Selected(); selected >= 1)
            v.BQ->get(std::size_t(selected));
        v.BC->UpdateBuffer();
    } else if (const ListModel *list = v.W ? v.W->list(v.LB) : nullptr; list && list->selected() >= 1) {
        v.BQ->get(std::size_t(list->selected()));
    }
}

} // namespace tevo
