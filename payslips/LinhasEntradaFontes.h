#pragma once
// What the input lines of a period's slips come from, as carrega reads them
// for a set of employees; shared by the reading and the generation (each
// defines LinhasEntrada::Dados as these sources).
#include "payroll/FiltroIds.h"
#include "payroll/Fracao.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QString>

namespace linhasentrada {

struct Codigo {
  int id = 0;
  QString cod;
  short tipo = 0;
  short valBase = 0, valUnit = 0, valRef = 0;
  Money divisor, coeficiente;
  int rvb = 0, ajustaSFaltas = 0;
};

struct Desconto {
  int id = 0, idCodRem = 0;
  short tipo = 0, basis = 0;
  Money perc, valor;
  QString registo, user, data;
};

// A standing pay line of an employee.
struct Fixa {
  int id = 0, idCodRem = 0, numRef = 0;
  short tipoRem = 0;
  Money qt, perc, valorRem, valorFixo, valorEfectivo, unitBase;
};

// The movements of one employee and code in the period, summed.
struct Movimentos {
  int idCodRem = 0;
  Fracao unidades, valor;
  int unitBase = 1;
};

struct Reclassificada {
  int id = 0, idCodRem = 0, idPessoa = 0, idCCusto = 0, idCategoria = 0;
  QString codRem, codPessoa;
  short valRef = 0;
  Money dias, horas, unitario, total;
  QString registo, user, data;
};

struct LinhaPremio {
  int idLinPR = 0, idRem = 0, idCC = 0, idCA = 0;
  Money quantidade, unitario;
};

struct ClassePremio {
  int idRemResumo = 0;
  Money arredondamento;
};

struct LinhaClasse {
  int idRemCLF = 0;
  QString notas;
};

// What the lines of a period's slips come from, read once by carrega.
struct Fontes {
  bool carregado = false;
  int numPeriodo = -1;
  FiltroIds pessoas; // the employees read
  QHash<int, Codigo> codigos;
  QHash<QString, int> codigoPorTexto;
  QHash<int, QList<Desconto>> descontos;
  QHash<int, QList<Fixa>> fixas;
  QHash<int, QList<Movimentos>> movimentos;
  QHash<int, QList<Reclassificada>> reclassificadas; // by slip number
  QHash<int, QList<LinhaPremio>> premios;            // by employee
  QHash<int, ClassePremio> classes;
  QHash<int, QList<LinhaClasse>> linhasClasse;

  QString codigo(int id) const { return codigos.value(id).cod; }
};

} // namespace linhasentrada
