#pragma once

#include <QString>

// User and password of every connection and service. They come from the
// settings file and are never logged or shown.
struct Credenciais
{
    QString usuario;
    QString senha;
};
