#include "frmTab06Banco.h"

#include "AgenciasBanco.h"
#include "BancosSchema.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/GrelhaDetalhe.h"
#include "shell/RecordStore.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace frmTab06Banco {

namespace {

const QString Titulo = QStringLiteral("Bancos/Agências");

// The fields of a branch row: the table's columns, then whether the row was
// read from the table (EST), changed since (ALT) and the code last accepted
// in it (CodAceite, what an emptied or refused code returns to).
enum Campo { Id, Codigo, Designacao, Registo, Utilizador, Data, Est, Alt, Aceite, NumCampos };
const char *const Campos[NumCampos] = {
    "IdAgenciaBanco", "CodAgenciaBanco", "DescAgenciaBanco", "Registo", "ControloUser", "ControloData", "EST", "ALT",
    "CodAceite"};

QString campo(Campo c) {
  return QString::fromLatin1(Campos[c]);
}

// What the window remembers between records: the stored branches removed
// from the grid since the bank was read, written by the next Gravar.
struct Estado {
  QList<int> removidas;
  bool aMudar = false; // the window itself is writing cells
};

GridColumn coluna(Campo c, const char *legenda, int largura, const char *descricao, const char *prefixo,
                  GridAlignment alinhamento = GridAlignment::Left) {
  GridColumn g = colunaGrelha(campo(c), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao),
                              QString::fromUtf8(prefixo));
  g.headerAlignment = g.textAlignment = alinhamento;
  return g;
}

DetalheFicha agencias() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes");
  d.quadro = QStringLiteral("FrEcrTab_0");
  d.legenda = QStringLiteral("Agências/Balcões");
  d.nomeVistas = QStringLiteral("cbViewsAG");
  d.formVistas = 9601;
  d.sql = QStringLiteral("SELECT IdAgenciaBanco, CodAgenciaBanco, DescAgenciaBanco, Registo, ControloUser, "
                         "ControloData FROM AgenciaBanco");
  d.condicao = QStringLiteral("IdBanco = ?");
  GridColumn codigo = coluna(Codigo, "Código Balcão", 1200, "Código/Número do Balcão", "Balcão: ");
  codigo.editKind = GridEditKind::TextBox;
  GridColumn designacao = coluna(Designacao, "Designação", 4300, "Designação do Balcão", "Designação: ");
  designacao.editKind = GridEditKind::TextBox;
  GridColumn registo = coluna(Registo, "Registo", 1250, "Data de Registo", "Registo: ", GridAlignment::Centre);
  registo.valueType = GridValueType::Date;
  registo.format = QStringLiteral("dd-MM-yyyy");
  registo.editKind = GridEditKind::Calendar;
  GridColumn data =
      coluna(Data, "Última Alt.", 1250, "Data da última alteração", "Última Alteração: ", GridAlignment::Centre);
  data.valueType = GridValueType::Date;
  data.format = QStringLiteral("dd-MM-yyyy");
  d.colunas = {colunaGrelha(campo(Id)),
               codigo,
               designacao,
               registo,
               coluna(Utilizador, "Utilizador", 950, "Utilizador que efectuou a última alteração", "Utilizador: "),
               data,
               colunaGrelha(campo(Est)),
               colunaGrelha(campo(Alt)),
               colunaGrelha(campo(Aceite))};
  for (int i = 0; i < d.colunas.size(); ++i)
    d.colunas[i].position = i;
  d.ordem = campo(Codigo);
  // The rows are edited with the card: the grid stays open while it changes.
  d.soEmConsulta = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE AGÊNCIAS");
  return d;
}

// --- The rows in memory ----------------------------------------------------------

LayoutGrid *grelha(const RecordWindow &w) {
  GrelhaDetalhe *g = w.Detalhe(0);
  return g ? g->Grelha() : nullptr;
}

QVariant celula(const LayoutGrid *g, int linha, Campo c) {
  return g->dataModel()->typedValue(linha, g->columnIndex(campo(c)));
}

QString texto(const LayoutGrid *g, int linha, Campo c) {
  return celula(g, linha, c).toString().trimmed();
}

void poe(LayoutGrid *g, int linha, Campo c, const QVariant &v) {
  GridDataModel *m = g->dataModel();
  m->setData(m->index(linha, g->columnIndex(campo(c))), v, Qt::EditRole);
}

QVariantList linhaVazia() {
  return {0, QString(), QString(), QVariant(), QString(), QVariant(), 0, 0, QString()};
}

