// RelationManager: one file together with the files related to it. Opening
// through it opens the related files too; updating and deleting through it
// applies each relation's referential mode inside one transaction frame.
//
// A relation is registered on both of its managers: by the owner with the
// related manager, the modes, the related file's key and the link pairs;
// by the related file with the owner's manager alone. Registration happens
// lazily, the first time an operation needs the relations, through the
// virtual DeferedAddRelations, once in the manager's life. Invariants:
//   - Open reaches every manager joined to this one by relations, owner or
//     related side, each once even where relations form a cycle, and opens
//     each file once; when one cannot be opened the files this Open opened
//     are closed again. Close closes what Open opened;
//   - Update and Delete run inside one frame (time-out kFrameSeconds) when
//     the transaction flag is on and no frame is open yet: either all their
//     changes are stored or none (a refusal or failure rolls back). A frame
//     that cannot be had is reported and nothing changes;
//   - modes on the related records of one owner record: 0 none, 1 clear
//     their links, 2 restrict (refuse while one exists), 3 cascade (change
//     their links with the owner's, or delete them with it);
//   - the related files' buffers are as they were after a change through
//     the owner; Insert runs without a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/filemanager.h"

namespace tevo {

namespace RIMode {
inline constexpr int None = 0;
inline constexpr int Clear = 1;
inline constexpr int Restrict = 2;
inline constexpr int Cascade = 3;
} // namespace RIMode

// Whether two link values match the way a related key finds them: numbers
// by value, text without trailing blanks, and without case where the key
// ignores it.
bool sameLinkValue(const Value &a, const Value &b, bool noCase);

class RelationManager {
public:
    static constexpr long kFrameSeconds = 2;

    RelationManager() = default;
    virtual ~RelationManager() = default;
    RelationManager(const RelationManager &) = delete;
    RelationManager &operator=(const RelationManager &) = delete;

    void Init(FileManager &access, bool useTransactions);
    virtual void Kill();
    // Registers this file's relations; the base registers none.
    virtual void DeferedAddRelations() {}

    // As owner: the related manager, modes and the related file's key
    // (its place in the declaration). Link pairs follow.
    void AddRelation(RelationManager &related, int updateMode, int deleteMode, int relatedKey);
    // As the related file of owner's relation.
    void AddRelation(RelationManager &owner);
    // A pair of the last relation added as owner: fields that must be
    // equal, in the order of the related key's components. Fields of any
    // type pair up (the values are compared and copied by value).
    bool AddRelationLink(std::string_view ownerField, std::string_view relatedField);

    int Open();
    int Close();
    void SetOpenRelated(bool on = true) { openRelated_ = on; }
    // Quick scanning of this file and, when asked, of every related one.
    void SetQuickScan(bool on, bool related = false);

    int Insert();
    int Update();
    // mayDelete, when given, runs inside the delete's frame before anything
    // is deleted; false refuses the delete (Notify) and rolls the frame
    // back. What it read cannot change before the delete commits, since the
    // frame holds the database's write lock.
    int Delete(const std::function<bool()> &mayDelete = {});
    void CancelAutoInc();

    FileManager *Me = nullptr;
    bool UseLogout = true;
    // The number of relations registered (registering them first).
    int RelationCount();

private:
    struct Relation {
        RelationManager *other = nullptr;
        bool owner = false;      // this file owns the relation
        int updateMode = RIMode::None;
        int deleteMode = RIMode::None;
        int key = -1;            // the related file's key
        std::vector<std::pair<int, int>> links;   // owner field, related field
    };

    void ensureRelations();
    // Every manager joined to this one by relations, this one first.
    std::vector<RelationManager *> reachable();
    // Runs change inside a frame when one is needed; reports a frame that
    // cannot be had, commits on Benign and rolls back otherwise.
    template <class Change>
    int framed(Change change);
    // Applies a relation's mode to the related records of the owner record
    // whose link values are in `from` (new values in `to` for an update).
    int applyMode(const Relation &r, int mode, bool deleting, const std::uint8_t *from, const std::uint8_t *to);
    bool linksDiffer(const Relation &r, const std::uint8_t *a, const std::uint8_t *b) const;

    std::vector<Relation> relations_;
    bool registered_ = false;
    bool openRelated_ = true;
    bool busy_ = false;
    int opens_ = 0;   // Opens through this manager not yet closed
};

} // namespace tevo
