#include "PlanoTrabalhoSchema.h"
#include "frmDiarioMov.h"
#include "frmDiarioMovComum.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "listings/ImpressaoGrelha.h"
#include "payroll/frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/frm2004Barra.h"
#include "shell/Cls2004Ano.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace frmDiarioMovComum;

bool frmDiarioMov::preparaFicha() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  if (!CV2004RotinasBase::ExisteCampo(QStringLiteral("StDiaMov"), QStringLiteral("DiarioMov"), *cn))
    AcrescentaStDiaMov();
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo FROM Periodo ORDER BY NumPeriodo")))
    while (q.next())
      EcrCombo[0]->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                           q.value(0).toInt());
  // A list that cannot be read is told, and the window opens all the same.
  if (cn->query(q, QStringLiteral("SELECT IdCCusto, CodCCusto, DescCCusto FROM CCusto ORDER BY CodCCusto")))
    while (q.next()) {
      EditCusto->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
      EditCusto->setItemData(EditCusto->count() - 1, q.value(2).toString().trimmed(), DescricaoCentro);
    }
  else
    aviso(cn->lastError());
  EditCusto->setCurrentIndex(-1);
  // The list starts on the working date's period, else on the period with the
  // highest number, under the first saved view when there is one; the card's
  // period picker proposes the same.
  m_periodoLista.setAdoCn(cn);
  if (!m_periodoLista.CarregaPeriodo(Sessao::atual().DataTrabalho) || m_periodoLista.Erro())
    m_periodoLista.Limpa(Sessao::atual().DataTrabalho);
  EcrCombo[0]->setCurrentIndex(m_periodoLista.Numero() > 0 ? EcrCombo[0]->findData(m_periodoLista.Numero()) : -1);
  filtraActivos();
  defineModo(1);
  // The listings users attached to this window, as a side-bar group of their own; this window offers no charts.
  CV2004RotinasForms::CarregaListagensForm(this, NumFormListagem, *cn, false);
  // This window's listings all show the large icon of a configured one.
  if (const ButtonBarGroup *listagens = BTBar->group(QStringLiteral("CFGMAPA")))
    for (const ButtonBarItem &i : QVector<ButtonBarItem>(listagens->items))
      BTBar->setItemIcon(listagens->key, i.key, QStringLiteral("VERCFG"));
  m_lista->setLigacao(cn, Sessao::atual().LigacaoAno);
  m_lista->AbreVistas();
  m_vistasAbertas = true;
  if (m_periodoLista.Numero() > 0)
    CarregaLista(true);
  Pastas->setCurrentIndex(0);
  BTBar->setCurrentGroup(QStringLiteral("LISTA"));
  activaTeclas();
  return true;
}

void frmDiarioMov::AcrescentaStDiaMov() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  frm2004Barra barra(this);
  barra.setObjectName(QStringLiteral("frm2004Barra"));
  // Shown over the window without taking the keyboard from it.
  barra.setAttribute(Qt::WA_ShowWithoutActivating);
  barra.setTitulo(QStringLiteral("Actualizar base de Dados"));
  barra.setMaximo(2);
  barra.show();
  // Each statement on its own: a column added before a failing update stays.
  for (const QString &sql : PlanoTrabalhoSchema::acrescentaMarcaCor(cn->dialect())) {
    barra.Avanca(1);
    if (!cn->exec(sql)) {
      const QString causa = cn->lastError();
      barra.close();
      window()->activateWindow();
      QString m = QStringLiteral("FALHA AO ACTUALIZAR BASE DE DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, causa);
      return;
    }
  }
  barra.close();
  window()->activateWindow();
}

