#include "window/core/models/ModelCatalog.h"

namespace render {

void AddWorldModels(ModelCatalog& catalog) { (void)catalog; }

} // namespace render
