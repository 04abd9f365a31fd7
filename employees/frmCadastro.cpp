#include "frmCadastro.h"
#include "platform/widgets/CaixaData.h"

#include "CadastroPessoal.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/EstadoFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbConnectionInfo.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>

namespace frmCadastro {

namespace {

const QString Caption = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QString titulo() {
  return QString::fromUtf8(Titulo);
}

CadastroPessoal::Contexto contexto(const ContextoRegisto &r) {
  CadastroPessoal::Contexto c;
  c.utilizador = r.utilizador;
  c.relogio = r.relogio;
  c.autorizado = r.factos.Autoriza(CadastroPessoal::DireitoManutencao);
  return c;
}

// The user may write the register; else the stop notice with the window's caption.
bool autorizado(RecordWindow &w) {
  if (contexto(ContextoSessao::Registo()).autorizado)
    return true;
  CV2004RotinasBase::Mensagem(CadastroPessoal::TextoSemDireito(), titulo(), 4, 0, &w);
  return false;
}

// A salary column: the amount for a positive one; no salary (an entry of
// another kind, or none typed) reads "N/A".
QString formatoVencimento(const QString &positivo) {
  const QString p = positivo.section(QLatin1Char(';'), 0, 0).trimmed().isEmpty()
                        ? QStringLiteral("#,##0.00")
                        : positivo.section(QLatin1Char(';'), 0, 0);
  return p + QStringLiteral(";\"N/A\";\"N/A\"");
}

// The card's entry written through the register's own writer.
bool grava(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  CadastroPessoal::Entrada e;
  e.id = r.novo ? QVariant() : r.id;
  e.idPessoa = r.valor(QStringLiteral("IdPessoa")).toInt();
  e.tipo = r.valor(QStringLiteral("TipoCadastro")).isNull() ? -1 : r.valor(QStringLiteral("TipoCadastro")).toInt();
  e.data = r.valor(QStringLiteral("DataCadastro")).toDate();
  if (!e.data.isValid())
    e.data = QDate::fromString(r.texto(QStringLiteral("DataCadastro")).left(10), Qt::ISODate);
  e.descricao = r.texto(QStringLiteral("DescCadastro"));
  e.valor = Money::fromVariant(r.valor(QStringLiteral("ValorCadastro")));
  if (CadastroPessoal::Grava(cn, contexto(ctx), e, erro) != CadastroPessoal::Resultado::Feito)
    return false;
  r.id = e.id;
  return true;
}

const QString kCat = QStringLiteral("EcrCat");
const QString kPessoa = QStringLiteral("EcrPessoa");

QLineEdit *caixaTexto(const RecordWindow &w, int n) {
  return w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_%1").arg(n));
}

// One of the category picker and its free text shows at a time, in the same place.
void mostraCategoria(RecordWindow &w, bool picker) {
  auto *cat = w.findChild<QComboBox *>(kCat);
  QLineEdit *txt = caixaTexto(w, 0);
  if (!cat || !txt)
    return;
  cat->setVisible(picker);
  txt->setVisible(!picker);
  cat->setFocusPolicy(picker ? Qt::StrongFocus : Qt::NoFocus);
  txt->setFocusPolicy(picker ? Qt::NoFocus : Qt::StrongFocus);
}

// The description in all four boxes; a new entry starts on the category picker.
void mostraTextos(RecordWindow &w, const QString &texto, bool novo) {
  for (int i = 0; i <= 3; ++i)
    if (QLineEdit *b = caixaTexto(w, i))
      b->setText(texto);
  if (novo)
    if (auto *cat = w.findChild<QComboBox *>(kCat))
      cat->setCurrentIndex(-1);
  mostraCategoria(w, novo);
}

// Only the tab of the entry's kind shows, and it is the current one.
void mostraSeparadorTipo(RecordWindow &w, int tipo) {
  QTabWidget *p = w.Pastas();
  if (!p || tipo < 0 || tipo >= p->count())
    return;
  p->setCurrentIndex(tipo);
  for (int i = 0; i < p->count(); ++i)
    p->setTabVisible(i, i == tipo);
}

// The chosen employee's category and base salary, for a new entry or one being changed.
void leDadosFuncionario(RecordWindow &w, qint64 pessoa) {
  DbConnection *cn = w.Ligacao();
  if (!cn || pessoa <= 0)
    return;
  QSqlQuery q(cn->handle());
  if (!cn->query(q, QStringLiteral("SELECT VencBasePessoa, IdCategoria FROM Funcionario WHERE IdPessoa = ?"),
                 {pessoa}) ||
      !q.next())
    return;
  if (auto *cat = w.findChild<QComboBox *>(kCat)) {
    int escolha = -1;
    for (int i = 0; i < cat->count() && escolha < 0; ++i)
      if (cat->itemData(i).toInt() == q.value(1).toInt())
        escolha = i;
    cat->setCurrentIndex(escolha);
  }
  if (auto *v = w.findChild<QDoubleSpinBox *>(QStringLiteral("EcrValor")))
    v->setValue(Money::fromVariant(q.value(0)).toDouble());
}

// F7 swaps the category picker and its free text, carrying the text across.
class TrocaCategoria : public QObject {
public:
  explicit TrocaCategoria(RecordWindow &w) : QObject(&w), m_w(w) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_F7)
      return false;
    auto *cat = m_w.findChild<QComboBox *>(kCat);
    QLineEdit *txt = caixaTexto(m_w, 0);
    if (o == cat) {
      txt->setText(cat->currentText());
      mostraCategoria(m_w, false);
      txt->setFocus();
    } else {
      const int i = cat->findText(txt->text().trimmed());
      cat->setCurrentIndex(i);
      if (i < 0 && cat->isEditable())
        cat->setEditText(txt->text());
      mostraCategoria(m_w, true);
      cat->setFocus();
    }
    return true;
  }

private:
  RecordWindow &m_w;
};

