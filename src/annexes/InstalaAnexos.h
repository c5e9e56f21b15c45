#pragma once

// Puts the annex windows that are built into the declaration frame's table
// of sheets; the others keep their placeholders.
void InstalaAnexos();
