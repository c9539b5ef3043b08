// RelationManager: registration, opening over the relation graph, and
// updates and deletes under the referential modes inside a frame.
#include "framework/relationmanager.h"

#include <algorithm>
#include <cstring>

#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

FieldRef fieldOf(const FileManager &m, const std::uint8_t *record, int field)
{
    const RecordLayout &l = m.File()->layout;
    // The const is cast away because fieldAt wants a writable pointer; a caller passing a const
    // record must only read through the result.
    return fieldAt(l, const_cast<std::uint8_t *>(record), field);
}

} // namespace

bool sameLinkValue(const Value &a, const Value &b, bool noCase)
{
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    std::string_view x = CLIP(a.stringRef()), y = CLIP(b.stringRef());
    if (!a.isString() || !b.isString())
        return CLIP(a.text()) == CLIP(b.text());
    // Trailing blanks never count: "AB  " matches "AB". "ab" matches "AB" only with noCase set.
    return noCase ? UPPER(x) == UPPER(y) : x == y;
}

// Clearing registered_ makes the next operation that needs the relations call DeferedAddRelations
// again.
void RelationManager::Init(FileManager &access, bool useTransactions)
{
    Me = &access;
    UseLogout = useTransactions;
    relations_.clear();
    registered_ = false;
    opens_ = 0;
}

void RelationManager::Kill()
{
    relations_.clear();
    registered_ = false;
    // A null Me also makes other managers leave this one out when they collect what they reach.
    Me = nullptr;
}

void RelationManager::ensureRelations()
{
    if (registered_)
        return;
    // Set before the call, so a DeferedAddRelations that comes back here, through RelationCount
    // for example, does not register twice.
    registered_ = true;
    DeferedAddRelations();
}

// The links start empty and AddRelationLink fills the last relation added, so a relation's pairs
// must be added before the next AddRelation.
void RelationManager::AddRelation(RelationManager &related, int updateMode, int deleteMode, int relatedKey)
{
    Relation r;
    r.other = &related;
    r.owner = true;
    r.updateMode = updateMode;
    r.deleteMode = deleteMode;
    r.key = relatedKey;
    relations_.push_back(std::move(r));
}

// owner stays false, so Update and Delete pass this entry by; it lets opening, closing and quick
// scanning reach the owner from the related side.
void RelationManager::AddRelation(RelationManager &owner)
{
    Relation r;
    r.other = &owner;
    relations_.push_back(std::move(r));
}

bool RelationManager::AddRelationLink(std::string_view ownerField, std::string_view relatedField)
{
    if (relations_.empty() || !relations_.back().owner)
        return false;
    Relation &r = relations_.back();
    Me->UseFile(FileManager::kUseSetUp);
    r.other->Me->UseFile(FileManager::kUseSetUp);
    const int o = Me->File()->layout.find(ownerField);
    const int f = r.other->Me->File()->layout.find(relatedField);
    // An unknown field name on either side adds no pair.
    if (o < 0 || f < 0)
        return false;
    r.links.emplace_back(o, f);
    return true;
}

int RelationManager::RelationCount()
{
    ensureRelations();
    return int(relations_.size());
}

std::vector<RelationManager *> RelationManager::reachable()
{
    // The list is its own work queue: managers found are appended and visited later by the same
    // loop. It goes by index because push_back may move the elements.
    std::vector<RelationManager *> seen{this};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        seen[i]->ensureRelations();
        // Only this manager's flag counts; when it is off, the loop stops with this manager alone
        // in the list.
        if (!openRelated_)
            break;
        // Managers without a file are skipped, and the search in seen ends cycles: where A and B
        // name each other, the list is A, B.
        for (const Relation &r : seen[i]->relations_)
            if (r.other->Me && std::find(seen.begin(), seen.end(), r.other) == seen.end())
                seen.push_back(r.other);
    }
    return seen;
}

