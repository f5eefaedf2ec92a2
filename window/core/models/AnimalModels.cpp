#include "window/core/models/ModelCatalog.h"

namespace render {

void AddAnimalModels(ModelCatalog& catalog) { (void)catalog; }

} // namespace render
