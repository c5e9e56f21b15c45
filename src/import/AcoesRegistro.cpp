/*
 * Applies the effects of a record that passed its own rules, for both the reading of the head and
 * the main pass in Analise.cpp. Nearly everything is written to the one shared TArquivoDados,
 * where later records find the keys of their parents. A record that opens a wider level clears the
 * keys of the narrower ones. Titulars and payees abroad can still be refused here as duplicates,
 * so the caller must look at Valido again afterwards.
 */
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "import/Analise.h"
#include "layouts/ArquivoDados.h"

// What an accepted record leaves for the records after it: the order keys,
// the declaration objects the revenue-code rules check against, and, in a
// declaration already in the catalogue, the lookups that reject duplicates.

using V = TValidadorAnalise;
using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// A new declaration read from the file, with the declarant of the head.
void NovoDeclarante(const TRegistro &registro, bool empresa)
{
    // LeDeclarante must have run before this, since the declarant's number and nature come from
    // the shared state and not from the record.
    TArquivoDados &e = Estado();
    e.DeclaranteLido = true;
    TZelm &declaracao = e.Declaracao();
    declaracao.GetContribuinte().SetNiTolerante(e.NiDeclarante);
    declaracao.SetModoImportacao(2);
    declaracao.SetCodigoNaturezaTolerante(static_cast<uint8_t>(e.Natureza));
    if (empresa) {
        const TLinha &l = *registro.Linha;
        declaracao.SetAdministradoraFundos(l.GetCampo(7).toUpper() == QLatin1String("S"));
        declaracao.SetCopa(l.GetCampo(10).toUpper() == QLatin1String("S"));
    }
    // RZELM at a level means that nothing has been read there yet.
    e.FechaFonte();
    e.UltimoNivel2 = T::RZELM;
    e.UltimoNivel3 = T::RZELM;
}

// A BRPDE line's payee as the sheet stores it, for the lookup of the stored
// one: the earlier layout has no NIF waivers, so its CPF/CNPJ and name come
// two fields sooner.
TLinhaRemessa RemessaDoRegistro(const TLinha &l, bool leiauteAnterior)
{
    TLinhaRemessa remessa;
    remessa.tipoBeneficiario = l.GetCampo(1);
    remessa.cdPais = l.GetCampo(2);
    remessa.nif = l.GetCampo(3);
    const QString ni = l.GetCampo(leiauteAnterior ? 4 : 6).trimmed();
    // Drops the two check digits: a 14-digit CNPJ keeps 12 digits, an 11-digit CPF keeps 9.
    remessa.ni = ni.left(ni.size() == 14 ? 12 : 9);
    remessa.nome = l.GetCampo(leiauteAnterior ? 5 : 7);
    return remessa;
}
} // namespace