void preparaFicha(RecordWindow &w, Controlo<QComboBox> cat, Controlo<QLineEdit> txt0) {
  QComboBox *c = cat.em(w);
  QLineEdit *t = txt0.em(w);
  if (!c || !t)
    return;
  // The free text lies exactly over the picker.
  if (auto *g = qobject_cast<QGridLayout *>(c->parentWidget() ? c->parentWidget()->layout() : nullptr)) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(c), &linha, &coluna, &linhas, &colunas);
    g->addWidget(t, linha, coluna, linhas, colunas);
  }
  auto *troca = new TrocaCategoria(w);
  c->installEventFilter(troca);
  t->installEventFilter(troca);
  mostraCategoria(w, true);
  // The employee is chosen in EcrPessoa; the hidden code box follows it.
  for (QWidget *c : {static_cast<QWidget *>(w.Codigo()), static_cast<QWidget *>(w.RotuloCodigo())})
    c->hide();
}

// The card's search box looks up codes, which the entries of one employee share.
void escondePesquisa(RecordWindow &w) {
  for (const char *nome : {"DataPesquisa", "LblPesquisa"})
    if (auto *c = w.findChild<QWidget *>(QString::fromLatin1(nome)))
      c->hide();
}

// A new choice of employee: his number is the entry's code, and a new entry
// or a change takes his present category and base salary.
void escolhePessoa(RecordWindow &w, Controlo<QComboBox> pessoa) {
  const qint64 id = pessoa.id(w);
  DbConnection *cn = w.Ligacao();
  {
    const QSignalBlocker b(w.Codigo());
    w.Codigo()->setText(id > 0 && cn
                            ? cn->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {id})
                                  .toString()
                                  .trimmed()
                            : QString());
  }
  // A new entry's fields open once its employee is known.
  w.ActivaCamposFicha(true);
  leDadosFuncionario(w, id);
}
// --- The shown entry is read-only until "Alterar" opens it -------------------

const char *const kAlterando = "qvCadastroAlterando";
const char *const kNovoPedido = "qvCadastroNovo";
const QString kAlterar = QStringLiteral("btAlterar");

bool alterando(const RecordWindow &w) {
  return w.property(kAlterando).toBool();
}

// The card's keys while a shown entry is being changed: no new entry and no
// delete until it is saved or cancelled.
void botoesAlteracao(RecordWindow &w) {
  using M = EstadoFicha::Modo;
  const M m = w.Estado().modo();
  auto *alterar = w.findChild<QPushButton *>(kAlterar);
  if (alterar)
    alterar->setEnabled(m == M::Consulta && !alterando(w) && w.IdRegisto().isValid());
  if (m != M::Consulta || !alterando(w))
    return;
  for (const auto &[chave, botao, on] : {std::tuple{"NOVO", 3, false}, std::tuple{"ELIMINAR", 2, false},
                                         std::tuple{"GRAVAR", 0, false}, std::tuple{"ANULAR", 1, true}}) {
    if (QAction *a = w.Tecla(QString::fromLatin1(chave)))
      a->setEnabled(on);
    if (QPushButton *b = w.Botao(botao))
      b->setEnabled(on);
  }
}

