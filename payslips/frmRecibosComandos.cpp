/*
 * Carries out the pay-run commands on slips and periods: guards come first and end in a notice or
 * a silent return, then a processing or closing object does the work, and the card or list is read
 * again. The commands share the slip on the card (m_idRecibo, m_numRecibo, m_estado), which
 * MostraRecibo fills, and the period in m_periodo, which MudaPeriodo sets. MudaFuncionario and
 * FechaPeriodo go by the list's current row instead. AnulaProcessamento also serves the editing
 * rules, which call it before a processed slip's pay lines change.
 */
#include "frmRecibos.h"

#include "ImpressaoRecibos.h"
#include "ImpressaoRecibosJanelas.h"

#include "DireitoRecibos.h"
#include "EliminacaoRecibos.h"
#include "FrmAltFuncRec.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSalarios.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmDelRecibos.h"
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSizePolicy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

// The pay-run commands of the slips window: annul, process the slip or the period, close the slip, change its
// employee, choose, close and reopen the period, print and e-mail the slips.
namespace frmRecibos {

// False means the slip is still processed and the notice has been shown, so a caller in the middle
// of an edit must refuse the edit. It leaves m_estado alone: discount lines, which open only on an
// open slip, stay locked until the card is read again.
bool PainelRecibos::AnulaProcessamento() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return false;
  }
  // The connection is tested with the right because both are needed below, where it is
  // dereferenced; either one missing gets the same notice.
  if (!m_w.Ligacao() || !RegistoJanelas::factos().Autoriza(DireitoRecibos::Numero)) {
    aviso(RegistoJanelas::TextoSemPermissao(), 4);
    return false;
  }
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  if (!p.AnulaReciboProcessado(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(p.MsgErro(), 0);
    return false;
  }
  // The slip shows open; the card keeps it processed until it is shown again,
  // so each further change annuls again.
  if (m_w.Detalhe(0))
    m_w.CarregaDetalhe(0, false);
  // The summary is read again because the totals belong to the processing just annulled.
  CarregaResumo();
  MostraEstadoRecibo(TiposRecibo::Aberto);
  return true;
}

void PainelRecibos::ProcessaRecibo() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return;
  }
  // direito() has shown its own notice by the time it answers false, so the command leaves without
  // another.
  if (!direito())
    return;
  // The processing is given only the slip's id, so values typed on the card and not saved would
  // not reach it.
  if (m_w.DadosAlterados()) {
    aviso(QStringLiteral("Grave as alterações do recibo n.º %1 antes de o processar.").arg(m_numRecibo));
    return;
  }
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  if (!p.ProcessaReciboRecl(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(p.MsgErro(), 4);
    return;
  }
  releRecibo();
}

