/*
 * Holds the common machinery of the import's record writers: the record types a writer takes, the
 * marks that tell where a new group starts, and the binding, resetting and running of its
 * procedures. A writer registers its procedures in its constructor, because both the transaction
 * binding and the reset reach only registered ones. Static helpers turn the text fields of a line
 * into amounts, dates, nullable texts and month column suffixes.
 */
#include "import/RegistroTransferObject.h"

#include "import/DataAccess.h"
#include "store/Colecao.h"

using T = TTipoRegistro;

namespace {
// The partner of the other person kind of a beneficiary record.
int Parceiro(T tipo)
{
    switch (tipo) {
    case T::BPFDEC:
        return Ordinal(T::BPJDEC);
    case T::BPJDEC:
        return Ordinal(T::BPFDEC);
    case T::BPFFCI:
        return Ordinal(T::BPJFCI);
    case T::BPJFCI:
        return Ordinal(T::BPFFCI);
    case T::BPFPROC:
        return Ordinal(T::BPJPROC);
    case T::BPJPROC:
        return Ordinal(T::BPFPROC);
    default:
        return -1;
    }
}

bool EhValor(const QString &entrada)
{
    return entrada.startsWith(QLatin1String("VL_")) || entrada.startsWith(QLatin1String("QTDE_"));
}
} // namespace

TRegistroTransferObject::TRegistroTransferObject(TDataAccess &dados,
                                                 std::initializer_list<TTipoRegistro> aceitos)
    : m_dados(dados)
{
    for (T tipo : aceitos)
        m_aceitos.set(static_cast<size_t>(Ordinal(tipo)));
}

TRegistroTransferObject::~TRegistroTransferObject() = default;

bool TRegistroTransferObject::AceitaTipo(TTipoRegistro tipo) const
{
    const int i = Ordinal(tipo);
    // The range test comes first because bitset::test throws on an index outside the set.
    return i >= 0 && i < QuantidadeTiposRegistro && m_aceitos.test(static_cast<size_t>(i));
}

bool TRegistroTransferObject::IniciaNovoGrupo(TTipoRegistro tipo)
{
    const auto i = static_cast<size_t>(Ordinal(tipo));
    const int parceiro = Parceiro(tipo);
    // With BPFDEC marked, a BPJDEC line also starts a group: its own bit is clear but its
    // partner's is set. Types without a partner get -1 and are judged by their own bit alone.
    if (m_marcas.test(i) || (parceiro >= 0 && m_marcas.test(static_cast<size_t>(parceiro)))) {
        m_marcas.reset();
        return true;
    }
    m_marcas.set(i);
    return false;
}

void TRegistroTransferObject::Registra(Procedimento &procedimento)
{
    // Only the pointer is kept, so the procedure must outlive this object's use of it. A writer
    // that wants another transaction must set it after this call.
    procedimento.defineTransacao(&m_dados.TransacaoImportacao());
    m_procedimentos.push_back(&procedimento);
}

void TRegistroTransferObject::ReiniciaParametros()
{
    for (Procedimento *procedimento : m_procedimentos) {
        procedimento->limpaParametros();
        const QStringList &entradas = procedimento->entradas();
        // VL_ANUAL_DESCOUTRO is named like an amount but carries a description, so it stays as
        // limpaParametros left it.
        for (int i = 0; i < entradas.size(); ++i)
            if (EhValor(entradas[i]) && entradas[i] != QLatin1String("VL_ANUAL_DESCOUTRO"))
                procedimento->defineParametro(i, QVariant(0.0));
    }
}

bool TRegistroTransferObject::Roda(Procedimento &procedimento)
{
    return TColecao::ExecutaProcedure(procedimento);
}

Dinheiro TRegistroTransferObject::Valor(const QString &campo)
{
    // "12345" becomes 123.45; toLongLong gives 0 for text it cannot read.
    return Dinheiro::deCentavos(campo.toLongLong());
}

QDate TRegistroTransferObject::Data(const QString &campo)
{
    return QDate::fromString(campo, QStringLiteral("yyyyMMdd"));
}

QVariant TRegistroTransferObject::TextoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

QString TRegistroTransferObject::SufixoMes(int mes)
{
    static const char *const nomes[] = {"_JAN", "_FEV", "_MAR", "_ABR", "_MAI", "_JUN", "_JUL",
                                        "_AGO", "_SET", "_OUT", "_NOV", "_DEZ", "_13"};
    // January is index 0 and the 13th salary index 12, so mes must lie in 1 to 13; it is not
    // checked here.
    return QString::fromLatin1(nomes[mes - 1]);
}
