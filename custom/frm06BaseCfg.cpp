#include "frm06BaseCfg.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowEntrada.h"
#include "forms/RegistoJanelas.h"
#include "forms/ServicosFicha.h"
#include "forms/TabelaReferencia.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDynamicPropertyChangeEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// The page title both lists print under while no saved view gives its own.
QString tituloImpressao() {
  return QStringLiteral("\rLISTAGEM DE ...");
}

bool tem(const TableDef &t, const char *coluna) {
  return t.column(QLatin1String(coluna)) != nullptr;
}

// A column as the database types it ("VARCHAR(20)", "character varying(20)",
// "numeric(19,4)", "smallint" and the like): its kind and width.
ColumnDef colunaLida(const QString &nome, const QString &tipo) {
  ColumnDef c;
  c.name = nome;
  const QString t = tipo.toLower();
  static const QRegularExpression medidas(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
  const QRegularExpressionMatch m = medidas.match(t);
  const int tamanho = m.hasMatch() ? m.captured(1).toInt() : 0, casas = m.hasMatch() ? m.captured(2).toInt() : 0;
  if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) || t.contains(QLatin1String("clob")) ||
      t.isEmpty()) {
    c.type = tamanho > 0 ? ColumnType::Text : ColumnType::Memo;
    c.size = tamanho;
  } else if (t.contains(QLatin1String("smallint"))) {
    c.type = ColumnType::SmallInt;
  } else if (t.contains(QLatin1String("bigint"))) {
    c.type = ColumnType::BigInt;
  } else if (t.contains(QLatin1String("int"))) {
    c.type = ColumnType::Integer;
  } else if (t.contains(QLatin1String("numeric")) || t.contains(QLatin1String("decimal")) ||
             t.contains(QLatin1String("money"))) {
    c.type =
        (tamanho == 19 && casas == 4) || t.contains(QLatin1String("money")) ? ColumnType::Money : ColumnType::Decimal;
    c.size = c.type == ColumnType::Decimal ? tamanho : 0;
    c.scale = c.type == ColumnType::Decimal ? casas : 0;
  } else if (t.contains(QLatin1String("real")) || t.contains(QLatin1String("double")) ||
             t.contains(QLatin1String("float"))) {
    c.type = ColumnType::Double;
  } else if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time"))) {
    c.type = ColumnType::Date;
  } else if (t.contains(QLatin1String("blob")) || t.contains(QLatin1String("bytea"))) {
    c.type = ColumnType::Blob;
  } else {
    c.type = ColumnType::Memo;
  }
  return c;
}

// A table the office added to the year itself, as the database holds it: its
// columns in their stored order, kinds and widths; the screen's key column is
// its identity. False with the reason when it cannot be read; no columns
// when the year has no such table.
bool leTabela(DbConnection &cn, const QString &nome, const QString &chave, TableDef &t, QString &erro) {
  t = TableDef();
  if (!DbConnectionInfo::isValidDatabaseName(nome))
    return true;
  QSqlQuery q;
  const bool lido =
      cn.dialect().isSQLite()
          ? cn.query(q, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {nome})
          : cn.query(
                q,
                QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM "
                               "pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN "
                               "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                               "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND c.relname = LOWER(?) AND "
                               "c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                {cn.databaseName(), nome});
  if (!lido) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    ColumnDef c = colunaLida(q.value(0).toString(), q.value(1).toString());
    if (c.name.compare(chave, Qt::CaseInsensitive) == 0) {
      c.type = ColumnType::Identity;
      c.notNull = true;
    }
    t.columns << c;
  }
  return true;
}

// The detail list of the record on the card: the screen's own query, its
// record-id markers replaced by the card's id, read as a table of its own so
// that a saved view's filter narrows the query's rows whatever conditions it holds.
DetalheFicha detalhes(const Cls06EFObjCampo &def, int numero, const QString &pasta, const QString &colunaId) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = pasta;
  d.quadro = QStringLiteral("FrDetalhes");
  d.legenda = def.TituloDetalhes;
  d.tituloSemQuadro = true;
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = 8000000 + numero;
  d.usoVistas = 100;
  d.sql = QStringLiteral("SELECT * FROM (") + def.SQLDetalhes + QStringLiteral(") AS Detalhes");
  // The query names the record in digits: nothing is bound, the condition holds nothing of its own.
  d.condicao = QStringLiteral("1 = 1");
  d.ligacaoNaNova = true;
  d.valorLigacao = [colunaId](RecordWindow &, const QSqlRecord &linha) {
    const QVariant id = linha.value(colunaId);
    return QVariant(id.isValid() && !id.isNull() ? id.toLongLong() : qint64(0));
  };
  d.sqlDoRegisto = [](const QString &sql, const QVariant &id) { return Cls06EFObjCampo::ComId(sql, id.toLongLong()); };
  d.valores = [](RecordWindow &) { return QVariantList(); };
  // The query's own columns, shown as it names them, taken at the first read.
  const QString todas = Cls06EFObjCampo::ComId(d.sql, 0);
  d.lido = [todas](RecordWindow &w, GrelhaDetalhe &g) {
    if (g.Grelha()->columnCount() > 0 || !w.Ligacao())
      return;
    QSqlQuery q;
    if (!w.Ligacao()->query(q, todas + QStringLiteral(" WHERE 1 = 0")))
      return;
    const QSqlRecord r = q.record();
    QVector<GridColumn> colunas;
    for (int i = 0; i < r.count(); ++i) {
      GridColumn k;
      k.key = k.dataField = k.caption = r.fieldName(i);
      colunas << k;
    }
    g.Grelha()->setColumns(colunas);
  };
  d.soEmConsulta = false;
  d.lerAoMostrar = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  // Printed without a saved view: the list's own title line, no right-hand heading.
  d.cabecalho1 = tituloImpressao();
  return d;
}

