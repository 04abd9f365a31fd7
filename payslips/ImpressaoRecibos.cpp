/*
 * Turns a slip request and a print model into a preview window or printed pages, and reads the
 * model list and slip limits that the windows need. Preview and print start alike: Contexto
 * gathers the session's values, and clsImpRec makes a RelatorioRecibos from the request and model.
 * The preview hands the report itself to its window, while the print runs it to a document and
 * sends that to ImprimeDocumento. Both tell the user of a failure before returning false; the
 * model list and the limits only return false.
 */
#include "ImpressaoRecibos.h"

#include "Cls07EditObj.h"
#include "RelatorioRecibos.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "listings/ContextoImpressao.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/PrinterList.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QSqlQuery>

namespace ImpressaoRecibos {

namespace {
const QString kTitulo = QStringLiteral("IMPRIMIR RECIBOS");

// Empty until definirImpressora fills it, which ImprimeDocumento takes as no device set. It is
// returned by reference so that an assignment replaces the one shared instance.
Impressora &impressora() {
  static Impressora f;
  return f;
}

// The result is false in every case, so that a caller can tell the user and fail in one return
// statement.
bool falha(const QString &texto, QWidget *dono) {
  CV2004RotinasBase::Mensagem(texto, kTitulo, 4, 0, dono);
  return false;
}

// A job whose report could not be made: a model that is not registered is
// named in the error dialog; anything else is told as the job worded it.
bool falhaJob(const clsImpRec &job, QWidget *dono) {
  if (job.ModeloInexistente()) {
    QString texto = QStringLiteral("[") + job.Modelo() + QStringLiteral("]MODELO DE IMPRESSÃO NÃO REGISTADO");
    CV2004RotinasBase::MostraErro(texto);
    return false;
  }
  return falha(job.Mensagem(), dono);
}
} // namespace

// Built afresh on each call, so a change of company, user or default model in the session reaches
// the next job.
ContextoRecibos Contexto() {
  ContextoRecibos c;
  const ClsAppContexto &a = ClsAppContexto::atual();
  c.Empresa = a.AppEmpresa();
  c.Morada = a.AppEmpMorada();
  c.Localidade = a.AppEmpLocal();
  c.CPostal = a.AppEmpCPostal();
  c.Telefone = a.AppEmpTelefone();
  c.NContribuinte = a.AppEmpNCtr();
  c.CapitalSocial = a.AppEmpCapitalSocial();
  c.Conservatoria = a.AppEmpConservatoria();
  c.Observacoes = a.AppEmpObs();
  c.Empresa2 = a.AppEmpObs();
  // The special slip's second name line, telephone and registry office are
  // the installation owner's.
  c.Instalacao2 = a.EmpresaObs();
  c.InstalacaoTelefone = a.EmpresaTelefones();
  c.InstalacaoConservatoria = a.EmpresaConservatoria();
  c.TituloAplicacao = a.AppTitulo();
  if (!a.AppNome().isEmpty())
    c.NomeAplicacao = a.AppNome();
  c.CodUtilizador = cls2004UserGab::atual().Codigo();
  c.Utilizador = RegistoJanelas::factos();
  c.NomeUtilizador = cls2004UserGab::atual().nome();
  c.ModeloRecibo = ConfigBase::daSessao().ModeloRecibo();
  c.ChaveTextosModelos =
      AppSettings::installationKey(QStringLiteral("ChaveTextosModelos"), Cls07EditObj::ChaveTextosOmissao());
  c.relogio = Sessao::atual().relogio;
  const ContextoImpressao &ci = ContextoImpressao::atual();
  c.TopMargin = int(ci.TopMargin);
  c.LeftMargin = int(ci.LeftMargin);
  // The workstation's "Utiliza a Impressora por defeito".
  c.UsaImpressoraDefeito = Sessao::atual().ImpressaoDirecta;
  return c;
}

bool preview(DbConnection &cn, const PedidoImpressao &p, const QString &modelo, QWidget *dono,
             const QString &escolhida) {
  clsImpRec job(cn, Contexto());
  job.setPedido(p);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(modelo);
  // The pages print from the preview on the printer a print would take.
  if (r)
    r->definition().printerName = job.Impressora(escolhida, PrinterList::names());
  const bool lido = r && r->Materializa();
  // Restored before either failure is told, so that no message opens under the wait cursor; r and
  // lido keep the outcome until then.
  QApplication::restoreOverrideCursor();
  if (!r)
    return falhaJob(job, dono);
  if (!lido)
    return falha(QStringLiteral("Falha ao ler os recibos a imprimir: ") + r->Erro(), dono);
  // A choice without slips is previewed empty.
  auto *w = new frm2004ArPreview;
  // The window has no parent, dono serving only the messages, so closing it is what frees it.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->RunReport(r); // laid out now, on the job's connection
  w->show();
  return true;
}

// True also when there was nothing to print; false only after the user has been told why.
bool imprime(DbConnection &cn, const PedidoImpressao &p, const QString &modelo, const QString &escolhida,
             QWidget *dono) {
  clsImpRec job(cn, Contexto());
  job.setPedido(p);
  const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(modelo);
  if (!r)
    return falhaJob(job, dono);
  ReportDocument doc = r->run();
  // Asked before the test for no slips: a failed read may leave no lines either, and would
  // otherwise pass as an empty choice.
  if (!r->Erro().isEmpty())
    return falha(QStringLiteral("Falha ao ler os recibos a imprimir: ") + r->Erro(), dono);
  // A choice without slips has no page to print.
  if (doc.isEmpty() || r->Linhas() == 0)
    return true;
  // The pages are already made here, so the printer is named on the document and not on the
  // report's definition as in the preview.
  doc.printerName = job.Impressora(escolhida, PrinterList::names());
  QString erro;
  if (!ImprimeDocumento(doc, erro))
    return falha(QStringLiteral("Falha ao imprimir: ") + erro, dono);
  return true;
}

bool CarregaModelos(DbConnection &cn, QComboBox *combo) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT CodModelo, DescModelo FROM Modelos ORDER BY CodModelo")))
    return false;
  // Cleared only once the query has succeeded, so a failed read leaves the picker as it was.
  combo->clear();
  // Codes are trimmed both as entry data and in the lookup below, so padding cannot hide a match:
  // a configured "A1 " finds "A1".
  while (q.next())
    combo->addItem(q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed(),
                   q.value(0).toString().trimmed());
  // The year's configured model; none chosen when it names no model of the list.
  combo->setCurrentIndex(combo->findData(Contexto().ModeloRecibo.trimmed()));
  return true;
}

