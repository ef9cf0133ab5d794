// The id a new group takes, given the ids already carried: one rule for the store and for the
// readers that give ids to groups before they make them.
#pragma once

#include <cstdint>

class GroupIds;

// The first id from start that ids does not hold; when every id from start up is held, the first
// from restart (start itself when none is).
int32_t FreeGroupId(const GroupIds& ids, int32_t start, int32_t restart);
