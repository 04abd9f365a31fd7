#include "RecordWindow.h"
#include "TeclasBarra.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasEsquema.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindowInterno.h"
#include "RecordWindowTools.h"
#include "ServicosFicha.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

using namespace RecordWindowInterno;

void RecordWindow::MoveRegisto(int posicao) {
  if (m_estado.naFicha() && m_cfg.moveNaFicha) {
    ++m_emMovimento;
    m_cfg.moveNaFicha(*this, posicao);
    --m_emMovimento;
    return;
  }
  if (GrelhaDetalhe *d = m_cfg.comp.ferramentasNoDetalhe && !m_cfg.comp.moveNosRegistos && m_estado.naFicha()
                             ? (m_cfg.comp.moveNoDetalheEmQuadro ? detalheVisivel() : detalheNaPasta())
                             : nullptr) {
    // The tab of a detail list of its own: its rows are walked, the card stays.
    LayoutGrid *g = d->Grelha();
    if (g->rowCount() == 0)
      return;
    TeclasBarra::Move(*g, posicao);
    return;
  }
  if (m_GridDados->rowCount() == 0)
    return;
  // Moving to another record drops what the card holds: only when the clerk says so.
  if (m_cfg.comp.movePerguntaPerda && m_estado.naFicha() && alteracoesPendentes() &&
      !perguntaPerdaAlteracoes(TextoAlteracaoLista()))
    return;
  if (m_cfg.comp.moveLimpaPesquisa)
    m_DataPesquisa->setEditText(QString());
  ++m_frameMoveLista;
  TeclasBarra::Move(*m_GridDados, posicao);
  --m_frameMoveLista;
  if (m_estado.naFicha() && m_cfg.comp.moveSemCodigoFica && CodigoDaLinha().trimmed().isEmpty())
    return;
  m_SeguirAlteracoes = false;
  if (m_estado.naFicha()) {
    m_linhaFicha = m_GridDados->currentRow();
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(codigoLimpo(CodigoDaLinha()));
    }
    ++m_emMovimento;
    PesquisaRegisto(true);
    ActivaBotoesGrelha();
    --m_emMovimento;
  }
}

// --- List ----------------------------------------------------------------------------

QString RecordWindow::ValorColunaLista(const QString &coluna) const {
  const int r = m_GridDados->currentRow();
  if (r < 0 || m_GridDados->columnIndex(coluna) < 0)
    return {};
  return m_GridDados->value(r, coluna).toString();
}

QString RecordWindow::CodigoDaLinha(int linha) const {
  const int r = linha < 0 ? m_GridDados->currentRow() : linha;
  if (r < 0 || r >= m_GridDados->rowCount())
    return {};
  if (m_cfg.codigoDaLinha)
    return m_cfg.codigoDaLinha(*m_GridDados, r);
  if (m_GridDados->columnIndex(m_cfg.colunaCodigo) < 0)
    return {};
  return m_GridDados->value(r, m_cfg.colunaCodigo).toString();
}

void RecordWindow::MudaCondicao(const QVariantList &valores) {
  m_cfg.valoresCondicao = valores;
  if (m_cn)
    m_loja = std::make_unique<RecordStore>(*m_cn, m_cfg, ServicosFicha::contexto());
}

void RecordWindow::DefineTitulos(const QString &lista, const QString &ficha) {
  if (m_LblTitulo[0])
    m_LblTitulo[0]->setText(lista);
  if (m_LblTitulo[1])
    m_LblTitulo[1]->setText(ficha);
}

