// Until the side features are built, the menu carries none of them.
#include "content/SideFeatures.h"

namespace content {

void BuildSettings(engine::GameObject*, engine::GameObject*) {}
void BuildDailyRewards(engine::GameObject*, engine::GameObject*) {}
void BuildCrossPromotion(engine::GameObject*, engine::GameObject*) {}

} // namespace content
