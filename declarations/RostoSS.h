#pragma once
// The cover sheet of the Segurança Social file: the company, the month, the
// file's totals per establishment, regime and rate (the group totals the file
// writer gave), the total of contributions, the contact person and the
// signature. Built for the one report engine (preview, printer, PDF).
#include "FicheiroSS.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class DbConnection;
class Report;

namespace RostoSS {

struct Dados {
  QString empresa, morada, codigoPostal, localidade, telefone, actividade;
  QString niss, nif;
  int ano = 0;
  QString textoPeriodo; // the month's text of the preparation
  QDate emissao;
  QString responsavel, cargo, telefoneResponsavel;
  // The configured rate format and the year's money format.
  QString formatoPercentagem = QStringLiteral("#,##0.00");
  QString formatoPreco = QStringLiteral("#,##0.00");
  // The user's print margins, twips (the right one is none).
  int margemEsquerda = 720, margemTopo = 720, margemFundo = 720;
  // A year kept in escudos, and whether its sheet is the euro model ("Modelo em EUROS").
  bool anoEmEscudos = false;
  bool emEuros = true;
};

// The sheet's title and the format of its amounts: a euro year, or an escudo year on the euro model, in
// euros (the escudo year's euro model on the fixed "#,##0.00 EUR"); an escudo year otherwise in escudos.
QString TituloMapa(const Dados &d);
QString FormatoDinheiro(const Dados &d);

// The rows as the sheet lists them (ordered by establishment and regime).
QList<QVariantMap> Linhas(const QList<FicheiroSS::Total> &totais);
// The rows the last file written left in ResumoNetSS, as the sheet reads them (none when they cannot be read).
QList<QVariantMap> LinhasDoResumo(DbConnection &cn);
std::shared_ptr<Report> Cria(const Dados &d, const QList<QVariantMap> &linhas);

} // namespace RostoSS
