#pragma once

#include "domain/anexos/ValorRemessa.h"

#include <memory>

class IkroValoresRemessaVisao;
class TkroRemessa;
class TkroValorRemessaDAO;

// Between a payments view and the payments table: fills the view's choices
// once, loads the payments of the beneficiary shown, saves and checks the
// payment the view holds.
class TkroValoresRemessaControlador
{
public:
    TkroValoresRemessaControlador(IkroValoresRemessaVisao &visao, TkroRemessa &remessa);
    ~TkroValoresRemessaControlador();

    void CarregaValores(int32_t idRemessa);
    void LimpaValores();
    void HabilitaValores(bool habilita);

    void Inclui();
    void Altera();
    void Exclui();
    void ValidaCampo(uint8_t campo);

private:
    void CarregaCodigos();
    void CarregaTiposRendimento();
    void CarregaFormasTributacao();
    void LeVisao();

    IkroValoresRemessaVisao &m_visao;
    std::unique_ptr<TkroValorRemessaDAO> m_dao;
    TkroValorRemessa m_valor;
    int32_t m_idRemessa = 0;
    TkroRemessa &m_remessa;
};
