#pragma once
// The states and kinds a slip and its lines carry, shared by generation,
// processing and every window that shows slips.
#include <QString>

namespace TiposRecibo {

// Recibos.EstadoRecibo and RecibosReclass.EstadoRecibo: both rows of a slip
// carry the same state.
enum Estado : short { Aberto = 0, Processado = 1, Fechado = 2 };

// Recibos.TipoRecibo: 0 the period's normal slip, anything else an
// additional slip (generation writes 1).
enum Tipo : short { Normal = 0, Adicional = 1 };

// LinhasRecibos.TipoDescontoLinha: what a computed line is besides an
// ordinary pay line (0).
enum TipoLinha : short {
  LinhaNormal = 0,
  LinhaIRS = 1,
  LinhaSS = 2,
  LinhaFalta = 3,
  LinhaNaoOficial = 4,
  LinhaFerias = 5
};

// "Aberto", "Processado", "Fechado"; the number itself for anything else.
QString descricaoEstado(int estado);

} // namespace TiposRecibo
