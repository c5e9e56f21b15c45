// A stand-in for the authority's receipt-authentication library, built by
// the project for the tests: a code beginning with "FALSO", an empty
// argument or a day outside 1-31 is refused; anything else is authentic.

#include <cstdint>
#include <cstring>

#ifndef SEM_ENTRADA
extern "C" __attribute__((visibility("default"))) bool VA5(const char *codigo, const char *ni,
                                                           const char *controle, int32_t dia, int32_t,
                                                           int32_t, int32_t, int32_t, int32_t)
{
    if (codigo == nullptr || ni == nullptr || controle == nullptr || *ni == '\0' || *controle == '\0')
        return false;
    if (dia < 1 || dia > 31)
        return false;
    return std::strncmp(codigo, "FALSO", 5) != 0;
}
#else
extern "C" __attribute__((visibility("default"))) int Outra()
{
    return 0;
}
#endif
