#include "frm20Seltem.h"

#include "RotinasFormato.h"
#include "RotinasMensagem.h"
#include "Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridRowSource.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <cmath>

namespace {

QString semMudancaLinha(const QString &t) {
  return CV2004RotinasBase::TiraMudancaLinha(t);
}

// Lenient number: the leading number of the text, 0 when none.
double numeroLeniente(const QString &t) {
  QString s = t.trimmed();
  int n = 0;
  while (n < s.size() && (s.at(n).isDigit() || s.at(n) == QLatin1Char('.') || (n == 0 && s.at(n) == QLatin1Char('-'))))
    ++n;
  return s.left(n).toDouble();
}

} // namespace

frm20Seltem::frm20Seltem(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm20Seltem"));
  setWindowTitle(QStringLiteral("Selecção de Entidade"));
  resize(640, 440);
  frFundo = new QFrame(this);
  frFundo->setObjectName(QStringLiteral("frFundo"));
  frFundo->resize(620, 420);
  lblFundo = new QLabel(frFundo);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  lblFundo->setAutoFillBackground(true);
  lblFundo->setBackgroundRole(QPalette::Window);
  lblFundo->lower();

  auto *grelha = new QGridLayout(frFundo);
  lblTitulo = new QLabel(frFundo);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  grelha->addWidget(lblTitulo, 0, 0, 1, 4);
  lblNomePesq = new QLabel(QStringLiteral("Pesquisa por"), frFundo);
  lblNomePesq->setObjectName(QStringLiteral("lblNomePesq"));
  grelha->addWidget(lblNomePesq, 1, 0);
  ListPesq = new QComboBox(frFundo);
  ListPesq->setObjectName(QStringLiteral("ListPesq"));
  grelha->addWidget(ListPesq, 1, 1);
  EditNome = new QLineEdit(frFundo);
  EditNome->setObjectName(QStringLiteral("EditNome"));
  grelha->addWidget(EditNome, 1, 2);
  GridEX1 = new LayoutGrid(frFundo);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setGroupedHeaderClickReverses(false); // a grouped column's header sorts nothing
  grelha->addWidget(GridEX1, 2, 0, 1, 4);
  const char *titulos[3] = {"Seleccionar", "Abandonar", "Filtrar [F5]"};
  auto *botoes = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    Botao[i] = new QPushButton(QString::fromUtf8(titulos[i]), frFundo);
    Botao[i]->setObjectName(QStringLiteral("Botao_") + QString::number(i));
    Botao[i]->setAutoDefault(false);
    botoes->addWidget(Botao[i]);
  }
  grelha->addLayout(botoes, 1, 3);
  connect(Botao[0], &QPushButton::clicked, this, &frm20Seltem::Seleccionar);
  connect(Botao[1], &QPushButton::clicked, this, &frm20Seltem::Abandonar);
  connect(Botao[2], &QPushButton::clicked, this, [this] { CarregaLista(); });
  connect(GridEX1->tableView(), &QTreeView::doubleClicked, this, &frm20Seltem::Seleccionar);

  // The window sees the keys before its controls.
  const auto filhos = findChildren<QWidget *>();
  for (QWidget *w : filhos)
    w->installEventFilter(this);
}

void frm20Seltem::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (aberto_)
    return;
  aberto_ = true;
  if (!Abrir())
    QTimer::singleShot(0, this, &frm20Seltem::Abandonar);
}

bool frm20Seltem::Abrir() {
  aberto_ = true;
  const QString titulo = semMudancaLinha(EcranNome);
  setWindowTitle(titulo);
  lblTitulo->setText(titulo);
  montaPesquisa();
  EditNome->setText(ValorIN + QStringLiteral("*"));
  SaidaValor.clear();
  bSelelecionou = false;
  if (!leColunas())
    return false;
  CarregaLista();
  return true;
}

void frm20Seltem::montaPesquisa() {
  pesquisas_.clear();
  ListPesq->clear();
  QString colunas = semMudancaLinha(PesquisaColuna.trimmed()).trimmed();
  QString desenhos = semMudancaLinha(PesquisaDesign.trimmed()).trimmed();
  while (!colunas.trimmed().isEmpty()) {
    const int pc = colunas.indexOf(QLatin1Char('|')), pd = desenhos.indexOf(QLatin1Char('|'));
    if (pc >= 0 && pd >= 0) {
      pesquisas_ << colunas.left(pc).trimmed();
      ListPesq->addItem(desenhos.left(pd).trimmed());
      colunas = colunas.mid(pc + 1).trimmed();
      desenhos = desenhos.mid(pd + 1).trimmed();
    } else {
      pesquisas_ << colunas.trimmed();
      ListPesq->addItem(desenhos.trimmed());
      break;
    }
  }
  pesquisaVisivel_ = !pesquisas_.isEmpty();
  if (pesquisaVisivel_)
    ListPesq->setCurrentIndex(0);
  Botao[2]->setVisible(pesquisaVisivel_);
  lblNomePesq->setVisible(pesquisaVisivel_);
  ListPesq->setVisible(pesquisaVisivel_);
  EditNome->setVisible(pesquisaVisivel_);
}

