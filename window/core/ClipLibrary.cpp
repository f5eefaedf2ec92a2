/*
 * Caches synthesised clips under the exact name asked for, so another spelling of a warmed name is
 * synthesised again.
 */
#include "window/core/ClipLibrary.h"

namespace render {

std::shared_ptr<const Pcm> ClipLibrary::Get(const std::string& name) {
    auto& slot = m_clips[name];
    if (!slot) slot = std::make_shared<const Pcm>(SynthesizeClip(name, m_rate));
    return slot;
}

void ClipLibrary::Warm() {
    for (int k = 0; k < kClipRecipeCount; ++k) Get(ClipName(static_cast<ClipRecipe>(k)));
}

} // namespace render