// A stored entry shown: its fields, the employee too, closed.
void fechaEntrada(RecordWindow &w) {
  const bool estava = alterando(w);
  w.setProperty(kAlterando, false);
  w.ActivaCamposFicha(false);
  if (auto *p = w.findChild<QComboBox *>(kPessoa))
    p->setEnabled(false);
  if (estava) {
    // The keys of an entry shown, as they were before "Alterar".
    for (const auto &[chave, botao] : {std::pair{"GRAVAR", 0}, std::pair{"ANULAR", 1}}) {
      if (QAction *a = w.Tecla(QString::fromLatin1(chave)))
        a->setEnabled(false);
      if (QPushButton *b = w.Botao(botao))
        b->setEnabled(false);
    }
    w.ActivaBotoesGrelha();
  }
  botoesAlteracao(w);
}

void abreAlteracao(RecordWindow &w) {
  if (w.Estado().modo() != EstadoFicha::Modo::Consulta || !w.IdRegisto().isValid())
    return;
  w.setProperty(kAlterando, true);
  w.ActivaCamposFicha(true);
  auto *p = w.findChild<QComboBox *>(kPessoa);
  if (p)
    p->setEnabled(true);
  botoesAlteracao(w);
  if (p)
    p->setFocus();
}

// "Alterar" among the card's buttons, before "Fechar".
void criaBotaoAlterar(RecordWindow &w) {
  QPushButton *fechar = w.Botao(4);
  QLayout *ld = fechar && fechar->parentWidget() ? fechar->parentWidget()->layout() : nullptr;
  if (!ld)
    return;
  for (int i = 0; i < ld->count(); ++i) {
    auto *linha = qobject_cast<QBoxLayout *>(ld->itemAt(i)->layout());
    const int pos = linha ? linha->indexOf(fechar) : -1;
    if (pos < 0)
      continue;
    auto *b = new QPushButton(QStringLiteral("Alterar"), fechar->parentWidget());
    b->setObjectName(kAlterar);
    b->setAutoDefault(false);
    b->setEnabled(false);
    QObject::connect(b, &QPushButton::clicked, &w, [&w] { abreAlteracao(w); });
    linha->insertWidget(pos, b);
    return;
  }
}
// The progress bar of a run, hidden outside it.
QProgressBar *barra(QWidget &d) {
  auto *b = new QProgressBar(&d);
  b->setObjectName(QStringLiteral("Barra"));
  b->hide();
  return b;
}

CadastroPessoal::Progresso avanca(QProgressBar *b) {
  return [b](int feitos, int total) {
    b->setMaximum(total);
    b->setValue(feitos);
    b->show();
    b->repaint();
  };
}
} // namespace

