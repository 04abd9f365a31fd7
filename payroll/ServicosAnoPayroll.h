#pragma once
// What opening a new year needs from the modules above the shell: the table
// copier, the legal values of a year and the holiday writer. The program and
// the tests hand them in the same way.
void registaServicosAno();
