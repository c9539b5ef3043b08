// Record holds and open claims of a data set on a PostgreSQL server:
// session advisory locks numbered as pg_locks.h lays them out, which every
// workstation sees and which vanish with the session that took them.
//
// A logical thread's holds go through a session of their own, so two
// threads of one program conflict as two workstations do; every attempt is
// tried without waiting and the callers retry with yields. A hold on a
// record a frame wrote is kept until the frame ends, as on SQLite.
//
// While it holds anything the holds session stands inside a transaction
// of its own (begun and ended without waiting for the server's word): the
// server's idle_in_transaction_session_timeout then ends the session of a
// workstation that stops answering, and its holds with it, within the
// bound the connection file sets, as it ends that workstation's frame. A
// live program's holds session says a word whenever its data session works
// and it has been silent for a quarter of the bound (keepAlive), so a frame
// longer than the bound keeps its holds.
//
// Open claims go through one session per program and server, kept for the
// program's life (a file opened again costs no new session): the server
// sees one shared or exclusive claim per file from this program, and the
// program counts its own opens, so an exclusive open is refused beside any
// other open, of this program or another, and the reverse. A
// program-exclusive open takes the exclusive lock in the same session, which
// the session's own shared lock does not stop: it is refused beside another
// program's open and this program's exclusive ones only, and the session's
// shared lock stays for the program's shared opens. A child forked
// from the program connects a session of its own, and a claim it inherited
// is its parent's: letting it go there leaves the child's own claims alone.
//
// A shared claim is let go without waiting for the server's answer (a
// posting opens and closes eight files a document); an exclusive open that
// finds the file claimed elsewhere looks again for up to kClaimLetGoOnItsWay
// before it is refused, so a claim let go whose word is still on its way
// does not refuse it. An exclusive claim is let go with its answer awaited.
//
// The claim session may end behind the program's back (a server restart, a
// cut, an idle-session killer), and its claims with it. Before each
// operation on an open file the program looks whether the session still
// stands, from what its socket holds already (no round trip); a session
// found ended is connected again and every file the program still has
// open is claimed again as its opens stand, before anything else is done
// on them. A file another workstation has claimed meanwhile is lost to
// its opens: every operation on them is refused, saying why, until they
// are closed.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

#include <sys/types.h>

#include "storage/backend.h"
#include "storage/postgres/pg_connection.h"
#include "storage/wait_notice.h"

namespace tevo::pg {

class PgThreadHolds final : public RecordHolds {
public:
    Status open(const ConnectionKeys &keys, std::string_view file) { return session_.open(keys, file); }
    bool tryTake(std::int64_t file, std::int64_t rowid, Status &why) override;
    void want(std::int64_t file, std::int64_t rowid, bool on) override;
    void gaveUp(std::int64_t file, std::int64_t rowid) override;
    void release(std::int64_t file, std::int64_t rowid) override;
    void keepUntilFrameEnds(std::int64_t file, std::int64_t rowid) override;
    void frameEnded() override;
    // Whether another thread or workstation waits for a record this thread
    // holds outside a frame.
    bool heldRecordWanted();
    // Called as the thread's data session works: a session holding
    // something that has sent nothing for a while says a word, so a live
    // program's holds are never taken for a frozen one's.
    void keepAlive();

private:
    void unlock(const std::vector<std::int64_t> &keys, bool shared);
    bool holding() const { return !held_.empty() || !kept_.empty() || !wanted_.empty(); }
    // Opens the session's transaction once it holds something.
    void holdingNow();

    Connection session_;
    std::set<std::int64_t> held_, kept_, wanted_;   // lock numbers
    bool inTransaction_ = false;
    // The hold last refused, since when, and the words its wait told.
    std::int64_t waitingFor_ = 0, waitingSinceMs_ = 0;
    AnotherWorkstationWait wait_;
};

// The current logical thread's holds in the data set, made on first use.
PgThreadHolds *pgThreadHolds(std::uint64_t dataSetId, const ConnectionKeys &keys, std::string_view file,
                             Status *status);
// The same, or nullptr when the thread has taken none there.
PgThreadHolds *existingPgThreadHolds(std::uint64_t dataSetId);

// How long an exclusive open looks again at a file claimed elsewhere.
inline constexpr std::chrono::milliseconds kClaimLetGoOnItsWay{250};

class PgOpenClaim final : public OpenClaim {
public:
    explicit PgOpenClaim(const ConnectionKeys &keys) : keys_(keys) {}
    ~PgOpenClaim() override { letGo(); }
    // Connects the program's claim session when none is open.
    Status ready(std::string_view file);
    bool take(std::int64_t file, OpenMode mode, Status &why) override;
    void letGo() override;
    bool lost(Status &why) override;

private:
    enum class Outcome { Taken, Refused, ClaimedElsewhere };
    // One look, under the claims' lock; `why` set when the claims could not
    // be asked.
    Outcome tryTake(std::int64_t file, OpenMode mode, Status &why);

    ConnectionKeys keys_;
    std::int64_t fileNumber_ = 0;
    pid_t process_ = 0;   // the process that took it
    OpenMode mode_ = OpenMode::Shared;
    bool taken_ = false;
};

} // namespace tevo::pg