// Esc in the detail grid, which the window's own rule let through: the focus
// to "&Gravar" when it is enabled, else to "&Fechar".
class EscapeDetalhe : public QObject {
public:
  explicit EscapeDetalhe(RecordWindow &w) : QObject(&w), m_w(w) {}

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
      return false;
    QPushButton *gravar = m_w.Botao(0);
    QPushButton *destino = gravar && gravar->isEnabled() ? gravar : m_w.Botao(4);
    if (destino)
      destino->setFocus();
    return true;
  }

private:
  RecordWindow &m_w;
};

// The detail list's own side bar (its grouping) and its Esc key.
void preparaDetalhe(RecordWindow &w) {
  GrelhaDetalhe *d = w.Detalhe(0);
  if (!d)
    return;
  // "Grupos" opens its dialog on a record without detail rows too.
  d->gruposSemLinhas = true;
  LayoutGrid *g = d->Grelha();
  QWidget *dono = g->parentWidget();
  auto *v = dono ? qobject_cast<QBoxLayout *>(dono->layout()) : nullptr;
  if (!v)
    return;
  const int i = v->indexOf(g);
  auto *linha = new QHBoxLayout;
  auto *barra = new ButtonBar(dono);
  barra->setObjectName(QStringLiteral("ButtonBar1"));
  barra->addGroup(QStringLiteral("DADOS"), QStringLiteral("Operações Grelha"));
  barra->addItem(QStringLiteral("DADOS"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  delete v->takeAt(i); // the grid moves into the row beside its side bar
  linha->addWidget(barra);
  linha->addWidget(g, 1);
  v->insertLayout(i, linha, 1);
  QObject::connect(barra, &ButtonBar::itemClicked, d, [d](const QString &, const ButtonBarItem &item) {
    if (item.key == QLatin1String("GRUPO"))
      d->Ferramenta(QStringLiteral("GRUPO"));
  });
  auto *esc = new EscapeDetalhe(w);
  g->installEventFilter(esc);
  for (QWidget *c : g->findChildren<QWidget *>())
    c->installEventFilter(esc);
}

// The window itself: its table and key, its titles, its saved views and rules.
void declaraJanela(RecordWindowConfig &c, const Cls06EFObjCampo &def, const TableDef &t, int numero) {
  c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  // The table and the controls' columns as the screen names them: what the year lacks fails as it is read
  // or written.
  c.colunasComoDeclaradas = true;
  c.tabela = t.name;
  c.colunaId = def.ChaveID;
  c.titulo = c.legenda = def.FormNome;
  c.tituloFicha = def.TituloFicha;
  c.tituloLista = def.TituloLista;
  c.formVistas = 9000000 + numero;
  c.usoVistas = 100;
  c.cabecalho1Lista = tituloImpressao();
  c.localRegras = def.Regra > 0 ? def.Regra : -1;
}

// How the window answers the keys, the code and unsaved changes.
void declaraComportamento(RecordWindowConfig &c) {
  // The window opens on its list, also while the table holds no row.
  c.comp.abreSempreNaLista = true;
  c.comp.repoeApostrofe = true;
  // A code is stored and looked up without its trailing blanks; leading ones stay.
  c.comp.codigoSemEspacosFinais = true;
  // Esc with nothing pending goes on to the focused control (the detail grid takes it).
  c.comp.escapeFocaFechar = false;
  // Esc on the card runs its rule as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // A stored code is changed only by a supervisor; Enter on the list moves the focus on.
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  // A changed code left on the record's own code is refused as one another record has.
  c.comp.codigoProprioRecusado = true;
  c.comp.enterAbreLinha = false;
  // Leaving unsaved changes asks OK or Cancel under a stop; closing asks too
  // while the card shows with "&Gravar" on; Delete anywhere on the list deletes.
  c.comp.perdaOkCancelar = true;
  c.comp.fechoPerguntaComGravar = true;
  c.comp.deleteNaJanela = true;
  // A delete on the card empties the code box alone; on the list the row before the deleted one is current.
  c.comp.esvaziaCodigoAposEliminar = true;
  c.comp.eliminaParaAnterior = true;
  // Eliminar on a list without rows asks its question all the same, and deletes nothing.
  c.comp.eliminaFichaLimpa = true;
  // A move on the card to a row without a code leaves the card as it was.
  c.comp.moveSemCodigoFica = true;
  // The list's group: the groups' tools, no card view.
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  // The bar takes five of the main window's shared pictures; its card items keep their own.
  c.imagensPartilhadasBarra = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR"),
                               QStringLiteral("VERCFG"), QStringLiteral("VERLST")};
  // Filter and search keys of their own; the columns, the group box and the order in one drop-down.
  c.comp.ferramentasEmMenu = true;
}

// The toolbar's keys and the grid's drop-down.
void declaraTeclas(RecordWindowConfig &c) {
  c.barraPropria = TeclasBarra::Escolha(
      {"GRAVAR", "ANULAR",  "NOVO",     "ELIMINAR", "",         "FICHA",      "LISTAR",   "",     "REFRESCAR",
       "",       "FILTRAR", "PROCURAR", "OPGRELHA", "",         "PREVIEW",    "IMPRIMIR", "",     "COMBO",
       "LAYOUT", "",        "MOVETOP",  "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "",         "HELP", "SAIR"},
      {{"FILTRAR", "Filtrar Dados"}});
  c.menuGrelha = TeclasBarra::Escolha({"COLUNAS", "AGRUPAR", "ORDENAR"});
  // A screen has no help of its own: its help key does nothing.
  c.accaoPropria = [](RecordWindow &, const QString &chave) { return chave == QLatin1String("HELP"); };
}

// The screen's own size, when it gives one.
void declaraTamanho(RecordWindowConfig &c, const Cls06EFObjCampo &def) {
  if (def.FormLargura > 0)
    c.larguraMinima = def.FormLargura;
  if (def.FormAltura > 0)
    c.alturaMinima = def.FormAltura;
}

// The window's messages on a failed read, save or delete.
void declaraTextos(RecordWindowConfig &c) {
  c.textos.tituloFalhaGravar = QStringLiteral("GRAVAR FICHA DE PRODUTO");
  c.textos.falhaLer = QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO");
  c.textos.falhaEliminar = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
  c.textos.falhaLista = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
  // A stored number that no item of a value list has is told; the list shows none.
  c.textos.avisaValorInvalido = true;
  c.textos.valorInvalido = QStringLiteral("Valor %1 é inválido para a coluna %2");
  c.textos.tituloValorInvalido = kEmpresa;
  // The insert must write one row and the update change exactly one.
  c.textosContagem.insercao = QStringLiteral("Falha ao inserir novo registo.");
  c.textosContagem.nenhumActualizado = c.textosContagem.variosActualizados =
      QStringLiteral("Não actualizou! Foram encontrados %1 registos.");
  c.textos.tituloFalhaContagem = QStringLiteral("GRAVAR FICHA DE PRODUTO");
  // A new row's id is read back by its code inside the save: none found is a
  // stop without a text, a failed look-up gives the engine's reason.
  c.idPeloCodigo.lido = true;
  c.idPeloCodigo.falhaLeitura = QStringLiteral("Falha ao Obter ID do Registo:%1");
}

// The screen's rules: a refusal told as stops, the after-save pass only
// when it answers no, and none at a delete.
void declaraAvisosRegras(RecordWindowConfig &c) {
  c.avisosRegras.recusaGravar = QStringLiteral("Regras não compridas no produto.");
  c.avisosRegras.tipoMensagensRecusa = 4;
  c.avisosRegras.tipoErroGravar = 4;
  c.avisosRegras.aposGravarSoRecusa = true;
  c.avisosRegras.aoLerSoRecusa = true;
  c.avisosRegras.naEliminacao = false;
}

// The card's tabs: the fields' and, with a detail list, the list's. Each is
// declared under a name of its own and shows the screen's caption as it is.
struct Pastas {
  bool comDetalhes = false;
  QString ficha = QStringLiteral("Geral"), detalhes = QStringLiteral("Outros Dados");
  QString legendaFicha, legendaDetalhes;

  // A place on the card: on the fields' tab.
  Lugar lugar(int linha, int par, int colunas) const { return em(ficha, linha, par, colunas); }
};

// The fields stand on the card's first tab; a screen with its detail list on
// shows that list on the second. The tabs take the screen's tab captions.
Pastas declaraPastas(RecordWindowConfig &c, const Cls06EFObjCampo &def) {
  Pastas p;
  p.comDetalhes = def.DetalhesActivos;
  p.legendaFicha = def.TabCaption(0);
  p.legendaDetalhes = def.TabCaption(1);
  c.ficha.pastas << p.ficha;
  if (p.comDetalhes)
    c.ficha.pastas << p.detalhes;
  c.fichaFeita += [legendas = QStringList{p.legendaFicha, p.legendaDetalhes}](RecordWindow &w) {
    if (QTabWidget *t = w.Pastas())
      for (int i = 0; i < t->count() && i < legendas.size(); ++i)
        t->setTabText(i, legendas.at(i));
  };
  return p;
}

// What the first pass over the screen's controls finds: the designation's
// column and label, the data controls (by their index) with their captions.
struct Controlos {
  QString legendaNome = QStringLiteral("Designação :");
  QString colunaNome;
  QVector<int> dados;
  QHash<int, QString> legendas;
  // The entries of the code box, the designation box and their labels: what
  // else each gives its fixed control (font, colours, alignment, tab stop, length).
  std::optional<CampoEcra> codigo, nome, etiquetaCodigo, etiquetaNome;
};

// First pass, in the screen's order: the code and the designation are the
// card's own boxes, an "ETQ" of index 0 the code's label and any other the
// designation's; every "LBL" is a label of its own at its place. An entry of
// a kind the screen does not build is passed over, whatever its column. A
// control is built whatever its column: one the table lacks fails as the card
// is read or saved.
void leControlos(const Cls06EFObjCampo &def, RecordWindowConfig &c, Controlos &r) {
  static const QStringList kTipos{QStringLiteral("COD"), QStringLiteral("DESC"), QStringLiteral("ETQ"),
                                  QStringLiteral("LBL"), QStringLiteral("FLAG"), QStringLiteral("NUM"),
                                  QStringLiteral("TXT"), QStringLiteral("DATA"), QStringLiteral("LIST"),
                                  QStringLiteral("LIN"), QStringLiteral("COMBO")};
  for (int i = 0; i < def.campos.size(); ++i) {
    const CampoEcra &k = def.campos.at(i);
    const QString &o = k.Objecto;
    if (!kTipos.contains(o))
      continue;
    if (o == QLatin1String("ETQ") && k.IndexObj == 0) {
      c.legendaCodigo = k.texto; // the code frame's caption of the code
      r.etiquetaCodigo = k;
      continue;
    }
    if (o == QLatin1String("ETQ")) {
      r.legendaNome = k.texto; // the designation's own label
      r.etiquetaNome = k;
      continue;
    }
    if (o == QLatin1String("LBL")) {
      r.dados << i;
      continue;
    }
    if (o == QLatin1String("COD")) {
      c.colunaCodigo = k.Coluna;
      r.codigo = k;
      continue;
    }
    if (o == QLatin1String("DESC")) {
      r.colunaNome = k.Coluna;
      r.nome = k;
      continue;
    }
    r.dados << i;
    r.legendas.insert(i, k.texto);
  }
}

// The designation box and its label above the tabs, each at its designed
// place; without a label entry the label stands just above the box.
void declaraDesignacao(RecordWindowConfig &c, const Controlos &k) {
  if (!k.nome)
    return;
  c.colunaNome = c.colunaPesquisa = k.colunaNome;
  const QString naLista = k.legendaNome.trimmed().isEmpty() ? QStringLiteral("Designação") : k.legendaNome.trimmed();
  const QRect caixa = EntradaEcra::Twips(*k.nome);
  const QRect sobre(caixa.left(), std::max(caixa.top() - 270, 0), caixa.width(), 255);
  auto d = c.ficha.texto(k.colunaNome, k.legendaNome, acimaEmTwips(0, caixa))
               .nome(QStringLiteral("EcrTxt_0"))
               .naLista(naLista, 2500);
  // A designation the entry makes not editable stays off in every mode of the card.
  if (!k.nome->Editavel)
    d.activoSe([](const RecordWindow &) { return false; });
  const Controlo<QWidget> designacao = d.controlo();
  // Its label after it: the box is the card's first field.
  const Controlo<QWidget> rotulo =
      c.ficha
          .rotulo(QString(), QString(), acimaEmTwips(0, k.etiquetaNome ? EntradaEcra::Twips(*k.etiquetaNome) : sobre))
          .nome(QStringLiteral("lbldesc"))
          .valorNovo(k.legendaNome);
  // The designation box and its label take the rest of their entries once the card is built.
  c.fichaFeita +=
      [designacao, rotulo, nome = *k.nome, etiqueta = k.etiquetaNome, texto = k.legendaNome](RecordWindow &w) {
        EntradaEcra::Aplica(nome, designacao.em(w));
        auto *l = qobject_cast<QLabel *>(rotulo.em(w));
        if (!l)
          return;
        l->setText(texto);
        if (etiqueta)
          EntradaEcra::Aplica(*etiqueta, l);
      };
}

// The code box and its label at their designed places; they take the rest
// of their entries once the card is built.
void aplicaCodigo(RecordWindowConfig &c, const Controlos &k) {
  if (k.codigo)
    c.codigoEmTwips = EntradaEcra::Twips(*k.codigo);
  if (k.etiquetaCodigo)
    c.legendaCodigoEmTwips = EntradaEcra::Twips(*k.etiquetaCodigo);
  if (!k.codigo && !k.etiquetaCodigo)
    return;
  c.fichaFeita += [codigo = k.codigo, etiqueta = k.etiquetaCodigo](RecordWindow &w) {
    if (codigo)
      EntradaEcra::Aplica(*codigo, w.Codigo());
    if (etiqueta)
      EntradaEcra::Aplica(*etiqueta, w.RotuloCodigo());
  };
}

// The data controls on the fields' tab, each at its designed left, top, width and height.
QHash<int, Lugar> lugaresDosDados(const Cls06EFObjCampo &def, const QVector<int> &dados, const Pastas &p, int linha) {
  QHash<int, Lugar> lugares;
  for (int i : dados)
    lugares.insert(i, emTwips(p.ficha, linha, EntradaEcra::Twips(def.campos.at(i))));
  return lugares;
}

// One data control of the screen, by its kind, named nome, at its place; an
// unbound one has no list column.
// A table list's own query: its key, its column or two, from its table under its condition.
QString consultaDaLista(const CampoEcra &k) {
  const bool duas = !k.ListFieldBox2.trimmed().isEmpty();
  QString sql = QStringLiteral("SELECT ") + k.BoundField + QStringLiteral(", ") + k.ListFieldBox1 +
                (duas ? QStringLiteral(", ") + k.ListFieldBox2 : QString()) + QStringLiteral(" FROM ") + k.SQLTable;
  if (!k.SqlWHERE.trimmed().isEmpty())
    sql += QStringLiteral(" WHERE ") + k.SqlWHERE.trimmed();
  return sql + QStringLiteral(" ORDER BY 2");
}

Controlo<QWidget> declaraControlo(FichaDeclarada &f, const CampoEcra &k, const QString &cap, const Lugar &l,
                                  const QString &nome) {
  const QString &o = k.Objecto;
  const bool ligado = !k.Coluna.isEmpty();
  // A label: its text at its place, bound to no column.
  if (o == QLatin1String("LBL") || o == QLatin1String("ETQ"))
    return Controlo<QWidget>(f.rotulo(QString(), QString(), l).nome(nome).valorNovo(k.texto));
  const auto naLista = [&](auto d, int largura) {
    if (ligado && largura > 0)
      d.naLista(cap, largura);
    // A control the entry makes not editable stays off in every mode of the card.
    if (!k.Editavel)
      d.activoSe([](const RecordWindow &) { return false; });
    return Controlo<QWidget>(d);
  };
  if (o == QLatin1String("TXT"))
    return naLista(f.texto(k.Coluna, cap, l).nome(nome), k.Largura > 0 ? k.Largura : 1200);
  if (o == QLatin1String("LIN"))
    return naLista(f.notas(k.Coluna, cap, l).nome(nome), 0);
  if (o == QLatin1String("NUM"))
    // The format's decimals; without a format, a number kept to four places; negative or positive.
    return naLista(f.valor(k.Coluna, cap, EntradaEcra::Casas(k, 4), l).nome(nome).limites(-999999999.0, 999999999.0),
                   1000);
  if (o == QLatin1String("DATA"))
    return naLista(f.data(k.Coluna, cap, l).nome(nome), 1000);
  if (o == QLatin1String("FLAG"))
    return naLista(f.caixa(k.Coluna, cap, l).nome(nome), 600);
  if (o == QLatin1String("LIST")) {
    // Each item stores its own number.
    QStringList itens;
    QVector<int> numeros;
    for (const auto &[texto, n] : k.Itens()) {
      itens << texto;
      numeros << n;
    }
    return naLista(f.lista(k.Coluna, cap, itens, l).nome(nome).valoresItens(numeros), 0);
  }
  if (o == QLatin1String("COMBO")) {
    // With a second column, two boxes: the first column in a box WidthBox1 wide, the second beside it.
    const bool duas = !k.ListFieldBox2.trimmed().isEmpty();
    // Nothing chosen is stored as 0.
    auto d = f.lista(k.Coluna, cap, {QString()}, l).nome(nome).consulta(consultaDaLista(k)).semEscolha(0);
    if (duas)
      d.codigoEDescricao(k.WidthBox1 > 0 ? k.WidthBox1 : 1200);
    return naLista(d, 0);
  }
  return {};
}

// A date without the check box that lets it be empty shows the working day
// when its column holds none, and a new card gives it the working day; a new
// card's value list shows its first item.
void declaraValoresVazios(RecordWindowConfig &c, const QVector<QPair<Controlo<QWidget>, CampoEcra>> &feitos) {
  QVector<QPair<Controlo<QDateEdit>, QString>> datas;
  QVector<Controlo<QComboBox>> listas;
  for (const auto &[h, k] : feitos)
    if (k.Objecto == QLatin1String("DATA") && !k.CheckBox)
      datas.append({Controlo<QDateEdit>{h.indice}, k.Coluna});
    else if (k.Objecto == QLatin1String("LIST"))
      listas.append(Controlo<QComboBox>{h.indice});
  if (!datas.isEmpty())
    c.carregaFicha += [datas](RecordWindow &w, const QSqlRecord &r) {
      for (const auto &[h, coluna] : datas)
        if (!coluna.isEmpty() && r.value(coluna).toString().trimmed().isEmpty())
          h.poe(w, Sessao::atual().DataTrabalho);
    };
  if (!datas.isEmpty() || !listas.isEmpty())
    c.limpaFicha += [datas, listas](RecordWindow &w, const QString &) {
      for (const auto &[h, coluna] : datas)
        h.poe(w, Sessao::atual().DataTrabalho);
      for (const Controlo<QComboBox> &h : listas)
        if (QComboBox *l = h.em(w); l && l->count() > 0)
          l->setCurrentIndex(0);
    };
}

// The data controls declared in their tab order (their stored tab positions),
// each at its place; once the card is built each takes what else its entry
// gives it (font, colours, alignment, tab stop, length, a number's format).
void declaraDados(RecordWindowConfig &c, const Cls06EFObjCampo &def, const QHash<int, Lugar> &lugares,
                  const QHash<int, QString> &legendas) {
  QHash<QString, int> porTipo;
  QVector<QPair<Controlo<QWidget>, CampoEcra>> feitos;
  for (int i : Cls06EFObjCampo::OrdemTabulacao(def.campos)) {
    if (!lugares.contains(i))
      continue;
    const CampoEcra &k = def.campos.at(i);
    const QString &o = k.Objecto;
    // The user controls' own names: "uEcr" and their kind, numbered from 1.
    const QString nome = QStringLiteral("uEcr%1_%2").arg(o.at(0) + o.mid(1).toLower()).arg(++porTipo[o]);
    const Controlo<QWidget> h = declaraControlo(c.ficha, k, legendas.value(i), lugares.value(i), nome);
    if (h.valido())
      feitos.append({h, k});
  }
  c.fichaFeita += [feitos](RecordWindow &w) {
    for (const auto &[h, k] : feitos) {
      QWidget *e = h.em(w);
      if (auto *l = qobject_cast<QLabel *>(e);
          l && (k.Objecto == QLatin1String("LBL") || k.Objecto == QLatin1String("ETQ")))
        l->setText(k.texto);
      EntradaEcra::Aplica(k, e);
      // A table list's second box takes the entry's font, colours and alignment too; it stays out of the
      // tab chain and shows its description whole.
      if (auto *l = qobject_cast<QComboBox *>(e); l && k.Objecto == QLatin1String("COMBO"))
        if (auto *d = qobject_cast<QLineEdit *>(l->property("qv_descricao").value<QObject *>())) {
          CampoEcra segunda = k;
          segunda.TabStop = true;
          segunda.MaxLength = 0;
          EntradaEcra::Aplica(segunda, d);
        }
    }
  };
  declaraValoresVazios(c, feitos);
}

// The detail list on the card's second tab.
void declaraListaDetalhes(RecordWindowConfig &c, const Cls06EFObjCampo &def, int numero, const Pastas &p) {
  // On the card the grid keys and the views combo cbViewsLST act on the detail list while its tab shows
  // (off on the fields' tab); the grid operations in one drop-down key, the moves through the records.
  c.comp.ferramentasNoDetalhe = true;
  c.comp.moveNosRegistos = true;
  // A blank card waiting for its code and a code being changed keep to the fields' tab, the tabs closed.
  c.comp.separadoresPorModo = true;
  // The list's views combo is the list face's alone.
  c.botoesDefinidos += [](RecordWindow &w) {
    if (QAction *a = w.Tecla(QStringLiteral("COMBO")))
      a->setVisible(!w.FichaVisivel());
  };
  c.detalhes << detalhes(def, numero, p.detalhes, c.colunaId);
  // Read as the window opens, for the record id 0, then again for each record.
  c.detalhes.last().lidaNaAbertura = def.DetalhesActivos;
  c.preparaJanela += preparaDetalhe;
}

// The card group's items go to the card's tabs ("OUTROS" only with a detail list), never while a new
// record is on the card.
void declaraComandosFicha(RecordWindowConfig &c, const Pastas &p) {
  const auto vaiPara = [](int n) {
    return [n](RecordWindow &w) {
      QTabWidget *t = w.Pastas();
      if (!t || n >= t->count() || !t->isTabEnabled(n) || w.EmInsercao())
        return;
      t->setCurrentIndex(n);
      t->setFocus();
    };
  };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("GERAL"), p.legendaFicha,
                                                      vaiPara(0)};
  // The card items' own pictures.
  c.preparaJanela += [](RecordWindow &w) {
    if (ButtonBar *b = w.Barra()) {
      const QStyle *estilo = w.style();
      b->addIcon(QStringLiteral("GERAL"), estilo->standardIcon(QStyle::SP_FileDialogDetailedView));
      b->addIcon(QStringLiteral("OUTROS"), estilo->standardIcon(QStyle::SP_FileDialogInfoView));
    }
  };
  if (!p.comDetalhes)
    return;
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("OUTROS"), p.legendaDetalhes,
                                                      vaiPara(1)};
  c.preparaJanela += [grupo = c.grupoFicha](RecordWindow &w) {
    if (ButtonBar *b = w.Barra())
      b->setItemTip(grupo, QStringLiteral("OUTROS"), QStringLiteral("Ver Outros Dados do Registo"));
  };
}

