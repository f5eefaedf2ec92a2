#include "GameClasses.h"

namespace game {

void RegisterSideFeatureClasses() {}

} // namespace game