int RelationManager::Open()
{
    std::vector<RelationManager *> all = reachable();
    // Each open checks its table against the schema: under one snapshot the
    // database is asked once whether it changed, not once a file.
    SnapshotScope snapshot(Me->FileDataSet());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (int r = all[i]->Me->Open(); r != Level::Benign) {
            // Closes only the files opened before the failing one, in reverse: when all[2] fails,
            // all[1] and then all[0] are closed.
            while (i-- > 0)
                all[i]->Me->Close();
            return r;
        }
    }
    ++opens_;
    return Level::Benign;
}

int RelationManager::Close()
{
    // A Close without a matching Open does nothing.
    if (opens_ == 0)
        return Level::Benign;
    --opens_;
    int worst = Level::Benign;
    // The set is collected afresh, so it matches what Open opened only while the relations and
    // SetOpenRelated stay as they were. A failure does not stop the loop; the last one is
    // answered.
    for (RelationManager *m : reachable())
        if (int r = m->Me->Close(); r != Level::Benign)
            worst = r;
    return worst;
}

void RelationManager::SetQuickScan(bool on, bool related)
{
    ensureRelations();
    Me->SetQuickScan(on);
    if (related)
        for (const Relation &r : relations_)
            r.other->Me->SetQuickScan(on);
}

int RelationManager::Insert() { return Me->Insert(); }

void RelationManager::CancelAutoInc() { Me->CancelAutoInc(); }

template <class Change>
int RelationManager::framed(Change change)
{
    ensureRelations();
    // A cascade that comes round to a manager still at work is refused here, instead of changing
    // its record in the middle of its own change.
    if (busy_)
        return Me->ErrorManager().ThrowFile(ErrorId::TransactionFailed, Me->ShownName(), {},
                                     {ErrorCode::BadRequest, "its relations lead back to it"});
    busy_ = true;
    // The destructor clears the flag on every way out, an exception included.
    struct Unbusy {
        bool &b;
        ~Unbusy() { b = false; }
    } unbusy{busy_};

    RecordFile *f = Me->Driver() ? Me->Driver()->indexed() : nullptr;
    // A cascade reaches this through the related manager while the outer frame is open; it then
    // joins that frame and leaves commit and rollback to the outer call.
    const bool own = UseLogout && !(f && inFrame(f->dataSet()));
    if (own) {
        Status s = f ? logout(f->dataSet(), kFrameSeconds)
                     : Status{ErrorCode::BadRequest, "the file cannot take part in a transaction"};
        if (!s.ok()) {
            // A frame elsewhere may have the database and wait for the
            // record held here: let it go before the message waits for
            // the user; the record must be read again anyway.
            if (s.code == ErrorCode::Busy)
                Me->ReleaseHold();
            Me->ErrorManager().ThrowFile(ErrorId::TransactionFailed, Me->ShownName(), {}, s);
            return Level::Notify;
        }
    }
    int result = change();
    if (!own)
        return result;
    // Anything but Benign, a plain refusal included, undoes what the change already did to related
    // records.
    if (result != Level::Benign) {
        rollback(f->dataSet());
        return result;
    }
    if (Status s = commit(f->dataSet()); !s.ok()) {
        rollback(f->dataSet());
        Me->ErrorManager().ThrowFile(ErrorId::CommitFailed, Me->ShownName(), {}, s);
        return Level::Fatal;
    }
    return Level::Benign;
}

bool RelationManager::linksDiffer(const Relation &r, const std::uint8_t *a, const std::uint8_t *b) const
{
    // Both records are the owner's, so only the owner's field of each pair is read. Case counts
    // here: "smith" to "Smith" is a change and sets off the update mode.
    for (auto [o, f] : r.links)
        if (!sameLinkValue(fieldOf(*Me, a, o).get(), fieldOf(*Me, b, o).get(), false))
            return true;
    return false;
}

