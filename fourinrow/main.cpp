// fourinrow: four-in-a-row against the machine at the console.
#include "partida.h"

int main() {
    return juega();
}
