/*
 * Turns the downloaded text into a GamesList, all or nothing: one bad entry drops the games
 * already read before it. The checks run from the outside in, from the text to the root object,
 * the array and then each game, so the reason names the first thing found wrong.
 */
#include "game/_CP/GamesList.h"

#include "services/net/JsonValue.h"

std::optional<GamesList> GamesList::FromJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<GamesList> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    const auto document = services::JsonValue::Parse(text, &parseError);
    if (!document) return fail(parseError);
    if (!document->IsObject()) return fail("the list is not a JSON object");
    const services::JsonValue games = (*document)["allGames"];
    if (!games.IsArray()) return fail("the list has no \"allGames\" array");

    GamesList list;
    list.allGames.reserve(games.size());
    for (std::size_t k = 0; k < games.size(); ++k) {
        const services::JsonValue entry = games[k];
        if (!entry.IsObject()) return fail("game " + std::to_string(k) + " is not an object");
        Game game;
        // Pairing each key with the member it fills lets the three share one type check. A number
        // as the "Name" of the third game fails with: game 2 has a "Name" that is not a string.
        for (auto [key, field] : {std::pair{"Name", &game.Name}, std::pair{"GameLink", &game.GameLink},
                                  std::pair{"ImageURL", &game.ImageURL}}) {
            const services::JsonValue value = entry[std::string_view(key)];
            if (!value.IsNull() && !value.IsString())
                return fail("game " + std::to_string(k) + " has a \"" + key + "\" that is not a string");
            *field = value.AsString();
        }
        list.allGames.push_back(std::move(game));
    }
    return list;
}
