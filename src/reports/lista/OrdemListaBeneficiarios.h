#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

class Transacao;

// The beneficiary list's items in the report's order: source order, code,
// source number, beneficiary name, source kind, source key, beneficiary
// kind, item key. Sorted here from an unordered read: the database sorts in
// the program's own memory and keeps every column of every row it sorts,
// up to a cache far larger than these keys and names.
class TOrdemListaBeneficiarios
{
public:
    void Carrega(Transacao &transacao);
    size_t Quantidade() const { return m_itens.size(); }
    // The key of the item at `posicao`, from 0.
    int64_t Item(size_t posicao) const { return m_itens[posicao].item; }

private:
    struct TFonte
    {
        int32_t ordem = -1;
        // Ranks by number, and by kind then key.
        int32_t porNumero = 0;
        int32_t porTipo = 0;
    };

    struct TItem
    {
        int64_t item = 0;
        int32_t fonte = 0;
        int32_t codigo = 0;
        // The name's bytes in m_nomes; a negative size for no name.
        int32_t inicioNome = 0;
        int16_t tamanhoNome = -1;
        char tipoBeneficiario = 0;
    };

    bool Antes(const TItem &a, const TItem &b) const;

    std::vector<TFonte> m_fontes;
    std::vector<TItem> m_itens;
    QByteArray m_nomes;
};
