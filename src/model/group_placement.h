// A group's placement as everything that places its points takes it: the range check, every
// writer and the view. The position and rotation fields are the placement; the matrices a group
// keeps are worked out from them, so that what is checked is what is written and drawn.
#pragma once

#include <functional>
#include <vector>

class Group;
class GroupStore;

// The rotation part (elements 0-2, 4-6, 8-10) of the matrix of the Euler angles in radians; the
// other elements of m are left as they are.
void RotationFromAngles(const double angles[3], double m[16]);

// The group's local placement: its rotation and position fields as a matrix.
void PlacementFromFields(const Group& g, double out[16]);

// Where the group's points are seen: the local placements of its chain of parents multiplied
// from the top down, as the view and the store's world matrices multiply them.
void WorldPlacement(const Group& g, double out[16]);

// WorldPlacement of every group of the store into out(position), each worked out once from its
// parent's: the same products in the same order, at a step a group however deep the chains run.
void WorldPlacements(const GroupStore& store, const std::function<double*(int pos)>& out);
// The same as a table of 16 numbers a group, in store order.
std::vector<double> WorldPlacements(const GroupStore& store);
