#include "content/level/CountedModel.h"

namespace content::level {

std::string_view CountedModel(const engine::GameObject& lookObject) {
    (void)lookObject;
    return {};
}

} // namespace content::level
