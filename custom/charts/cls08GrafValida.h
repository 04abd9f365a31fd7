#pragma once
// Whether charts can be offered in this run: asked once at the start.
namespace cls08GrafValida {

// True when a window holding a chart could be made, shown and closed; any
// failure is the answer false, with no message.
bool GraficosON();

} // namespace cls08GrafValida