bool frm20Seltem::leColunas() {
  colunas_.clear();
  QString lista = semMudancaLinha(ListaColunas.trimmed()).trimmed();
  if (!lista.startsWith(QLatin1Char('<')) || !lista.endsWith(QLatin1Char('>')))
    return false;
  while (!lista.isEmpty()) {
    if (!lista.startsWith(QLatin1Char('<')))
      return false;
    const int f = lista.indexOf(QLatin1Char('>'));
    if (f < 0)
      return false;
    const QString parte = lista.mid(1, f - 1);
    lista = lista.mid(f + 1).trimmed();
    Coluna c;
    const int b = parte.indexOf(QLatin1Char('|'));
    if (b < 0) {
      c.chave = parte.trimmed();
      c.titulo = parte;
    } else {
      c.chave = parte.left(b).trimmed();
      const QString resto = parte.mid(b + 1);
      const int b2 = resto.indexOf(QLatin1Char('|'));
      if (b2 < 0) {
        c.titulo = resto;
      } else {
        c.titulo = resto.left(b2);
        c.largura = numeroLeniente(resto.mid(b2 + 1));
      }
    }
    colunas_ << c;
  }
  return true;
}

bool frm20Seltem::CarregaLista() {
  if (!AdoCn)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto fim = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QString sql = SQLLista;
  QVariantList params;
  const QString texto = EditNome->text().trimmed();
  if (!texto.isEmpty() && texto != QLatin1String("*") && pesquisaVisivel_) {
    QString padrao = texto;
    padrao.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
    padrao.replace(QLatin1Char('\''), QChar(0x00B4));
    const QString coluna = pesquisas_.value(qMax(0, ListPesq->currentIndex()));
    // Text search ignores case on both engines, as the users have always had it.
    const DbDialect &d = AdoCn->dialect();
    sql += QStringLiteral(" WHERE ") + d.caseInsensitiveLike(coluna) + QStringLiteral(" ?");
    params << padrao;
  }
  const QString ordem = (!OrdemColuna.trimmed().isEmpty() ? OrdemColuna : pesquisas_.value(0)).trimmed();
  if (!ordem.isEmpty())
    sql += QStringLiteral(" ORDER BY ") + ordem;

  QString erro;
  auto falha = [&erro] {
    QString m = QStringLiteral("CRIAR GRELHA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  };
  GridEX1->setColumns({});
  if (!GridEX1->setQuery(*AdoCn, sql, params, &erro))
    return falha();
  const QStringList campos =
      GridEX1->dataModel()->source() ? GridEX1->dataModel()->source()->fieldNames() : QStringList();
  QVector<GridColumn> definicoes;
  for (const QString &campo : campos) {
    GridColumn c;
    c.key = campo;
    c.dataField = campo;
    c.caption = campo;
    c.width = 1000;
    definicoes << c;
  }
  for (const Coluna &c : colunas_) {
    auto it = std::find_if(definicoes.begin(), definicoes.end(), [&c](const GridColumn &g) {
      return g.key.compare(c.chave.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (it == definicoes.end()) {
      erro = QStringLiteral("A coluna «%1» não existe na lista.").arg(c.chave.trimmed());
      GridEX1->setColumns(definicoes);
      return falha();
    }
    it->caption = c.titulo;
    it->width = int(std::lround(c.largura));
    it->textAlignment = GridAlignment::Left;
    it->headerAlignment = GridAlignment::Left;
    it->visible = it->width > 0 && !c.titulo.isEmpty();
  }
  GridEX1->setColumns(definicoes);
  if (GridEX1->rowCount() > 0)
    GridEX1->setCurrentRow(0);
  return true;
}

void frm20Seltem::Seleccionar() {
  const int linha = GridEX1->currentRow();
  if (linha < 0)
    return; // nothing to choose: the window stays open
  bSelelecionou = true;
  const QString valor = GridEX1->text(linha, SaidaColuna.trimmed());
  if (!valor.trimmed().isEmpty())
    SaidaValor = valor.trimmed();
  hide();
  done(QDialog::Accepted);
}

void frm20Seltem::Abandonar() {
  hide();
  done(QDialog::Rejected);
}

void frm20Seltem::changeEvent(QEvent *e) {
  QDialog::changeEvent(e);
  // The product's help applies while the picker is the active window.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
}

bool frm20Seltem::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_F5) {
      CarregaLista();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      auto *w = qobject_cast<QWidget *>(obj);
      if (w && (w == GridEX1 || GridEX1->isAncestorOf(w))) {
        Abandonar();
        return true;
      }
    }
  }
  return QDialog::eventFilter(obj, e);
}

void frm20Seltem::keyPressEvent(QKeyEvent *e) {
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frm20Seltem::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  frFundo->move(qMax(0, (width() - frFundo->width()) / 2), qMax(0, (height() - frFundo->height()) / 2));
  lblFundo->setGeometry(0, 0, frFundo->width(), frFundo->height());
}
