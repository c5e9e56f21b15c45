#pragma once

// One output form for every benchmark: each measured path prints what it
// measured, its figure, the floor measured in the same run, the ratio and
// the target; scripts/bench gathers the same lines into the closing table.

#include <QString>
#include <QStringList>

namespace Relato {
// Rows (or items) of a run: the ZELM_BENCH_LINHAS environment value when
// set, otherwise `padrao`.
int linhas(int padrao);
// Peak resident memory of this process, in kB.
long picoMemoriaKb();

// A time against its floor; the target is the highest ratio accepted, none
// when zero.
void tempo(const QString &caminho, const QString &mede, double segundos, double piso, double metaRazao);
// A peak-memory growth against the floor's growth; the target is the
// floor's growth plus `folgaMb`.
void memoria(const QString &caminho, const QString &mede, double crescimentoMb, double pisoMb,
             double folgaMb);

// The result of a child run of the same executable: items seen, seconds,
// peak kB. Children print it with imprimeFilho.
struct Filho
{
    int vistos = 0;
    double segundos = 0;
    long picoKb = 0;
};
void imprimeFilho(const Filho &filho);
Filho executaFilho(const QStringList &argumentos);
} // namespace Relato
