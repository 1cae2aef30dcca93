// The generator, the key table, incremental keys and the file of lost positions.
#include "claves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "archivo.h"
#include "referencia.h"
#include "transcripcion.h"
#include "valoraciones.h"

namespace fs = std::filesystem;

namespace {

TEST(fourinrow_claves, generador_park_miller) {
    rnd_seed = 1;
    EXPECT_EQ(rnd(), 16807);
    EXPECT_EQ(rnd(), 16807L * 16807L);
    rnd_seed = 1;
    long ultimo = 0;
    for (int i = 0; i < 10000; ++i)
        ultimo = rnd();
    EXPECT_EQ(ultimo, 1043618065);  // the generator's published check value
}

TEST(fourinrow_claves, cada_partida_toma_las_126_salidas_siguientes) {
    rnd_seed = 1;
    std::vector<long> salidas;
    for (int i = 0; i < 2 * 126; ++i)
        salidas.push_back(rnd());
    rnd_seed = 1;
    for (int partida = 0; partida < 2; ++partida) {
        inicia_hash();
        int i = partida * 126;
        for (int plano = 0; plano < planos; ++plano)
            for (int c = 0; c < columnas; ++c)
                for (int r = 0; r < filas; ++r)
                    EXPECT_EQ(zorbist[plano][c][r], salidas[i++]);
    }
    EXPECT_EQ(zorbist[0][0][0], salidas[126]);
}

TEST(fourinrow_claves, clave_incremental_igual_a_la_calculada) {
    rnd_seed = 1;
    inicia_hash();
    tablero t;
    poneracero(t);
    position_key = calcula_key(t);
    long vacio = 1;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            vacio ^= zorbist[plano_vacia][c][r];
    EXPECT_EQ(position_key, vacio);

    meter(t, 3, true);
    EXPECT_EQ(position_key, vacio ^ zorbist[plano_vacia][3][0] ^ zorbist[plano_cero][3][0]);
    sacar(t, 3);
    EXPECT_EQ(position_key, vacio);

    std::mt19937 azar(7);
    bool lado = true;
    for (int paso = 0; paso < 3000; ++paso) {
        const int c = static_cast<int>(azar() % columnas);
        if (azar() % 3 == 0) {
            sacar(t, c);
        } else if (meter(t, c, lado)) {
            lado = !lado;
        }
        ASSERT_EQ(position_key, calcula_key(t)) << "paso " << paso;
        ASSERT_GE(position_key, 0);
    }
}

// A fresh directory for one test's table file.
class fourinrow_archivo : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta =
            fs::temp_directory_path() / ("fir_hash_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        ruta = (carpeta / "hash.txt").string();
    }
    void TearDown() override { fs::remove_all(carpeta); }

    // guarda_hash_en with its printed lines.
    std::string guarda() {
        ::testing::internal::CaptureStdout();
        guarda_hash_en(ruta);
        return ::testing::internal::GetCapturedStdout();
    }

    fs::path carpeta;
    std::string ruta;
};

TEST_F(fourinrow_archivo, sin_archivo_la_cache_empieza_vacia_y_se_crea) {
    pon_valor(valoraciones, 5, 7);
    carga_hash_de(ruta);
    EXPECT_EQ(cuantas_valoraciones(valoraciones), 0u);
    pon_valor(valoraciones, 900, -100001);
    pon_valor(valoraciones, 30, -10003);
    pon_valor(valoraciones, 31, -100);  // not below the loss threshold
    pon_valor(valoraciones, 32, 100000);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 2\n");
    EXPECT_EQ(lee_archivo(ruta), "30\n900\n");
}

TEST_F(fourinrow_archivo, carga_cada_clave_una_vez_como_perdida) {
    escribe_archivo(ruta, "12\n7 12\n\n2147483647\n0\n-4\n99999999999\n");
    carga_hash_de(ruta);
    const std::map<long, int> esperadas = {{0, -10000}, {7, -10000}, {12, -10000}, {2147483647, -10000}};
    EXPECT_EQ(valoraciones_ordenadas(), esperadas);
    // The keys no board can have are still keys of the file.
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 6\n");
}

TEST_F(fourinrow_archivo, lee_hasta_la_primera_palabra_que_no_es_numero) {
    escribe_archivo(ruta, "5\n6\nbasura\n8\n");
    carga_hash_de(ruta);
    EXPECT_EQ(valoraciones_ordenadas(), (std::map<long, int>{{5, -10000}, {6, -10000}}));
    pon_valor(valoraciones, 8, -100002);
    pon_valor(valoraciones, 1, -100002);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 4\n");
    EXPECT_EQ(lee_archivo(ruta), "5\n6\nbasura\n8\n1\n8\n");
}

TEST_F(fourinrow_archivo, guardar_sin_nuevas_no_cambia_el_archivo) {
    escribe_archivo(ruta, "40\n40\n3\n");
    carga_hash_de(ruta);
    pon_valor(valoraciones, 9, -100003);
    pon_valor(valoraciones, 10, 5);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 3\n");
    EXPECT_EQ(lee_archivo(ruta), "40\n40\n3\n9\n");
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 3\n");
    EXPECT_EQ(lee_archivo(ruta), "40\n40\n3\n9\n");
}

TEST_F(fourinrow_archivo, una_linea_cortada_no_se_junta_con_las_nuevas) {
    escribe_archivo(ruta, "11\n123");
    carga_hash_de(ruta);
    pon_valor(valoraciones, 456, -100001);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 3\n");
    EXPECT_EQ(lee_archivo(ruta), "11\n123\n456\n");
    carga_hash_de(ruta);
    EXPECT_EQ(valoraciones_ordenadas(), (std::map<long, int>{{11, -10000}, {123, -10000}, {456, -10000}}));
}

TEST_F(fourinrow_archivo, sin_nuevas_la_linea_cortada_se_queda_como_esta) {
    escribe_archivo(ruta, "11\n123");
    carga_hash_de(ruta);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 2\n");
    EXPECT_EQ(lee_archivo(ruta), "11\n123");
}

TEST_F(fourinrow_archivo, un_fallo_al_guardar_se_dice_y_cuenta_solo_lo_que_hay) {
    // A directory in the file's place can be read as nothing but not appended to.
    fs::create_directory(ruta);
    carga_hash_de(ruta);
    pon_valor(valoraciones, 77, -100001);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nNo se ha podido guardar el hash en " + ruta +
                            "\nEl hash tiene 0\n");
}

}  // namespace
