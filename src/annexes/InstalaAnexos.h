#pragma once

// Puts the annex windows into the declaration frame's table of sheets, in
// place of the placeholders the editing library makes without them.
void InstalaAnexos();
