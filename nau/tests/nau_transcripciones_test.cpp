// The nau console as a user meets it: every case folder under transcripciones/ is one session.
#include <gtest/gtest.h>

#include "mascara_nau.h"
#include "transcripcion.h"

namespace {

class sesiones : public ::testing::TestWithParam<std::string> {};

TEST_P(sesiones, sesion) {
    EXPECT_TRUE(comprueba_caso(BINARIO, GetParam(), enmascara_nau));
}

INSTANTIATE_TEST_SUITE_P(casos, sesiones, ::testing::ValuesIn(casos_en(CARPETA_CASOS)), nombre_de_caso);

}  // namespace
