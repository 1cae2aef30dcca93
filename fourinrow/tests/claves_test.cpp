// The generator, the key table, incremental keys and the file of lost positions.
#include "claves.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    // With seed 1 the second output is still the plain product, 16807 * 16807 = 282475249, because
    // it lies below the modulus 2147483647. Only later outputs show the reduction, which the long
    // run below covers.
    rnd_seed = 1;
    EXPECT_EQ(rnd(), 16807);
    EXPECT_EQ(rnd(), 16807L * 16807L);
    // The seed is set back so that the loop's last output is the 10000th from seed 1; going on
    // from above it would be the 10002nd.
    rnd_seed = 1;
    long ultimo = 0;
    for (int i = 0; i < 10000; ++i)
        ultimo = rnd();
    EXPECT_EQ(ultimo, 1043618065);  // the generator's published check value
}

TEST(fourinrow_claves, cada_partida_toma_las_126_salidas_siguientes) {
    // Both games' numbers are drawn first as one unbroken sequence, then the generator is rewound
    // so that the tables can be compared with it. One table takes 126 numbers, three planes of 42
    // cells.
    rnd_seed = 1;
    std::vector<long> salidas;
    for (int i = 0; i < 2 * 126; ++i)
        salidas.push_back(rnd());
    rnd_seed = 1;
    for (int partida = 0; partida < 2; ++partida) {
        inicia_hash();
        // The second table must start at output 126, counting from 0, so inicia_hash has to go on
        // from the generator's state and not reseed it. The loops below also fix the filling
        // order: plane, then column, then row.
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
    // A key starts from 1, not 0, and takes in one number per cell, so even an empty cell
    // contributes its number from the empty plane.
    long vacio = 1;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            vacio ^= zorbist[plano_vacia][c][r];
    EXPECT_EQ(position_key, vacio);

    meter(t, 3, true);
    // A drop changes one cell: XOR with its empty-plane number takes that out, XOR with the
    // piece's number puts the piece in. The same two XORs undo it, which is why sacar brings back
    // the empty board's key.
    EXPECT_EQ(position_key, vacio ^ zorbist[plano_vacia][3][0] ^ zorbist[plano_cero][3][0]);
    sacar(t, 3);
    EXPECT_EQ(position_key, vacio);

    std::mt19937 azar(7);
    bool lado = true;
    for (int paso = 0; paso < 3000; ++paso) {
        const int c = static_cast<int>(azar() % columnas);
        // About one step in three lifts a piece, including from empty columns, and drops also hit
        // full ones, so the walk checks that calls which change nothing leave the key alone. The
        // side changes only after a drop that took place.
        if (azar() % 3 == 0) {
            sacar(t, c);
        } else if (meter(t, c, lado)) {
            lado = !lado;
        }
        ASSERT_EQ(position_key, calcula_key(t)) << "paso " << paso;
        // The table's numbers are positive and below 2^31, and XOR can set no higher bit, so a key
        // is never negative.
        ASSERT_GE(position_key, 0);
    }
}

// A fresh directory for one test's table file.
class fourinrow_archivo : public prueba_con_carpeta {
protected:
    void SetUp() override {
        prueba_con_carpeta::SetUp();
        ruta = (carpeta / "hash.txt").string();
    }

    // guarda_hash_en with its printed lines.
    std::string guarda() {
        ::testing::internal::CaptureStdout();
        // Standard output is captured only around the save, so the returned text holds exactly its
        // progress lines, its count and, on failure, its message.
        guarda_hash_en(ruta);
        return ::testing::internal::GetCapturedStdout();
    }

    std::string ruta;
};

TEST_F(fourinrow_archivo, sin_archivo_la_cache_empieza_vacia_y_se_crea) {
    // This value is put in before loading to show that a load drops the earlier contents of the
    // cache, even when there is no file to read.
    pon_valor(valoraciones, 5, 7);
    carga_hash_de(ruta);
    EXPECT_EQ(cuantas_valoraciones(valoraciones), 0u);
    pon_valor(valoraciones, 900, -100001);
    pon_valor(valoraciones, 30, -10003);
    pon_valor(valoraciones, 31, -100);  // not below the loss threshold
    pon_valor(valoraciones, 32, 100000);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 2\n");
    // Only the keys of lost positions are written, without their values, and in ascending order
    // although 900 was stored first.
    EXPECT_EQ(lee_archivo(ruta), "30\n900\n");
}

TEST_F(fourinrow_archivo, carga_cada_clave_una_vez_como_perdida) {
    // Seven numbers, six of them different: 12 comes twice. Of these, -4 and 99999999999 lie
    // outside the range of keys and stay out of the cache, which leaves four entries, while the
    // count printed on saving includes them and gives 6.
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
    // Reading stopped at the word, so the 8 after it is unknown to the loader and is written again
    // as new. The count is of the keys 1, 5, 6 and 8, and the text already in the file stays
    // untouched ahead of the appended lines.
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
    // Saving twice in a row must add nothing the second time, so a successful save has to remember
    // key 9 as already in the file. The repeated 40 is kept in the file but counts once.
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 3\n");
    EXPECT_EQ(lee_archivo(ruta), "40\n40\n3\n9\n");
}

TEST_F(fourinrow_archivo, una_linea_cortada_no_se_junta_con_las_nuevas) {
    escribe_archivo(ruta, "11\n123");
    carga_hash_de(ruta);
    pon_valor(valoraciones, 456, -100001);
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 3\n");
    // The save ends the open line before appending; otherwise 123 and 456 would run together and
    // load as the single key 123456.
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

// The numbers of the file at ruta as the loader reads them.
std::vector<long long> numeros_leidos(const std::string& ruta) {
    std::vector<long long> numeros;
    // The reader hands over its numbers in batches, a pointer and a length; appending each batch
    // keeps the order of the file.
    recorre_numeros(ruta, [&](const long long* tanda, std::size_t n) {
        numeros.insert(numeros.end(), tanda, tanda + n);
    });
    return numeros;
}

TEST_F(fourinrow_archivo, lee_los_numeros_como_un_flujo) {
    // The expected result is whatever stream extraction gives. For example, 12-5+6 reads as 12, -5
    // and 6, while 9223372036854775808 overflows and ends the reading before the 1. The text with
    // a zero byte needs its explicit length of 3, and its literal is split so that the 4 isn't
    // taken into the octal escape.
    const std::vector<std::string> textos = {
        "",
        "\n",
        "1 2\t3\v4\f5\r6\n7",
        "12abc 5",
        "12-5+6 -0 +0",
        "- 5",
        "+-5",
        "9223372036854775807 1",
        "9223372036854775808 1",
        "-9223372036854775808 1",
        "-9223372036854775809 1",
        "000000000000000000000000000042 7",
        "1e5",
        "0x10",
        std::string("3\0"
                    "4",
                    3),
        "5\n6\nbasura\n8\n",
    };
    for (const std::string& texto : textos) {
        escribe_archivo(ruta, texto);
        EXPECT_EQ(numeros_leidos(ruta), ref_numeros(ruta)) << texto;
    }
    // Random texts of digits, signs, blanks and other bytes, long enough to cross the reader's blocks.
    std::mt19937 azar(3);
    const std::string letras = "0123456789012345678901234567890123456789 \n\n\n\t-+x";
    for (int caso = 0; caso < 20; ++caso) {
        std::string texto;
        const std::size_t largo = caso < 10 ? 200 : 3000000;
        while (texto.size() < largo) {
            const char letra = letras[azar() % letras.size()];
            // Other bytes rarely, so that reading mostly goes on to the end.
            if ((letra == 'x' || letra == '+' || letra == '-') && azar() % 2000 != 0) continue;
            texto += letra;
        }
        escribe_archivo(ruta, texto);
        const std::vector<long long> esperados = ref_numeros(ruta);
        ASSERT_EQ(numeros_leidos(ruta), esperados) << "caso " << caso;
    }
}

TEST_F(fourinrow_archivo, un_guardado_cortado_deja_el_archivo_como_estaba) {
    std::string antes;
    for (int i = 0; i < 20; ++i)
        antes += std::to_string(1000000 + i) + "\n";
    antes += "123";  // a line cut short: the save would begin by ending it
    escribe_archivo(ruta, antes);
    // The file has 20 lines of 8 bytes and an unfinished one of 3, 163 bytes in all. The thousand
    // new keys need about 8000 more, far beyond the 100 bytes that the limit will leave.
    carga_hash_de(ruta);
    for (long clave = 5000000; clave < 5001000; ++clave)
        pon_valor(valoraciones, clave, -100001);
    // A file size limit a little above the file: the save's write stops part-way with an error.
    rlimit limite_antes{};
    getrlimit(RLIMIT_FSIZE, &limite_antes);
    // Only the soft limit is lowered; with the hard one unchanged, the process may raise it again
    // afterwards.
    rlimit limite = limite_antes;
    limite.rlim_cur = antes.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const std::string impreso = guarda();
    setrlimit(RLIMIT_FSIZE, &limite_antes);
    EXPECT_EQ(impreso, "Operacion 1/2\nOperacion 2/2\nNo se ha podido guardar el hash en " + ruta +
                           "\nEl hash tiene 21\n");
    // Byte for byte as before: neither the part that was written nor the newline closing 123 may
    // remain. The count of 21 agrees, and the failed keys must still be pending for the next save
    // to write them.
    EXPECT_EQ(lee_archivo(ruta), antes);
    // Without the limit the same save goes through whole.
    EXPECT_EQ(guarda(), "Operacion 1/2\nOperacion 2/2\nEl hash tiene 1021\n");
    carga_hash_de(ruta);
    EXPECT_EQ(cuantas_valoraciones(valoraciones), 1021u);
}

TEST_F(fourinrow_archivo, una_senal_de_terminar_espera_a_que_acabe_el_guardado) {
    // The file is a pipe that this test reads, so the save's write is held up until the signal is sent.
    fs::remove(ruta);
    ASSERT_EQ(mkfifo(ruta.c_str(), 0600), 0);
    vacia_valoraciones(valoraciones);
    std::string esperado;
    for (long clave = 3000000; clave < 3100000; ++clave) {
        pon_valor(valoraciones, clave, -100001);
        esperado += std::to_string(clave) + "\n";
    }
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        std::freopen("/dev/null", "w", stdout);
        guarda_hash_en(ruta);
        _exit(0);
    }
    // The save first reads the file (empty), then opens it to append.
    ::close(::open(ruta.c_str(), O_WRONLY));
    const escrito_interrumpido r = lee_tubo_terminando(ruta, hijo);
    EXPECT_EQ(r.leido.size(), esperado.size());
    EXPECT_TRUE(r.leido == esperado);
    // The signal still ends the program, once the save is written.
    EXPECT_TRUE(WIFSIGNALED(r.estado) && WTERMSIG(r.estado) == SIGTERM) << r.estado;
}

}  // namespace
