#pragma once
// The windows of the print models, registered by class name for the main
// window's menu: the model editor and the register of models.
namespace JanelasModelos {
void Regista();
}