void MostraPainelVencimentos(RecordWindow &w) {
  if (!autorizado(w) || !w.Ligacao())
    return;
  // A frame laid over the window, whose toolbar, button bar and data frame
  // are disabled while it is open.
  auto *painel = new QFrame(&w);
  QFrame &d = *painel;
  d.setObjectName(QStringLiteral("frActSal"));
  d.setFrameShape(QFrame::StyledPanel);
  d.setAutoFillBackground(true);
  auto *l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(QStringLiteral("ACTUALIZAÇÃO DE SALÁRIOS"), &d));
  auto *linha = new QHBoxLayout;
  auto *tpOper = new QComboBox(&d);
  tpOper->setObjectName(QStringLiteral("tpOper"));
  tpOper->addItems({QStringLiteral("="), QStringLiteral("<=")});
  const auto numero = [&d](const char *nome) {
    auto *n = new QDoubleSpinBox(&d);
    n->setObjectName(QString::fromLatin1(nome));
    n->setDecimals(2);
    n->setRange(-999999999, 999999999);
    n->setValue(0);
    return n;
  };
  QDoubleSpinBox *antigo = numero("EcrOldSal");
  QDoubleSpinBox *novo = numero("EcrNewSal");
  linha->addWidget(new QLabel(QStringLiteral(" Actualizar o Salário"), &d));
  linha->addWidget(tpOper);
  linha->addWidget(antigo);
  linha->addWidget(new QLabel(QStringLiteral(" para"), &d));
  linha->addWidget(novo);
  l->addLayout(linha);
  auto *linhaData = new QHBoxLayout;
  // A date picker: it always holds a date.
  auto *data = new QDateEdit(&d);
  data->setCalendarPopup(true);
  data->setDate(Sessao::atual().DataTrabalho);
  data->setObjectName(QStringLiteral("EcrDtOper"));
  data->setDisplayFormat(CaixaData::Formato());
  linhaData->addWidget(new QLabel(QStringLiteral(" Data :"), &d));
  linhaData->addWidget(data);
  l->addLayout(linhaData);
  auto *registo = new QCheckBox(QStringLiteral("Efectua o registo no cadastro do funcionário"), &d);
  registo->setObjectName(QStringLiteral("chkFazRegisto"));
  registo->setChecked(true);
  l->addWidget(registo);
  QProgressBar *progresso = barra(d);
  l->addWidget(progresso);
  auto *teclas = new QHBoxLayout;
  auto *executar = new QPushButton(QStringLiteral("Executar"), &d);
  executar->setObjectName(QStringLiteral("btDoAct"));
  auto *fechar = new QPushButton(QStringLiteral("Fechar"), &d);
  fechar->setObjectName(QStringLiteral("btExit"));
  teclas->addStretch();
  teclas->addWidget(executar);
  teclas->addWidget(fechar);
  l->addLayout(teclas);
  QEventLoop aberto;
  QObject::connect(fechar, &QPushButton::clicked, &d, [&aberto] { aberto.quit(); });
  QObject::connect(executar, &QPushButton::clicked, &d, [&] {
    CadastroPessoal::ActualizacaoSalarios a;
    a.menorOuIgual = tpOper->currentIndex() == 1;
    a.antigo = Money::fromDouble(antigo->value()).rounded(2);
    a.novo = Money::fromDouble(novo->value()).rounded(2);
    a.data = data->date();
    a.fazRegisto = registo->isChecked();
    if (a.antigo <= Money() || a.novo <= Money()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Verifique o valores indicados... "), Caption, 1, 0, &d);
      antigo->setFocus();
      return;
    }
    executar->setEnabled(false);
    fechar->setEnabled(false);
    QString msg;
    const auto r = CadastroPessoal::ActualizaVencimentos(*w.Ligacao(), contexto(ContextoSessao::Registo()), a, nullptr,
                                                         msg, avanca(progresso));
    progresso->hide();
    if (r == CadastroPessoal::Resultado::Falhou)
      CV2004RotinasBase::MostraErro(msg);
    else
      CV2004RotinasBase::Mensagem(msg, r == CadastroPessoal::Resultado::Recusado ? titulo() : Caption,
                                  r == CadastroPessoal::Resultado::Recusado ? 4 : 1, 0, &d);
    aberto.quit();
  });
  QList<QPointer<QWidget>> partes;
  for (QWidget *p :
       {static_cast<QWidget *>(w.BarraTeclas()), static_cast<QWidget *>(w.Barra()),
        w.Barra() ? w.Barra()->parentWidget() : nullptr, w.Codigo() ? w.Codigo()->parentWidget() : nullptr})
    partes << p;
  for (QWidget *p : partes)
    if (p)
      p->setEnabled(false);
  d.adjustSize();
  d.move(std::max(0, (w.width() - d.width()) / 2), std::max(0, (w.height() - d.height()) / 2));
  d.show();
  d.raise();
  tpOper->setFocus();
  const QPointer<RecordWindow> janela(&w);
  QObject::connect(&w, &QObject::destroyed, &aberto, &QEventLoop::quit);
  aberto.exec();
  if (!janela)
    return;
  d.hide();
  for (QWidget *p : partes)
    if (p)
      p->setEnabled(true);
  painel->deleteLater();
  w.CarregaLista(false);
  w.Grelha()->tableView()->setFocus();
}

