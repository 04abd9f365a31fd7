#pragma once
// The run-time report of a page-design listing: a driver over the report
// engine that turns the listing's stored design into a report definition
// (bands, groups, controls, totals, page counts) and fills, as each band is
// formatted, its special fields, its amounts in words, its barcodes and its
// QR codes.
#include "DesenhoListagem.h"
#include "ExecucaoListagem.h"
#include "cls2004ListaProp.h"
#include "cls2022ListarFazSQL.h"
#include "cls2023ListaVer.h"
#include "core/RotinasFormato.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QPair>
#include <functional>
#include <memory>

// What the special fields print of the session; the caller fills it.
struct ContextoRelatorioListagem {
  QString ano, utilizador, nomeUtilizador, tituloAplicacao;
  QString empresa, morada, telefone, localidade, codigoPostal, nif, niss, capital, conservatoria, subNome;
  QString parametroBig[6];
  // The company's pictures folder: the picture fields name files inside it.
  QString pastaImagens;
  QDate hoje; // null: today by the clock below
  // The caller's, outliving the context: the program gives the session's; the
  // system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  QDate dataEmissao;
  // The user's print margins (twips), where the page header sets none.
  int margemTopo = 560, margemEsquerda = 560, margemInferior = 560;
  // The working year's number formats and the currency sign the fields'
  // format codes ("FM", "FQTN", "F%%"...) expand into.
  CV2004RotinasBase::FormatosCodigo formatos;
  // The workstation's screen-scale percentage: fixed pictures grow by it.
  int escalaEcra = 100;
  // The QR-capable report whatever the listing's QR flag (the designer's
  // test and the stand-alone preview always run that one).
  bool sempreQR = false;
};

// What the report tells the window that runs it, as it goes.
struct EventosRelatorioListagem {
  std::function<void()> OnBeginReport, OnEndReport, OnNoData, OnPageStart, OnPageEnd;
  std::function<void(bool &bEof)> OnFetchData;
  // The design's build: its number of bands and objects, a step for each, its end.
  std::function<void(qint32 &maximo)> OnOpenBarra;
  std::function<void(qint32 &valor)> OnGoBarra;
  std::function<void()> OnCloseBarra;
  // A failure of the report as it builds, with its description (told by
  // the report too).
  std::function<void(const QString &mensagem)> OnError;
};

class ar2004ListaCfgMapa : public Report {
public:
  ar2004ListaCfgMapa(DefinitionContainer definicao, cls2004ListaProp propriedades, ContextoRelatorioListagem ctx);
  ~ar2004ListaCfgMapa() override;

  // The database the special labels' queries and the "Q" fields read while
  // the report is laid out: a connection of the report's own, opened at the
  // first query inside a transaction rolled back when the report goes.
  QString CadeiaLigacao;

  QString TituloMapa;
  // The print-confirmation statement (between "<#PID#>" and "<#/PID#>" in the
  // listing's SQL), run for each printed row's positive "PrintID".
  QString SQLPrint;
  // Confirms the rows printed on page `pagina` (from 1) of the last run, in
  // print order, in one transaction on a connection of its own to the run's
  // database. A failure is shown with its statement and ends that page's
  // confirmation; the next page printed tries its own rows.
  void ConfirmaImpressao(int pagina);
  // Each page that goes to a printer confirms its rows, as often as it is printed.
  void pagePrinted(int page) override { ConfirmaImpressao(page); }
  // Whether the SQL's command blocks failed (the report then carries a banner).
  bool ComErros() const { return m_comErros; }
  // The parameter values chosen, as the "$P" field prints them.
  QString Parametros;

