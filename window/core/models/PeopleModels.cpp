#include "window/core/models/ModelCatalog.h"

namespace render {

void AddPeopleModels(ModelCatalog& catalog) { (void)catalog; }

} // namespace render
