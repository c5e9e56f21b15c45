/*
 * Sets up declarations for pending-items checks and runs the check in a real frame. A test makes a
 * declaration with declaracaoLimpa, spoils what it wants to see reported, and passes the key from
 * entrada to verifica. That fills the list of the frame, which descricoes and contaComCodigo then
 * read back. The frame is built on the first call of quadro and kept for the rest of the test, so
 * successive checks share it.
 */
#pragma once

#include "domain/itens/ZelmItem.h"
#include "domain/valores/Dinheiro.h"
#include "editing/DeclaracaoTeste.h"
#include "editing/FrZelmVerifica.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

#include <QVBoxLayout>

#include <memory>

// A beneficiary item without fault in the declarant's own part.
inline void SalvaItemTeste(TZelm &declaracao, const QString &base, const QString &nome)
{
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    // The base comes without check digits, which are worked out here: 123456789 is stored as
    // 12345678909.
    item.Beneficiario().SetNi(base + TNi::CalculaDigitosNi(base));
    item.Beneficiario().Nome().SetTexto(nome);
    item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(3000));
    item.Tributaveis().GetImpostoRetido(1).SetValor(Dinheiro::deInteiro(100));
    Itens(declaracao).SalvaItem(item);
}

// Declarations of the test's catalogue made for a pending-items check: a
// responsible person and a responsible before the CNPJ without fault and,
// unless told otherwise, one beneficiary item without fault.
class TesteVerificacao : public TesteDeclaracao
{
protected:
    ~TesteVerificacao() override { m_host.reset(); }

    // The year is fixed at 2015, and titulo relies on that. The base is given without check
    // digits, and a test with several declarations needs a different base for each.
    TZelm &declaracaoLimpa(const QString &base = QStringLiteral("112223330001"), int natureza = 0,
                           bool comItem = true)
    {
        TZelm &declaracao = cria(comDigitos(base), QStringLiteral("2015"), natureza);
        TResponsavel &responsavel = declaracao.GetResponsavel();
        responsavel.SetNi(comDigitos(QStringLiteral("123456789")));
        responsavel.Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
        responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
        responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
        responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
        declaracao.GetRespCnpj().SetNi(comDigitos(QStringLiteral("987654321")));
        // The declaration is stored before the item that belongs to it.
        catalogo().SalvaDeclaracao(declaracao);
        if (comItem)
            salvaItem(declaracao, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
        return declaracao;
    }

    static void salvaItem(TZelm &declaracao, const QString &base, const QString &nome)
    {
        SalvaItemTeste(declaracao, base, nome);
    }

    static QString entrada(const TZelm &declaracao)
    {
        return TFrZelmVerifica::EntradaDeclaracao(declaracao.GetAnoCalendario(),
                                                  declaracao.GetContribuinte().GetBase());
    }

    // The frame in a host window, as the pending-items window holds it.
    TFrZelmVerifica &quadro()
    {
        if (!m_host) {
            m_host = std::make_unique<QWidget>();
            auto *coluna = new QVBoxLayout(m_host.get());
            m_quadro = new TFrZelmVerifica(m_host.get());
            coluna->addWidget(m_quadro);
            m_host->resize(610, 500);
            m_host->show();
        }
        return *m_quadro;
    }

    int32_t verifica(const QStringList &entradas)
    {
        // Stays -1 if the check never sets the count, so that case differs from a check of zero
        // declarations.
        int32_t verificados = -1;
        quadro().SetDeclaracoes(entradas);
        quadro().ExecutaVerificacao(verificados);
        return verificados;
    }

    // Reads the frame directly, so verifica or quadro must have run first: until then m_quadro is
    // null.
    QStringList descricoes() const
    {
        QStringList linhas;
        for (int i = 0; i < m_quadro->Lista().quantidadeLinhas(); ++i)
            linhas << m_quadro->Lista().valor(i, ColunasVerificacao::Descricao).toString();
        return linhas;
    }
    // Matches by prefix, so a code that begins another one counts both: "10" would also count a
    // line starting with "101".
    int contaComCodigo(const QString &codigo) const
    {
        int quantos = 0;
        for (const QString &linha : descricoes())
            quantos += linha.startsWith(codigo) ? 1 : 0;
        return quantos;
    }

    static QString titulo(const TZelm &declaracao)
    {
        return QStringLiteral("08") + declaracao.GetContribuinte().GetNiFormatado() +
               QStringLiteral("     ") + declaracao.GetContribuinte().Nome().GetTexto() +
               QStringLiteral("     Ano-calendário: 2015");
    }

    // Owns the frame through Qt's parent link; m_quadro is only a view of it and is not deleted
    // separately.
    std::unique_ptr<QWidget> m_host;
    TFrZelmVerifica *m_quadro = nullptr;
};
