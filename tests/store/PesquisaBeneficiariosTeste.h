#pragma once

#include "domain/valores/Ni.h"
#include "store/Colecao.h"
#include "store/ColecoesZelm.h"
#include "store/ItensTeste.h"
#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

// A declaration whose own file holds beneficiaries with awkward names
// (apostrophe, percent, underscore) under every kind of source:
//   declarant   0561  CPF 111444777  JOSÉ D'ÁVILA
//   declarant   1708  CNPJ 223334440001  100% LTDA
//   fund        6800  CNPJ 334445550001  1000 LTDA
//   process     5928  CPF 222555888  MARIA_SILVA
//   declarant   0561  CPF 333666999  MARIAXSILVA
//   accumulated income paid by the declarant to JOSÉ D'ÁVILA and by the
//   courts to MARIA_SILVA.
class TesteComBeneficiarios : public TesteComItens
{
protected:
    TesteComBeneficiarios()
    {
        Resumos(m_declaracao);
        preenche();
    }

    static QString comDigitos(const QString &base) { return base + TNi::CalculaDigitosNi(base); }

    // The key the database gave the one item, or accumulated-income item,
    // of a beneficiary.
    static int chaveItem(const QString &base)
    {
        return chave(QStringLiteral("SELECT ZELM_ITEM_DK FROM ZELM_ITENS WHERE E_NR_PF_PJ = ?"), base);
    }
    static int chaveRra(const QString &base)
    {
        return chave(QStringLiteral("SELECT RRA_ITEM_ID FROM RRA_ITEM WHERE NR_PF_PJ = ?"), base);
    }

    // One statement with its values, in the transaction given.
    static void executaCom(Transacao &transacao, const QString &sql, const QVariantList &valores)
    {
        Comando comando(transacao, sql);
        for (int i = 0; i < valores.size(); ++i)
            comando.defineParametro(i, valores[i]);
        comando.executa();
    }

    // Keys of the fund and of the process sources.
    int m_fundo = 0;
    int m_processo = 0;

private:
    static int chave(const QString &sql, const QString &base)
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando comando(transacao, sql);
        comando.defineParametro(0, base);
        comando.abre();
        return comando.proximo() ? comando.campo(0).inteiro() : -1;
    }

    void preenche()
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        const auto executa = [&transacao](const QString &sql, const QVariantList &valores) {
            executaCom(transacao, sql, valores);
        };
        const QString beneficiario = QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO(?, ?, ?)");
        executa(beneficiario, {"1", "111444777", QStringLiteral("JOSÉ D'ÁVILA")});
        executa(beneficiario, {"2", "223334440001", "100% LTDA"});
        executa(beneficiario, {"2", "334445550001", "1000 LTDA"});
        executa(beneficiario, {"1", "222555888", "MARIA_SILVA"});
        executa(beneficiario, {"1", "333666999", "MARIAXSILVA"});
        const QString fonte =
            QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES (?, ?, ?, ?, ?)");
        // The database numbers the sources itself.
        executa(fonte, {0, 0, "2", "445556660001", "FUNDO"});
        executa(fonte, {0, 1, QVariant(), "0001234", QVariant()});
        const auto chaveFonte = [&transacao](const QString &numero) {
            Comando comando(transacao, QStringLiteral("SELECT FONTE_DK FROM FONTES WHERE NR_PF_PJ = ?"));
            comando.defineParametro(0, numero);
            comando.abre();
            comando.proximo();
            return comando.campo(0).inteiro();
        };
        m_fundo = chaveFonte(QStringLiteral("445556660001"));
        m_processo = chaveFonte(QStringLiteral("0001234"));
        const QString item = QStringLiteral(
            "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
            "VALUES (0, ?, ?, ?, ?)");
        executa(item, {1, "0561", "1", "111444777"});
        executa(item, {1, "1708", "2", "223334440001"});
        executa(item, {m_fundo, "6800", "2", "334445550001"});
        executa(item, {m_processo, "5928", "1", "222555888"});
        executa(item, {1, "0561", "1", "333666999"});
        const QString rra = QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, "
                                           "NR_PF_PJ, RRA_PROCESSO) VALUES (?, ?, ?, ?, ?)");
        executa(rra, {0, "1", "1", "111444777", "RRA-1"});
        executa(rra, {0, "2", "1", "222555888", "RRA-2"});
        transacao.confirma();
    }
};
