#pragma once

// Puts the editing frames into the main window's table of services, in
// place of the placeholders.
void InstalaEdicao();
