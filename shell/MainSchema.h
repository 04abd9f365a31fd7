#pragma once
// The main database's tables of the log-in, the users, the companies with
// their processing years and the installation settings, declared into the
// main catalogue, with the main database's schema steps, and the year
// database's table of the working year's flags. Safe to call more than once.

void registerMainSchema();
