// What a hidden screen keeps in memory, and what it gives back.
#pragma once

namespace shell {

class Screen;

/**
 * A hidden screen keeps its contents, not its pixels: its window's paint buffer goes back to the
 * system, and so does its rendered picture unless `next` shows the same one, and the C library
 * returns the freed heap. Both are drawn afresh, whole, when the screen is shown again.
 */
void letGoOfHidden(Screen &hidden, const Screen &next);

} // namespace shell
