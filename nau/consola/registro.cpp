// The game record: tag answers asked at the console and the game appended to log.pgn as one piece.
#include "registro.h"

#include <array>
#include <iostream>

#include "guardado.h"
#include "hacer_movimiento.h"
#include "lectura.h"
#include "notacion.h"
#include "tablero.h"

namespace {

// One tag: its console prompt and the opening text of its line in the file.
struct etiqueta {
    const char* pregunta;
    const char* apertura;
};

constexpr std::array<etiqueta, 7> etiquetas = {{
    {"De que evento se tratava? ", "[Event "},
    {"Donde se jugo? ", "[Site "},
    {"Que dia?(aaaa.mm.dd) ", "[Date "},
    {"Que ronda? ", "[Round "},
    {"Quien llevaba blancas? ", "[White "},
    {"Quien llevaba negras? ", "[Black "},
    {"Con que resultado acabo? (0-1, 1-0 o 0.5-0.5) ", "[Result "},
}};
constexpr std::size_t indice_resultado = 6;

// The prompt's own spelling of a draw, written as the standard result.
constexpr const char* tablas_de_la_pregunta = "0.5-0.5";
constexpr const char* tablas_estandar = "1/2-1/2";
constexpr std::array<const char*, 4> resultados_estandar = {"1-0", "0-1", "1/2-1/2", "*"};
constexpr const char* resultado_desconocido = "*";

// Half-moves on every movetext line after the first, which holds one more.
constexpr std::size_t medias_por_linea = 10;

// Character codes a tag value cannot hold: the control characters.
constexpr unsigned char ultimo_de_control = 31;
constexpr unsigned char borrado = 127;

// Tag value as readers see the text typed: a backslash before every double quote and backslash, and
// each control character, which would break the tag line, written as one blank.
std::string escapado(const std::string& valor) {
    std::string texto;
    for (const char c : valor) {
        const auto codigo = static_cast<unsigned char>(c);
        if (codigo <= ultimo_de_control || codigo == borrado) {
            texto += ' ';
            continue;
        }
        if (c == '"' || c == '\\') texto += '\\';
        texto += c;
    }
    return texto;
}

// Result as tag and movetext carry it: the prompt's draw becomes 1/2-1/2, other answers stay.
std::string resultado_de_etiqueta(const std::string& respuesta) {
    return respuesta == tablas_de_la_pregunta ? tablas_estandar : respuesta;
}

// Result that ends the movetext: a standard result, or "*" for any other answer.
std::string resultado_final(const std::string& etiqueta_resultado) {
    for (const char* estandar : resultados_estandar)
        if (etiqueta_resultado == estandar) return etiqueta_resultado;
    return resultado_desconocido;
}

// Numbered movetext of partida replayed from the initial position, lines of 11 then 10 half-moves.
std::string movetext(const std::vector<int>& partida) {
    std::string texto;
    tablero reproduciendo;
    inicialize_board(reproduciendo);
    for (std::size_t i = 0; i < partida.size(); ++i) {
        if (i % 2 == 0) texto += std::to_string(i / 2 + 1) + ". ";
        texto += enterohumano(partida[i], reproduciendo, true) + " ";
        if (i % medias_por_linea == 0 && i != 0) texto += "\n";
        makemove(partida[i], reproduciendo, false);
    }
    return texto;
}

}  // namespace

std::string texto_del_log(const std::vector<int>& partida, const std::vector<std::string>& respuestas) {
    const std::string resultado = resultado_de_etiqueta(respuestas[indice_resultado]);
    std::string texto = "\n\n";
    for (std::size_t t = 0; t < etiquetas.size(); ++t) {
        const std::string valor = t == indice_resultado ? resultado : respuestas[t];
        texto += std::string(etiquetas[t].apertura) + "\"" + escapado(valor) + "\"]\n";
    }
    texto += movetext(partida) + " " + resultado_final(resultado) + "\n";
    return texto;
}

void hacer_log(const std::vector<int>& partida) {
    descarta_resto_de_linea();
    std::vector<std::string> respuestas(etiquetas.size());
    for (std::size_t t = 0; t < etiquetas.size(); ++t) {
        std::cout << etiquetas[t].pregunta;
        if (!lee_linea(respuestas[t])) {
            std::cout << "\n";  // the prompt's line is ended; nothing is written
            return;
        }
    }
    // A record begins with its own empty lines, so a cut last line of the file is left as it is.
    if (anade_entero(archivo_log, texto_del_log(partida, respuestas), linea_cortada::se_deja))
        std::cout << "Ya esta hecho!\n";
    else
        std::cout << "No se pudo escribir el log en " << archivo_log << ", no esta hecho\n";
}