// The table's log columns: the user and the server's date of each save, the
// creation date of a new row; the card shows them from row linha on and the
// list right after its hidden key.
void declaraRegistoAlteracoes(RecordWindowConfig &c, const TableDef &t, const Pastas &pastas, int linha) {
  // The list reads the log columns with the table's own: a table without them cannot be listed (one the
  // year lacks is not listed at all).
  if (!t.columns.isEmpty() && (!tem(t, "Registo") || !tem(t, "ControloUser") || !tem(t, "ControloData")))
    c.sqlLista = QStringLiteral("SELECT T.*, T.Registo, T.ControloUser, T.ControloData FROM %1 AS T").arg(t.name);
  c.regras = TabelaReferencia::Regras(c, c.regras, false, true);
  const auto info = [&](const char *nome, const char *legenda) {
    return c.ficha.rotulo(QString(), QString::fromUtf8(legenda), pastas.lugar(linha++, 0, 2))
        .nome(QString::fromLatin1(nome))
        .soVigiado()
        .controlo();
  };
  TabelaReferencia::PainelInfo p;
  p.criado = info("VerReg_0", "Criado em :");
  p.actualizado = info("VerReg_1", "Actualizado :");
  p.utilizador = info("VerReg_2", "Utilizador :");
  // A record's stamps as the row stores them; a new card's the working day as
  // the system writes a short date, and the user who will save it.
  c.carregaFicha += [p](RecordWindow &w, const QSqlRecord &r) { TabelaReferencia::MostraInfo(w, p, &r, true); };
  c.limpaFicha += [p](RecordWindow &w, const QString &) {
    TabelaReferencia::MostraInfo(w, p, nullptr);
    const QString dia = QLocale::system().toString(Sessao::atual().DataTrabalho, QLocale::ShortFormat);
    for (const Controlo<QWidget> &l : {p.criado, p.actualizado})
      if (auto *r = qobject_cast<QLabel *>(l.em(w)))
        r->setText(dia);
  };
  using A = GridAlignment;
  // Right after the hidden key, in this order, while no saved view places them.
  int posicao = 1;
  const auto coluna = [&c, &posicao](const char *nome, const char *legenda, int largura, const char *descricao,
                                     const char *prefixo, A texto, bool data) {
    GridColumn &g = c.colunaLista(QString::fromLatin1(nome), QString::fromUtf8(legenda), largura,
                                  QString::fromUtf8(descricao), QString::fromUtf8(prefixo));
    if (data)
      TabelaReferencia::ColunaData(g);
    g.textAlignment = texto;
    g.position = posicao++;
  };
  coluna("Registo", "Registo", 950, "Data de Criação do Linha", "Registo: ", A::Centre, true);
  coluna("ControloUser", "User", 950, "Utilizador que realizou a última alteração", "Utilizador: ", A::Left, false);
  coluna("ControloData", "Últ. Alteração", 1200, "Data da última alteração", "Última Alteração: ", A::Centre, true);
}

