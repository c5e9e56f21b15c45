#pragma once

// Puts the generation and transmission wizards into the main window's table
// of services, in place of the placeholders the shell has without them.
void InstalaTransmissao();