void MostraImportacao(RecordWindow &w) {
  if (!autorizado(w) || !w.Ligacao())
    return;
  const QString legenda = QStringLiteral("Importação de Cadastro");
  QDialog d(&w);
  d.setObjectName(QStringLiteral("frmImportCadastro"));
  d.setWindowTitle(legenda);
  auto *f = new QFormLayout(&d);
  auto *ano = new QLineEdit(&d);
  ano->setObjectName(QStringLiteral("EcrAno"));
  ano->setText(QStringLiteral("%1").arg(Cls2004Ano::atual().Ano().toInt() - 1, 4, 10, QLatin1Char('0')));
  f->addRow(QStringLiteral(" ANO A IMPORTAR"), ano);
  QRadioButton *opcoes[3];
  const char *textos[3] = {"Vencimentos", "Férias Pagas", "Cadastro Completo"};
  for (int i = 0; i < 3; ++i) {
    opcoes[i] = new QRadioButton(QString::fromUtf8(textos[i]), &d);
    opcoes[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
    f->addRow(opcoes[i]);
  }
  opcoes[0]->setChecked(true);
  QProgressBar *progresso = barra(d);
  f->addRow(progresso);
  auto *ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("OKButton"));
  auto *cancela = new QPushButton(QStringLiteral("Cancel"), &d);
  cancela->setObjectName(QStringLiteral("CancelButton"));
  auto *teclas = new QHBoxLayout;
  teclas->addStretch();
  teclas->addWidget(ok);
  teclas->addWidget(cancela);
  f->addRow(teclas);
  QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, &d, [&] {
    const auto tipo = opcoes[0]->isChecked()   ? CadastroPessoal::TipoImportacao::Vencimentos
                      : opcoes[1]->isChecked() ? CadastroPessoal::TipoImportacao::FeriasPagas
                                               : CadastroPessoal::TipoImportacao::CadastroCompleto;
    bool numero = false;
    const int a = ano->text().trimmed().toInt(&numero);
    CadastroPessoal::AnoLido lido;
    std::unique_ptr<DbConnection> principal = DbConnection::open(Sessao::atual().LigacaoPrincipal);
    std::unique_ptr<DbConnection> cnLido;
    if (numero && principal &&
        CadastroPessoal::ProcuraAno(*principal, ClsAppContexto::atual().EmpresaID(), a, Sessao::atual().LigacaoAno,
                                    lido))
      cnLido = DbConnection::open(lido.ligacao);
    if (!cnLido) {
      CV2004RotinasBase::Mensagem(CadastroPessoal::TextoAnoNaoEncontrado(), legenda, 1, 0, &d);
      d.reject();
      return;
    }
    QString msg;
    const auto r = CadastroPessoal::Importa(*w.Ligacao(), *cnLido, contexto(ContextoSessao::Registo()), tipo, a,
                                            lido.escudos, nullptr, msg, avanca(progresso));
    progresso->hide();
    if (r == CadastroPessoal::Resultado::Falhou)
      CV2004RotinasBase::MostraErro(msg);
    d.accept();
  });
  d.exec();
  w.CarregaLista(false);
}

namespace {

// The card's fields the window's hooks work with.
struct CamposCadastro {
  Controlo<QComboBox> pessoa, tipo, cat;
  Controlo<QLineEdit> txt0;
};

// The entries' table, the maintenance right, the window's titles and texts, and the list's rows and bar.
void declaraJanela(RecordWindowConfig &c) {
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Cadastro");
  c.colunaId = QStringLiteral("IdCadastro");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo = QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Cadastro.IdPessoa)");
  c.exigeEscrita.direito = CadastroPessoal::DireitoManutencao;
  c.titulo = c.legenda = titulo();
  c.tituloLista = c.tituloFicha = titulo();
  c.textoCodigoVazio = QStringLiteral("OBRIGATÓRIO INDICAR FUNCIONÁRIO.");
  c.textos.tipoCodigoVazio = 1;
  c.textoConfirmaEliminar = QStringLiteral("CONFIRMA A ELIMINAÇÃO DESTE REGISTO");
  c.larguraMinima = 11600;
  c.alturaMinima = 6800;
  c.formVistas = 10;
  c.comp.abreSempreNaLista = true;
  // An employee holds many entries: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  c.legendaGrupoLista = QStringLiteral("Operações");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.preparaJanela += [](RecordWindow &w) {
    w.Barra()->setItemCaption(QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("Criar Grupos"));
    w.Barra()->setGroupTip(QStringLiteral("LISTA"), QStringLiteral("Configurar Colunas"));
    // The list keys' short tips, with "Pré-Visualizar" and "Sair".
    RecordWindowTextos::AplicaTextosBarra(w, TeclasBarra::DicasCurtas());
  };
  c.cabecalho1Lista = QStringLiteral("LISTAGEM DE CADASTRO");
  c.cabecalho3Lista = QStringLiteral("CADASTRO");
  c.sqlLista =
      QStringLiteral("SELECT * FROM (SELECT C.*, (C.ValorCadastro * 200.482) AS ValorEsc, F.NumPessoa, F.NomePessoa "
                     "FROM Cadastro AS C LEFT JOIN Funcionario AS F ON C.IdPessoa = F.IdPessoa) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Numero"), 600, QStringLiteral("Código do Funcionário"),
                               QStringLiteral("Numero: "), QStringLiteral("(#Inválidos#)"));

  c.comp.fichaSobreLista = true;
  // Escape closes the window from any control, the list included.
  c.comp.escapeFechaSempre = true;
  // The card's buttons: "Novo", "Anular", "Eliminar", "Gravar", then "Alterar" and "Fechar"; "Anular" gives the
  // list the focus.
  c.legendasBotoes = {QStringLiteral("Gravar"), QStringLiteral("Anular"), QStringLiteral("Eliminar"),
                      QStringLiteral("Novo"), QStringLiteral("Fechar")};
  c.ordemBotoes = {3, 1, 2, 0, 4, 5};
  c.comp.anularFocaLista = true;
}