// A screen over a table the program does not declare works on the table as
// the year holds it, read once as the window opens.
bool tabelaDoEscritorio(DbConnection &cn, const Cls06EFObjCampo &def, QString &erro) {
  if (def.Tabela.isEmpty() || SchemaCatalogue::of(DatabaseKind::CompanyYear).table(def.Tabela))
    return true;
  TableDef t;
  if (!leTabela(cn, def.Tabela, def.ChaveID, t, erro))
    return false;
  t.name = def.Tabela;
  TabelasFicha::lida(DatabaseKind::CompanyYear, t);
  return true;
}

// A screen whose build stopped before it read its definition: the window
// keeps its opening texts, both tabs and both card items, the card 8000 by
// 4000 twips, over no table; its list and keys fail as they run. The second
// tab keeps its detail list under the opening title, never read: the screen
// switched it on nowhere.
void declaraSemDefinicao(RecordWindowConfig &c) {
  c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.colunasComoDeclaradas = true;
  c.titulo = c.legenda = QStringLiteral("Ecrã Personalizado");
  c.tituloFicha = QStringLiteral("FICHA DE DADOS");
  c.tituloLista = QStringLiteral("LISTA DE DADOS");
  declaraComportamento(c);
  declaraTeclas(c);
  declaraTextos(c);
  c.larguraMinima = 8000;
  c.alturaMinima = 4000;
  // The view numbers are never reached: both lists keep their saved views under form 0, usage 100.
  c.formVistas = 0;
  c.usoVistas = 100;
  Pastas p;
  p.comDetalhes = true;
  p.legendaFicha = QStringLiteral("Geral");
  p.legendaDetalhes = QStringLiteral("Outros Dados");
  c.ficha.pastas << p.ficha << p.detalhes;
  c.fichaFeita += [](RecordWindow &w) {
    if (QTabWidget *t = w.Pastas(); t && t->count() == 2) {
      t->setTabText(0, QStringLiteral("Ge&ral"));
      t->setTabText(1, QStringLiteral("&Outros Dados"));
    }
  };
  Cls06EFObjCampo semDefinicao;
  semDefinicao.TituloDetalhes = QStringLiteral("LISTA DE DETALHES");
  declaraListaDetalhes(c, semDefinicao, 0, p);
  c.detalhes.last().formVistas = c.formVistas;
  c.detalhes.last().usoVistas = c.usoVistas;
  c.detalhes.last().nuncaLida = true;
  declaraComandosFicha(c, p);
}