bool RecordWindow::CarregaLista(bool aplicaVista) {
  if (!m_cn)
    return false;
  m_cfg.antesDaLista(*this);
  const QString sql = m_cfg.SqlLista();
  const bool repete = m_cfg.comp.repeteListaFalhada || m_cfg.comp.repeteListaSemFiltro;
  bool comFiltro = true;
  for (;;) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    const bool lida = m_lista->Carrega(sql, m_cfg.condicao, m_cfg.valoresCondicao, aplicaVista, &erro, comFiltro);
    QGuiApplication::restoreOverrideCursor();
    if (lida)
      break;
    // Read again until it works, unless the user chooses to end; a view
    // whose filter the query cannot take still gives the whole list.
    QString m = m_cfg.textos.falhaLista.value_or(QStringLiteral("FALHA A LISTAR ") + m_cfg.titulo.toUpper());
    const bool termina = CV2004RotinasBase::MostraErro(m, repete ? 1 : 0, 0, erro);
    if (!repete || termina)
      return false;
    comFiltro = !m_cfg.comp.repeteListaSemFiltro;
  }
  preenchePesquisa();
  ++m_frameMoveLista;
  if (m_GridDados->rowCount() > 0 && m_GridDados->currentRow() < 0)
    m_GridDados->setCurrentRow(0);
  --m_frameMoveLista;
  // The card above the list shows its current row once read again (a save or
  // a delete puts the card right itself).
  if (m_cfg.comp.fichaSobreLista && m_estado.naFicha() && m_frameMoveLista == 0 && !alteracoesPendentes())
    mostraLinhaLista();
  // The group box's key of its own shows pressed while the box shows, as a saved view may bring it.
  if (QAction *a = Tecla(QStringLiteral("AGRUPAR")); a && m_TBar->actions().contains(a)) {
    a->setCheckable(true);
    a->setChecked(m_GridDados->groupByBoxVisible());
  }
  ActivaBotoesGrelha();
  return true;
}

void RecordWindow::DefineCondicao(const QString &condicao, const QVariantList &valores) {
  m_cfg.condicao = condicao;
  m_cfg.valoresCondicao = valores;
  if (m_cn)
    m_loja = std::make_unique<RecordStore>(*m_cn, m_cfg, ServicosFicha::contexto());
}

void RecordWindow::abreLinhaActual() {
  if (m_cfg.abreLinha)
    m_cfg.abreLinha(*this);
  else
    MudaEcra();
}

// The clicked row read again, so that what another workstation changed shows;
// a row gone meanwhile, or a failed read, leaves the row as it was.
void RecordWindow::releLinhaActual() {
  if (!m_cn || m_cfg.colunaId.isEmpty() || m_estado.naFicha())
    return;
  const int linha = m_GridDados->dataRow(m_GridDados->currentRow());
  if (linha < 0)
    return;
  const QVariant id = m_GridDados->dataModel()->typedValue(linha, m_GridDados->columnIndex(m_cfg.colunaId));
  if (!id.isValid() || id.isNull())
    return;
  QSqlQuery q;
  if (!m_cn->query(q, m_cfg.SqlLista() + QStringLiteral(" WHERE %1 = ?").arg(m_cfg.colunaId), {id}) || !q.next())
    return;
  QVariantMap valores;
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i)
    valores.insert(r.fieldName(i), r.value(i));
  m_GridDados->dataModel()->refreshRow(linha, valores);
}

bool RecordWindow::releLinhaGravada(const std::function<bool(const QVariant &)> &eDoRegisto, const QString &coluna) {
  // A grouped list, or one read with a condition or a view's filter (which
  // the saved row may no longer meet), is read again whole.
  if (!m_cn || m_cfg.colunaId.isEmpty() || !m_GridDados->groups().isEmpty() || m_lista->Sql() != m_cfg.SqlLista())
    return false;
  GridDataModel *dados = m_GridDados->dataModel();
  const GridRowSource *fonte = dados->source();
  const int col = m_GridDados->columnIndex(coluna);
  const int campoId = fonte ? fonte->fieldIndex(m_cfg.colunaId) : -1;
  if (col < 0 || campoId < 0)
    return false;
  int linha = -1;
  for (int d = 0; d < dados->rowCount() && linha < 0; ++d)
    if (eDoRegisto(dados->typedValue(d, col)))
      linha = d;
  if (linha < 0)
    return false;
  QSqlQuery q;
  if (!m_cn->query(q, m_cfg.SqlLista() + QStringLiteral(" WHERE %1 = ?").arg(m_cfg.colunaId),
                   {fonte->value(linha, campoId)}) ||
      !q.next())
    return false;
  QVariantMap valores;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i)
    valores.insert(rec.fieldName(i), rec.value(i));
  // The row keeps its place only while the values the list is sorted by stay.
  for (const GridLayout::Level &nivel : m_GridDados->sortKeys()) {
    const int c = m_GridDados->columnIndex(nivel.key);
    if (c < 0)
      return false;
    const GridColumn &g = dados->column(c);
    int f = fonte->fieldIndex(g.dataField.isEmpty() ? g.key : g.dataField);
    if (f < 0 && !g.dataField.isEmpty())
      f = fonte->fieldIndex(g.key);
    if (f < 0 || GridValues::compare(g.typedValue(valores.value(fonte->fieldNames().at(f))),
                                     dados->typedValue(linha, c), g.valueType) != 0)
      return false;
  }
  return dados->refreshRow(linha, valores);
}

