#pragma once
// E-mailing pay slips: each processed or closed slip within the limits goes
// to its employee as a PDF attached to a message made from the template
// (subject and body, placeholders "![P:1]" to "![P:6]" in the body). The PDFs
// are written to a private temporary folder removed when the run ends (or,
// when the run was killed, by the next one); every
// slip that could not be sent is reported by employee, and so is every
// employee without a usable address. Engine code: the window gives the
// connection, the company, the sending account and the choices.
#include "clsImpRec.h"

#include "platform/sys/SmtpAccount.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class EnvioRecibos {
public:
  static constexpr const char *CodigoModelo = "E.REC.QVT";
  // A run keeps no record of what it sent: every run sends every slip of its selection.
  static QString AssuntoPadrao();
  static QString MensagemPadrao();

  struct Pedido {
    int Periodo = 0; // 0: every period
    int RecInf = 0, RecSup = 2147483647;
    int NumInf = -2147483647, NumSup = 2147483647;
    std::optional<QString> NomeInf, NomeSup; // unset: no bound
    Via Copias = Via::Originais;
    QString Modelo;         // blank: the configured default
    QString Impressora;     // the printer the job is given; blank: the model's
    QStringList Instaladas; // the printers installed
    QString Assunto, Mensagem;
    QString Anexo; // a further file sent with every message; empty: none
    QString Bcc;   // blind copy of every message; empty: none
  };
  // One slip of the selection.
  struct Recibo {
    QString Numero, Nome, EMail, NIF, DescPeriodo;
    int IdRecibo = 0, NumRecibo = 0, NumPeriodo = 0;
    bool temEndereco() const;
  };
  struct Resultado {
    bool ok = false;     // every slip with an address was sent
    bool nenhum = false; // nothing within the limits to send: the notice informs, it reports no failure
    int enviados = 0;
    QStringList enviadosA;   // "Nome (recibo n)"
    QStringList falhas;      // "Nome (recibo n): reason"
    QStringList semEndereco; // "Nome (recibo n)", every one (the notice names the first few)
    QStringList porEnviar;   // "Nome (recibo n)": not tried, the run having stopped before them
    QString mensagem;        // the closing notice
  };
  // How many names of a list the closing notice shows; the rest is counted.
  static constexpr int NomesNoAviso = 10;

  // What the window follows of a run; every member may be left empty.
  struct Acompanhamento {
    // Before each slip: its place in the run (from 1), the total and the slip ("Nome (recibo n)").
    std::function<void(int atual, int total, const QString &recibo)> progresso;
    // Asked while a message is sent and between them: true stops the run.
    std::function<bool()> cancelado;
    // After the run's first time-out, with its reason: true goes on with the
    // other slips; false stops. Unset: the run goes on.
    std::function<bool(const QString &motivo)> continuaAposTempo;
  };

  EnvioRecibos(DbConnection &cn, ContextoRecibos ctx) : cn_(cn), ctx_(std::move(ctx)) {}

  // The slips a run sends: those within the limits whose period is
  // registered, ascending slip number; false with erro.
  bool Selecao(const Pedido &p, QList<Recibo> &recibos, QString &erro);
  // The slips the window lists: those within the limits, whether or not
  // their period is registered (no DescPeriodo); false with erro.
  bool Lista(const Pedido &p, QList<Recibo> &recibos, QString &erro);
  // The body with its placeholders replaced by the slip's values.
  static QString Preenche(const QString &modelo, const Recibo &r);
  // The name of a slip's PDF: "REC" and the number with at least six digits.
  static QString NomePdf(int numRecibo);

  // Sends the selection. Each message has the account's time-out for its
  // whole exchange with the server. The folder of a run killed before it
  // could remove its own is removed first.
  Resultado Envia(const Pedido &p, const SmtpAccount &conta, const QString &remetente,
                  const Acompanhamento &acompanha = {});
  // The kind of the runs' temporary folders (PastaEnvio); base: the folder
  // they live in (the system's temporary folder when empty).
  static QString TipoPasta();
  void setPastaBase(const QString &base) { pastaBase_ = base; }

private:
  bool selecao(const Pedido &p, bool comPeriodo, QList<Recibo> &recibos, QString &erro);

  DbConnection &cn_;
  ContextoRecibos ctx_;
  QString pastaBase_;
};