QVariantList valores(const LayoutGrid *g, int linha) {
  QVariantList v;
  for (int c = 0; c < NumCampos; ++c)
    v << celula(g, linha, Campo(c));
  return v;
}

// The rows as the grid holds them, with one blank row last to type a new branch in.
void poeLinhas(LayoutGrid *g, Estado &e, const QVector<QVariantList> &linhas) {
  e.aMudar = true;
  QStringList campos;
  for (const char *c : Campos)
    campos << QString::fromLatin1(c);
  g->clearSortKeys(); // a row stays where it is typed
  g->setUnbound(campos);
  for (const QVariantList &l : linhas)
    g->appendRow(l);
  if (linhas.isEmpty() || !linhas.last().at(Codigo).toString().trimmed().isEmpty())
    g->appendRow(linhaVazia());
  e.aMudar = false;
}

// The branches read for the bank on the card become the grid's own rows.
void lidas(GrelhaDetalhe &d, Estado &e) {
  LayoutGrid *g = d.Grelha();
  g->fetchAll();
  QVector<QVariantList> linhas;
  for (int r = 0; r < g->rowCount(); ++r) {
    const QString codigo = CV2004RotinasBase::RepoeApostrofe(g->value(r, campo(Codigo)).toString().trimmed());
    linhas << QVariantList{g->value(r, campo(Id)),
                           codigo,
                           CV2004RotinasBase::RepoeApostrofe(g->value(r, campo(Designacao)).toString().trimmed()),
                           g->value(r, campo(Registo)),
                           g->value(r, campo(Utilizador)).toString().trimmed(),
                           g->value(r, campo(Data)),
                           1,
                           0,
                           codigo};
  }
  e.removidas.clear();
  poeLinhas(g, e, linhas);
}

// A cell the clerk changed: a code is accepted (stamped), refused or put
// back; any other change marks the row and the card changed.
void celulaAlterada(RecordWindow &w, Estado &e, int linha, int col) {
  LayoutGrid *g = grelha(w);
  if (!g || e.aMudar || linha < 0 || linha >= g->dataModel()->rowCount())
    return;
  const QString chave = g->dataModel()->column(col).key;
  const bool guardada = celula(g, linha, Est).toInt() == 1;
  e.aMudar = true;
  if (chave == campo(Codigo)) {
    const QString codigo = texto(g, linha, Codigo);
    const QString aceite = texto(g, linha, Aceite);
    bool repetido = false;
    for (int r = 0; r < g->dataModel()->rowCount() && !codigo.isEmpty(); ++r)
      repetido = repetido || (r != linha && texto(g, r, Codigo) == codigo);
    if (codigo == aceite) {
      poe(g, linha, Codigo, aceite);
    } else if (codigo.isEmpty() && guardada) {
      poe(g, linha, Codigo, aceite); // a stored branch keeps a code
    } else if (codigo.isEmpty()) {
      // A new row emptied: nothing of it is kept.
      for (Campo c : {Designacao, Registo, Utilizador, Data, Alt, Aceite})
        poe(g, linha, c, linhaVazia().at(c));
    } else if (repetido) {
      poe(g, linha, Codigo, aceite);
      QPointer<RecordWindow> janela(&w);
      QTimer::singleShot(0, &w, [janela] {
        if (janela)
          CV2004RotinasBase::Mensagem(AgenciasBanco::TextoCodigoRepetido(), Titulo, 1, 0, janela);
      });
    } else {
      const QDate hoje = Sessao::atual().DataTrabalho;
      poe(g, linha, Codigo, codigo);
      poe(g, linha, Aceite, codigo);
      poe(g, linha, Alt, 1);
      poe(g, linha, Utilizador, cls2004UserGab::atual().Codigo());
      poe(g, linha, Data, hoje);
      if (!guardada && celula(g, linha, Registo).isNull())
        poe(g, linha, Registo, hoje);
      if (linha == g->dataModel()->rowCount() - 1)
        g->appendRow(linhaVazia());
      w.MarcarFichaAlterada();
    }
  } else if (chave == campo(Designacao) || chave == campo(Registo)) {
    poe(g, linha, Alt, 1);
    w.MarcarFichaAlterada();
  }
  e.aMudar = false;
}

// The editors of the branch rows: the code always; the designation and the
// creation date of a row with a code, the date only while the branch is new;
// texts no longer than their columns.
class EditorAgencias : public GridEditDelegate {
public:
  EditorAgencias(GridDataModel *m, QObject *pai) : GridEditDelegate(m, pai), m_modelo(m) {}

  QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override {
    const QString chave = m_modelo->column(i.column()).key;
    const bool temCodigo = !valor(i, Codigo).toString().trimmed().isEmpty();
    if ((chave == campo(Designacao) && !temCodigo) ||
        (chave == campo(Registo) && (!temCodigo || valor(i, Est).toInt() == 1)))
      return nullptr;
    QWidget *editor = GridEditDelegate::createEditor(pai, opcao, i);
    if (auto *t = qobject_cast<QLineEdit *>(editor)) {
      t->setObjectName(QStringLiteral("EditText"));
      const TableDef *tab = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("AgenciaBanco"));
      if (const ColumnDef *c = tab ? tab->column(chave) : nullptr; c && c->size > 0)
        t->setMaxLength(c->size);
    }
    return editor;
  }

  // A row changed since it was read is drawn apart: a stored branch on the
  // information colours, a new one on the light 3-D colour.
  void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override {
    if (valor(i, Alt).toInt() != 1 || (opcao.state & QStyle::State_Selected)) {
      GridEditDelegate::paint(pintor, opcao, i);
      return;
    }
    QStyleOptionViewItem o(opcao);
    const bool guardada = valor(i, Est).toInt() == 1;
    pintor->fillRect(o.rect, o.palette.brush(guardada ? QPalette::ToolTipBase : QPalette::Midlight));
    if (guardada)
      o.palette.setBrush(QPalette::Text, o.palette.brush(QPalette::ToolTipText));
    GridEditDelegate::paint(pintor, o, i);
  }

private:
  // A field of the row of cell i, as the grid holds it.
  QVariant valor(const QModelIndex &i, Campo c) const {
    const int k = m_modelo->columnIndex(campo(c));
    return k >= 0 ? i.siblingAtColumn(k).data(GridDataModel::TypedValueRole) : QVariant();
  }

  GridDataModel *m_modelo;
};

// Enter that ends an edit moves on as the clerk types a branch: the code
// opens the designation; the designation of a new branch opens its date,
// of a stored one the next row's code; the date opens the next row's code.
void seguinteAposEnter(RecordWindow &w, QTreeView *v) {
  LayoutGrid *g = grelha(w);
  if (!g || !g->isEnabled())
    return;
  const QModelIndex i = v->currentIndex();
  const int linha = i.row();
  if (!i.isValid() || linha >= g->dataModel()->rowCount())
    return;
  const QString chave = g->dataModel()->column(i.column()).key;
  int seguinte = linha;
  Campo destino = Codigo;
  if (chave == campo(Codigo)) {
    if (texto(g, linha, Codigo).isEmpty() || texto(g, linha, Codigo) != texto(g, linha, Aceite))
      return; // refused or emptied: nothing to go on with
    destino = Designacao;
  } else if (chave == campo(Designacao) && celula(g, linha, Est).toInt() != 1) {
    destino = Registo;
  } else if (chave == campo(Designacao) || chave == campo(Registo)) {
    seguinte = linha + 1;
    if (seguinte >= g->dataModel()->rowCount())
      g->appendRow(linhaVazia());
  } else {
    return;
  }
  const QModelIndex alvo = v->model()->index(seguinte, g->columnIndex(campo(destino)));
  v->setCurrentIndex(alvo);
  v->edit(alvo);
}

void insereLinha(RecordWindow &w, Estado &e) {
  LayoutGrid *g = grelha(w);
  if (!g || !g->isEnabled())
    return;
  const int n = std::max(g->currentRow(), 0);
  QVector<QVariantList> linhas;
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    linhas << valores(g, r);
  linhas.insert(std::min(n, int(linhas.size())), linhaVazia());
  poeLinhas(g, e, linhas);
  g->setCurrentRow(n);
  g->setCurrentColumn(campo(Codigo));
}