QString RecordWindow::SqlLista() const {
  return m_lista->Sql();
}

cls2004ViewGrelha *RecordWindow::Vista() const {
  return &m_lista->Vista();
}

// The search box holds the list's rows as they were read; the rows the list
// reads later (as it is scrolled, or while the program is idle) follow them.
void RecordWindow::preenchePesquisa() {
  const QSignalBlocker b(m_DataPesquisa);
  const QString texto = m_DataPesquisa->currentText();
  const QString mostrada = m_cfg.colunaPesquisa.isEmpty() ? m_cfg.colunaCodigo : m_cfg.colunaPesquisa;
  m_modeloPesquisa->define(m_GridDados->dataModel(), m_GridDados->columnIndex(mostrada),
                           m_GridDados->columnIndex(m_cfg.colunaCodigo));
  m_linhasPesquisa = 0;
  m_pesquisaAntiga = false;
  acrescentaPesquisa();
  m_DataPesquisa->setCurrentIndex(-1);
  m_DataPesquisa->setEditText(texto);
  m_DataPesquisa->setEnabled(true);
}

void RecordWindow::acrescentaPesquisa() {
  const int linhas = m_GridDados->dataModel()->rowCount();
  if (m_pesquisaAntiga || m_linhasPesquisa >= linhas)
    return;
  const QSignalBlocker b(m_DataPesquisa);
  const bool vazia = m_DataPesquisa->count() == 0;
  const QString texto = m_DataPesquisa->currentText();
  m_modeloPesquisa->acrescenta(linhas);
  m_linhasPesquisa = linhas;
  if (vazia) {
    // A box that was empty takes no entry of its own accord.
    m_DataPesquisa->setCurrentIndex(-1);
    m_DataPesquisa->setEditText(texto);
  }
}

void RecordWindow::ValidaPesquisa() {
  if (m_aValidar)
    return;
  m_aValidar = true;
  const QString texto = m_DataPesquisa->currentText();
  int i = texto.trimmed().isEmpty() ? -1 : m_DataPesquisa->findText(texto, Qt::MatchExactly);
  if (i < 0 && !texto.trimmed().isEmpty() && m_GridDados->canFetchMore()) {
    // A row the list has not read yet: the rest is read (and reaches the box) first.
    m_GridDados->fetchAll();
    i = m_DataPesquisa->findText(texto, Qt::MatchExactly);
  }
  if (i >= 0 && m_cfg.comp.pesquisaPerguntaPerda && m_estado.naFicha() && alteracoesPendentes() &&
      !perguntaPerdaAlteracoes(TextoAlteracaoLista())) {
    // The clerk keeps the card as typed: the pick is undone.
    const QSignalBlocker b(m_DataPesquisa);
    m_DataPesquisa->setEditText(QString());
  } else if (i >= 0) {
    // PesquisaSeleccionada: the chosen record replaces the card once its edits may go.
    m_SeguirAlteracoes = false;
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(m_DataPesquisa->itemData(i).toString());
    }
    PesquisaRegisto(true);
    if (m_cfg.comp.pesquisaPosicionaLista) {
      const QString escolhido = m_DataPesquisa->itemData(i).toString();
      const int r = m_GridDados->findRow(m_cfg.colunaCodigo,
                                         [&escolhido](const QVariant &v) { return v.toString() == escolhido; });
      if (r >= 0)
        m_GridDados->setCurrentRow(r);
    }
    ActivaBotoesGrelha();
    if (m_cfg.comp.pesquisaFocaCodigo && m_EcrCodigo->isVisible()) {
      // Leaving the box: once the focus has reached where the clerk sent it.
      if (m_DataPesquisa->hasFocus())
        m_EcrCodigo->setFocus();
      else
        QTimer::singleShot(0, m_EcrCodigo, [this] { m_EcrCodigo->setFocus(); });
    }
  } else if (!texto.trimmed().isEmpty()) {
    aviso(QStringLiteral("Registo não encontrado."), 1);
    m_DataPesquisa->setEditText(QString());
  }
  m_aValidar = false;
}