void TFachadaAnalise::ExecutaAcao(TRegistro &registro)
{
    TArquivoDados &e = Estado();
    const TLinha &l = *registro.Linha;
    auto campo = [&l](int n) { return l.GetCampo(n); };
    switch (registro.GetTipo()) {
    case T::DECPF:
        NovoDeclarante(registro, false);
        break;
    case T::DECPJ:
        NovoDeclarante(registro, true);
        break;
    case T::IDREC:
        // Each revenue code lists its beneficiaries from the start, so the keys of the previous
        // code must not count against them.
        e.ChaveBeneficiarioDeclarante.clear();
        e.ChaveBeneficiarioProcesso.clear();
        e.ChaveBeneficiarioFundo.clear();
        e.ChaveBeneficiarioRra.clear();
        e.UltimoNivel3 = T::RZELM;
        break;
    case T::BPFDEC:
        // The three zeros bring an 11-digit CPF to the 14 digits of a CNPJ, so both kinds of key
        // have 15 characters and compare position by position, F before J.
        e.ChaveBeneficiarioDeclarante = QStringLiteral("F000") + campo(1);
        e.BeneficiarioPJ = false;
        break;
    case T::BPJDEC:
        e.ChaveBeneficiarioDeclarante = QStringLiteral("J") + campo(1);
        e.BeneficiarioPJ = true;
        break;
    case T::FCI: {
        e.ChaveFundo = campo(1);
        e.ChaveBeneficiarioFundo.clear();
        e.CodigoReceitaAtual.clear();
        e.UltimoNivel2 = T::RZELM;
        e.UltimoNivel3 = T::RZELM;
        TAnexoFC &fonte = e.AbreFonte(TAnexoFC::TipoFundo);
        fonte.GetContribuinte().SetBaseTolerante(campo(1).left(12));
        break;
    }
    case T::PROC: {
        e.ChaveProcesso = campo(1) + campo(2);
        e.ChaveBeneficiarioProcesso.clear();
        e.CodigoReceitaAtual.clear();
        e.UltimoNivel2 = T::RZELM;
        e.UltimoNivel3 = T::RZELM;
        TAnexoFC &fonte = e.AbreFonte(TAnexoFC::TipoProcesso);
        const QString justica = campo(1);
        // The file's "1" and "2" are stored as 0 and 1; any other value becomes 2.
        fonte.SetTipoProcesso(justica == QLatin1String("1") ? 0 : justica == QLatin1String("2") ? 1 : 2);
        fonte.GetContribuinte().SetTipo(tniProcesso);
        fonte.GetContribuinte().SetNiTolerante(campo(2));
        break;
    }
    case T::BPFFCI:
    case T::BPJFCI:
        e.ChaveBeneficiarioFundo = campo(0) + campo(1);
        e.BeneficiarioPJ = registro.GetTipo() == T::BPJFCI;
        break;
    case T::BPFPROC:
    case T::BPJPROC:
        e.ChaveBeneficiarioProcesso = campo(0) + campo(1);
        e.BeneficiarioPJ = registro.GetTipo() == T::BPJPROC;
        break;
    case T::RRA:
        e.ChaveRra = campo(1) + campo(2);
        // Any value but "1" is taken as "2".
        e.ItemRra.Tipo = campo(1) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
        e.ItemRra.Processo = campo(2);
        e.UltimoNivel2 = T::RZELM;
        e.UltimoNivel3 = T::RZELM;
        break;
    case T::BPFRRA:
        e.ChaveBeneficiarioRra = campo(0) + campo(1) + campo(3);
        break;
    case T::OPSE:
        e.OperadoraAtual = campo(1);
        e.TitularAtual.clear();
        e.DependenteAtual.clear();
        // Only a declaration already in the catalogue can hold the operator. The id found is kept
        // for the titulars that follow; zero means none, and then they are not looked up.
        if (e.DeclaracaoExiste && Consulta())
            m_idOperadora = Consulta()->BuscaOperadora(campo(1).left(12));
        break;
    case T::TPSE:
        // Cleared first, so that the answer for the previous titular cannot reach the duplicate
        // rule.
        e.TitularExiste = false;
        if (m_idOperadora != 0 && Consulta()) {
            e.TitularExiste = Consulta()->BuscaTitular(m_idOperadora, campo(1).left(9)) != 0;
            registro.ExecutaRegra(V::ER_JaExisteTitular);
        }
        // The rule just run may have refused the record; a refused titular is neither counted nor
        // made the parent of the dependents after it.
        if (registro.Valido) {
            e.TitularAtual = campo(1);
            e.DependenteAtual.clear();
            e.Incrementa(TContador::TitularesAdicionados);
        }
        break;
    case T::DTPSE:
        // A dependent without a CPF gets eleven zeros in its place, which keeps the second field
        // at the same position in every key.
        e.DependenteAtual =
            campo(1).isEmpty() ? QStringLiteral("00000000000") + campo(2) : campo(1) + campo(2);
        break;
    case T::BRPDE:
        if (e.DeclaracaoExiste && Consulta()) {
            const TLinhaRemessa remessa = RemessaDoRegistro(l, e.VersaoLeiaute == 1);
            e.RemessaExiste = Consulta()->BuscaRemessa(remessa) != 0;
            // Without a NIF the payee is told by its name.
            const bool nif = !remessa.nif.trimmed().isEmpty();
            registro.ValorLog = nif ? campo(3) : remessa.nome;
            // Labels count fields from one, with the record identifier as the first, while
            // GetCampo counts from zero: the NIF, index 3, is field 4, and the name, index 5 or 7,
            // is field 6 or 8.
            registro.RotuloCampo = nif ? QStringLiteral(" Campo: 4")
                                       : QStringLiteral(" Campo: %1").arg(e.VersaoLeiaute == 1 ? 6 : 8);
            registro.ExecutaRegra(V::ER_ExisteRemessa);
        }
        if (registro.Valido) {
            e.ChaveDataPagamento.clear();
            // A two-digit country code is padded, "63" to "063", so that keys written either way
            // compare equal. The short key leaves the NIF out.
            const QString pais = campo(2).size() == 2 ? QLatin1Char('0') + campo(2) : campo(2);
            e.ChaveRemessa = campo(1) + pais + campo(3);
            e.ChaveRemessaCurta = campo(1) + pais;
        }
        break;
    case T::VRPDE:
        e.ChaveDataPagamento = campo(1) + campo(2);
        break;
    case T::INF:
        e.InfLido = true;
        break;
    default:
        break;
    }
}