void eliminaLinha(RecordWindow &w, Estado &e) {
  LayoutGrid *g = grelha(w);
  if (!g || !g->isEnabled() || !w.Ligacao())
    return;
  const int n = g->currentRow();
  if (n < 0 || n >= g->dataModel()->rowCount())
    return;
  const int id = celula(g, n, Est).toInt() == 1 ? celula(g, n, Id).toInt() : 0;
  if (id <= 0 && texto(g, n, Codigo).isEmpty() && n == g->dataModel()->rowCount() - 1)
    return; // the blank row to type in stays
  if (id > 0) {
    QString erro;
    const int uso = AgenciasBanco::EmUso(*w.Ligacao(), id, erro);
    if (uso < 0) {
      CV2004RotinasBase::MostraErro(erro);
      return;
    }
    if (uso > 0) {
      CV2004RotinasBase::Mensagem(AgenciasBanco::TextoAgenciaEmUso(texto(g, n, Aceite)), Titulo, 4, 0, &w);
      return;
    }
    if (!CV2004RotinasBase::Mensagem(w.Config().textoConfirmaEliminar, Titulo, 3, 0, &w))
      return;
    e.removidas << id;
  }
  const bool marca = id > 0 || celula(g, n, Alt).toInt() == 1;
  QVector<QVariantList> linhas;
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    if (r != n)
      linhas << valores(g, r);
  poeLinhas(g, e, linhas);
  g->setCurrentRow(std::min(n, g->rowCount() - 1));
  if (marca)
    w.MarcarFichaAlterada();
}

// The keys of the branch grid: Insert a blank row, Delete the row, Enter edits the cell.
class TeclasAgencias : public QObject {
public:
  TeclasAgencias(RecordWindow &w, std::shared_ptr<Estado> e) : QObject(&w), m_janela(&w), m_estado(std::move(e)) {}

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (ev->type() != QEvent::KeyPress || !m_janela)
      return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    switch (k->key()) {
    case Qt::Key_Insert:
      insereLinha(*m_janela, *m_estado);
      return true;
    case Qt::Key_Delete:
      eliminaLinha(*m_janela, *m_estado);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The grid's own Enter opens the cell; one that an open editor passed on is the editor's.
      if (auto *v = qobject_cast<QAbstractItemView *>(obj); v && QApplication::focusWidget() == v) {
        v->edit(v->currentIndex());
        return true;
      }
      return false;
    default:
      return false;
    }
  }

private:
  QPointer<RecordWindow> m_janela;
  std::shared_ptr<Estado> m_estado;
};

void preparaGrelha(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  LayoutGrid *g = grelha(w);
  if (!g)
    return;
  QTreeView *v = g->tableView();
  auto *editores = new EditorAgencias(g->dataModel(), v);
  v->setItemDelegate(editores);
  QPointer<RecordWindow> aJanela(&w);
  QPointer<QTreeView> aVista(v);
  QObject::connect(editores, &QAbstractItemDelegate::closeEditor, &w,
                   [aJanela, aVista](QWidget *, QAbstractItemDelegate::EndEditHint fim) {
                     if (fim != QAbstractItemDelegate::SubmitModelCache) // Enter; not Escape nor leaving
                       return;
                     QTimer::singleShot(0, aJanela, [aJanela, aVista] {
                       if (aJanela && aVista)
                         seguinteAposEnter(*aJanela, aVista);
                     });
                   });
  v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  v->installEventFilter(new TeclasAgencias(w, e));
  QPointer<RecordWindow> janela(&w);
  QObject::connect(g->dataModel(), &QAbstractItemModel::dataChanged, &w,
                   [janela, e](const QModelIndex &de, const QModelIndex &ate) {
                     if (!janela)
                       return;
                     for (int c = de.column(); c <= ate.column(); ++c)
                       celulaAlterada(*janela, *e, de.row(), c);
                   });
}

// The branch lines of the card, for the save.
void dadosAgencias(RecordWindow &w, const Estado &e, RegistoDados &r) {
  QVector<AgenciasBanco::Agencia> linhas;
  if (const LayoutGrid *g = grelha(w))
    for (int n = 0; n < g->dataModel()->rowCount(); ++n) {
      AgenciasBanco::Agencia a;
      a.linha = n + 1;
      a.id = celula(g, n, Est).toInt() == 1 ? celula(g, n, Id).toInt() : 0;
      a.codigo = texto(g, n, Codigo);
      a.designacao = texto(g, n, Designacao);
      a.registo = celula(g, n, Registo).toDate();
      a.alterada = celula(g, n, Alt).toInt() == 1;
      linhas << a;
    }
  QVariantList l;
  for (const AgenciasBanco::Agencia &a : linhas)
    l << QVariant::fromValue(QVariantList{a.linha, a.id, a.codigo, a.designacao, a.registo, a.alterada});
  QVariantList ids;
  for (int id : e.removidas)
    ids << id;
  r.extra.insert(QStringLiteral("Agencias"), l);
  r.extra.insert(QStringLiteral("AgenciasRemovidas"), ids);
}