QString RecordWindow::ligacaoLista() const {
  return m_cfg.ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : m_cfg.ligacao;
}

void RecordWindow::imprime(bool directo) {
  if (m_cfg.imprimeLista) {
    m_cfg.imprimeLista(*this, directo);
    return;
  }
  const QString chave = directo ? QStringLiteral("IMPRIMIR") : QStringLiteral("PREVIEW");
  if (listaActiva()) {
    m_lista->Ferramenta(chave);
    return;
  }
  if (!directo && m_cfg.previaFicha) {
    m_cfg.previaFicha(*this, false);
    return;
  }
  // On the card: the detail list of the tab shown, titled with the record's code and designation.
  GrelhaDetalhe *d = detalheDaBarra();
  if (!d)
    return;
  if (!m_detalheLido.value(indiceDetalhe(d)))
    CarregaDetalhe(indiceDetalhe(d), false);
  GridLayout::Print &p = d->Grelha()->printSettings();
  const QString h1 = p.header1, h3 = p.header3;
  // The code and designation as typed, blanks and all.
  CV2004RotinasForms::PreencheCabecalhoImpressao(d->Grelha(), m_EcrCodigo->text(), designacao(), QString());
  d->Ferramenta(chave);
  p.header1 = h1;
  p.header3 = h3;
}

// --- Commands ------------------------------------------------------------------------

void RecordWindow::Accao(const QString &chave) {
  if (QAction *a = Tecla(chave); a && !a->isEnabled())
    return;
  comando(chave);
}

namespace {

// The group entries of the drop-down "Configurar Lista" are the side bar's group tools on the grid in view.
QString ferramentaDoMenu(const QString &chave) {
  if (chave == QLatin1String("GRUPOS"))
    return QStringLiteral("GRUPO");
  if (chave == QLatin1String("OPENGR"))
    return QStringLiteral("ABRIR");
  if (chave == QLatin1String("CLOSEGR"))
    return QStringLiteral("FECHAR");
  return chave;
}

} // namespace

// The list's Insert and Delete keys come here too, whatever the state of the
// toolbar keys, so that they meet the same rights and routines.
void RecordWindow::comando(const QString &chave) {
  if (m_cfg.accaoPropria && m_cfg.accaoPropria(*this, chave))
    return;
  if (chave == QLatin1String("GRAVAR"))
    GravarFicha();
  else if (chave == QLatin1String("ANULAR"))
    AnularAlteracoes();
  else if (chave == QLatin1String("NOVO"))
    NovoRegisto();
  else if (chave == QLatin1String("ELIMINAR"))
    EliminarFicha();
  else if (chave == QLatin1String("FICHA")) {
    if (!m_estado.naFicha())
      MudaEcra();
  } else if (chave == QLatin1String("LISTAR"))
    MostraLista();
  else if (chave == QLatin1String("REFRESCAR")) {
    if (listaActiva())
      CarregaLista(false);
    else if (GrelhaDetalhe *d = detalheDaBarra())
      CarregaDetalhe(indiceDetalhe(d), false);
  } else if (chave == QLatin1String("SAIR")) {
    close();
  } else if (chave == QLatin1String("HELP")) {
    if (m_cfg.comp.ajudaSemComando)
      return;
    // The program's help file, at its first topic: the windows have none of their own.
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  } else if (chave == QLatin1String("PREVIEW"))
    imprime(false);
  else if (chave == QLatin1String("IMPRIMIR"))
    imprime(true);
  else if (chave.startsWith(QLatin1String("MOVE"))) {
    static const QStringList moves{QStringLiteral("MOVETOP"), QStringLiteral("MOVEPREV"), QStringLiteral("MOVENEXT"),
                                   QStringLiteral("MOVEBOTTOM")};
    MoveRegisto(int(moves.indexOf(chave)));
  } else if (GrelhaDetalhe *d = m_cfg.comp.ferramentasNoDetalhe && !listaActiva() ? detalheVisivel() : nullptr) {
    d->Ferramenta(ferramentaDoMenu(chave), Tecla(chave)); // on the card: the detail list shown
  } else if (!listaActiva()) {
    return; // the grid tools work on the list face
  } else if (chave == QLatin1String("CARTAO")) {
    if (m_cfg.comp.cartaoListaVazia || m_GridDados->rowCount() > 0)
      m_lista->AlternaCartoes(m_cfg.comp.cartaoOcultaNome ? m_cfg.colunaNome : m_cfg.colunaCodigo,
                              m_cfg.comp.cartaoComTitulo ? m_cfg.colunaNome : QString(), m_cfg.comp.cartoesPorLinha);
  } else {
    m_lista->Ferramenta(ferramentaDoMenu(chave), Tecla(chave));
  }
}

