#pragma once
// One listing row read by its number: name, kind, date, printer, definition,
// menu caption and number, version and window number.
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Cls2004ListaGet {
public:
  // "Today" (the start value of DATA and an empty listing date) by the caller's clock.
  explicit Cls2004ListaGet(const Relogio &relogio) : DATA(relogio.hoje()), m_relogio(&relogio) {}

  DbConnection *AdoCn = nullptr;
  int Numero = 0;
  bool Valida = false;
  QString Mensagem;
  QString nome;
  bool Especial = false; // a page design (TemListagem 1)
  QDate DATA;            // DataListagem; today until a row is read
  QString Impressora;
  QByteArray Layout;
  QString MenuNome;
  int MenuNumero = 0;
  QString Versao;
  int FormNumero = 0;

  // Reads the row of `numero` through AdoCn; Valida tells whether it was found
  // and read. A row not found leaves the values of an earlier lookup.
  bool GetListagem(int numero);

private:
  const Relogio *m_relogio;
};