void frmDiarioMov::filtraActivos() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  EcrCombo[1]->clear();
  const QString num = cn->dialect().castInteger(QStringLiteral("NumPessoa"));
  const QString filtro = chkActivo->isChecked() ? QStringLiteral(" WHERE IdStatus IN (SELECT IdStatus FROM Status "
                                                                 "WHERE RTRIM(ProcessaStatus) <> '1')")
                                                : QString();
  QSqlQuery q;
  if (cn->query(
          q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario%1 ORDER BY %2").arg(filtro, num)))
    while (q.next())
      EcrCombo[1]->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  EcrCombo[1]->setCurrentIndex(-1);
}

void frmDiarioMov::defineModo(int modo) {
  m_modo = modo;
  frRegisto->setEnabled(modo != 1);
  frEstado->setVisible(modo != 1);
  botao[0]->setEnabled(modo == 0);
  botao[1]->setEnabled(modo != 1);
  frSelect->setEnabled(modo == 1);
}

void frmDiarioMov::marcaAlterado() {
  if (!botao[0]->isEnabled())
    defineModo(0);
}

bool frmDiarioMov::Seleccionar() {
  if (EcrCombo[0]->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de seleccionar o periodo de registo."));
    EcrCombo[0]->setFocus();
    return false;
  }
  if (EcrCombo[1]->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de seleccionar o Funcionário."));
    EcrCombo[1]->setFocus();
    return false;
  }
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  PlanoTrabalho::Plano p;
  QString erro;
  if (!p.carrega(*cn, EcrCombo[1]->currentData().toInt(), EcrCombo[0]->currentData().toInt(), erro)) {
    aviso(erro);
    return false;
  }
  m_plano = p;
  chkPerActivo->setChecked(p.bloqueio().activo);
  chkAberto->setChecked(p.bloqueio().aberto);
  chkRecibo->setChecked(p.bloqueio().recibo);
  optPeriodo[0]->setChecked(true);
  optSatus[0]->setChecked(true);
  EditCusto->setCurrentIndex(EditCusto->findData(p.idCCustoFuncionario()));
  mostraDias();
  defineModo(2);
  GridEX1->setCurrentRow(0);
  return true;
}

QVariantMap frmDiarioMov::linhaDia(int linha) const {
  const PlanoTrabalho::Dia &d = m_plano.dias().at(linha);
  return {{chaveDia(cLinha), QString::number(linha + 1)},
          {chaveDia(cData), d.data.toString(QStringLiteral("dd-MM-yyyy"))},
          {chaveDia(cDia), QLocale().toString(d.data, QStringLiteral("ddd")).toUpper()},
          {chaveDia(cOff), d.paragem ? QStringLiteral("1") : QStringLiteral("0")},
          {chaveDia(cManha), d.manha.codigo},
          {chaveDia(cTarde), d.tarde.codigo},
          {chaveDia(cCCHE), d.codigoHorasExtra},
          {chaveDia(cFT), d.falta},
          {chaveDia(cFE), d.ferias},
          {chaveDia(cHE), d.horasExtra},
          {chaveDia(cCC), d.comPlano},
          {chaveDia(cST1), d.manha.marca},
          {chaveDia(cST2), d.tarde.marca}};
}

void frmDiarioMov::preencheLinha(int linha) {
  if (linha < 0 || linha >= m_dias->Quantas())
    return;
  const QVariantMap v = linhaDia(linha);
  for (auto i = v.cbegin(); i != v.cend(); ++i)
    if (m_dias->Linha(linha).valor(i.key()) != i.value())
      m_dias->Poe(linha, i.key(), i.value());
}

void frmDiarioMov::mostraDias() {
  const int actual = GridEX1->currentRow();
  QVector<QVariantMap> dias;
  for (int i = 0; i < m_plano.dias().size(); ++i)
    dias << linhaDia(i);
  m_dias->Carrega(dias);
  if (actual >= 0 && actual < m_plano.dias().size())
    GridEX1->setCurrentRow(actual);
}

int frmDiarioMov::marcaEscolhida() const {
  return optSatus[0]->isChecked() ? 0 : optSatus[1]->isChecked() ? 1 : 2;
}

QDate frmDiarioMov::diaActual() const {
  const int linha = m_dias->Actual();
  if (m_modo == 1 || linha < 0)
    return {};
  return linha < m_plano.dias().size() ? m_plano.dias().at(linha).data : QDate();
}

bool frmDiarioMov::aceitaManha(int linha, QVariant &valor) {
  if (linha < 0 || linha >= m_plano.dias().size())
    return false;
  const QString codigo = valor.toString().trimmed();
  const int i = codigo.isEmpty() ? -1 : EditCusto->findText(codigo);
  if (!codigo.isEmpty() && i < 0) {
    aviso(QStringLiteral("Tem de seleccionar C.Custo"));
    return false;
  }
  QString erro;
  if (!m_plano.editaManha(m_plano.dias().at(linha).data, i < 0 ? 0 : EditCusto->itemData(i).toInt(), codigo, erro)) {
    aviso(erro, 4);
    return false;
  }
  // The line shows the morning taken (its code and mark), as an assignment shows it.
  preencheLinha(linha);
  valor = m_plano.dias().at(linha).manha.codigo;
  marcaAlterado();
  return true;
}

void frmDiarioMov::Afectar() {
  // A locked plan refuses before anything else is asked of the clerk.
  if (!m_plano.bloqueio().editavel()) {
    aviso(PlanoTrabalho::TextoBloqueado(), 4);
    return;
  }
  // Whatever the outcome past the lock, the grid takes the focus after it (the day's row entered again).
  const auto refazLinha = qScopeGuard([this] { GridEX1->tableView()->setFocus(); });
  if (EditCusto->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de seleccionar C.Custo"));
    EditCusto->setFocus();
    return;
  }
  const QDate d = diaActual();
  if (!d.isValid() && m_plano.bloqueio().editavel()) {
    aviso(QStringLiteral("Tem de seleccionar linha de destino."));
    return;
  }
  const auto parte = EcrPeriodo->currentIndex() == 1   ? PlanoTrabalho::Parte::Manha
                     : EcrPeriodo->currentIndex() == 2 ? PlanoTrabalho::Parte::Tarde
                                                       : PlanoTrabalho::Parte::TodoDia;
  QString erro;
  if (!m_plano.afecta(d, parte, EditCusto->currentData().toInt(), EditCusto->currentText(), marcaEscolhida(), erro)) {
    aviso(erro, m_plano.bloqueio().editavel() ? 1 : 4);
    return;
  }
  preencheLinha(m_dias->Actual());
  marcaAlterado();
}

void frmDiarioMov::Limpar() {
  // Whatever the outcome past the lock, the grid takes the focus after it.
  const auto refazLinha = qScopeGuard([this, editavel = m_plano.bloqueio().editavel()] {
    if (editavel)
      GridEX1->tableView()->setFocus();
  });
  const QDate d = diaActual();
  if (!d.isValid() && m_plano.bloqueio().editavel()) {
    aviso(QStringLiteral("Tem de seleccionar linha de destino."));
    return;
  }
  QString erro;
  if (!m_plano.limpa(d, erro)) {
    aviso(erro, 4);
    return;
  }
  preencheLinha(m_dias->Actual());
  marcaAlterado();
}

void frmDiarioMov::Completar() {
  if (!m_plano.bloqueio().editavel()) {
    aviso(PlanoTrabalho::TextoBloqueado(), 4);
    return;
  }
  if (EditCusto->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de seleccionar C.Custo"));
    EditCusto->setFocus();
    return;
  }
  QString erro;
  if (!m_plano.completa(EditCusto->currentData().toInt(), EditCusto->currentText(), marcaEscolhida(), erro)) {
    aviso(erro, 4);
    return;
  }
  mostraDias();
  if (m_plano.alterado())
    marcaAlterado();
}

void frmDiarioMov::LimparPeriodo() {
  if (!m_plano.bloqueio().editavel()) {
    aviso(PlanoTrabalho::TextoBloqueado(), 4);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a limpeza de todo o período"),
                                   QStringLiteral("Plano de Trabalho"), 3, 0, this))
    return;
  QString erro;
  if (!m_plano.limpaPeriodo(erro)) {
    aviso(erro, 4);
    return;
  }
  mostraDias();
  if (m_plano.alterado())
    marcaAlterado();
}