void definirImpressora(Impressora f) {
  impressora() = std::move(f);
}

bool ImprimeDocumento(const ReportDocument &doc, QString &erro) {
  // A device that has been set takes the whole job, and no QPrinter is created.
  if (impressora())
    return impressora()(doc, erro);
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  return ReportPrinter::print(doc, printer, &erro);
}

bool previewRecibo(DbConnection &cn, int idRecibo, QWidget *dono) {
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = idRecibo;
  return preview(cn, p, QString(), dono);
}

// The type is written "struct Limites" because this function has the same name and hides it. False
// covers a failed query as well as no slips, and l is then left untouched.
bool Limites(DbConnection &cn, int periodo, int numRecibo, struct Limites &l) {
  // Lowest and highest are taken over this integer expression, since as text "10" would come
  // before "9".
  const QString numero = cn.dialect().leadingInteger(QStringLiteral("REC.CodPessoa"));
  QString sql = QStringLiteral("SELECT MIN(%1), MAX(%1), MIN(REC.NomePessoa), MAX(REC.NomePessoa), "
                               "MIN(REC.NumRecibo), MAX(REC.NumRecibo), COUNT(*) FROM Recibos AS REC "
                               "WHERE (REC.EstadoRecibo = 1 OR REC.EstadoRecibo = 2)")
                    .arg(numero);
  // Values are added in the order of their placeholders: period 3 and slip 12 give (3, 12). A slip
  // number of 0 or less adds no condition.
  QVariantList v;
  if (periodo != 0) {
    sql += QStringLiteral(" AND REC.NumPeriodo = ?");
    v << periodo;
  }
  if (numRecibo > 0) {
    sql += QStringLiteral(" AND REC.NumRecibo = ?");
    v << numRecibo;
  }
  QSqlQuery q;
  // Without GROUP BY the query gives one row even when no slip matches, so the count in column 6
  // decides.
  if (!cn.query(q, sql, v) || !q.next() || q.value(6).toInt() == 0)
    return false;
  l.NumPessoaMin = q.value(0).toString().trimmed();
  l.NumPessoaMax = q.value(1).toString().trimmed();
  l.NomeMin = q.value(2).toString().trimmed();
  l.NomeMax = q.value(3).toString().trimmed();
  l.NumInf = q.value(4).toInt();
  l.NumMax = q.value(5).toInt();
  l.registos = q.value(6).toInt();
  return true;
}

} // namespace ImpressaoRecibos
