#pragma once
// What opening a new year needs from the modules above the shell: the table
// copier, the legal values of a year and the holiday writer; and the working
// year's slip and legal values of the processing-year window. The program and
// the tests hand them in the same way.
void registaServicosAno();
