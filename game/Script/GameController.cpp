#include "GameController.h"

#include "engine/Registry.h"

void GameController::Describe() {
    engine::Describe<GameController>("GameController")
        .Static("GameOver", &GameController::GameOver)
        .Static("PropsScore", &GameController::PropsScore)
        .Published("Instance", &GameController::Instance);
}
