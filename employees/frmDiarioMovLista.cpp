#include "frmDiarioMov.h"
#include "frmDiarioMovComum.h"

#include "core/CV2004RotinasFormsBarra.h"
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
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace frmDiarioMovComum;

bool frmDiarioMov::CarregaLista(int numPeriodo) {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  clsPeriodo p(*Sessao::atual().relogio);
  p.setAdoCn(cn);
  if (!p.LoadPeriodo(numPeriodo) || p.Erro())
    return false;
  m_periodoLista = p;
  return CarregaLista(false);
}

bool frmDiarioMov::CarregaLista(bool aplicaVista) {
  DbConnection *cn = ligacao();
  if (!cn || !m_vistasAbertas || !m_periodoLista.DataInicial().isValid())
    return false;
  const DbDialect &d = cn->dialect();
  // Every line of the period's days (a day without lines once): an overtime
  // line is of type 3, a plan line of its part of the day.
  const QString sql =
      QStringLiteral("SELECT * FROM (SELECT M.IdDiario, M.IdPessoa, F.NumPessoa, F.NomePessoa, M.Registo, "
                     "M.ControloUser, M.ControloData, %1 AS PESSOA, D.DuracaoDiaMov, D.IdCCusto, C.CodCCusto, "
                     "C.DescCCusto, M.DtDiario, CASE WHEN D.TipoDiaMov = 1 THEN 3 ELSE D.TodoDiaMov END AS TipoLinha "
                     "FROM Diario AS M INNER JOIN Funcionario AS F ON M.IdPessoa = F.IdPessoa LEFT JOIN DiarioMov AS D "
                     "ON M.IdDiario = D.IdDiario LEFT JOIN CCusto AS C ON D.IdCCusto = C.IdCCusto) AS LISTA")
          .arg(QStringLiteral("F.NumPessoa") + d.concatOperator() + QStringLiteral("' - '") + d.concatOperator() +
               QStringLiteral("F.NomePessoa"));
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = m_lista->Carrega(
      sql, QStringLiteral("DtDiario >= ? AND DtDiario <= ?"),
      {m_periodoLista.DataInicial().toString(Qt::ISODate), m_periodoLista.DataFinal().toString(Qt::ISODate)},
      aplicaVista, &erro);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    aviso(erro, 4);
    return false;
  }
  GridDados->fetchAll();
  lblTitulo[0]->setText(QStringLiteral("%1\r\n%2 - %3")
                            .arg(kTitulo)
                            .arg(m_periodoLista.Numero())
                            .arg(m_periodoLista.DESCRICAO().trimmed()));
  activaTeclas();
  return true;
}

void frmDiarioMov::EscolhePeriodoLista() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  clsPeriodo escolhido = m_periodoLista;
  escolhido.setAdoCn(cn);
  frmSelPeriodo f(this);
  f.AdoCn = cn;
  f.Periodo = &escolhido;
  f.Titulo = QStringLiteral("Período de Registo de Planos de Trabalho");
  f.exec();
  if (!f.OkResult)
    return;
  m_periodoLista = escolhido;
  CarregaLista(false);
}

namespace {
QString textoDia(const QDate &d) {
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}
// The number and the name of an employee as the picker shows him ("12 - Ana").
QStringList numeroNome(const QString &texto) {
  const qsizetype p = texto.indexOf(QLatin1String(" - "));
  if (p < 0)
    return {texto.trimmed(), QString()};
  return {texto.left(p).trimmed(), texto.mid(p + 3).trimmed()};
}
} // namespace

QString frmDiarioMov::ValorColunaLista(const QString &coluna) const {
  const int r = GridDados->currentRow();
  if (r < 0 || GridDados->columnIndex(coluna) < 0)
    return QString();
  return GridDados->value(r, coluna).toString();
}

QVariantList frmDiarioMov::parametrosListagem() const {
  QStringList pessoa;
  if (FichaVisivel())
    pessoa = numeroNome(EcrCombo[1]->currentIndex() >= 0 ? EcrCombo[1]->currentText() : QString());
  else
    pessoa = QStringList{ValorColunaLista(QStringLiteral("NumPessoa")).trimmed(),
                         ValorColunaLista(QStringLiteral("NomePessoa")).trimmed()};
  // The card's period; today's date while none has been chosen there.
  const QDate hoje = Sessao::atual().relogio->hoje();
  const QDate inicio = m_plano.inicio().isValid() ? m_plano.inicio() : hoje;
  const QDate fim = m_plano.fim().isValid() ? m_plano.fim() : hoje;
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return {pessoa.value(0),
          pessoa.value(1),
          textoDia(inicio),
          textoDia(fim),
          textoDia(QDate(ano, 1, 1)),
          textoDia(QDate(ano, 12, 31))};
}

void frmDiarioMov::listagem(int numero) {
  // The card's employee and period, or every employee of the list's period.
  QVariantList parametros;
  if (FichaVisivel()) {
    const QString num = numeroNome(EcrCombo[1]->currentIndex() >= 0 ? EcrCombo[1]->currentText() : QString()).value(0);
    parametros = {num, num, textoDia(m_plano.inicio()), textoDia(m_plano.fim())};
  } else {
    parametros = {QString(), QStringLiteral("ZZZZ"), textoDia(m_periodoLista.DataInicial()),
                  textoDia(m_periodoLista.DataFinal())};
  }
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m || !m->ActivaListagem(numero, parametros))
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem activar ou configurar a listagem nº%1").arg(numero), kTitulo, 2, 0,
                                this);
}
