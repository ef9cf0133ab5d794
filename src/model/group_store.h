// The store of every group and camera other than the main drawing: their array in index order,
// their ids, and the head of the root list of the group tree.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <unordered_map>

#include "model/group.h"
#include "model/group_ids.h"
#include "model/object_array.h"

class Camera;
class UndoSnapshot;

using GroupArray = ObjectArray<Group>;

class GroupStore {
public:
    GroupStore() = default;
    GroupStore(const GroupStore&) = delete;
    GroupStore& operator=(const GroupStore&) = delete;
    ~GroupStore() = default;

    int GetCount() const { return groups.GetCount(); }
    Group* Item(int pos) const { return groups.Ptr(pos); }

    // New groups get the smallest id from 300 upward that no stored group carries, the next
    // index, and the end of the root list.
    Group* NewGroup();
    Camera* NewCamera();
    // A copy of source: the listed elements only when any list holds an entry, else all of it.
    // The four lists are all given or all none.
    Group* NewGroupFrom(Group& source, const IndexArray* lines, const IndexArray* triangles,
                        const IndexArray* texts, const IndexArray* arcs);

    int NextFreeId(int start) const;
    int IndexOfId(int groupId) const;  // -1 when none carries it
    // The position of the first group with the id; without one, a new empty group carrying it is
    // appended (outside the root list, index not set) and its position returned.
    int FindOrCreate(int groupId);
    // A new empty group carrying the id, appended outside the root list with its index set.
    Group* AppendUnlinked(int groupId);
    // Every change to the id of a stored group goes through here, so that the store's count of
    // ids stays true.
    void SetGroupId(Group& g, int groupId);
    int Renumber();  // every index field becomes its position; returns the count

    Group* FirstRoot() const { return firstRoot; }
    // A negative position, or one outside the store, empties the head.
    void SetFirstRoot(int pos);
    Group* LastRoot() const;
    void AppendRoot(Group* g);
    // Group::LinkTo with the root-list head kept valid.
    int Link(Group* parent, Group* child, Group* lastChild = nullptr);
    // Turns the stored link indices of the groups from start on (counted from start) into links.
    // An index outside the store gives none. Then every group ends in exactly one chain: a group
    // reached twice, or whose links disagree with the chain it is reached from, becomes a root,
    // and parentless groups the walk from the first root did not reach are appended to the root
    // list in index order. Returns the last group processed.
    Group* RelinkFromIndices(int start);
    // One step of a walk that meets every group after its parent: the group's position and its
    // parent's, -1 for a root and kParentNotBefore for a parent the walk does not meet first
    // (outside the store, or on a loop of parents, which relinked links never hold).
    struct TreeStep {
        int pos;
        int parentPos;
    };
    static constexpr int kParentNotBefore = -2;
    // Every group once, each after its parent, in time linear in the count however deep the
    // chains run: what is worked out from the top down is then worked out once a group.
    std::vector<TreeStep> ParentsFirst() const;
    // Brings every group's local and world matrices to its placement (group_placement.h), as
    // everything that writes or checks the model places it.
    void ApplyPlacements();
    void UpdateWorldMatrices();
    void DrawLinks(const Group::LinkSink& emit);
    void UpdateCameras(float cameraScale);

    int SetAllStates(int newState);
    int SetStates(int newState, const IndexArray& list);

    // The group command's copy: into a new group without targets, else appended to the first
    // target. Returns the group that received the copies.
    Group* CopyIntoGroup(Group& source, const IndexArray* lines, const IndexArray* triangles,
                         const IndexArray* texts, const IndexArray* arcs, const IndexArray* targets);

    // Whole-group operations (group_whole.cpp). Positions are store positions; a list is read as
    // it is when the operation starts. copy nonzero transforms new whole copies (new roots at the
    // end of the store) instead of the listed groups.
    // The flag of each listed group (each group without a list), or of its root with toRoot set.
    void SetTransformTarget(uint8_t value, const IndexArray* list, int toRoot);
    void ForEachRenumber(const IndexArray& list, int flags);
    // Removes and frees one group; its children become roots at the end of the root list.
    // Returns the count of groups (renumbered first when renumber is nonzero).
    int DeleteGroup(Group* g, int renumber);
    // Deletes from the highest position down, empties the list, renumbers; returns the count.
    int DeleteGroups(IndexArray& list);
    // Without a list: every group whose whole-group flag is set.
    void MoveGroups(const IndexArray* list, const double vector[3], int copy);
    void ScaleGroups(const IndexArray* list, double factor, const double base[3], int axisMask, int copy);
    void RotateGroups(const IndexArray& list, const double rotation[3], const double pivot[3], int axis,
                      int copy);
    // Merges each listed group into target (snap lines with snapLines 1) where its elements are
    // seen, then deletes them and empties the list; returns the count of groups left.
    int Explode(IndexArray& list, Group& target, int snapLines);
    void ExplodeOne(Group& g, Group& target, int snapLines);
    // Frees every group and camera.
    void Clear();

    GroupArray groups;

private:
    friend class UndoSnapshot;

    Group* Add(std::unique_ptr<Group> g);  // index, id and root-list place of a new group
    Group* Append(std::unique_ptr<Group> g);  // appended with its id counted; no links
    int PositionOf(const Group& g) const;
    // Takes a group out of the tree, the root list and the count of ids as deleting it does; the
    // caller then removes it from the table.
    void Unhook(Group* g);
    // Raw storage for the undo restore, which writes ids in place and then calls Reindex and
    // relinks everything.
    void RemoveFrom(int pos);
    void Replace(int pos, std::unique_ptr<Group> g);
    Group* AppendRaw(std::unique_ptr<Group> g);
    void Reindex();
    // Makes the links a forest reached from the first root (see RelinkFromIndices).
    void RepairLinks();

    Group* firstRoot = nullptr;
    // The ids the stored groups carry: a new group's free id without a walk of the groups.
    GroupIds ids_;
    // The position of the first group carrying each id, rebuilt when asked after a change that
    // moved groups or changed ids.
    mutable std::unordered_map<int32_t, int> firstAt_;
    mutable bool firstAtValid_ = false;
    // A root at or before the end of the root list (none: start from the first root): the walk
    // to the last root goes on from here. Groups leaving the store or the list move it back.
    mutable Group* tail_ = nullptr;
};
