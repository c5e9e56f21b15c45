// A stand-in for the authority's transmitter library, built by the project
// for the tests. Each file's name steers the answer: "resultado<N>" in it
// gives result N (else 0); the message names the file on two lines; for 0
// and 2 the receipt (the same name with "REC" for its last three letters) is
// left beside the file. Beside it also goes "<file>.chamada" with the
// current folder and the certificate flag the call saw.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {
int ResultadoDoNome(const std::string &caminho)
{
    const std::string marca = "resultado";
    const size_t posicao = caminho.rfind(marca);
    return posicao == std::string::npos ? 0 : std::atoi(caminho.c_str() + posicao + marca.size());
}

void Escreve(const std::string &caminho, const std::string &conteudo)
{
    if (FILE *arquivo = std::fopen(caminho.c_str(), "wb")) {
        std::fwrite(conteudo.data(), 1, conteudo.size(), arquivo);
        std::fclose(arquivo);
    }
}
} // namespace

#ifndef SEM_ENVIO
extern "C" __attribute__((visibility("default"))) int
EnviarDeclaracaoEx(uintptr_t, char *caminho, int certificado, char *mensagem, char *)
{
    const std::string arquivo(caminho);
    const int resultado = ResultadoDoNome(arquivo);
    const size_t barra = arquivo.rfind('/');
    const std::string nome = barra == std::string::npos ? arquivo : arquivo.substr(barra + 1);
    std::snprintf(mensagem, 1024, "Arquivo %s\nresultado %d", nome.c_str(), resultado);

    char atual[4096] = {};
    if (getcwd(atual, sizeof atual - 1) == nullptr)
        atual[0] = '\0';
    Escreve(arquivo + ".chamada", std::string(atual) + "\n" + std::to_string(certificado) + "\n");
    if ((resultado == 0 || resultado == 2) && arquivo.size() > 3)
        Escreve(arquivo.substr(0, arquivo.size() - 3) + "REC", "recibo");
    return resultado;
}
#else
extern "C" __attribute__((visibility("default"))) int OutraFuncao()
{
    return 0;
}
#endif