void RecordWindow::grupoBarra(const QString &grupo) {
  if (grupo == m_cfg.grupoFicha) {
    if (!m_estado.naFicha())
      MudaEcra();
    else
      m_BTBar->setCurrentGroup(m_cfg.grupoFicha);
    return;
  }
  // A window's own groups (a register's listings) only open.
  if (grupo != m_cfg.grupoLista)
    return;
  if (!m_estado.naFicha()) {
    if (m_cfg.comp.grupoListaVoltaNaLista)
      m_BTBar->setCurrentGroup(m_cfg.grupoFicha);
    return;
  }
  m_BTBar->setCurrentGroup(m_cfg.grupoFicha);
  MostraLista();
}

void RecordWindow::itemBarra(const QString &grupo, const ButtonBarItem &item) {
  for (const auto &c : m_cfg.comandosBarra)
    if (c.grupo == grupo && c.chave == item.key) {
      if (c.accao)
        c.accao(*this);
      return;
    }
  if (grupo == m_cfg.grupoLista || (!m_cfg.grupoGrelha.isEmpty() && grupo == m_cfg.grupoGrelha))
    Accao(item.key);
}

bool RecordWindow::eventFilter(QObject *obj, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress:
    if (m_cfg.comp.f10Grava && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F10) {
      // Saving acts on the card only; the key goes no further on either face.
      if (m_estado.naFicha() && m_botao[0]->isEnabled())
        GravarFicha();
      return true;
    }
    if (obj == m_EcrCodigo && m_cfg.comp.f10ProximoCodigo && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F10) {
      proximoCodigo();
      return true;
    }
    if (enterSegue(obj, static_cast<QKeyEvent *>(event)))
      return true;
    // A control that keeps its keys (its property "teclasProprias" set) gets them without the window's own.
    if (!obj->property("teclasProprias").toBool() && teclaJanela(obj, static_cast<QKeyEvent *>(event)))
      return true;
    break;
  case QEvent::FocusIn:
    if (auto *e = qobject_cast<QLineEdit *>(obj); e && (e == m_EcrCodigo || CamposFicha(false).contains(e)))
      QTimer::singleShot(0, e, [e] { e->selectAll(); });
    if (auto *e = qobject_cast<QPlainTextEdit *>(obj);
        e && m_cfg.comp.notasSeleccionadas && CamposFicha(false).contains(e))
      QTimer::singleShot(0, e, [e] { e->selectAll(); });
    // Back in the code box, a refused code left again is refused again, aloud.
    if (obj == m_EcrCodigo)
      m_codigoRecusado.clear();
    // The search box, however entered (a click too), selects its text from the start over its trimmed length.
    if (obj == m_DataPesquisa)
      QTimer::singleShot(0, m_DataPesquisa, [this] {
        if (QLineEdit *e = m_DataPesquisa->lineEdit())
          e->setSelection(0, int(e->text().trimmed().size()));
      });
    break;
  case QEvent::FocusOut: {
    auto *fe = static_cast<QFocusEvent *>(event);
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
      break;
    if (obj == m_EcrCodigo) {
      m_EcrCodigo->deselect();
      if (!m_aValidar && m_estado.naFicha() && m_EcrCodigo->isEnabled()) {
        m_aValidar = true;
        const bool sai = ValidaSaidaCodigo();
        m_aValidar = false;
        if (!sai) {
          // The control the focus passes through on its way back is not left by the clerk.
          m_codigoRetido = true;
          QTimer::singleShot(0, m_EcrCodigo, [this] {
            m_EcrCodigo->setFocus();
            m_codigoRetido = false;
          });
        }
      }
    } else if (obj == m_DataPesquisa && m_estado.naFicha() && !m_codigoRetido) {
      ValidaPesquisa();
    } else if (auto *e = qobject_cast<QLineEdit *>(obj)) {
      if (CamposFicha(false).contains(e))
        e->deselect();
    } else if (auto *n = qobject_cast<QPlainTextEdit *>(obj); n && m_cfg.comp.notasSeleccionadas) {
      if (CamposFicha(false).contains(n)) {
        QTextCursor cursor = n->textCursor();
        cursor.clearSelection();
        n->setTextCursor(cursor);
      }
    } else if (auto *l = qobject_cast<QComboBox *>(obj); l && m_controlos.contains(l)) {
      // Leaving a look-up, not for its own list: the fields taken from its row.
      const int i = int(m_controlos.indexOf(l));
      const auto algum = [this, i](auto &&quer) {
        return std::any_of(m_cfg.ficha.campos.cbegin(), m_cfg.ficha.campos.cend(),
                           [&](const CampoFicha &c) { return c.calculadoDe.value(0, -1) == i && quer(c); });
      };
      const bool daPesquisaAoSair =
          algum([](const CampoFicha &c) { return bool(c.daPesquisa.quando & CalculoPesquisa::AoSair); });
      // Fields computed by their own rule from this look-up, where they ask for it also on leaving.
      const bool calculoAoSair =
          algum([](const CampoFicha &c) { return c.calculo && (c.calculoQuando & CalculoPesquisa::AoSair); });
      QWidget *para = QApplication::focusWidget();
      if ((daPesquisaAoSair || calculoAoSair) && !(para && (para == l->view() || l->view()->isAncestorOf(para)))) {
        if (daPesquisaAoSair)
          calculaDasPesquisas(i, CalculoPesquisa::AoSair);
        if (calculoAoSair)
          calculaAo(CalculoPesquisa::AoSair, i);
      }
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    if (obj == m_lblCodigo)
      ClickCodigo();
    break;
  default:
    break;
  }
  return QWidget::eventFilter(obj, event);
}

// Enter in a box of several lines declared to take no line break: the focus moves on.
bool RecordWindow::enterSegue(QObject *obj, QKeyEvent *k) {
  if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
      (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
    return false;
  auto *w = qobject_cast<QWidget *>(obj);
  const int i = w ? int(m_controlos.indexOf(w)) : -1;
  if (i < 0 || i >= m_cfg.ficha.campos.size() || !m_cfg.ficha.campos.at(i).enterSegue)
    return false;
  focusNextChild();
  return true;
}

// The list's Delete key: Eliminar, or only while the card's "&Eliminar" is on, as the card last left it.
bool RecordWindow::deletePeloBotao() const {
  return !m_cfg.comp.deletePeloBotaoFicha || m_botao[2]->isEnabled() ||
         (m_cfg.comp.deleteAntesDaFicha && !m_fichaVista);
}

// The keys of the list grid while the list shows; false for a key left to
// the window's own.
bool RecordWindow::teclaLista(QKeyEvent *k, Qt::KeyboardModifiers mods) {
  switch (k->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (m_cfg.comp.enterAbreLinha)
      abreLinhaActual();
    else
      focusNextChild();
    return true;
  case Qt::Key_Escape:
    // Else nothing: the card's Escape rule has nothing to act on while the list shows.
    if (m_cfg.comp.escapeFechaLista &&
        !(m_cfg.comp.escapeListaSoSemPendentes && (m_estado.dadosAlterados() || m_estado.codigoAlterado() ||
                                                   m_estado.mudarCodigo() || m_estado.emInsercao())) &&
        !(m_cfg.comp.escapeListaComCodigo && m_estado.codigoAlterado()))
      close();
    return true;
  case Qt::Key_Insert:
    comando(QStringLiteral("NOVO"));
    return true;
  case Qt::Key_Delete:
    if (deletePeloBotao())
      comando(QStringLiteral("ELIMINAR"));
    return true;
  case Qt::Key_Home:
    if (mods == Qt::NoModifier) {
      if (m_cfg.comp.homeEndListaMove)
        MoveRegisto(0);
      else
        m_GridDados->moveFirst();
      return true;
    }
    break;
  case Qt::Key_End:
    if (mods == Qt::NoModifier) {
      if (m_cfg.comp.homeEndListaMove)
        MoveRegisto(3);
      else
        m_GridDados->moveLast();
      return true;
    }
    break;
  default:
    if (m_cfg.comp.letraProcuraCodigo && mods == Qt::NoModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
      const QChar letra = QChar(char16_t(k->key()));
      int r = -1;
      if (m_cfg.comp.letraCodigoAPartir) {
        // The first row shown whose code is the letter or comes after it (B finds B2, else C3).
        m_GridDados->fetchAll();
        for (int i = 0; r < 0 && i < m_GridDados->rowCount(); ++i)
          if (QString::compare(m_GridDados->value(i, m_cfg.colunaCodigo).toString(), QString(letra),
                               Qt::CaseInsensitive) >= 0)
            r = i;
      } else {
        r = m_GridDados->findRow(m_cfg.colunaCodigo, [letra](const QVariant &v) {
          return v.toString().startsWith(letra, Qt::CaseInsensitive);
        });
      }
      if (r >= 0)
        m_GridDados->setCurrentRow(r);
      return true;
    }
  }
  return false;
}

bool RecordWindow::teclaJanela(QObject *obj, QKeyEvent *k) {
  auto *w = qobject_cast<QWidget *>(obj);
  const bool naGrelha = w && (w == m_GridDados || m_GridDados->isAncestorOf(w));
  const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (naGrelha && !m_estado.naFicha() && teclaLista(k, mods))
    return true;
  const bool moveAqui = !m_estado.naFicha() || m_cfg.comp.teclasMoveNaFicha;
  const GrelhaDetalhe *d = m_estado.naFicha() ? detalheVisivel() : nullptr;
  const bool noDetalhe = d && d->Grelha() && w && (d->Grelha() == w || d->Grelha()->isAncestorOf(w));
  // A detail list that keeps its keys: the moves and Escape are its own there; one an editor on its cells let
  // through (on its way up) goes no further.
  if (noDetalhe && m_cfg.comp.detalheGuardaTeclas)
    switch (k->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape: {
      const QWidget *foco = QApplication::focusWidget();
      const QWidget *vista = d->Grelha()->tableView();
      return foco && foco != vista && d->Grelha()->isAncestorOf(foco);
    }
    default:
      break;
    }
  switch (k->key()) {
  case Qt::Key_Home:
  case Qt::Key_End: {
    // Alone, not in a detail list of the card, which keeps them for its own cells.
    const bool sozinha = mods == Qt::NoModifier && m_cfg.comp.homeEndSemCtrl && !noDetalhe;
    if ((mods == Qt::ControlModifier || sozinha) && moveAqui) {
      MoveRegisto(k->key() == Qt::Key_Home ? 0 : 3);
      return true;
    }
    return false;
  }
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    if (!moveAqui)
      return false;
    MoveRegisto(k->key() == Qt::Key_PageUp ? 1 : 2);
    return true;
  case Qt::Key_F5:
    if (m_cfg.comp.f5RefrescaLista && !m_estado.naFicha()) {
      CarregaLista(false);
      return true;
    }
    if (m_cfg.comp.f5RefrescaDetalhe && m_estado.naFicha()) {
      if (GrelhaDetalhe *d = detalheVisivel())
        CarregaDetalhe(indiceDetalhe(d), false);
      return true;
    }
    return false;
  case Qt::Key_F12: {
    // From a line grid of the card, where the register says so, the list's own question.
    const GrelhaDetalhe *linhas = m_cfg.comp.f12NasLinhasComoLista ? detalheVisivel() : nullptr;
    const bool nasLinhas =
        linhas && w && linhas->Grelha() && (linhas->Grelha() == w || linhas->Grelha()->isAncestorOf(w));
    if (m_estado.naFicha() && fichaPendente() &&
        !perguntaPerdaAlteracoes(nasLinhas ? TextoAlteracaoLista() : TextoAlteracaoF12(), true))
      return true;
    MudaEcra();
    return true;
  }
  case Qt::Key_Delete:
    if (m_cfg.comp.deleteNaJanela && !m_estado.naFicha()) {
      if (deletePeloBotao())
        comando(QStringLiteral("ELIMINAR"));
      return true;
    }
    return false;
  case Qt::Key_Escape:
    if (m_cfg.comp.escapeFechaSempre) {
      close();
      return true;
    }
    if (m_cfg.comp.escapeLimpaData && m_estado.naFicha()) {
      // A date is emptied from its box: the card marks the change as for any edit.
      auto *data = qobject_cast<CaixaData *>(w);
      if (!data && w)
        data = qobject_cast<CaixaData *>(w->parentWidget());
      if (data && data->isEnabled() && !data->isReadOnly()) {
        data->limpa();
        data->setFocus();
        return true;
      }
    }
    if (!m_estado.naFicha()) {
      if (!m_cfg.comp.escapeFecha && !m_cfg.comp.escapeFechaNaLista)
        return false;
      close();
      return true;
    }
    if (const Escape e = escapeNaFicha(w); e != Escape::Tratada)
      return e == Escape::Fechada;
    // Run again on what the first run left, as when the key's character arrives after it went down.
    if (m_cfg.comp.escapeDuasVezes && m_estado.naFicha())
      escapeNaFicha(QApplication::focusWidget());
    return true;
  default:
    return false;
  }
}

RecordWindow::Escape RecordWindow::escapeNaFicha(QWidget *w) {
  if (m_cfg.comp.escapePeloPendente && m_cfg.pendente) {
    if (fichaPendente())
      (m_botao[0]->isEnabled() ? m_botao[0] : m_botao[1])->setFocus();
    else if (m_cfg.comp.escapeFocaFechar)
      m_botao[4]->setFocus();
    else
      return Escape::Segue;
    return Escape::Tratada;
  }
  const bool dados =
      m_estado.dadosAlterados() && !(m_cfg.comp.escapeLinhasNaoPendentes && m_estado.soLinhasAlteradas());
  if (!dados && m_estado.codigoAlterado()) {
    AnularAlteracoes();
  } else if (!dados && !m_estado.codigoAlterado() && !m_estado.mudarCodigo() && !m_estado.emInsercao()) {
    // Nothing pending: the window closed, the focus to "&Fechar", or the key left to the focused control.
    if (m_cfg.comp.escapeFecha) {
      close();
      return Escape::Fechada;
    }
    if (m_cfg.comp.escapeDetalheBotoes && w && std::any_of(m_detalhes.cbegin(), m_detalhes.cend(), [w](auto *d) {
          return d->Grelha() == w || d->Grelha()->isAncestorOf(w);
        })) {
      // A detail list's rows left for the card's buttons.
      (m_botao[0]->isEnabled() ? m_botao[0] : m_botao[4])->setFocus();
      return Escape::Tratada;
    }
    if (!m_cfg.comp.escapeFocaFechar)
      return Escape::Segue;
    m_botao[4]->setFocus();
  } else if (m_estado.codigoAlterado()) {
    AnularAlteracoes();
  } else if (m_botao[0]->isEnabled()) {
    m_botao[0]->setFocus();
  } else {
    m_botao[1]->setFocus();
  }
  return Escape::Tratada;
}

// F10 in the code box: the code that follows the highest one beginning with
// what is typed; the focus then moves on, so the card goes to that code.
void RecordWindow::proximoCodigo() {
  if (!m_cn || !m_EcrCodigo->isEnabled() || m_cfg.colunaCodigo.isEmpty())
    return;
  const QString proximo =
      CV2004RotinasBase::ProximoCodigo(*m_cn, m_cfg.tabela, m_cfg.colunaCodigo, m_EcrCodigo->text().trimmed());
  m_EcrCodigo->setText(proximo);
  focusNextChild();
}

namespace RecordWindowInterno {

void ModeloPesquisa::define(const GridDataModel *dados, int colunaMostrada, int colunaCodigo) {
  beginResetModel();
  dados_ = dados;
  mostrada_ = colunaMostrada;
  codigo_ = colunaCodigo;
  linhas_ = 0;
  endResetModel();
}

void ModeloPesquisa::acrescenta(int linhas) {
  if (linhas <= linhas_)
    return;
  beginInsertRows(QModelIndex(), linhas_, linhas - 1);
  linhas_ = linhas;
  endInsertRows();
}

int ModeloPesquisa::rowCount(const QModelIndex &pai) const {
  return pai.isValid() ? 0 : linhas_;
}

// The box reads every entry when it is first sized and when a text is looked
// for: each gives its one cell, without typing the rest of the list's row.
QVariant ModeloPesquisa::data(const QModelIndex &i, int papel) const {
  if (!dados_ || !i.isValid() || i.row() >= linhas_)
    return QVariant();
  if (papel == Qt::DisplayRole || papel == Qt::EditRole)
    return dados_->typedCell(i.row(), mostrada_).toString();
  if (papel == Qt::UserRole)
    return dados_->typedCell(i.row(), codigo_);
  return QVariant();
}

} // namespace RecordWindowInterno
