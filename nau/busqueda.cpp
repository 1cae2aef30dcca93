// GAP: the search is not written yet; only the settings the console reads live here.
#include "busqueda.h"

int prof = 4;
int qprof = 2;
