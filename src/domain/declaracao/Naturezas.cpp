/*
 * Builds the fixed catalogue of ten natures with the options each is offered, and answers searches
 * over it. Lookups hand out pointers into the catalogue's own array, and the permitted list holds
 * such pointers too, so they stay good only while the catalogue lives.
 */
#include "domain/declaracao/Naturezas.h"

TNatureza::TNatureza(uint8_t codigo, const QString &descricao, const TOpcoesNatureza &opcoes)
    : m_codigo(codigo), m_descricao(descricao), m_opcoes(opcoes)
{
}

TNaturezas::TNaturezas()
{
    constexpr TOpcoesNatureza Privada{.PlanoSaude = true,
                                      .FundoClube = true,
                                      .Depositario = true,
                                      .Remessa = true,
                                      .SocioOstensivo = true,
                                      .Copa = true,
                                      .Olimpiada = true};
    constexpr TOpcoesNatureza Publica{.PlanoSaude = true, .Remessa = true};
    constexpr TOpcoesNatureza Empresa{
        .PlanoSaude = true, .FundoClube = true, .Depositario = true, .Remessa = true};
    constexpr TOpcoesNatureza Nenhuma{};
    // Notarial is offered to this nature alone.
    constexpr TOpcoesNatureza Fisica{.Notarial = true, .PlanoSaude = true, .Remessa = true};

    // Codes 5 to 7 are placeholders: they keep each entry's position equal to its code, and a
    // lookup of 6 finds an entry with no text instead of null.
    m_lista = {
        TNatureza(0, QStringLiteral("Pessoa jurídica de direito privado"), Privada),
        TNatureza(1, QStringLiteral("Órgãos, autarquias e fundações da administração pública federal"),
                  Publica),
        TNatureza(
            2,
            QStringLiteral("Órgãos, autarquias e fundações da administração pública estadual, municipal ou "
                           "do distrito federal"),
            Publica),
        TNatureza(3, QStringLiteral("Empresa pública ou sociedade de economia mista federal"), Empresa),
        TNatureza(4,
                  QStringLiteral("Empresa pública ou sociedade de economia mista estadual, municipal ou do "
                                 "distrito federal"),
                  Empresa),
        TNatureza(5, QString(), Nenhuma),
        TNatureza(6, QString(), Nenhuma),
        TNatureza(7, QString(), Nenhuma),
        TNatureza(8, QStringLiteral("Entidade com alteração de natureza jurídica (uso restrito)"), Privada),
        TNatureza(PessoaFisica, QStringLiteral("Pessoa Física"), Fisica),
    };
}

const TNatureza *TNaturezas::NaturezaPorCodigo(int codigo) const
{
    for (const TNatureza &natureza : m_lista) {
        // The search goes by the stored code, not by position, so -1 or 10 matches nothing and
        // gives null without an index check.
        if (natureza.GetCodigo() == codigo)
            return &natureza;
    }
    return nullptr;
}

QStringList TNaturezas::TextosPermitidos() const
{
    QStringList textos;
    for (const TNatureza *natureza : m_permitidas) {
        // Skipping blank texts means a position in the result is not a code: with 0, 1, 2, 3, 4
        // and 8 permitted, position 5 holds the text of code 8. Permitted entries must not be
        // null, as they are dereferenced here.
        if (!natureza->GetDescricao().trimmed().isEmpty())
            textos << natureza->GetDescricao();
    }
    return textos;
}
