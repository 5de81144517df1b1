/*
 * Carries one player action out on the harness game alone and reports what it did: whether it was
 * a tick, whether a menu command started a new game, and whether the tick ended a game.
 */
#include "tests/support/random_player.h"

EngineActionOutcome PlayOnEngine(EngineHarness& harness, const PlayerAction& action,
                                 NewGameClockSteps clockSteps) {
    EngineActionOutcome outcome;
    switch (action.event) {
        case PlayerEvent::Tick: {
            // A game counts as ended only when this very tick stopped a timer that was running; a
            // tick arriving with the timer already stopped reports no end.
            const bool wasRunning = harness.timer.running;
            harness.game.TurnTick();
            outcome.ticked = true;
            outcome.gameEnded = wasRunning && !harness.timer.running;
            break;
        }
        case PlayerEvent::KeyDown:
            harness.game.HandleKeyDown(action.key);
            break;
        case PlayerEvent::KeyUp:
            harness.game.HandleKeyUp(action.key);
            break;
        case PlayerEvent::Easy:
            // The clock moves on before the command runs, so the new game sees the later time; an
            // easy step of 7 from 100 seconds gives 107.
            harness.clock.seconds += clockSteps.easy;
            harness.game.EasyCommand();
            outcome.newGame = true;
            break;
        case PlayerEvent::Hard:
            harness.clock.seconds += clockSteps.hard;
            harness.game.HardCommand();
            outcome.newGame = true;
            break;
        case PlayerEvent::Paint:
            harness.Paint();
            break;
    }
    return outcome;
}