  // The report of a page-design listing served by the entry: its definition
  // read, its SQL prepared and run on a connection of its own (rolled back),
  // its rows in hand. Null with a Portuguese message naming the listing.
  // `sqlPreparado`: the SQL with the parameters the user entered, in place of
  // the definition's own (whose placeholders then take their defaults). A start that fails is told under
  // `tituloFalha`.
  static std::shared_ptr<ar2004ListaCfgMapa>
  Prepara(const PedidoServico &pedido, const ContextoSqlListagem &sql, const ContextoRelatorioListagem &relatorio,
          QString &erro, const QString &sqlPreparado = QString(),
          const QString &tituloFalha = QStringLiteral("FALHA AO INICIAR O RELATÓRIO."));
  // A column of the row the report read last (after the run, its last row);
  // the empty text for a column it does not have or before the first row.
  QVariant CampoMapa(const QString &campo) const;
  // The mail settings the first row gives its window, in the order they are
  // set: "MailAdress", "Ficheiro", "UsoMail", "MailAssunto", "MailNotas",
  // "MailPersonaliza". A column the row lacks ends the list there; the flags
  // are only ever set true.
  QList<QPair<QString, QVariant>> DefinicoesEmail() const;
  // The command time-out a listing's run takes: one of 30 seconds or less becomes 45.
  static int TempoRelatorio(int segundos) { return segundos <= 30 ? 45 : segundos; }

  EventosRelatorioListagem Eventos;

  // The value of a special field's "$" code ("A", "U", "RL"...); empty for an unknown code.
  QVariant CampoEspecial(const QString &codigo) const;
  // A special label's printed text: a number or a date as the regional settings
  // write it (the decimal comma, the short date), a text as it is.
  static QString TextoValor(const QVariant &v, const QString &formato);
  // The picture a picture field prints for a row naming `nome`: a file inside
  // the pictures folder only; none for an empty name, a missing file, a file
  // that is no picture or a name that leads out of the folder. Over `limite`
  // bytes (0: none) the stand-in picture of a file too large.
  static QImage CarregaImagem(const QString &pasta, const QString &nome, qint64 limite);

private:
  QVariantMap m_primeiraLinha;
  QList<QVariantMap> m_linhas;
  qsizetype m_linhaActual = -1; // the row the report read last
  int m_pagina = 0;             // the page the last band was formatted on
  friend class CursorListagem;

protected:
  void dataInitialize() override;
  std::unique_ptr<ReportCursor> openCursor() override;
  void format(ReportFormatEvent &e) override;

private:
  void leBanda(ReportFormatEvent &e, int banda);
  struct Especial {
    int objecto = -1;     // index in the design's objects
    QString controlo;     // the control's name
    QString grafico;      // the picture printed in the field's stead; empty: none
    bool simbolo = false; // prints as its barcode or QR code
    bool qr = false;      // the symbol is a QR code
    QRect caixa;          // where the symbol is drawn
  };
  // The build of the bands and objects; false when the design cannot be
  // built (the objects made until then stay).
  bool constroi();
  // Its steps.
  void passoBarra();
  void fechaBarra();
  QList<int> constroiGrupos(ReportSection *(&seccao)[11]);
  void constroiBandas(ReportSection *const (&seccao)[11]);
  bool constroiObjectos(ReportSection *const (&seccao)[11], const QList<int> &niveis);
  DefinitionContainer m_definicao;
  cls2004ListaProp m_prop;
  ContextoRelatorioListagem m_ctx;
  DesenhoListagem m_desenho;
  QList<Especial> m_especiais[11];
  QHash<QString, QString> m_fixos; // "$" fields computed once per run, by control name
  QList<qint64> m_printIds;        // each row's print identifier, when the rows have one
  struct PaginaPID {
    int pagina = 0; // pages made before the row's (its page less 1)
    qint64 printId = 0;
  };
  QList<PaginaPID> m_paginasPID; // the printed detail rows of the last run, in print order
  std::unique_ptr<DbConnection> m_ligacao;
  std::unique_ptr<ExecucaoListagem::Sessao> m_estrada; // the query labels' road
  bool m_semLigacao = false; // the connection could not be opened: every query label prints "#Erro#"
  qint32 m_idCtr[3] = {0, 0, 0};
  QString m_txtCtr[2];
  DbConnection *ligacao();
  // A query label's text: the first column of each row, joined by the separator.
  QString TextoConsulta(const QString &consulta, const QString &separador);
  bool m_repetido[3] = {false, false, false}; // each group header's last print was a repeat
  QString m_colunasGH3[5];                    // the column flags the third group header read at its last print
  // Whether an element with that visibility code shows in this formatting of its band.
  bool visivel(int codigo, int banda, ReportFormatEvent &e) const;
  bool m_comErros = false;
};
