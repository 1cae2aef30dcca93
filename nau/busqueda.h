// Search settings and the alpha-beta search with quiescence.
#pragma once

// Depth of the main search used by the engine turn (the console accepts 1 to 6).
extern int prof;

// Depth given to the quiescence search at every leaf (the console accepts 0 to 4).
extern int qprof;
