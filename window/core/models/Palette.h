#pragma once
// The game's one palette: bright, slightly warm, flat-shaded low-poly read at
// a glance on a phone. Every model paints from here; a colour that is not
// here is added here (in its section), so the worlds stay of one piece.
// See docs/ART.md.
//
// `Own` paints keep their colour under any Look; `Tinted` paints take the
// Look's colour (a plain white Look leaves them as they are), for parts a
// scene may recolour: a person's shirt, a car's body.
#include "window/core/MeshLibrary.h"

namespace render::palette {

constexpr Paint Own(float r, float g, float b) { return {glm::vec3(r, g, b), 0.0f}; }
constexpr Paint Tinted(float r, float g, float b) { return {glm::vec3(r, g, b), 1.0f}; }
constexpr Paint Own(unsigned rgb) {
    return Own(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
               static_cast<float>(rgb & 0xff) / 255.0f);
}
constexpr Paint Tinted(unsigned rgb) {
    Paint p = Own(rgb);
    p.tint = 1.0f;
    return p;
}

// --- Faces: every creature has eyes that read from the play camera.
inline constexpr Paint kEyeWhite = Own(0xf7f4ea);
inline constexpr Paint kPupil = Own(0x141418);
inline constexpr Paint kNose = Own(0x2a2224);
inline constexpr Paint kMouth = Own(0x7a1f2b);     // inside of a jaw
inline constexpr Paint kTooth = Own(0xfaf6e8);
inline constexpr Paint kClaw = Own(0xe9e2cf);

// --- Animals (the player's): body, belly and feature colours.
inline constexpr Paint kDinoGreen = Own(0x5f9e3a);
inline constexpr Paint kDinoBelly = Own(0xd9cf8c);
inline constexpr Paint kRaptorOrange = Own(0xc7742c);
inline constexpr Paint kRaptorStripe = Own(0x5a2f16);
inline constexpr Paint kRaptorCrest = Own(0x2f9fb8);   // bright feathers, so a raptor reads at a glance
inline constexpr Paint kSpinoBlue = Own(0x3f5f93);
inline constexpr Paint kSpinoSail = Own(0xd9503c);
inline constexpr Paint kBrownBear = Own(0x7a4e2d);
inline constexpr Paint kBearMuzzle = Own(0xc29a6b);
inline constexpr Paint kPolarWhite = Own(0xeeede6);
inline constexpr Paint kGrizzly = Own(0x5b4230);
inline constexpr Paint kGrizzlyTips = Own(0xb49a78);
inline constexpr Paint kGorillaBlack = Own(0x2e2d33);
inline constexpr Paint kGorillaSilver = Own(0xb8b8bd);
inline constexpr Paint kGorillaSkin = Own(0x4a3f3c);
inline constexpr Paint kMountainGorilla = Own(0x3e2d25);  // shaggy dark brown
inline constexpr Paint kKingBrown = Own(0x5b3522);
inline constexpr Paint kCrownGold = Own(0xf2c230);
inline constexpr Paint kCrownJewel = Own(0xd23a4a);
inline constexpr Paint kTigerOrange = Own(0xf08a24);
inline constexpr Paint kTigerStripe = Own(0x1c1a1a);
inline constexpr Paint kTigerWhite = Own(0xf7f3e8);
inline constexpr Paint kWhiteTigerStripe = Own(0x2b2c38);
inline constexpr Paint kEyeBlue = Own(0x3d9be0);  // the white tiger's eyes
inline constexpr Paint kSaberTan = Own(0xc9a46a);
inline constexpr Paint kSaberFang = Own(0xfbf6e2);

// --- People and farm animals.
inline constexpr Paint kSkinLight = Own(0xf2c9a0);
inline constexpr Paint kSkinMid = Own(0xc98e62);
inline constexpr Paint kSkinDark = Own(0x7c4f34);
inline constexpr Paint kHairDark = Own(0x2b2220);
inline constexpr Paint kHairBlond = Own(0xe0b84f);
inline constexpr Paint kShirt = Tinted(0xffffff);  // a person's shirt takes the Look's colour
inline constexpr Paint kJeans = Own(0x34507a);
inline constexpr Paint kShoe = Own(0x2a2a2e);
inline constexpr Paint kCatcherNavy = Own(0x1f3a6e);
inline constexpr Paint kCatcherVest = Own(0xf2d21b);  // hi-vis: a catcher reads as one
inline constexpr Paint kNetGrey = Own(0xd8dde2);
inline constexpr Paint kFarmerOveralls = Own(0x4f6d3a);
inline constexpr Paint kStrawHat = Own(0xe8c866);
inline constexpr Paint kWool = Own(0xf6f2e6);
inline constexpr Paint kSheepFace = Own(0x2f2b2b);
inline constexpr Paint kRabbitFur = Own(0xb8916a);
inline constexpr Paint kRabbitTail = Own(0xfaf7f0);
inline constexpr Paint kRabbitEarPink = Own(0xeaa3a8);
inline constexpr Paint kCowWhite = Own(0xf6f4ee);
inline constexpr Paint kCowPatch = Own(0x262326);
inline constexpr Paint kCowMuzzle = Own(0xe9a9a5);
inline constexpr Paint kHorn = Own(0xe8dfc4);
inline constexpr Paint kHairBrown = Own(0x6b3f22);
inline constexpr Paint kHairGrey = Own(0xd6d3cc);
inline constexpr Paint kLips = Own(0xc8525a);
inline constexpr Paint kSkirt = Own(0x5b3a8c);
inline constexpr Paint kShoeRed = Own(0xc8323c);
inline constexpr Paint kCapRed = Own(0xd9382e);
inline constexpr Paint kKhaki = Own(0xb59a66);
inline constexpr Paint kTrouserGrey = Own(0x6e6c6a);
inline constexpr Paint kHatBrown = Own(0x6a4a32);
inline constexpr Paint kHatBand = Own(0x2c2420);
inline constexpr Paint kCaneWood = Own(0x8a5a32);
inline constexpr Paint kReflective = Own(0xc9d2d8);  // the silver bands on a catcher's vest
inline constexpr Paint kBadge = Own(0xf0c53a);
inline constexpr Paint kNetRim = Own(0xf07a1a);      // orange, so the net reads against grass
inline constexpr Paint kPoleMetal = Own(0x4a4f57);
inline constexpr Paint kFarmerShirt = Own(0xc8463a);
inline constexpr Paint kBoot = Own(0x5a3a22);
inline constexpr Paint kButton = Own(0xe8c14a);
inline constexpr Paint kForkWood = Own(0xb88a52);
inline constexpr Paint kForkSteel = Own(0xaab3bb);
inline constexpr Paint kHoof = Own(0x3a302c);
inline constexpr Paint kUdder = Own(0xf0b3b0);
inline constexpr Paint kSheepNose = Own(0xd99a9a);
inline constexpr Paint kRabbitNose = Own(0xe67f8f);

// --- Vehicles and buildings.
inline constexpr Paint kBusYellow = Own(0xf5c518);
inline constexpr Paint kGlass = Own(0x2f4a66);
inline constexpr Paint kGlassLit = Own(0x9fd0ee);
inline constexpr Paint kTyre = Own(0x18181b);
inline constexpr Paint kHubcap = Own(0xb9bec4);
inline constexpr Paint kBrickRed = Own(0xb8553a);
inline constexpr Paint kPlasterCream = Own(0xf1e2bf);
inline constexpr Paint kPlasterPeach = Own(0xf2b98f);
inline constexpr Paint kPlasterBlue = Own(0x9cc4d9);
inline constexpr Paint kConcrete = Own(0xb9b6ae);
inline constexpr Paint kTowerSteel = Own(0x8ea4b3);
inline constexpr Paint kRoofTile = Own(0xb8402f);
inline constexpr Paint kRoofSlate = Own(0x56606b);
inline constexpr Paint kDoorWood = Own(0x744226);
inline constexpr Paint kWindowFrame = Own(0xf4f1ea);
inline constexpr Paint kAwningRed = Own(0xd9443a);
inline constexpr Paint kAwningWhite = Own(0xf7f3ea);
inline constexpr Paint kBarnRed = Own(0xa8322a);
inline constexpr Paint kBarnTrim = Own(0xf4efe6);
inline constexpr Paint kHay = Own(0xe3c46a);
inline constexpr Paint kKioskTeal = Own(0x1f9e8a);
inline constexpr Paint kIceCreamPink = Own(0xf49ac1);
inline constexpr Paint kBusRoof = Own(0xf7f3e6);
inline constexpr Paint kBusStripe = Own(0xe0672a);
inline constexpr Paint kBumper = Own(0x2b2d33);
inline constexpr Paint kHeadlight = Own(0xfff6c8);
inline constexpr Paint kTailLight = Own(0xe23b32);
inline constexpr Paint kRouteSign = Own(0x1b1d22);
inline constexpr Paint kRouteLed = Own(0xffa62b);
inline constexpr Paint kPlasterMint = Own(0xa9dcc0);
inline constexpr Paint kPlasterLilac = Own(0xc9b6e0);
inline constexpr Paint kTowerSand = Own(0xd9c9a6);
inline constexpr Paint kTowerCoral = Own(0xe39a86);
inline constexpr Paint kRoofTileDark = Own(0x9a3326);  // every other row of tiles
inline constexpr Paint kRoofFlat = Own(0x8c8a86);
inline constexpr Paint kWaterTank = Own(0x8a5a3a);
inline constexpr Paint kSignBlue = Own(0x2e6fd1);
inline constexpr Paint kSignLetter = Own(0xfdfbf3);
inline constexpr Paint kShopFloor = Own(0x5a4a3e);  // seen through the shop window
inline constexpr Paint kMagazineA = Own(0xe84a5f);
inline constexpr Paint kMagazineB = Own(0x4aa3e8);
inline constexpr Paint kMagazineC = Own(0xf6d743);
inline constexpr Paint kHayDark = Own(0xc2a04c);    // the rolled end and the twine of a bale
inline constexpr Paint kMillWhite = Own(0xf4f0e6);
inline constexpr Paint kSailCloth = Own(0xefe6d2);

// --- Streets, farms and nature.
inline constexpr Paint kAsphalt = Own(0x45474d);
inline constexpr Paint kLaneYellow = Own(0xf2cf3a);
inline constexpr Paint kCrossingWhite = Own(0xf2f2ee);
inline constexpr Paint kPavement = Own(0xc7c3ba);
inline constexpr Paint kKerb = Own(0x9d9a93);
inline constexpr Paint kParkGrass = Own(0x7cc257);
inline constexpr Paint kMeadowGrass = Own(0x74ac48);
inline constexpr Paint kPastureGrass = Own(0x84b652);
inline constexpr Paint kDirtPath = Own(0xc9a57a);
inline constexpr Paint kSoil = Own(0x8a6040);
inline constexpr Paint kCrop = Own(0xd8c44a);
inline constexpr Paint kWater = Own(0x4fb3e0);
inline constexpr Paint kLeaf = Own(0x4e9a38);
inline constexpr Paint kLeafLight = Own(0x6fbf45);
inline constexpr Paint kPineNeedle = Own(0x2f7a45);
inline constexpr Paint kBark = Own(0x6b4a2f);
inline constexpr Paint kRockGrey = Own(0x9a9893);
inline constexpr Paint kFenceWood = Own(0xcfae84);
inline constexpr Paint kMetalDark = Own(0x3b3f46);
inline constexpr Paint kLampGlow = Own(0xfff1b0);
inline constexpr Paint kBenchWood = Own(0xa8743f);
inline constexpr Paint kBinGreen = Own(0x2f6e4f);
inline constexpr Paint kHillGreen = Own(0x79b653);
inline constexpr Paint kFarHill = Own(0x8fb9a0);    // far away, already half in the haze
inline constexpr Paint kSkylineBlue = Own(0x9fb4c8); // the town beyond the play area
inline constexpr Paint kSkylineGrey = Own(0xb5c1cc);
inline constexpr Paint kSkylineWindow = Own(0xd8e6f0);
inline constexpr Paint kForestFar = Own(0x3f7d45);
inline constexpr Paint kForestNear = Own(0x4c8f45);
inline constexpr Paint kLeafDark = Own(0x3c8530);
inline constexpr Paint kRockDark = Own(0x7f7d79);
inline constexpr Paint kSand = Own(0xe6d39c);
inline constexpr Paint kWaterDeep = Own(0x3a96c9);
inline constexpr Paint kLilyPad = Own(0x5aa83e);
inline constexpr Paint kCropGreen = Own(0x86b83c);
inline constexpr Paint kFlowerPink = Own(0xf28ab2);
inline constexpr Paint kFlowerYellow = Own(0xf7d93a);
inline constexpr Paint kFlowerWhite = Own(0xfbf8f0);
inline constexpr Paint kHydrantRed = Own(0xd63a2f);
inline constexpr Paint kBinLid = Own(0x25573f);
inline constexpr Paint kPathStone = Own(0xd9cbb0);

// --- Effects.
inline constexpr Paint kGold = Own(0xf7c531);
inline constexpr Paint kDust = Own(0xd9cdb8);
inline constexpr Paint kGoldDark = Own(0xd9a11e);
inline constexpr Paint kStarYellow = Own(0xffd93b);

} // namespace render::palette
