#pragma once

// Both import wizards open the catalogue's list of declarants before they
// show; one that cannot be read keeps them closed.
namespace CatalogoImportacao {
// Opens the list in a transaction of its own and closes it again; false
// when the catalogue is unavailable or the list cannot be read (a failure
// has then been shown).
bool Disponivel();
} // namespace CatalogoImportacao
