// Models of many groups of one line each, saved by the program's own writer: either each group
// the only child of the one before, a chain as deep as the model has groups, or every group a
// root. Each group stands one unit along its parent's x axis, turned a little about z.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"

// The turn of each group about its own z axis, in radians.
constexpr double kChainTurn = 0.001;

inline std::vector<uint8_t> LinkChainModel(int count, bool linked) {
    Group main;
    GroupStore store;
    Group* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // Appended outside the root list: the links are set here as the file will hold them.
        Group* g = store.AppendUnlinked(300 + i);
        LineData l;
        l.Set(0, 0, 0, 0, 1, 0);
        g->AddLine(l);
        g->position[0] = 1;
        g->rotation[2] = kChainTurn;
        if (previous != nullptr && linked) {
            g->parent = previous;
            previous->firstChild = g;
        } else if (previous != nullptr) {
            g->prev = previous;
            previous->next = g;
        }
        previous = g;
    }
    store.SetFirstRoot(0);
    std::vector<uint8_t> bytes;
    ZkvFile::WriteBinary(bytes, main, store, wxArrayString(), ZkvViewSettings());
    return bytes;
}

// Where the origin of group k of a linked chain is seen: group j's origin is its parent's
// placement applied to (1, 0, 0), and each placement down the chain turns one step further.
inline void ChainOrigin(int k, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int j = 0; j <= k; ++j) {
        out[0] += std::cos(j * kChainTurn);
        out[1] += std::sin(j * kChainTurn);
    }
}
