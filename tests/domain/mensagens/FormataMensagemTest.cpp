#include "domain/mensagens/Erro.h"

#include <gtest/gtest.h>

namespace {

struct Caso
{
    uint16_t codigo;
    const char *argumentos;
    const char *esperado;
};

TEST(FormataMensagem, RegrasDosArgumentos)
{
    const Caso casos[] = {
        // No placeholder: the arguments, all of them, follow ": ".
        {35, "", "CPF inválido."},
        {35, "abc", "CPF inválido: abc."},
        {35, "a;b", "CPF inválido: a;b."},
        {0, "", "Sem erro."},
        // One placeholder: what is left over follows ": ".
        {34, "a;b", "CPF/CNPJ inválido: a: b."},
        {34, "a;bc", "CPF/CNPJ inválido: a: bc."},
        {34, "a;", "CPF/CNPJ inválido: a."},
        // An empty argument at the end of the text takes only the placeholder.
        {34, "", "CPF/CNPJ inválido: ."},
        {238, "", "Outros (especificar) inválido ou não informado."},
        {238, ": Outros", "Outros (especificar) inválido ou não informado: Outros."},
        // A missing or empty argument takes the character after it along.
        {46, "12345678000195",
         "Já existe declaração para o CNPJ 12345678000195 no ano-calendário  Utilize a opção "
         "abrir no menu declaração ou corrija."},
        {291, "CPF;;nome", "O CPF do não pode ser igual ao nome do declarante."},
        {290, "", "Caracteres inválidos  |."},
        // Questions get no full stop, wherever the "?" comes from.
        {13, "JOSE;3533", "Confirma a exclusão do beneficiário JOSE para o código 3533?"},
        {15, "", "Deseja sair do programa?"},
        {34, "quem?", "CPF/CNPJ inválido: quem?"},
        // Texts that already end in "." or a blank still get their stop.
        {299, "",
         "Já existe Zelm para o declarante no ano-calendário. As informações constantes do registro DECPJ "
         "serão desconsideradas.."},
        {140, "",
         "Arquivo com extensão \"dbk\" é uma cópia de segurança. Utilize a opção ferramentas - cópia de "
         "segurança - restaurar ."},
        {33, "", "Fundos ou clubes de investimentos preenchidos.  Não serão gravados para a entrega na QVT."},
        // An argument is put in as it is, never read as a placeholder.
        {34, "%s;x", "CPF/CNPJ inválido: %s: x."},
        {296, "1;2015",
         "Já existe declaração para o CNPJ 1, ano-calendário 2015.\rPara restaurar a cópia de "
         "segurança de outro estabelecimento é necessário excluir a declaração constante na "
         "base.\rCertifique-se de que a declaração não é mais necessária."},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(TErro::FormataMensagem(caso.codigo, QString::fromUtf8(caso.argumentos)),
                  QString::fromUtf8(caso.esperado))
            << "mensagem " << caso.codigo << " com \"" << caso.argumentos << "\"";
    }
}

} // namespace
