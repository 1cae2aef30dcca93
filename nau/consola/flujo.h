// Game flow: the step command, take-back, draw, resignation and the record question.
#pragma once

// Ends the game when it is over (mate, stalemate, fifty moves, repetition), else lets the side to move play;
// false when the input ended while the human's move was awaited.
bool paso();

// Takes back the last half-move by replaying the game without it.
void deshaz();

// Announces a draw and offers the record; the game goes on.
void tablas();

// Announces a resignation and offers the record; the game goes on.
void abandona();

// Offers the record of the game so far.
void mklog();