// A definition read whose names cannot go into the window's statements: the
// build keeps what it reads before the controls (the window's, the card's and
// the lists' titles, the tabs and their captions, the size, the rules, the
// detail list), over no table and without the controls.
void declaraSoTextos(RecordWindowConfig &c, const Cls06EFObjCampo &def, int numero) {
  declaraJanela(c, def, TableDef{}, numero);
  c.colunaId.clear();
  declaraComportamento(c);
  declaraTeclas(c);
  declaraTamanho(c, def);
  declaraTextos(c);
  declaraAvisosRegras(c);
  const Pastas pastas = declaraPastas(c, def);
  if (pastas.comDetalhes)
    declaraListaDetalhes(c, def, numero, pastas);
  declaraComandosFicha(c, pastas);
}

} // namespace

frm06BaseCfg::frm06BaseCfg(QWidget *pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frm06BaseCfg"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
}

RecordWindow *frm06BaseCfg::Janela() const {
  return m_janela;
}

bool frm06BaseCfg::event(QEvent *e) {
  // The main window names the screen through the window's NumeroEcra.
  if (e->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "NumeroEcra" && !m_janela)
    setNumeroEcra(property("NumeroEcra").toInt());
  // The record window inside follows the screen's own activation in the main window.
  if (e->type() == QEvent::ActivationChange && m_janela)
    JanelaPrincipal::TrazidaParaFrente(m_janela);
  return QWidget::event(e);
}