void PainelRecibos::ProcessaPeriodo() {
  if (!direito() || !m_w.Ligacao())
    return;
  if (!m_periodo.Operacional()) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (m_w.DadosAlterados()) {
    aviso(QStringLiteral("Grave as alterações do recibo n.º %1 antes de processar o período.").arg(m_numRecibo));
    return;
  }
  // Asked last, after the checks that can refuse, so that nobody confirms a run that cannot start.
  if (!CV2004RotinasBase::Mensagem(
          QStringLiteral("Confirma o processamento dos recibos abertos do período %1?").arg(m_periodo.Numero()),
          m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  // Filled by the run; it stays 0 when the run succeeds without an open slip, which gets a notice
  // of its own and is no error.
  int processados = 0;
  if (!p.ProcessaPeriodo(RegistoJanelas::factos(), short(m_periodo.Numero()), &processados)) {
    aviso(p.MsgErro(), 4);
    return;
  }
  aviso(processados == 0 ? QStringLiteral("Não existem recibos abertos no período.")
                         : QStringLiteral("Recibos processados: %1.").arg(processados));
  // The list is read again in both cases; the card only when it is the screen shown, as its slip
  // may be one of those just processed.
  m_w.CarregaLista(false);
  if (m_w.FichaVisivel())
    m_w.RelerRegistoActual();
}

void PainelRecibos::EncerraRecibo() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return;
  }
  if (!direito())
    return;
  if (m_estado == TiposRecibo::Fechado) {
    aviso(QStringLiteral("O recibo n.º %1 está encerrado.").arg(m_numRecibo));
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o encerramento do recibo n.º %1?").arg(m_numRecibo),
                                   m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsFinalRecibo f(ctx);
  // The application's cost-centre setting has to be handed over before EncerrarRecibo is called.
  f.ReciboCustos = ClsAppContexto::atual().custos();
  if (!f.EncerrarRecibo(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(f.MsgErro(), 4);
    return;
  }
  releRecibo();
}

void PainelRecibos::MudaFuncionario() {
  // Goes by the list's current row, not by the card. Without a row the empty value turns into 0
  // and the command ends here.
  const int numero = m_w.ValorColunaLista(QStringLiteral("NumRecibo")).toInt();
  if (numero < 1 || !m_w.Ligacao())
    return;
  FrmAltFuncRec d(&m_w);
  d.AdoCn = m_w.Ligacao();
  d.myNumRecibo = numero;
  d.myIdPessoa = m_w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  d.myEstado = short(m_w.ValorColunaLista(QStringLiteral("EstadoRecibo")).toInt());
  d.Mostra(m_w.ValorColunaLista(QStringLiteral("CodPessoa")).trimmed(),
           m_w.ValorColunaLista(QStringLiteral("NomePessoa")).trimmed());
  d.exec();
  // Nothing is read again when the window was left without a change.
  if (d.bMudou) {
    m_w.CarregaLista(false);
    // A list read again need not stand on the same row, so the slip is looked up by its number; if
    // it is no longer listed, the current row stays as the list left it.
    for (int r = 0; r < m_w.Grelha()->rowCount(); ++r)
      if (m_w.Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero) {
        m_w.Grelha()->setCurrentRow(r);
        break;
      }
    if (m_w.FichaVisivel())
      m_w.RelerRegistoActual();
  }
}

void PainelRecibos::SeleccionaPeriodo() {
  frmGeraRecibos d(&m_w);
  // A negative number means no period yet, and the month of the working date is proposed: a
  // working date in May proposes 5. The 0 of the whole-year view is passed on as it is.
  d.myPeriodo = m_periodo.Numero() >= 0 ? m_periodo.Numero() : Sessao::atual().DataTrabalho.month();
  d.myCaption = QStringLiteral("Período de Processamento");
  d.exec();
  if (!d.ok)
    return;
  // MudaPeriodo only sets the condition and the titles; the list shows the new period once
  // CarregaLista has run.
  MudaPeriodo(d.myPeriodo, d.Todos);
  m_w.CarregaLista(false);
}

void PainelRecibos::FechaPeriodo() {
  // The whole-year view carries number 0 and has no single period to close.
  if (m_periodo.Anual() || m_periodo.Numero() <= 0) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (m_periodo.Encerrado()) {
    aviso(QStringLiteral("PERÍODO JÁ ESTÁ ENCERRADO."));
    return;
  }
  // The period of the list's current row; an empty list closes nothing.
  const int periodo = m_w.ValorColunaLista(QStringLiteral("NumPeriodo")).toInt();
  if (periodo <= 0)
    return;
  // The closing itself asks for the right.
  frmFechaPeriodo d(&m_w);
  d.AdoCn = m_w.Ligacao();
  d.Periodo = short(periodo);
  d.exec();
  // Done whatever the outcome of the window, since no result is read from it; loading the period
  // again brings its closed state up to date for the next command.
  MudaPeriodo(m_periodo.Numero(), false);
  m_w.CarregaLista(false);
}

void PainelRecibos::EliminaGrupoRecibos() {
  // Through the registry, so the window's demand holds on this road too; the
  // deletion checks the right again when it runs.
  auto *f = qobject_cast<frmDelRecibos *>(RegistoJanelas::abre(QStringLiteral("frmDelRecibos"), &m_w));
  if (!f)
    return;
  // The connection must be in place before exec() starts the window.
  f->AdoCn = m_w.Ligacao();
  f->exec();
  delete f;
}

bool PainelRecibos::eventFilter(QObject *obj, QEvent *e) {
  if (obj == m_lblEstado && e->type() == QEvent::MouseButtonPress) {
    const auto *m = static_cast<QMouseEvent *>(e);
    // The modifiers are compared for equality, so Shift with Ctrl does not count. Returning true
    // keeps the press from the label; other events go on to QObject.
    if (m->button() == Qt::RightButton && m->modifiers() == Qt::ShiftModifier) {
      EliminaGrupoRecibos();
      return true;
    }
  }
  return QObject::eventFilter(obj, e);
}

void PainelRecibos::ReabrePeriodo() {
  if (m_periodo.Anual() || m_periodo.Numero() <= 0) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (!m_periodo.Encerrado()) {
    aviso(QStringLiteral("O período %1 não está encerrado.").arg(m_periodo.Numero()));
    return;
  }
  // The right is checked first, so a user without it gets the notice and not the question.
  if (!direito() ||
      !CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a reabertura do período %1?").arg(m_periodo.Numero()),
                                   m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsFinalRecibo f(ctx);
  if (!f.ReabrirPeriodo(RegistoJanelas::factos(), short(m_periodo.Numero()))) {
    aviso(f.MsgErro(), 4);
    return;
  }
  aviso(QStringLiteral("Período %1 reaberto.").arg(m_periodo.Numero()));
  // The period is loaded again so that m_periodo no longer counts as closed; the list follows with
  // its condition set anew.
  MudaPeriodo(m_periodo.Numero(), false);
  m_w.CarregaLista(false);
}

// PRINT1 and "Visualizar": the slip on the card in the default model.
void PainelRecibos::ImprimeRecibo() {
  if (m_idRecibo <= 0 || !m_w.Ligacao())
    return;
  ImpressaoRecibos::previewRecibo(*m_w.Ligacao(), m_idRecibo, &m_w);
}

// PRINTT: the period's slips through the print filter window.
void PainelRecibos::ImprimeRecibos() {
  if (m_w.Ligacao())
    ImpressaoRecibos::abreFiltro(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), &m_w);
}

// EEMAIL1 (the slip on the card) and EEMAIL2 (every slip of the period).
void PainelRecibos::EnviaRecibo() {
  if (m_numRecibo > 0 && m_w.Ligacao())
    ImpressaoRecibos::abreEmail(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), m_numRecibo, &m_w);
}

void PainelRecibos::EnviaRecibos() {
  // The 0 in the place of the slip number asks for every slip; EnviaRecibo passes its own number
  // there, which is why it requires one above 0.
  if (m_w.Ligacao())
    ImpressaoRecibos::abreEmail(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), 0, &m_w);
}

// --- The configuration ------------------------------------------------------------

} // namespace frmRecibos
