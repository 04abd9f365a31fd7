#pragma once
// The pay-slip print job: one slip or a range of slips of a period, in the
// layout of a print model, as a report ready for the preview, the printer or
// a PDF file. Each job is a value of its own (PedidoImpressao): nothing of one
// job is left for the next, and the copies (original, duplicate) are rows of
// the job's own query, never a table shared with other workstations.
//
// Engine code: the caller gives the connection and the company's identity
// (ContextoRecibos); the windows turn the report into a preview or a print.
#include "cls2004ConfigMapa.h"

#include "forms/Direitos.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class RelatorioRecibos;

// Which copies of each slip a job prints.
enum class Via { Ambas = 0, Originais = 1, Duplicados = 2 };

// What a layout prints about the company, the user and the program.
struct ContextoRecibos {
  QString Empresa, Empresa2, Morada, Localidade, CPostal, Telefone, NContribuinte, CapitalSocial, Conservatoria,
      Observacoes;
  // The installation's own company data (the special fixed layout's letterhead).
  QString Instalacao2, InstalacaoTelefone, InstalacaoConservatoria;
  QString TituloAplicacao, NomeAplicacao = QStringLiteral("Quorvent");
  QString CodUtilizador, NomeUtilizador;
  // The user's rights: printing and e-mailing slips take the pay slips' right.
  Direitos::Factos Utilizador;
  QDate DataEmissao; // the shared issue date of printed documents; null until one is set
  // The clock of the layouts' "today" (the "$D" code): the caller's, outliving
  // the context (the windows give the session's); the system's stands only for
  // a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  QString ModeloRecibo;                        // the payroll configuration's default slip model
  QString ChaveTextosModelos;                  // the models' key word (empty: the default one)
  int TopMargin = 560, LeftMargin = 560;       // the user's print margins, twips
  QString NomeMoeda = QStringLiteral("euros"); // the currency's name in the plural, for amounts in words
  QString FormatoMoeda = QStringLiteral("#,##0.00");
  QString FormatoQuantidade = QStringLiteral("#,##0.000");
  // Reports print on the system's default printer whatever the model says.
  bool UsaImpressoraDefeito = true;
};

// One job: a single slip, or the slips of a period within the ranges.
struct PedidoImpressao {
  bool FiltraID = false; // true: the slip Recibo only
  int Recibo = 0;        // IdRecibo of the single slip
  int Periodo = 0;       // filter path: that period; 0 every period above 0
  int RecInf = 0, RecSup = 2147483647;
  int NumInf = -2147483647, NumSup = 2147483647; // employee numbers, compared as numbers
  std::optional<QString> NomeInf, NomeSup;       // unset: no bound
  bool FiltraEmail = false;                      // only employees without an e-mail address
  int Ordem = 0;                                 // 0 slip number, 1 employee number, other: employee name
  bool Inversa = false;
  Via Copias = Via::Ambas;
};

class clsImpRec {
public:
  enum class Layout { Fixo, Especial, Curto, Pagina };

  clsImpRec(DbConnection &cn, ContextoRecibos ctx) : cn_(cn), ctx_(std::move(ctx)) {}

  PedidoImpressao &Pedido() { return pedido_; }
  void setPedido(const PedidoImpressao &p) { pedido_ = p; }
  const ContextoRecibos &Contexto() const { return ctx_; }
  DbConnection &AdoCn() { return cn_; }

  // Loads the model (blank: the configured default slip model) and builds the
  // report of its layout, bound to the job's rows. Null with Mensagem() when
  // the context's user lacks the pay slips' right, on a model that is
  // missing, damaged or of an unknown type, or a query that fails.
  std::shared_ptr<RelatorioRecibos> Relatorio(const QString &modelo);
  // The printer the report goes to: the caller's choice, else the model's
  // (when installed); empty: the system's default. Valid after Relatorio.
  QString Impressora(const QString &escolhida, const QStringList &instaladas) const;

  // Writes the job's slips to a PDF file, laid out for the printer Impressora
  // gives. False with Mensagem() when the model cannot be used, nothing was
  // selected or the file cannot be written.
  bool GravaPdf(const QString &modelo, const QString &ficheiro, const QString &impressora = QString(),
                const QStringList &instaladas = {});

  // The window that writes one document report to a PDF file, shown while it
  // runs the report: true when the file was written, false with the reason.
  // Unset (no windows), the job writes the file itself.
  using EscritorPdf =
      std::function<bool(std::shared_ptr<Report> relatorio, const QString &ficheiro, QString &mensagem)>;
  static EscritorPdf &JanelaPdf();

  QString Mensagem() const { return mensagem_; }
  // The model code the last Relatorio looked for, and whether no such model
  // is registered: a window then names it as "[code]MODELO DE IMPRESSÃO NÃO
  // REGISTADO" (Mensagem keeps the sentence that a run without dialogs writes).
  QString Modelo() const { return codigo_; }
  bool ModeloInexistente() const { return modeloInexistente_; }
  const cls2004ConfigMapa &Mapa() const { return mapa_; }
  Layout TipoLayout() const { return layout_; }

  // The layouts' query: the job's slips, one row per line of each copy, in
  // the job's order. `configuravel` gives the stored models' column names and
  // line order; the two flags leave out holiday lines and the SS and IRS lines.
  QString ConstroiSQL(bool configuravel, bool semFerias, bool semSSIRS, QVariantList &valores) const;
  // The employee number as a whole number on either engine: its leading
  // digits, 0 when it starts with none.
  QString NumeroPessoa(const QString &coluna) const;

private:
  bool ProvaConsulta(const RelatorioRecibos &r, QString &erro);

  DbConnection &cn_;
  ContextoRecibos ctx_;
  PedidoImpressao pedido_;
  cls2004ConfigMapa mapa_;
  Layout layout_ = Layout::Fixo;
  QString mensagem_;
  QString codigo_;
  bool modeloInexistente_ = false;
};
