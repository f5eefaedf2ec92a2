/*
 * Defines the level command hook, whose empty body registers nothing.
 */
#include "drive/CommandSets.h"
#include "drive/Driver.h"

namespace drive {

void AddLevelCommands(Driver&) {}

} // namespace drive
