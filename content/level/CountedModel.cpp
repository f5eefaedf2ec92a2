#include "content/level/CountedModel.h"

#include "game/Script/AnimalAttack.h"
#include "game/Script/ObjectBreak.h"
#include "engine/GameObject.h"
#include "engine/Look.h"

namespace content::level {

namespace {

constexpr std::string_view kPerson = "Person";

// Whether a model built as `built` already shows a thing of `kind`.
bool Shows(std::string_view built, game::ObjectiveKind kind) {
    if (kind == game::ObjectiveKind::Human) return built.starts_with(kPerson);
    return built == ModelOfKind(kind);
}

// The kind the prey or prop on `o` counts as, if it is one that counts.
std::optional<game::ObjectiveKind> CountedKind(const engine::GameObject& o) {
    if (const auto* prey = o.GetComponent<AnimalAttack>()) return game::ObjectiveKindOf(prey->ID);
    if (const auto* prop = o.GetComponent<ObjectBreak>()) return game::ObjectiveKindOf(prop->myID);
    return std::nullopt;
}

} // namespace

std::string_view ModelOfKind(game::ObjectiveKind kind) {
    switch (kind) {
    case game::ObjectiveKind::Human: return "PersonA";
    case game::ObjectiveKind::Cow: return "Cow";
    case game::ObjectiveKind::Sheep: return "Sheep";
    case game::ObjectiveKind::Rabbit: return "Rabbit";
    case game::ObjectiveKind::Bus: return "Bus";
    case game::ObjectiveKind::Building: return "Shop";
    }
    return {};
}

std::string_view CountedModel(const engine::GameObject& lookObject) {
    // The scene puts the model of every prey and prop on the thing's child
    // "Model"; everything else with a Look (the world's dressing) stops here.
    if (lookObject.name() != "Model") return {};
    const engine::GameObject* thing = lookObject.parent();
    std::optional<game::ObjectiveKind> kind = CountedKind(lookObject);
    if (!kind && thing) kind = CountedKind(*thing);
    if (!kind) return {};
    const auto* look = lookObject.GetComponent<engine::Look>();
    if (!look || Shows(look->mesh, *kind)) return {};
    return ModelOfKind(*kind);
}

} // namespace content::level