// Walks the related file along the relation's key from the old link values, applying the mode to
// each record until the links no longer match. Its buffer is saved first and put back on each
// return.
int RelationManager::applyMode(const Relation &r, int mode, bool deleting, const std::uint8_t *from,
                               const std::uint8_t *to)
{
    RelationManager &rel = *r.other;
    FileManager &fm = *rel.Me;
    const bool noCase = fm.File()->keys.at(std::size_t(r.key)).noCase;
    const FileManager::Snapshot kept = fm.SaveBuffer();
    auto restore = [&](int result) {
        fm.RestoreBuffer(kept);
        return result;
    };

    fm.ClearBuffer();
    for (auto [o, f] : r.links)
        fieldOf(fm, fm.Buffer(), f).set(fieldOf(*Me, from, o).get());
    // Only the linked fields count for the position, so the key may have further components after
    // them.
    if (int s = fm.SetAt(r.key, int(r.links.size())); s != Level::Benign)
        return restore(s);
    for (;;) {
        int n = fm.Next();
        if (n == Level::Notify)
            break;
        if (n != Level::Benign)
            return restore(n);
        bool same = true;
        for (auto [o, f] : r.links)
            same = same && sameLinkValue(fieldOf(fm, fm.Buffer(), f).get(), fieldOf(*Me, from, o).get(), noCase);
        // The key keeps records with equal links together, so the first different one ends the
        // walk.
        if (!same)
            break;
        int done = Level::Benign;
        switch (mode) {
        case RIMode::Restrict:
            // One matching record is enough to refuse, so the walk never gets past it.
            Me->ErrorManager().ThrowFile(deleting ? ErrorId::RestrictDelete : ErrorId::RestrictUpdate, fm.ShownName(),
                                  fm.KeyDescription(r.key), {});
            return restore(Level::Notify);
        case RIMode::Clear:
            for (auto [o, f] : r.links)
                fieldOf(fm, fm.Buffer(), f).clear();
            // Goes through the related manager and not its file, so that file's own relations
            // apply to the change in turn.
            done = rel.Update();
            break;
        case RIMode::Cascade:
            if (deleting) {
                done = rel.Delete();
            } else {
                for (auto [o, f] : r.links)
                    fieldOf(fm, fm.Buffer(), f).set(fieldOf(*Me, to, o).get());
                done = rel.Update();
            }
            break;
        default: break;
        }
        // The first failure ends the walk; records already changed are left for the rollback of
        // the enclosing frame.
        if (done != Level::Benign)
            return restore(done);
    }
    return restore(Level::Benign);
}

int RelationManager::Update()
{
    return framed([&] {
        // Copies of the old and new record, used for all relations. The related records still hold
        // the old links, so they are found by before and given the values in after. Without a
        // saved record no mode is applied.
        const std::vector<std::uint8_t> before = Me->Saved();
        const std::vector<std::uint8_t> after(Me->Buffer(), Me->Buffer() + Me->File()->layout.size());
        if (!before.empty())
            for (const Relation &r : relations_)
                if (r.owner && r.updateMode != RIMode::None && linksDiffer(r, before.data(), after.data()))
                    if (int s = applyMode(r, r.updateMode, false, before.data(), after.data()); s != Level::Benign)
                        return s;
        // The owner's record is written last, after each relation has let the change through.
        return Me->Update();
    });
}

int RelationManager::Delete(const std::function<bool()> &mayDelete)
{
    return framed([&] {
        // Asked before any related record is touched; a refusal is answered as Notify.
        if (mayDelete && !mayDelete())
            return Level::Notify;
        // Related records are found by the links as stored, not by edits still in the buffer.
        const std::vector<std::uint8_t> stored = Me->Saved();
        if (!stored.empty())
            for (const Relation &r : relations_)
                if (r.owner && r.deleteMode != RIMode::None)
                    if (int s = applyMode(r, r.deleteMode, true, stored.data(), nullptr); s != Level::Benign)
                        return s;
        return Me->Delete();
    });
}

} // namespace tevo
