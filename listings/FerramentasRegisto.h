#pragma once
// Gives the record windows their grid tools and grid printing: the column
// set-up, search, sort, filter, group and view dialogs of this module on the
// window's list, and the list's preview and printing. Called once at start.

void instalaFerramentasRegisto();
