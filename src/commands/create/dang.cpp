// The angle dimension: the sweep of one arc written as a text at a picked point.
#include "engine/cmd_engine.h"

void CmdEngine::CmdDimAngle() { DimensionCommand(true); }