void frmDiarioMov::ModificarCores() {
  QString erro;
  if (m_plano.bloqueio().editavel()) {
    if (m_plano.modificaCores(marcaEscolhida(), erro)) {
      mostraDias();
      if (m_plano.alterado())
        marcaAlterado();
    }
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a alteração de cor no plano de trabalho?"), kTitulo, 3, 0,
                                   this))
    return;
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  QString causa;
  if (!m_plano.gravaMarcasBloqueado(*cn, marcaEscolhida(), erro, &causa)) {
    CV2004RotinasBase::MostraErro(erro, 0, 0, causa);
    return;
  }
  PlanoTrabalho::Plano p;
  if (p.carrega(*cn, m_plano.idPessoa(), m_plano.numPeriodo(), erro)) {
    m_plano = p;
    mostraDias();
  }
}

bool frmDiarioMov::Gravar() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgressoGravar->setValue(0);
  ProgressoGravar->setVisible(true);
  const bool ok = m_plano.grava(
      *cn, cls2004UserGab::atual().Codigo(), erro,
      [this](int dia, int dias) {
        ProgressoGravar->setMaximum(dias);
        ProgressoGravar->setValue(dia);
      },
      *Sessao::atual().relogio);
  ProgressoGravar->setVisible(false);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    // Nothing was written; the card keeps what was typed.
    chkPerActivo->setChecked(m_plano.bloqueio().activo);
    chkAberto->setChecked(m_plano.bloqueio().aberto);
    chkRecibo->setChecked(m_plano.bloqueio().recibo);
    aviso(erro, 4);
    return false;
  }
  // The list keeps what it showed until it is refreshed.
  Anular();
  return true;
}

void frmDiarioMov::Anular() {
  m_plano = PlanoTrabalho::Plano();
  m_dias->Carrega({});
  defineModo(1);
  EcrCombo[1]->setFocus();
}
