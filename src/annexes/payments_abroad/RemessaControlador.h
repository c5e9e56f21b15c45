#pragma once

#include "domain/anexos/Remessa.h"

#include <memory>

class IkroRemessaVisao;
class TConsultaRemessaZelm;
class TValoresRemessaOcultos;
class TkroPaisDAO;
class TkroRemessaDAO;
class TkroValoresRemessaControlador;

// Between the beneficiaries window and the beneficiaries table: offers the
// countries, saves, deletes and checks the beneficiary the window shows, and
// keeps the payments' controller on the beneficiary shown. Made after the
// window, whose declaration is already set.
class TkroRemessaControlador
{
public:
    explicit TkroRemessaControlador(IkroRemessaVisao &visao);
    ~TkroRemessaControlador();

    // The declaration frame's go-to codes (601, 602).
    void IrPara(int32_t codigo);
    // A key "0" does nothing.
    void Posicionar(const QString &chave, const QString &tipoItem, const QString &campo);

    void Salva();
    void Exclui();
    void Inclui();
    void HabilitaValores();
    void MudaRegistro();
    void LimpaValores();
    void ValidaCampo(uint8_t campo);
    bool JaExiste();

    TValoresRemessaOcultos &Valores() { return *m_valores; }
    // The key the database gave the last beneficiary inserted.
    std::optional<int32_t> IncluiNovo();

private:
    void CarregaPaises();
    void LeVisao(TkroRemessa &remessa) const;
    void FiltraCodigos();

    IkroRemessaVisao &m_visao;
    std::unique_ptr<TkroRemessaDAO> m_dao;
    std::unique_ptr<TkroPaisDAO> m_paisDao;
    std::unique_ptr<TConsultaRemessaZelm> m_consulta;
    TkroRemessa m_remessa;
    std::unique_ptr<TValoresRemessaOcultos> m_valores;
    std::unique_ptr<TkroValoresRemessaControlador> m_controladorValores;
};
