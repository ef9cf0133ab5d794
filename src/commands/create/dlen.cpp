// The length dimension: the length of one line written as a text at a picked point.
#include "engine/cmd_engine.h"

void CmdEngine::CmdDimLength() { DimensionCommand(false); }