// The card: the employee, the entry's kind and date, and one tab per kind.
CamposCadastro declaraFicha(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  PesquisaCampo funcionarios;
  funcionarios.tabela = QStringLiteral("Funcionario");
  funcionarios.chave = QStringLiteral("IdPessoa");
  funcionarios.codigo = QStringLiteral("NumPessoa");
  funcionarios.descricao = QStringLiteral("NomePessoa");
  const Controlo<QComboBox> pessoa =
      f.pesquisa(QStringLiteral("IdPessoa"), QStringLiteral(" Funcionário :"), funcionarios, acima(0, 0, 3))
          .nome(kPessoa)
          .soVigiado();
  // One tab per kind of entry; only the chosen kind's tab shows.
  const QStringList pastas{QStringLiteral("Categoria/Vencimento"), QStringLiteral("Louvores"),
                           QStringLiteral("Castigos"), QStringLiteral("Férias")};
  f.pastas = pastas;
  QStringList legendas;
  for (int i = 0; i <= CadastroPessoal::FeriasRemuneradas; ++i)
    legendas << CadastroPessoal::LegendaTipo(i);
  auto tipo = f.lista(QStringLiteral("TipoCadastro"), QStringLiteral("Tipo"),
                      {QStringLiteral("Vencimento/Categoria"), QStringLiteral("Louvores"), QStringLiteral("Castigos"),
                       QStringLiteral("Férias Remuneradas")},
                      acima(1, 0))
                  .nome(QStringLiteral("EcrTipo"))
                  .valorNovo(0)
                  .naLista(QStringLiteral("Tipo"), 2200, QStringLiteral("Tipo de Cadastro"), QStringLiteral("Tipo: "),
                           QStringLiteral("S/Tipo"));
  for (int i = 0; i < legendas.size(); ++i)
    tipo.colunaLista().valueList.add(i, legendas.at(i));
  f.data(QStringLiteral("DataCadastro"), QStringLiteral(" Data :"), acima(1, 1))
      .nome(QStringLiteral("EcrData"))
      .naLista(QStringLiteral("Data"), 900, QStringLiteral("Data de Registo"), QStringLiteral("Data: "),
               QStringLiteral("(s/ Data)"));
  PesquisaCampo categorias;
  categorias.tabela = QStringLiteral("CategoriaProf");
  categorias.chave = QStringLiteral("IdCategoria");
  categorias.codigo = QStringLiteral("CodCategoria");
  categorias.descricao = QStringLiteral("DescCategoria");
  categorias.texto = PesquisaCampo::Texto::SoDescricao;
  const Controlo<QComboBox> cat =
      f.pesquisa(QString(), QStringLiteral("Categoria"), categorias, em(pastas.at(0), 0, 0, 2)).nome(kCat);
  // The stored description: the category's free text on tab 0, laid over the
  // category picker when the card is built.
  const Controlo<QLineEdit> txt0 =
      f.texto(QStringLiteral("DescCadastro"), QString(), em(pastas.at(0), 2, 0, 2))
          .nome(QStringLiteral("EcrTxt_0"))
          .naLista(QStringLiteral("Designação"), 3000, QStringLiteral("Designação no Cadastro"),
                   QStringLiteral("Designação: "), QStringLiteral("(s/ D)"));
  const Controlo<QDoubleSpinBox> valor =
      // The year's currency: whole escudos, or euros and cents.
      f.valor(QStringLiteral("ValorCadastro"), QStringLiteral(" Vencimento"), Cls2004Ano::atual().Moeda() == 1 ? 2 : 0,
              em(pastas.at(0), 1))
          .nome(QStringLiteral("EcrValor"))
          .limites(-999999999.0, 999999999.0)
          .sufixo(QStringLiteral("Euro"))
          .naLista(QStringLiteral("Vencimento"), 1200, QStringLiteral("Vencimento Base"),
                   QStringLiteral("Vencimento: "), QStringLiteral("(N/A)"));
  f.campos[valor.indice].colunaLista->format = formatoVencimento(Cls2004Ano::atual().FormatoMoeda());
  const char *const legendasTexto[] = {" Louvores", " Castigos", " Férias"};
  for (int i = 1; i <= 3; ++i)
    f.texto(QString(), QString::fromUtf8(legendasTexto[i - 1]), em(pastas.at(i), 0, 0, 2))
        .nome(QStringLiteral("EcrTxt_%1").arg(i));
  return {pessoa, Controlo<QComboBox>(tipo), cat, txt0};
}

