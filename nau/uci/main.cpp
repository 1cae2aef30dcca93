// nau_uci: the nau chess engine speaking the Universal Chess Interface on standard input and output.
#include "protocolo.h"

int main() {
    dialogo_uci();
    return 0;
}
