#pragma once

// Puts the program's report side (the report wizard and the reports) into
// the main window's table of services, in place of the placeholder.
void InstalaRelatorios();
