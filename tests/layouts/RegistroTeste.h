/*
 * Builds a record with a line to validate, and sets up the shared analysis state that structure
 * rules consult. The template ties one record to its own line, so a test passes a text and gets
 * the verdict back. AbreEstrutura opens everything in the two singletons, and PreparaEstrutura
 * then overwrites the parent level or block for one type, so it has to run second. Both write to
 * process-wide objects, so their values outlast the test until something resets them.
 */
#pragma once

#include "layouts/ArquivoDados.h"
#include "layouts/Linha.h"
#include "layouts/Registro.h"

#include "layouts/RegrasAnalisador.h"

#include <memory>

// A record of a type with free fields of up to 200 characters and the given
// rules, and a line to check with it.
template <class Registro> class RegistroTesteDe
{
public:
    RegistroTesteDe(TTipoRegistro tipo, int campos, std::initializer_list<const char *> regras = {},
                    bool unico = false)
        : m_registro(TArquivoDados::ObtemInstancia().GetFlagCampo())
    {
        m_registro.SetTipo(tipo);
        // The count is narrowed to eight bits while the loop below adds campos fields, so the two
        // agree up to 255; 256 would be stored as 0.
        m_registro.SetQuantidadeCampos(static_cast<uint8_t>(campos));
        m_registro.SetUnico(unico);
        for (int i = 0; i < campos; ++i)
            m_registro.AdicionaCampo(
                std::make_unique<TCampo>(QStringLiteral("c"), TCampo::Livre, true, 200, QString(), true, 0));
        m_registro.AdicionaRegras(regras);
        m_registro.Linha = &m_linha;
    }

    Registro &registro() { return m_registro; }
    bool valida(const QString &texto)
    {
        m_linha.SetTexto(texto, texto.size() + 2);
        return m_registro.Valida();
    }

private:
    // Declared before m_registro, so it is destroyed after the record that holds its address.
    TLinha m_linha;
    Registro m_registro;
};

using RegistroTeste = RegistroTesteDe<TRegistro>;

// Structure rules pass: every type seen, every level a beneficiary, every
// block open.
inline void AbreEstrutura()
{
    for (int i = 0; i < QuantidadeTiposRegistro; ++i)
        TRegrasAnalisador::ObtemInstancia().SetVisto(static_cast<TTipoRegistro>(i), true);
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    e.UltimoNivel1 = TTipoRegistro::DECPJ;
    e.UltimoNivel2 = TTipoRegistro::IDREC;
    e.UltimoNivel3 = TTipoRegistro::BPFDEC;
    e.BlocoFundoIniciado = true;
    e.BlocoProcessoIniciado = true;
    e.BlocoPlanoSaudeIniciado = true;
    e.BlocoExteriorIniciado = true;
}

// The parent levels and block under which the type's structure rules pass.
inline void PreparaEstrutura(TTipoRegistro tipo)
{
    // BlocoAtual is left alone by AbreEstrutura, so it has to come from here. OPSE, for example,
    // needs PSE at level 1 and block 4.
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    switch (tipo) {
    case TTipoRegistro::OPSE:
        e.UltimoNivel1 = TTipoRegistro::PSE;
        e.BlocoAtual = 4;
        break;
    case TTipoRegistro::TPSE:
        e.UltimoNivel2 = TTipoRegistro::OPSE;
        e.BlocoAtual = 4;
        break;
    case TTipoRegistro::DTPSE:
        e.UltimoNivel3 = TTipoRegistro::TPSE;
        e.BlocoAtual = 4;
        break;
    case TTipoRegistro::BRPDE:
        e.UltimoNivel2 = TTipoRegistro::RPDE;
        e.BlocoAtual = 3;
        break;
    case TTipoRegistro::VRPDE:
        e.UltimoNivel3 = TTipoRegistro::BRPDE;
        e.BlocoAtual = 3;
        break;
    case TTipoRegistro::BPFFCI:
    case TTipoRegistro::BPJFCI:
        e.BlocoAtual = 2;
        break;
    case TTipoRegistro::BPFDEC:
    case TTipoRegistro::BPJDEC:
        e.BlocoAtual = 0;
        break;
    case TTipoRegistro::BPFPROC:
    case TTipoRegistro::BPJPROC:
        e.BlocoAtual = 1;
        break;
    case TTipoRegistro::BPFRRA:
        e.BlocoAtual = 5;
        break;
    // These two set their level 3 parent and leave BlocoAtual as it was.
    case TTipoRegistro::DAJUD:
    case TTipoRegistro::QTMESES:
        e.UltimoNivel3 = TTipoRegistro::BPFRRA;
        break;
    default:
        break;
    }
}
