#pragma once
// A double click on an entry of a drop-down list: `accao` runs with that
// entry chosen and the list closed. The entry is the one under the pointer
// in the open list; on the closed box (the first click of the two chose the
// entry and closed the list), the entry it shows.
#include <functional>

class QComboBox;

void DuploCliqueLista(QComboBox *lista, std::function<void()> accao);