// The card shown, emptied, changed and read: the kind's tab, the employee, the description.
void ligaFicha(RecordWindowConfig &c, const Controlo<QComboBox> &pessoa, const Controlo<QComboBox> &tipo,
               const Controlo<QComboBox> &cat, const Controlo<QLineEdit> &txt0) {
  c.preparaJanela += [cat, txt0](RecordWindow &w) { preparaFicha(w, cat, txt0); };
  c.primeiraActivacao += escondePesquisa;
  // Without a saved view: by employee, kind and date.
  c.preparaJanela += [](RecordWindow &w) {
    if (GrelhaDetalhe *l = w.Lista())
      l->apresentacao = [antes = l->apresentacao](LayoutGrid &g) {
        if (antes)
          antes(g);
        g.setSortKeys({GridLayout::Level{QStringLiteral("NumPessoa"), 1, 0},
                       GridLayout::Level{QStringLiteral("TipoCadastro"), 1, 0},
                       GridLayout::Level{QStringLiteral("DataCadastro"), 1, 0}});
      };
  };
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &r) {
    mostraTextos(w, r.value(QStringLiteral("DescCadastro")).toString().trimmed(), false);
    mostraSeparadorTipo(w, r.value(QStringLiteral("TipoCadastro")).toInt());
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *d = w.findChild<QDateEdit *>(QStringLiteral("EcrData")))
      d->setDate(Sessao::atual().DataTrabalho);
    mostraTextos(w, QString(), true);
    mostraSeparadorTipo(w, 0);
  };
  c.campoAlterado += [caixaTipo = Controlo<QComboBox>(tipo), pessoa](RecordWindow &w, QWidget *campo) {
    if (campo == caixaTipo.em(w))
      mostraSeparadorTipo(w, caixaTipo.em(w)->currentIndex());
    else if (campo == pessoa.em(w))
      escolhePessoa(w, pessoa);
  };
  // A new entry starts on its employee.
  c.limpaFicha += [pessoa](RecordWindow &w, const QString &) {
    if (QComboBox *p = pessoa.em(w))
      QTimer::singleShot(0, p, [p] { p->setFocus(); });
  };
  // The description saved: the category shown on tab 0, or the box of the entry's kind.
  c.dadosFicha += [](RecordWindow &w, RegistoDados &r) {
    const int k = r.valor(QStringLiteral("TipoCadastro")).toInt();
    auto *catBox = w.findChild<QComboBox *>(kCat);
    QString d;
    if (k == CadastroPessoal::CategoriaVencimento && catBox && !catBox->isHidden())
      d = catBox->currentIndex() >= 0 ? catBox->currentText() : QString();
    else if (auto *b = caixaTexto(w, k < 0 || k > 3 ? 0 : k))
      d = b->text();
    r.poe(QStringLiteral("DescCadastro"), d.trimmed());
  };
}

