#pragma once
// The report that prints the grid of any record window. It builds itself,
// once, from the grid's layout: page orientation and margins, titles, up to
// four group levels with their headers, rules and footers, one column of
// headers and detail fields per grid column that fits the page, and group and
// grand totals for every column with a total function. Its rows are read again
// from the database on the grid-print SQL, ordered by the grid's group levels
// and sort keys, so the print shows every row of the grid's query.
#include "platform/grid/GridLayout.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

class LayoutGrid;

class ar2004Mapas : public Report {
public:
  static constexpr int MaxNiveis = 4;  // group levels that print
  static constexpr int MaxIcones = 10; // value-list columns that print
  static constexpr int LarguraDesenho = 10545;
  static constexpr int AvancoNivel = 150; // indent of each group level
  static constexpr int TopoCabecalhos = 1260;

  // One pair of the select list: alias (upper case) and its expression.
  struct Alias {
    QString alias;
    QString expressao;
  };

  // The grid's layout applied onto the window's own column definitions, by
  // key, as the grid itself takes a layout: the data field, value list, type
  // and edit kind always come from the definitions, and an SQL source only
  // when it is a table alias or the very expression the window defined.
  ar2004Mapas(const GridLayout &grelha, const QVector<GridColumn> &definicoes);
  // The layout and columns of a grid as it shows them.
  explicit ar2004Mapas(const LayoutGrid &grelha);

  // Rows held in memory (a grid its window fills) in place of the grid-print
  // SQL, printed in the order given, each a map of column name to value.
  void LinhasEmMemoria(QList<QVariantMap> linhas);
  // Who runs the grid-print SQL (with its ORDER BY) in place of a connection
  // of the report's own: a window whose query must run where its rows were
  // read (a listing's, on the listings' road). False with the reason.
  using Leitor = std::function<bool(const QString &sql, const QVariantList &parametros, QList<QVariantMap> &linhas,
                                    QString &erro)>;
  void LeitorLinhas(Leitor leitor) { leitor_ = std::move(leitor); }
  // A grid printing itself: the right part of every page's footer is this
  // text (the window's page event) in place of the report's "Pág." n "de" N.
  void RodapePagina(const QString &texto) { rodape_ = texto; }

  // Builds the report for that printer device (once; later calls do nothing).
  void PrinterDevice(const QString &dispositivo);
  bool Construido() const { return construido_; }
  // The SQL of the rows, with the ORDER BY clause of the groups and sort keys.
  QString SqlDados() const { return sqlDados_; }
  int NiveisGrupo() const { return niveis_; }

  // --- The SQL side, on plain text ------------------------------------------
  // Every carriage return and line feed becomes a space (the length stays).
  static void RetiraQuebras(QString &sql);
  // The select list's aliases in order; empty when the SQL has no " FROM ".
  static QList<Alias> ConstroiAlias(const QString &sql);
  static bool ProcuraAlias(const QList<Alias> &aliases, const QString &campo, QString &expressao);
  // The term that orders by a column of that SQL source and data field; false
  // when the column cannot be named in SQL (then it is left out).
  static bool QualificaCampo(const QString &qualificador, const QString &campo, const QList<Alias> &aliases,
                             QString &termo);
  // The WHERE conditions of the SQL (trimmed in place), or empty.
  static QString LimitesSQL(QString &sql);
  // The header constants "![A]", "![D]", "![S]", "![H]", "![U]" and "![M]".
  static QString SubstituiConstantes(const QString &texto);
  static QString ValorOuNA(const QString &texto);

  // The grid's columns as the report reads them, in collection order.
  const QVector<GridColumn> &Colunas() const { return colunas_; }
  const GridLayout &Grelha() const { return grelha_; }

protected:
  void dataInitialize() override;
  std::unique_ptr<ReportCursor> openCursor() override;
  void format(ReportFormatEvent &event) override;

private:
  struct IconSlot {
    QString texto;   // the detail text field
    QString imagem;  // its picture
    QString chave;   // the column's key
    QRect rectTexto; // the text field as laid out
  };

  void montaDesenho();
  QString ConfiguraGrupos(const QString &sql);
  void ConstroiColunas();
  void adicionaTotais(const GridColumn &c, const ReportControl &detalhe);
  const GridColumn *coluna(const QString &chave) const;
  bool flag(int n) const;
  void formataGrupo(ReportFormatEvent &e);
  void formataLinha(ReportFormatEvent &e);

  GridLayout grelha_;
  QVector<GridColumn> colunas_;
  QHash<QString, int> porChave_;
  bool construido_ = false;
  QString flags_;
  QString sqlDados_;
  QVariantList parametros_;                  // values of the "?" of sqlDados_
  QString ligacao_;                          // database of sqlDados_; empty: the year's
  std::optional<QList<QVariantMap>> linhas_; // rows in memory, read instead of sqlDados_
  Leitor leitor_;                            // runs sqlDados_ (none: a connection of its own)
  QString rodape_;                           // the page footer's right part, when the grid prints itself
  int esquerda_ = 1;                         // running left
  int niveis_ = 0;
  int alturaLinha_ = 255;
  int alturaCabecalho_ = 300;
  int largura_ = LarguraDesenho; // printable width
  QFont letraDados_;
  QFont letraCabecalho_;
  QList<Alias> aliases_;
  int numIcones_ = 0;
  QList<IconSlot> icones_;
  QStringList controlosLinha_;
  QString valoresGrupo_[MaxNiveis];
};
