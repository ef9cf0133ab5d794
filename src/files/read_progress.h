// The two calls a long read of another format makes back to its caller.
#pragma once

#include <functional>

// How far the read has got, in percent; answering false cancels it (the reader then refuses the
// file with an empty reason, and nothing changes).
using ReadProgress = std::function<bool(int percent)>;

// Run after a good parse and before the content goes into the model, told whether the content
// adds anything. The frame cancels a running command, leaves group edit and takes an undo level
// there, so the reader builds into the current group and origin offset as they are afterwards.
using BeforeBuild = std::function<void(bool addsAnything)>;
