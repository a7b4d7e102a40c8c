// Shots the way a player takes them: from what is on screen (ball positions
// and velocities), never from the game's internals.
#pragma once

namespace nurariko::replay {

class Session;

// Moves the pointer to where ball b's centre will be when a bullet fired at
// the next Tick reaches the target (bullets fly five Ticks).
void Aim(Session& session, int ball);
// Aims and fires until ball b is captured; throws ScriptError after maxTicks
// or when another ball is captured instead.
void Capture(Session& session, int ball, int maxTicks);
// Captures the four balls that spell the round's next unjudged idiom, in
// order (right) or in another order (wrong).
void Answer(Session& session, bool right);

}  // namespace nurariko::replay
