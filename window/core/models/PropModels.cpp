#include "window/core/models/ModelCatalog.h"

namespace render {

void AddPropModels(ModelCatalog& catalog) { (void)catalog; }

} // namespace render
