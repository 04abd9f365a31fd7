#pragma once
// A control enabled and disabled with another: `seguidor` takes `guia`'s
// enabled state now and at each change of it, for as long as `seguidor` lives.
class QWidget;

void SegueActivo(QWidget *guia, QWidget *seguidor);