bool frm06BaseCfg::Configuracao(const Cls06EFObjCampo &def, int numero, RecordWindowConfig &c, QString &erro) {
  if (const QString v = def.Verifica(); !v.isEmpty()) {
    erro = v;
    return false;
  }
  // A table the year does not hold (or none at all) is taken by its name, without columns: the window's
  // list, look-ups and saves over it fail as they run.
  TableDef semColunas;
  semColunas.name = def.Tabela;
  const TableDef *lida = def.Tabela.isEmpty() ? nullptr : TabelasFicha::tabela(DatabaseKind::CompanyYear, def.Tabela);
  const TableDef *t = lida ? lida : &semColunas;
  declaraJanela(c, def, *t, numero);
  declaraComportamento(c);
  declaraTeclas(c);
  declaraTamanho(c, def);
  declaraTextos(c);
  declaraAvisosRegras(c);
  const Pastas pastas = declaraPastas(c, def);
  Controlos controlos;
  leControlos(def, c, controlos);
  // The card: the designation above the tabs; on the fields' tab the
  // designed area of the data controls, then the log columns.
  declaraDesignacao(c, controlos);
  const QHash<int, Lugar> lugares = lugaresDosDados(def, controlos.dados, pastas, 0);
  declaraDados(c, def, lugares, controlos.legendas);
  aplicaCodigo(c, controlos);
  if (pastas.comDetalhes)
    declaraListaDetalhes(c, def, numero, pastas);
  declaraComandosFicha(c, pastas);
  declaraRegistoAlteracoes(c, *t, pastas, 1);
  return true;
}

