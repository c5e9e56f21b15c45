#include "passeio/Isolamento.h"

#include <csignal>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <mntent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {
[[noreturn]] void semIsolamento(const char *passo)
{
    const std::string texto =
        std::string("PASSEIO-SEM-ISOLAMENTO: ") + passo + ": " + std::strerror(errno) + "\n";
    [[maybe_unused]] const auto escrito = write(STDERR_FILENO, texto.data(), texto.size());
    _exit(CodigoSemIsolamento);
}

void escreve(const char *arquivo, const std::string &texto)
{
    const int descritor = open(arquivo, O_WRONLY);
    if (descritor < 0)
        semIsolamento(arquivo);
    if (write(descritor, texto.data(), texto.size()) != ssize_t(texto.size()))
        semIsolamento(arquivo);
    close(descritor);
}

// The mount flags a read-only remount must keep (a user namespace may not
// drop them).
unsigned long flagsMantidos(const char *ponto)
{
    struct statvfs estado
    {
    };
    if (statvfs(ponto, &estado) != 0)
        return 0;
    unsigned long flags = 0;
    if ((estado.f_flag & ST_NOSUID) != 0)
        flags |= MS_NOSUID;
    if ((estado.f_flag & ST_NODEV) != 0)
        flags |= MS_NODEV;
    if ((estado.f_flag & ST_NOEXEC) != 0)
        flags |= MS_NOEXEC;
    if ((estado.f_flag & ST_NOATIME) != 0)
        flags |= MS_NOATIME;
    if ((estado.f_flag & ST_NODIRATIME) != 0)
        flags |= MS_NODIRATIME;
    if ((estado.f_flag & ST_RELATIME) != 0)
        flags |= MS_RELATIME;
    return flags;
}
} // namespace

void IsolaNaPasta(const QByteArray &pasta)
{
    if (unshare(CLONE_NEWNS) != 0) {
        // Without the privilege, a user namespace of its own gives it.
        const uid_t usuario = getuid();
        const gid_t grupo = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            semIsolamento("unshare");
        escreve("/proc/self/setgroups", "deny");
        escreve("/proc/self/uid_map", "0 " + std::to_string(usuario) + " 1");
        escreve("/proc/self/gid_map", "0 " + std::to_string(grupo) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        semIsolamento("mount private");
    // The folder its own mount, left writable below.
    if (mount(pasta.constData(), pasta.constData(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
        semIsolamento("mount bind");
    std::vector<std::string> pontos;
    if (FILE *tabela = setmntent("/proc/self/mounts", "r")) {
        while (const mntent *entrada = getmntent(tabela))
            pontos.emplace_back(entrada->mnt_dir);
        endmntent(tabela);
    }
    const std::string raiz(pasta.constData());
    for (const std::string &ponto : pontos) {
        if (ponto == raiz || ponto.rfind(raiz + "/", 0) == 0)
            continue;
        const unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY | flagsMantidos(ponto.c_str());
        if (mount(nullptr, ponto.c_str(), nullptr, flags, nullptr) != 0 && ponto == "/")
            semIsolamento("remount /");
    }
    if (access("/", W_OK) == 0)
        semIsolamento("/ still writable");
    if (access("/tmp", W_OK) == 0)
        semIsolamento("/tmp still writable");
    if (access(pasta.constData(), W_OK) != 0)
        semIsolamento("folder not writable");
}

void EscrevePilha()
{
    void *quadros[64];
    static constexpr char inicio[] = "PASSEIO-PILHA\n";
    static constexpr char fim[] = "PASSEIO-PILHA-FIM\n";
    [[maybe_unused]] auto escrito = write(STDERR_FILENO, inicio, sizeof inicio - 1);
    backtrace_symbols_fd(quadros, backtrace(quadros, 64), STDERR_FILENO);
    escrito = write(STDERR_FILENO, fim, sizeof fim - 1);
}

namespace {
// Where the fault was and where it was called from: a jump through a freed
// object lands on an address no unwinder knows, so the return address the
// call left on the stack names the caller.
void escreveLugar(const void *contexto)
{
#if defined(__x86_64__)
    const auto *uc = static_cast<const ucontext_t *>(contexto);
    void *lugares[2] = {reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]), nullptr};
    const auto *topo = reinterpret_cast<void *const *>(uc->uc_mcontext.gregs[REG_RSP]);
    // The stack pointer of a fault is readable unless the stack itself
    // overflowed; then the alternate stack holds the handler.
    if (topo != nullptr)
        lugares[1] = *topo;
    static constexpr char inicio[] = "PASSEIO-LUGAR\n";
    [[maybe_unused]] const auto escrito = write(STDERR_FILENO, inicio, sizeof inicio - 1);
    backtrace_symbols_fd(lugares, 2, STDERR_FILENO);
#else
    (void)contexto;
#endif
}
} // namespace

void InstalaRelatoDeQueda()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizer's own handler prints its report, with the stack of the
    // fault and of the freeing; this one would answer first.
    return;
#else
    // Loads what backtrace needs now, not in a signal handler.
    void *quadro[1];
    backtrace(quadro, 1);
    // A stack overflow leaves no room on the stack for the handler.
    static std::vector<char> pilhaAlternativa(1 << 16);
    stack_t alternativa{};
    alternativa.ss_sp = pilhaAlternativa.data();
    alternativa.ss_size = pilhaAlternativa.size();
    sigaltstack(&alternativa, nullptr);
    for (const int sinal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction acao
        {
        };
        acao.sa_flags = SA_RESETHAND | SA_SIGINFO | SA_ONSTACK;
        acao.sa_sigaction = [](int recebido, siginfo_t *, void *contexto) {
            char texto[64];
            const int tamanho = std::snprintf(texto, sizeof texto, "PASSEIO-SINAL %d\n", recebido);
            [[maybe_unused]] const auto escrito = write(STDERR_FILENO, texto, size_t(tamanho));
            escreveLugar(contexto);
            EscrevePilha();
            raise(recebido);
        };
        sigaction(sinal, &acao, nullptr);
    }
#endif
}

namespace {
thread_local void *quadrosLancamento[64];
thread_local int totalLancamento = 0;
} // namespace

void EscrevePilhaDoLancamento()
{
    static constexpr char inicio[] = "PASSEIO-PILHA\n";
    static constexpr char fim[] = "PASSEIO-PILHA-FIM\n";
    [[maybe_unused]] auto escrito = write(STDERR_FILENO, inicio, sizeof inicio - 1);
    // The first frame is the throw's own record.
    if (totalLancamento > 1)
        backtrace_symbols_fd(quadrosLancamento + 1, totalLancamento - 1, STDERR_FILENO);
    escrito = write(STDERR_FILENO, fim, sizeof fim - 1);
}

// Every throw of the walk's program passes here first: where it came from is
// kept, then the runtime's own throw goes on.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void *excecao, std::type_info *tipo, void (*destrutor)(void *))
{
    using TLanca = void (*)(void *, std::type_info *, void (*)(void *));
    static const auto lanca = reinterpret_cast<TLanca>(dlsym(RTLD_NEXT, "__cxa_throw"));
    totalLancamento = backtrace(quadrosLancamento, 64);
    lanca(excecao, tipo, destrutor);
    __builtin_unreachable();
}
} // namespace __cxxabiv1
