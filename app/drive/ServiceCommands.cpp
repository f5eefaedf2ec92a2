/*
 * Defines the service command hook, whose empty body registers nothing.
 */
#include "drive/CommandSets.h"
#include "drive/Driver.h"

namespace drive {

void AddServiceCommands(Driver&) {}

} // namespace drive
