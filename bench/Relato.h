#pragma once

// One output form for every benchmark: each measured path prints what it
// measured, its figures beside the floor's measured in the same run, the
// ratio and the target; scripts/bench gathers the same lines into the
// closing table.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Relato {
// Rows (or items) of a run: the ZELM_BENCH_LINHAS environment value when
// set, otherwise `padrao`.
int linhas(int padrao);
// Runs of each side of a comparison: ZELM_BENCH_RODADAS when set, else 3.
int rodadas();

// The work's own peak: a child calls zeraPico once its start-up is done
// (Linux resets the peak resident size to the current one), and
// picoMemoriaKb then gives the peak above that point, in kB. Without the
// reset it is the process's whole peak.
void zeraPico();
long picoMemoriaKb();

// A time against its floor, each measured once; the target is the highest
// ratio accepted, none when zero.
void tempo(const QString &caminho, const QString &mede, double segundos, double piso, double metaRazao);
// A peak-memory growth against the floor's growth; the target is the
// floor's growth plus `folgaMb`.
void memoria(const QString &caminho, const QString &mede, double crescimentoMb, double pisoMb,
             double folgaMb);

// The result of one run: items seen, seconds, the work's peak kB. Children
// of the same executable print it with imprimeFilho.
struct Filho
{
    int vistos = 0;
    double segundos = 0;
    long picoKb = 0;
};
void imprimeFilho(const Filho &filho);
Filho executaFilho(const QStringList &argumentos);

// The runs of one side of a comparison.
struct Serie
{
    std::vector<double> segundos;
    int vistos = 0;
    long picoKb = 0;

    double melhor() const;
    double mediana() const;
};

struct Par
{
    Serie piso;
    Serie caminho;
};
// The floor and the path run alternately (floor, path, floor, path ...),
// `vezes` times each, so that a swing of the machine's load lands on both
// sides.
Par intercala(const std::function<Filho()> &piso, const std::function<Filho()> &caminho,
              int vezes = rodadas());
// The same with several sides, run in turn in each round: the series of
// each side, in the order given.
std::vector<Serie> intercalaTodos(const std::vector<std::function<Filho()>> &lados, int vezes = rodadas());

// A path against its floor: best and median of each side and of the ratio,
// and the work's peak memory of each. The target is the highest ratio
// accepted (by the best runs), none when zero.
void compara(const QString &caminho, const QString &tamanho, const QString &mede, const Par &par,
             double metaRazao);
} // namespace Relato
