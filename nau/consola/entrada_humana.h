// Human move entry: the legal moves listed with numbers, and the choice of one by its number.
#pragma once

#include "tablero.h"

// Legal moves of the side to move in the order the menu numbers them: by origin square, then generator order.
lista_movs movimientos_del_menu(tablero& board);

// Lists the legal moves of the side to move and returns the one whose number the human types,
// reading one word per attempt and leaving the rest of its line unread; sin_jugada at end of input.
int menu_a_prueva(tablero& board);