bool frm06BaseCfg::setNumeroEcra(int numero) {
  m_numero = numero;
  const Sessao &s = Sessao::atual();
  QString erro;
  std::unique_ptr<DbConnection> cn =
      DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!cn) {
    QString m = QStringLiteral("FALHA CARREGAR ECRÃ PERSONALIZADO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    // Its opener then shows no window.
    setProperty("qv_naoAbre", true);
    return false;
  }
  Cls06EFObjCampo def;
  RecordWindowConfig c;
  const auto falha = [](const char *texto, const QString &porque) {
    QString m = QString::fromUtf8(texto);
    CV2004RotinasBase::MostraErro(m, 0, 0, porque);
  };
  const QVariant bloco = cn->scalar(QStringLiteral("SELECT ObjEcran FROM Ecran WHERE NumEcran = ?"), {numero});
  bool lida = false, recusada = false;
  if (!bloco.isValid() && !cn->lastError().isEmpty())
    // The definition's query failing is the build's failure.
    erro = cn->lastError();
  else if (!bloco.isValid())
    // No row reads as no definition, which the build cannot run.
    erro = QStringLiteral("O ecrã %1 não existe.").arg(numero);
  else if (bloco.isNull())
    // A row without its definition is the build's failure too.
    erro = QStringLiteral("O ecrã %1 não tem definição.").arg(numero);
  else if (Cls06EFObjCampo::Le(bloco.toByteArray(), def, erro)) {
    erro = def.Verifica();
    lida = erro.isEmpty();
    recusada = !lida;
  }
  if (recusada) {
    // Its names refused: told, the window opens with what the build read before its controls.
    falha("FALHA AO CONFIGURA ECRÃ", erro);
    declaraSoTextos(c, def, numero);
  } else if (!lida) {
    // The build stops before it reads anything: the window opens with its opening texts.
    falha("FALHA AO CONFIGURA ECRÃ", erro);
    declaraSemDefinicao(c);
  } else {
    // A table the office added is read from the year; one whose columns cannot be read is taken without
    // them, its list telling its own failure as it loads.
    QString porque;
    tabelaDoEscritorio(*cn, def, porque);
    // The build fills each table list from its table, in the screen's order: one that cannot be filled stops
    // it there, the controls before it and itself built, none after, the card 8000 by 4000 twips.
    Cls06EFObjCampo construida = def;
    QString falhaLista;
    for (qsizetype i = 0; i < def.campos.size() && falhaLista.isEmpty(); ++i) {
      const CampoEcra &k = def.campos.at(i);
      if (k.Objecto != QLatin1String("COMBO"))
        continue;
      QSqlQuery q;
      if (!cn->query(q, consultaDaLista(k))) {
        falhaLista = cn->lastError();
        construida.campos.resize(i + 1);
      }
    }
    if (!Configuracao(construida, numero, c, erro)) {
      falha("FALHA AO CONFIGURA ECRÃ", erro);
      // Its opener then shows no window.
      setProperty("qv_naoAbre", true);
      return false;
    }
    if (!falhaLista.isEmpty()) {
      falha("FALHA AO CONFIGURA ECRÃ", falhaLista);
      c.larguraMinima = 8000;
      c.alturaMinima = 4000;
    }
  }
  m_janela = RecordWindow::Cria(std::move(c), this);
  if (!m_janela) {
    setProperty("qv_naoAbre", true);
    return false;
  }
  m_janela->setObjectName(QStringLiteral("frm06BaseCfg"));
  // The record window's own closing (its question on unsaved changes) closes the screen.
  connect(m_janela, &QObject::destroyed, this, &QWidget::close);
  layout()->addWidget(m_janela);
  setWindowTitle(m_janela->windowTitle());
  setMinimumSize(m_janela->minimumSize());
  return true;
}

void frm06BaseCfg::Regista() {
  RegistoJanelas::regista(QStringLiteral("frm06BaseCfg"),
                          [](QWidget *pai) -> QWidget * { return new frm06BaseCfg(pai); });
}