// The list's own columns, and every column in the register's order.
void declaraColunasLista(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  // Filtered on the whole escudos, as the column shows them.
  DbConnectionInfo info;
  DbConnectionInfo::parse(c.ligacao, info);
  GridColumn &escudos =
      c.colunaCalculada(QStringLiteral("ValorEsc"), QStringLiteral("Vencimento"), 1200,
                        DbDialect(info.engine).integerPart(QStringLiteral("ValorCadastro * 200.482")));
  escudos.description = QStringLiteral("Vencimento Base");
  escudos.noValueText = QStringLiteral("(N/A)");
  escudos.valueType = GridValueType::Number;
  escudos.format = formatoVencimento(QStringLiteral("#,##0"));
  // Offered in the column dialog, hidden until a view shows them.
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome da Funcionário"), 3000,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome: "), QStringLiteral("(s/ Nome)"))
      .visible = false;
  c.colunaLista(QStringLiteral("AnoCadastro"), QStringLiteral("Ano"), 600, QStringLiteral("Ano de Registo"),
                QStringLiteral("Ano: "), QStringLiteral("(s/ ano)"))
      .visible = false;
  for (const auto &[chave, legenda] :
       {std::pair{"ObsCadastro", "Obs"}, std::pair{"NDiasCadastro", "NDias"}, std::pair{"LimDataCadastro", "Limite"},
        std::pair{"Registo", "Registo"}, std::pair{"ControloUser", "User"}, std::pair{"ControloData", "Data.Alt."}})
    c.colunaLista(QString::fromLatin1(chave), QString::fromLatin1(legenda), 100).visible = false;

  c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0).visible = false;
  // The list's columns in the register's order.
  const QStringList ordem{
      QStringLiteral("IdCadastro"),      QStringLiteral("IdPessoa"),     QStringLiteral("NumPessoa"),
      QStringLiteral("NomePessoa"),      QStringLiteral("TipoCadastro"), QStringLiteral("AnoCadastro"),
      QStringLiteral("DataCadastro"),    QStringLiteral("DescCadastro"), QStringLiteral("ValorCadastro"),
      QStringLiteral("ValorEsc"),        QStringLiteral("ObsCadastro"),  QStringLiteral("NDiasCadastro"),
      QStringLiteral("LimDataCadastro"), QStringLiteral("Registo"),      QStringLiteral("ControloUser"),
      QStringLiteral("ControloData")};
  c.codigoLista.position = int(ordem.indexOf(c.colunaCodigo));
  for (CampoFicha &campo : f.campos)
    if (campo.colunaLista)
      campo.colunaLista->position = int(ordem.indexOf(campo.coluna));
  for (GridColumn &g : c.colunasExtra)
    g.position = int(ordem.indexOf(g.key));
}

// The shown entry: its employee's number, and its opening for changes through "Alterar".
void ligaEntrada(RecordWindowConfig &c, const Controlo<QComboBox> &pessoa) {
  // The stored entry names its employee by id: the hidden code box holds his number.
  c.carregaFicha += [pessoa](RecordWindow &w, const QSqlRecord &) {
    const QSignalBlocker b(w.Codigo());
    w.Codigo()->setText(
        w.Ligacao()
            ? w.Ligacao()
                  ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {pessoa.id(w)})
                  .toString()
                  .trimmed()
            : QString());
  };
  // The shown entry opens for changes through "Alterar" only.
  c.preparaJanela += criaBotaoAlterar;
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &) { fechaEntrada(w); };
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo m) {
    if (m == EstadoFicha::Modo::Consulta)
      fechaEntrada(w);
    botoesAlteracao(w);
  };
  // A blank card takes an employee only after "Novo": an empty list shows no entry.
  c.limpaFicha += [pessoa](RecordWindow &w, const QString &) {
    if (QComboBox *p = pessoa.em(w))
      p->setEnabled(w.property(kNovoPedido).toBool());
    w.setProperty(kNovoPedido, false);
  };
  c.botoesDefinidos += botoesAlteracao;
}

// The save, and the maintenance right asked before a new entry, a save and a delete.
void ligaGravacao(RecordWindowConfig &c) {
  c.gravaRegisto = grava;
  // A new entry, a save and a delete ask for the maintenance right first.
  c.textoSemDireito = CadastroPessoal::TextoSemDireito();
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    if (chave != QLatin1String("NOVO") && chave != QLatin1String("GRAVAR") && chave != QLatin1String("ELIMINAR"))
      return false;
    if (!autorizado(w))
      return true;
    if (chave == QLatin1String("NOVO"))
      w.setProperty(kNovoPedido, true);
    return false;
  };
}

// The side bar's commands.
void declaraBarra(RecordWindowConfig &c) {
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("ACTUALIZAR"),
                                                      QStringLiteral("Actualizar Salário"), MostraPainelVencimentos}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"),
                                                      QStringLiteral("Importar Cadastro"), MostraImportacao};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  declaraJanela(c);
  const CamposCadastro campos = declaraFicha(c);
  ligaFicha(c, campos.pessoa, campos.tipo, campos.cat, campos.txt0);
  declaraColunasLista(c);
  ligaEntrada(c, campos.pessoa);
  ligaGravacao(c);
  declaraBarra(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmCadastro
