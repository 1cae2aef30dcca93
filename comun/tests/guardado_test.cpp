// Appending all or nothing: what reaches the file, and the file left as it was after every kind of fault.
#include "guardado.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "transcripcion.h"

namespace fs = std::filesystem;

namespace {

// Whole content of the file at ruta; none when it does not exist.
std::optional<std::string> contenido(const fs::path& ruta) {
    if (!fs::exists(ruta)) return std::nullopt;
    std::ifstream archivo(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

void escribe(const fs::path& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << texto;
}

// A fresh directory holding the file of one test.
class comun_guardado : public prueba_con_carpeta {
protected:
    void SetUp() override {
        prueba_con_carpeta::SetUp();
        ruta = carpeta / "archivo.txt";
    }

    // anade_entero run in a child process whose files may grow to limite bytes at most, with SIGXFSZ
    // left as the program found it; gives its result, or none when the child did not exit normally.
    std::optional<bool> anade_con_limite(const std::string& texto, linea_cortada ultima, rlim_t limite) {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            const rlimit tope = {limite, limite};
            ::setrlimit(RLIMIT_FSIZE, &tope);
            ::_exit(anade_entero(ruta.string(), texto, ultima) ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        if (!WIFEXITED(estado)) return std::nullopt;
        return WEXITSTATUS(estado) == 0;
    }

    fs::path ruta;
};

struct caso_anadido {
    const char* que;
    std::optional<std::string> antes;  // none: no file
    std::string texto;
    linea_cortada ultima;
    std::string despues;
};

TEST_F(comun_guardado, lo_anadido_va_detras_de_lo_que_habia) {
    const std::vector<caso_anadido> casos = {
        {"archivo nuevo", std::nullopt, "1\n2\n", linea_cortada::se_acaba, "1\n2\n"},
        {"archivo nuevo sin nada que anadir", std::nullopt, "", linea_cortada::se_acaba, ""},
        {"detras de lineas enteras", "1\n", "2\n", linea_cortada::se_acaba, "1\n2\n"},
        {"linea cortada acabada", "1\n23", "4\n", linea_cortada::se_acaba, "1\n23\n4\n"},
        {"linea cortada dejada", "[Event \"x\"]", "\n\n[Site]\n", linea_cortada::se_deja,
         "[Event \"x\"]\n\n[Site]\n"},
        {"sin nada que anadir la linea cortada se deja", "1\n23", "", linea_cortada::se_acaba, "1\n23"},
        {"archivo vacio", "", "5\n", linea_cortada::se_acaba, "5\n"},
        {"bytes raros", std::string("\0\xff", 2), "x", linea_cortada::se_acaba, std::string("\0\xff\nx", 4)},
    };
    for (const caso_anadido& caso : casos) {
        fs::remove(ruta);
        if (caso.antes) escribe(ruta, *caso.antes);
        EXPECT_TRUE(anade_entero(ruta.string(), caso.texto, caso.ultima)) << caso.que;
        EXPECT_EQ(contenido(ruta), caso.despues) << caso.que;
    }
}

TEST_F(comun_guardado, un_disco_lleno_deja_el_archivo_como_estaba) {
    const std::string previo = std::string(10000, 'x') + "\n1";
    const std::string texto(20000, 'y');
    for (const linea_cortada ultima : {linea_cortada::se_deja, linea_cortada::se_acaba}) {
        escribe(ruta, previo);
        // The size limit cuts the write part-way, as a full disk does.
        EXPECT_EQ(anade_con_limite(texto, ultima, previo.size() + 2000), false);
        EXPECT_EQ(contenido(ruta), previo);
    }
    // Without room for a single byte the file is left as it was too.
    EXPECT_EQ(anade_con_limite(texto, linea_cortada::se_acaba, previo.size()), false);
    EXPECT_EQ(contenido(ruta), previo);
}

TEST_F(comun_guardado, un_archivo_creado_por_un_guardado_fallido_se_borra) {
    EXPECT_EQ(anade_con_limite(std::string(5000, 'y'), linea_cortada::se_deja, 1000), false);
    EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(comun_guardado, lo_que_no_se_puede_abrir_ni_escribir_se_dice) {
    // A directory in the file's place cannot be opened for writing.
    fs::create_directory(ruta);
    EXPECT_FALSE(anade_entero(ruta.string(), "1\n", linea_cortada::se_acaba));
    EXPECT_TRUE(fs::is_directory(ruta));
    // A device that is always full takes no byte.
    EXPECT_FALSE(anade_entero("/dev/full", "1\n", linea_cortada::se_acaba));
    // A file in a directory that does not exist is not created.
    EXPECT_FALSE(anade_entero((carpeta / "no" / "hay").string(), "1\n", linea_cortada::se_deja));
}

TEST_F(comun_guardado, las_senales_y_el_limite_vuelven_a_estar_como_antes) {
    sigset_t antes;
    sigemptyset(&antes);
    sigaddset(&antes, SIGUSR1);
    sigset_t previas;
    sigprocmask(SIG_SETMASK, &antes, &previas);
    ASSERT_TRUE(anade_entero(ruta.string(), "1\n", linea_cortada::se_acaba));
    sigset_t despues;
    sigprocmask(SIG_SETMASK, &previas, &despues);
    for (const int senal : {SIGUSR1, SIGINT, SIGTERM, SIGHUP})
        EXPECT_EQ(sigismember(&despues, senal), sigismember(&antes, senal)) << senal;
    struct sigaction limite {};
    sigaction(SIGXFSZ, nullptr, &limite);
    EXPECT_EQ(limite.sa_handler, SIG_DFL);
}

TEST_F(comun_guardado, una_senal_de_terminar_espera_al_texto_entero) {
    // The file is a pipe read here, so the write is held up when the signal is sent.
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
    std::string texto;
    for (int i = 0; i < 100000; ++i)
        texto += std::to_string(i) + "\n";
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        anade_entero(ruta.string(), texto, linea_cortada::se_acaba);
        ::_exit(0);
    }
    const escrito_interrumpido r = lee_tubo_terminando(ruta.string(), hijo);
    EXPECT_EQ(r.leido.size(), texto.size());
    EXPECT_TRUE(r.leido == texto);
    // The signal still ends the process, once the text is written.
    EXPECT_TRUE(WIFSIGNALED(r.estado) && WTERMSIG(r.estado) == SIGTERM) << r.estado;
}

}  // namespace
