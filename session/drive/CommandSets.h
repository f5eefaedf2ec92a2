#pragma once
// The drive commands of each part of the game, each set in a file of its own.
namespace drive {

class Driver;

// events, requests, reviews, ads ..., consent ...; and what covers the game.
void AddServiceCommands(Driver& driver);
// attack, teleport, autoplay, body.
void AddLevelCommands(Driver& driver);
// net.
void AddNetCommands(Driver& driver);

} // namespace drive
