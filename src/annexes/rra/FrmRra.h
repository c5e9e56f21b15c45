#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TkroRra;
class TkroRraDAO;
class TEditData;
class TZelmButton;
class TZelmEdit;
class TZelmGridRra;
class TZelm;

// The editor of the accumulated-income items of one kind (1 paid by the
// declarant, 2 through the courts): one item at a time, walked in key
// order. The item shown is saved whenever the user leaves it (the
// identification panel, the grid, navigation, a new entry, the search,
// positioning); a save that fails its checks is refused, the field
// concerned gets the focus and the item stays.
class TfrmRra : public QWidget, public IJanelaAnexo
{
    Q_OBJECT

public:
    TfrmRra(QWidget *pai, uint8_t tipo);
    ~TfrmRra() override;

    QWidget *Widget() override { return this; }
    void Inicializa(TZelm *declaracao) override;
    void Mostra(int32_t codigo) override;
    // Saves the item shown, then loads the item of key `id` (none when
    // empty) and focuses the field named `campo` ("-1": the CPF).
    void Posicionar(const QString &id, const QString &codigo, const QString &campo) override;
    bool Inicializado() const override { return m_validado; }
    void Recarrega() override;
    // Saves what is shown when it changed; false after a refusal, with the
    // focus on the field concerned.
    bool ConfirmaEdicao() override;

    uint8_t Tipo() const { return m_tipo; }
    const TkroRra &Item() const { return *m_rra; }

private:
    void CriaControles();
    void LigaEventos();
    TZelmButton *Botao(QWidget *pai, const char *nome, const char *dica, const char *texto);

    bool GravaSeAlterado();
    // The item is stored as the focus moves to another part of the sheet.
    // Leaving the sheet (the tree, a command) stores nothing here: the
    // change of sheet or the command asks the sheet in hand, once. Nor does
    // a move while a refused field takes the focus back.
    void GravaAoSair(QWidget *destino);
    bool ValidaItem();
    void MostraItem();
    void MostraMolestia();
    // The total is counted again only when asked (the kind's items changed
    // or the page is shown); the position is known after a move by one.
    void AtualizaContador(bool recontaTotal, int32_t posicaoConhecida = -1);
    void HabilitaBotoes();
    void HabilitaDataLaudo();
    // Binds the grid to the item while a declaration is open; painted again.
    void RepintaGrade();
    void PosicionaCampo(const QString &campo);
    void DesfazAlteracoes();
    void GuardaCopia();
    void AtualizaTitulo();
    void MarcaInalterado();
    bool ItemVazio() const;
    bool Alterado() const;

    enum class Movimento : uint8_t { Primeiro, Anterior, Proximo, Ultimo };
    void Navega(Movimento movimento);
    void Inclui();
    void Exclui();
    void Pesquisa();
    void ExcluiAdvogado();
    void DesfazAdvogado();
    void CpfSaiu();
    void NiAdvogadoSaiu();
    void ProcessoSaiu();
    void MolestiaClicada();
    void AvancaComEnter(QWidget *atual);
    void DataSaiu();

    uint8_t m_tipo;
    // Only a company declarant's file carries illness amounts.
    bool m_empresa = false;
    TZelm *m_declaracao = nullptr;
    std::unique_ptr<TkroRra> m_rra;
    std::unique_ptr<TkroRra> m_copia;
    std::unique_ptr<TkroRraDAO> m_dao;
    bool m_validado = true;
    bool m_gravando = false;
    bool m_encerrando = false;
    int32_t m_total = 0;
    int32_t m_posicao = 0;

    QLabel *m_pnlTitulo = nullptr;
    QWidget *m_pnlBeneficiario = nullptr;
    TZelmEdit *m_edtCpfBeneficiario = nullptr;
    TZelmEdit *m_edtNomeBeneficiario = nullptr;
    QLabel *m_lblContadorBeneficiario = nullptr;
    QComboBox *m_cmbCodReceita = nullptr;
    QLineEdit *m_edtDescricaoCodReceita = nullptr;
    QWidget *m_pnlControleRra = nullptr;
    TZelmButton *m_btnPesquisa = nullptr;
    TZelmButton *m_btnPrimeiro = nullptr;
    TZelmButton *m_btnAnterior = nullptr;
    TZelmButton *m_btnProximo = nullptr;
    TZelmButton *m_btnUltimo = nullptr;
    TZelmButton *m_btnInclui = nullptr;
    TZelmButton *m_btnExclui = nullptr;
    TZelmButton *m_btnDesfaz = nullptr;
    TZelmEdit *m_edtNaturezaRra = nullptr;
    QLabel *m_lblIdentificacaoProcesso = nullptr;
    QLabel *m_lblNrProcesso = nullptr;
    TZelmEdit *m_edtNrProcesso = nullptr;
    TZelmEdit *m_edtNIAdvogado = nullptr;
    TZelmEdit *m_edtNomeAdvogado = nullptr;
    TZelmButton *m_btnExcluiAdvogado = nullptr;
    TZelmButton *m_btnDesfazAdvogado = nullptr;
    QWidget *m_pnlMolestia = nullptr;
    QCheckBox *m_chkMolestia = nullptr;
    TEditData *m_cmbDataMolestia = nullptr;
    TZelmGridRra *m_grade = nullptr;
};
