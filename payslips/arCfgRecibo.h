#pragma once
// The two slip layouts a user draws in a print model: the short slip (type
// 1: the header zone opens each copy and the footer zone closes it) and the
// full-page slip (type 2: the zones are the page's header and footer, each
// copy on pages of its own). The model's elements become the report's
// controls; while the report runs, the section events show each element where
// its condition and copy hold and compute the special ones (a "$" code, a
// statement of the model, an operator on a field, an amount in words).
#include "RelatorioRecibos.h"
#include "clsImpRec.h"

#include "platform/sys/Money.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>

class Cls07EditObj;
class DefinitionContainer;
class QFont;

class arCfgRecibo : public RelatorioRecibos {
public:
  arCfgRecibo(clsImpRec &job, bool pagina);

  bool VerFerias() const { return verFerias_; }
  bool Ver_SS_IRS() const { return verSSIRS_; }

  struct RegVisibilidade {
    QString controlo;
    int Visivel = 0, ViasVer = 0, Seccao = 0;
  };
  struct RegEspecial {
    QString cmdSQL, controlo, Formato;
    int Seccao = 0;
    bool campo = false, Extenso = false;
  };
  // Whether an element with copies setting `viasVer` prints on copy `via`
  // (1 the original): 0 every copy, 1 the original, 2 all but the original,
  // 3 to 6 the second to the fifth copy.
  static bool ViaMostra(int viasVer, int via);
  const QList<RegVisibilidade> &Visibilidade() const { return visibilidade_; }
  const QList<RegEspecial> &Especiais() const { return especiais_; }

  // The value of a special text element: a "$" code or the first column of
  // every row of its statement (joined by carriage returns), "#Erro#" when the
  // statement fails. Only a single SELECT runs, as a listing's statement does: on a connection of its own, in a
  // transaction rolled back at its end.
  QString ValorEspecial(const QString &cmdSQL);
  // Whether a model's statement is one SELECT and nothing more.
  static bool UmaConsulta(const QString &sql);
  // A special data field's operator on its number and text; "#VALOR#" on a failure.
  static QString AplicaOperador(const QString &cmdSQL, const QString &texto);
  // Whether visibility condition `visivel` holds on a line.
  struct Linha {
    int tipoRem = 0, tipoDesconto = 0, via = 1, impDia = 0, impHora = 0, impVUnit = 0, tipoRecibo = 0;
  };
  static bool Condicao(int visivel, const Linha &l);

protected:
  void format(ReportFormatEvent &event) override;

private:
  bool constroiModelo(const DefinitionContainer &modelo, bool pagina);
  void escreve(ReportFormatEvent &e, const RegEspecial &r);
  // The value of a special element's command: a "$" code or its statement's.
  QVariant valorDe(const QString &cmdSQL);

  ContextoRecibos ctx_;
  QString moeda_;
  bool verFerias_ = false, verSSIRS_ = false;
  QList<RegVisibilidade> visibilidade_;
  QList<RegEspecial> especiais_;
  qint64 pessoa_ = 0, recibo_ = 0, periodo_ = 0, numero_ = 0, linha_ = 0;
  QString codigo_;
  QStringList colunasRodape_;       // the columns the footer zone shows
  QHash<QString, QVariant> ultima_; // their values on the last row laid out
};
