#pragma once
// The main database's tables of the log-in, the users, the companies with
// their processing years and the installation settings, declared into the
// main catalogue. Safe to call more than once.

void registerMainSchema();
