/*
 * Defines the net command hook, whose empty body registers nothing.
 */
#include "drive/CommandSets.h"
#include "drive/Driver.h"

namespace drive {

void AddNetCommands(Driver&) {}

} // namespace drive
