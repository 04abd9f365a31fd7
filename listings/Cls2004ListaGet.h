#pragma once
// One listing row read by its number: name, kind, date, printer, definition,
// menu caption and number, version and window number.
#include "platform/db/DbConnection.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Cls2004ListaGet {
public:
  DbConnection *AdoCn = nullptr;
  int Numero = 0;
  bool Valida = false;
  QString Mensagem;
  QString nome;
  bool Especial = false; // a page design (TemListagem 1)
  QDate DATA;            // DataListagem
  QString Impressora;
  QByteArray Layout;
  QString MenuNome;
  int MenuNumero = 0;
  QString Versao;
  int FormNumero = 0;

  // Reads the row of `numero` through AdoCn; Valida() tells whether it was found and read.
  bool GetListagem(int numero);
};
