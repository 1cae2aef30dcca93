// Game record: tag lines, movetext layout in English letters, standard results and escaping,
// and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "consola_ayuda.h"
#include "registro.h"
#include "transcripcion.h"

namespace {

namespace fs = std::filesystem;

// The seven answers in the order the questions ask them; the result comes last and is the one
// answer that varies between tests.
std::vector<std::string> respuestas_con(const std::string& resultado) {
    return {"Evento", "Sitio", "2026.12.14", "1", "Ana", "Luis", resultado};
}

// Starts with two line breaks, which set a record apart from whatever precedes it in the file. The
// Result tag is left out because each test appends its own.
const std::string etiquetas_sin_resultado =
    "\n\n"
    "[Event \"Evento\"]\n"
    "[Site \"Sitio\"]\n"
    "[Date \"2026.12.14\"]\n"
    "[Round \"1\"]\n"
    "[White \"Ana\"]\n"
    "[Black \"Luis\"]\n";

// 1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. d3 d6 6. Bg5 h6
const std::vector<int> doce_medias = {mov("e2", "e4"),      mov("e7", "e5"), mov("g1", "f3"),
                                      mov("b8", "c6"),      mov("f1", "c4"), mov("f8", "c5"),
                                      enroque_corto_blanco, mov("g8", "f6"), mov("d2", "d3"),
                                      mov("d7", "d6"),      mov("c1", "g5"), mov("h7", "h6")};

TEST(registro, partida_vacia) {
    // With no moves, one blank stands before the result. A move brings its own trailing blank,
    // which is why "h6  0-1" below has two.
    EXPECT_EQ(texto_del_log({}, respuestas_con("1-0")), etiquetas_sin_resultado + "[Result \"1-0\"]\n 1-0\n");
}

// The first line holds 11 half-moves; the 12th starts the next line, and two blanks precede the result.
TEST(registro, lineas_de_once_y_de_diez) {
    // Dropping the last of the twelve half-moves leaves a game that ends on White's sixth move,
    // exactly at the line limit.
    const std::vector<int> once(doce_medias.begin(), doce_medias.end() - 1);
    // The blank after Bg5 stays before the line break, and the break is written even when no move
    // follows, so the result then begins a line of its own.
    const std::string primera = "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. d3 d6 6. Bg5 \n";
    EXPECT_EQ(texto_del_log(once, respuestas_con("0-1")),
              etiquetas_sin_resultado + "[Result \"0-1\"]\n" + primera + " 0-1\n");
    EXPECT_EQ(texto_del_log(doce_medias, respuestas_con("0-1")),
              etiquetas_sin_resultado + "[Result \"0-1\"]\n" + primera + "h6  0-1\n");
}

// The tag keeps the answer as typed, except that 0.5-0.5 becomes 1/2-1/2. The movetext must end in
// one of four standard marks, so an unrecognised or empty answer ends it with *.
TEST(registro, resultados) {
    struct caso {
        const char* respuesta;
        const char* etiqueta;
        const char* final;
    };
    const caso casos[] = {
        {"1-0", "1-0", "1-0"},
        {"0-1", "0-1", "0-1"},
        {"1/2-1/2", "1/2-1/2", "1/2-1/2"},
        {"0.5-0.5", "1/2-1/2", "1/2-1/2"},
        {"*", "*", "*"},
        {"gano yo", "gano yo", "*"},
        {"", "", "*"},
        {"\"1-0\"", "\\\"1-0\\\"", "*"},
    };
    for (const caso& c : casos)
        EXPECT_EQ(texto_del_log({}, respuestas_con(c.respuesta)),
                  etiquetas_sin_resultado + "[Result \"" + c.etiqueta + "\"]\n " + c.final + "\n")
            << c.respuesta;
}

TEST(registro, comillas_y_barras_escapadas) {
    const std::string texto = texto_del_log({}, {"El \"Open\"", "C:\\club", "", "", "", "", "*"});
    // Read past the C++ escapes: each quote gains a backslash in the file, and C:\club is written
    // with two backslashes.
    EXPECT_NE(texto.find("[Event \"El \\\"Open\\\"\"]\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[Site \"C:\\\\club\"]\n"), std::string::npos) << texto;
}

// Control characters would break the tag line for readers: each is written as one blank.
TEST(registro, caracteres_de_control_como_blancos) {
    using namespace std::string_literals;
    // The s suffix keeps the text after the embedded zero byte. The literal is split before e and
    // f because both are hex digits and would otherwise be read as part of the preceding \x
    // escape.
    const std::string con_control = "a\rb\0c\td\x1b"s + "e\x7f"s + "f\x01\x1f"s;
    // Bytes from 0x80 up must pass unchanged, though they are negative where char is signed.
    const std::string texto = texto_del_log({}, {con_control, "\x80\xc3\xb1", "", "", "", "", "*"});
    EXPECT_NE(texto.find("[Event \"a b c d e f  \"]\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[Site \"\x80\xc3\xb1\"]\n"), std::string::npos) << texto;
}

// hacer_log runs in a scratch directory of its own, so log.pgn can be prepared as needed.
class registro_archivo : public prueba_con_carpeta {
protected:
    void SetUp() override {
        prueba_con_carpeta::SetUp();
        antes_ = fs::current_path();
        fs::current_path(carpeta);
    }
    // The working directory belongs to the whole process, so it is put back for later tests,
    // before the base class tears down.
    void TearDown() override {
        fs::current_path(antes_);
        prueba_con_carpeta::TearDown();
    }
    fs::path antes_;
};

// Whole content of log.pgn in the current directory.
std::string lee_archivo_de_prueba() {
    // Binary mode keeps line ends as written, so a stray carriage return would show. A file that
    // cannot be opened reads as an empty string.
    std::ifstream archivo(archivo_log, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>());
}

const std::string preguntas =
    "De que evento se tratava? Donde se jugo? Que dia?(aaaa.mm.dd) Que ronda? Quien llevaba blancas? "
    "Quien llevaba negras? Con que resultado acabo? (0-1, 1-0 o 0.5-0.5) ";

TEST_F(registro_archivo, dos_registros_seguidos) {
    // The first line stands for the rest of the command line, which hacer_log discards before
    // reading the seven answers.
    const std::string guion = "resto de la linea\nEvento\nSitio\n2026.12.14\n1\nAna\nLuis\n1-0\n";
    for (int vez = 0; vez < 2; ++vez) {
        consola_simulada consola(guion);
        hacer_log({mov("e2", "e4")});
        EXPECT_EQ(consola.salida(), preguntas + "Ya esta hecho!\n");
    }
    // The second call must append to log.pgn, not replace it.
    const std::string uno = etiquetas_sin_resultado + "[Result \"1-0\"]\n1. e4  1-0\n";
    EXPECT_EQ(lee_archivo_de_prueba(), uno + uno);
}

// Answers sent with carriage-return line ends are written without the carriage return.
TEST_F(registro_archivo, respuestas_con_retorno_de_carro) {
    consola_simulada consola("s\r\nEvento\r\nSitio\r\n2026.12.14\r\n1\r\nAna\r\nLuis\r\n1-0\r\n");
    hacer_log({mov("e2", "e4")});
    EXPECT_EQ(lee_archivo_de_prueba(), etiquetas_sin_resultado + "[Result \"1-0\"]\n1. e4  1-0\n");
}

TEST_F(registro_archivo, archivo_que_no_se_puede_abrir) {
    // A directory holding the log's name makes opening the file fail.
    fs::create_directory(archivo_log);
    consola_simulada consola("\nEvento\nSitio\n2026.12.14\n1\nAna\nLuis\n1-0\nnew\n");
    hacer_log({});
    EXPECT_EQ(consola.salida(), preguntas + "No se pudo escribir el log en log.pgn, no esta hecho\n");
    // All seven answers are consumed even though writing fails, so none is left to be taken for a
    // command.
    EXPECT_EQ(consola.sin_leer(), "new\n");
}

TEST_F(registro_archivo, fin_de_entrada_en_las_preguntas) {
    consola_simulada consola("\nEvento\nSitio\n");
    hacer_log({});
    // Input ends at the third question: a line break closes the prompt, the other four are not
    // asked, and no partial record is written.
    EXPECT_EQ(consola.salida(), "De que evento se tratava? Donde se jugo? Que dia?(aaaa.mm.dd) \n");
    EXPECT_FALSE(fs::exists(archivo_log));
}

}  // namespace