QVector<AgenciasBanco::Agencia> linhasDe(const RegistoDados &r) {
  QVector<AgenciasBanco::Agencia> linhas;
  for (const QVariant &v : r.extra.value(QStringLiteral("Agencias")).toList()) {
    const QVariantList l = v.toList();
    if (l.size() < 6)
      continue;
    AgenciasBanco::Agencia a;
    a.linha = l.at(0).toInt();
    a.id = l.at(1).toInt();
    a.codigo = l.at(2).toString();
    a.designacao = l.at(3).toString();
    a.registo = l.at(4).toDate();
    a.alterada = l.at(5).toBool();
    linhas << a;
  }
  return linhas;
}

QList<int> removidasDe(const RegistoDados &r) {
  QList<int> ids;
  for (const QVariant &v : r.extra.value(QStringLiteral("AgenciasRemovidas")).toList())
    ids << v.toInt();
  return ids;
}

int idBanco(const RegistoDados &r) {
  return r.id.isValid() && !r.id.isNull() ? r.id.toInt() : 0;
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Banco");
  d.colunaId = QStringLiteral("IdBanco");
  d.colunaCodigo = QStringLiteral("CodBanco");
  d.colunaNome = QStringLiteral("DescBanco");
  d.titulo = Titulo;
  d.tituloLista = QStringLiteral("Lista de Bancos");
  d.descricaoCodigo = QStringLiteral("Sigla do Banco");
  d.descricaoNome = QStringLiteral("Designação do Banco");
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.formVistas = 9600;
  d.direito = DireitoBancos;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("Agên&cias/Balcões");
  d.mudancaCodigo = MudancaCodigo::Todos; // the bank keeps its id, so its branches and employees follow it
  d.linhas = agencias();
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Ficha do Banco");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunaPesquisa.clear(); // the search box lists the codes
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("BANCOS");
  c.codigoLista.caption = QStringLiteral("Sigla");
  c.codigoLista.width = 950;
  c.codigoLista.groupPrefix = QStringLiteral("Sigla : ");
  TabelaReferencia::Designacao(c).width = 5750;
  TabelaReferencia::Designacao(c).groupPrefix = QStringLiteral("Designação do Banco: ");
  // The accounting integrations' names of the bank: offered by the list's column dialog only.
  for (const char *ctb : {"CTB1Banco", "CTB2Banco"})
    c.colunaLista(QString::fromLatin1(ctb), QString::fromLatin1(ctb), 1500).visible = false;
  c.ficha.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(d.colunaId, 9602, QStringLiteral("Funcionários"));

  auto estado = std::make_shared<Estado>();
  c.detalhes[0].lido = [estado](RecordWindow &, GrelhaDetalhe &g) { lidas(g, *estado); };
  c.preparaJanela += [estado](RecordWindow &w) {
    w.RotuloCodigo()->setText(QStringLiteral("Sigla :"));
    w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
    preparaGrelha(w, estado);
  };
  // The branches are typed on a bank with a code: shown, changed or new under a typed code.
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo m) {
    if (LayoutGrid *g = grelha(w))
      g->setEnabled(m == EstadoFicha::Modo::Consulta || m == EstadoFicha::Modo::Alterada ||
                    m == EstadoFicha::Modo::NovoComCodigo);
  };
  c.dadosFicha += [estado](RecordWindow &w, RegistoDados &r) { dadosAgencias(w, *estado, r); };
  c.regras = TabelaReferencia::Regras(c, [](DbConnection &cn, RegistoDados &r, QString &erro) {
    return AgenciasBanco::Verifica(cn, idBanco(r), linhasDe(r), removidasDe(r), erro);
  });
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r,
                                                  QString &erro) {
    return AgenciasBanco::Grava(cn, idBanco(r), linhasDe(r), removidasDe(r), ctx.utilizador, ctx.dataTrabalho, erro);
  });
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("INSERELIN"),
                                                      QStringLiteral("Inserir Linha"),
                                                      [estado](RecordWindow &w) { insereLinha(w, *estado); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("ELIMINALIN"),
                                                      QStringLiteral("Eliminar Linha"),
                                                      [estado](RecordWindow &w) { eliminaLinha(w, *estado); }};
  c.podeEliminar = AgenciasBanco::PodeEliminarBanco;
  // The bank's branches go with it, in the delete's transaction.
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(AgenciasBanco::EliminaDoBanco);
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTab06Banco
