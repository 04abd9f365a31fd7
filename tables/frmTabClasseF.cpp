#include "frmTabClasseF.h"

#include "BancosSchema.h"
#include "ClassesPremio.h"
#include "RegistoEmUso.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabPadrao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace frmTabClasseF {

// The line editor beside the lines: a pay code (remunerations only), its unit
// value and notes, and the keys that register and remove a line. A part of the
// window that keeps its controls as it makes them.
class EditorLinhas : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  QComboBox *remuneracao = nullptr;
  QDoubleSpinBox *preco = nullptr;
  QLineEdit *notas = nullptr;
};

namespace {

// The class's lines: the first detail list of the window.
constexpr int Linhas = 0;

DetalheFicha linhas() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridLinha");
  d.quadro = QStringLiteral("FrHorDias");
  d.legenda = QStringLiteral(" Detalhes das Remunerações");
  d.nomeVistas = QStringLiteral("cbViewsMOV");
  d.formVistas = 5333;
  // Read through a derived table, so that the view's column filters on the
  // stamps name the lines' own, not the pay code's.
  d.sql = QStringLiteral("SELECT * FROM (SELECT L.IdLinClF, L.IdClasseF, L.NLinhaCLF, L.IdRemCLF, R.CodRem, "
                         "R.DescCodRem, L.PUnitCLF, L.NotasCLF, L.Registo, L.ControloUser, L.ControloData, L.IdCCusto "
                         "FROM ClasseFLin AS L LEFT JOIN CodRemuneracoes AS R ON L.IdRemCLF = R.IdCodRem) AS L");
  d.condicao = QStringLiteral("L.IdClasseF = ?");
  d.ordem = QStringLiteral("NLinhaCLF");
  // Lines are written outside the card's save, so they stay readable while the card is edited.
  d.soEmConsulta = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE REMUNERAÇÕES");
  d.navegador = QStringLiteral("Linha:|de");
  return d;
}

// The lines as the grid shows them; they are registered one at a time by the editor beside them.
GrelhaLinhas::Declaracao declaracaoLinhas() {
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("GridLinha");
  d.teclasLinha = false;
  const auto coluna = [](const char *c, const char *legenda = "", int largura = 0, const char *descricao = "",
                         const char *prefixo = "") {
    return ColunaLinha::De(QString::fromLatin1(c), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao),
                           QString::fromUtf8(prefixo));
  };
  ColunaLinha preco = coluna("PUnitCLF", "P.Unit.", 1000, "Valor Unitário da remuneração", "P.Unit.: ").centrada();
  preco.tipada(GridValueType::Number, QStringLiteral("#,##0.000"));
  d.colunas = {coluna("IdLinClF"),
               coluna("IdClasseF"),
               coluna("NLinhaCLF", "NºLinha", 600, "Nºda Linha").oculta(),
               coluna("CodRem", "Cod.Rem.", 850, "Código da Remuneração", "Código: ").centrada(),
               coluna("DescCodRem", "Designação", 3500, "Descritivo da Remuneração", "Descritivo: ").centrada(),
               preco,
               coluna("NotasCLF", "Notas", 3500, "Notas sobre a remuneração", "Notas: ").centrada(),
               coluna("Registo", "Registo", 950, "Data de Registo Obra", "Registo: ").centrada().oculta(),
               coluna("ControloUser", "User", 950, "Utilizador que realizou a última alteração", "Utilizador: ")
                   .centrada()
                   .oculta(),
               coluna("ControloData", "Últ. Alteração", 1200, "Data da última alteração", "Última Alteração: ")
                   .centrada()
                   .oculta()};
  d.colunas[d.colunas.size() - 2].alinhamentoCelulas = GridAlignment::Left; // the user's code
  // The query's other columns, which the grid shows as it shows any column
  // nobody arranged: under their own names, at its usual width.
  for (const char *c : {"IdRemCLF", "IdCCusto"})
    d.colunas << coluna(c, c, GridColumn().width);
  return d;
}

EditorLinhas *editor(const RecordWindow &w) {
  return w.Parte<EditorLinhas>();
}

GrelhaLinhas *grelhaLinhas(const RecordWindow &w) {
  return w.Parte<GrelhaLinhas>();
}

// The grid's current line in the editor (an empty editor without one).
void mostraLinhaActual(RecordWindow &w) {
  EditorLinhas *e = editor(w);
  GrelhaLinhas *g = grelhaLinhas(w);
  if (!e || !g)
    return;
  const int linha = g->Actual();
  const LinhaGrelha vazia;
  const LinhaGrelha &l = linha >= 0 ? g->Linha(linha) : vazia;
  const bool ha = l.inteiro(QStringLiteral("IdLinClF")) > 0;
  e->remuneracao->setCurrentIndex(ha ? e->remuneracao->findData(l.inteiro(QStringLiteral("IdRemCLF"))) : -1);
  e->preco->setValue(ha ? l.quantia(QStringLiteral("PUnitCLF")).toDouble() : 0.0);
  e->notas->setText(ha ? l.texto(QStringLiteral("NotasCLF")) : QString());
}

void registaLinha(RecordWindow &w) {
  EditorLinhas *e = editor(w);
  if (!w.Ligacao() || !e)
    return;
  if (e->remuneracao->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(ClassesPremio::TextoSemRemuneracao(), w.Config().titulo, 1, 0, &w);
    e->remuneracao->setFocus();
    return;
  }
  ClassesPremio::Linha l;
  l.idClasse = w.IdRegisto().toInt();
  l.idRemuneracao = e->remuneracao->currentData().toInt();
  l.precoUnitario = QString::number(e->preco->value(), 'f', 4);
  l.notas = e->notas->text();
  QString erro;
  const ContextoRegisto ctx = w.Loja() ? w.Loja()->Contexto() : ContextoRegisto{};
  // Stamped with the day of the database server, as every save of the window.
  const QString hoje = TabelaReferencia::DiaCarimbo(*w.Ligacao(), ctx, false).toString(Qt::ISODate);
  if (!ClassesPremio::RegistaLinha(*w.Ligacao(), l, ctx.utilizador, hoje, erro)) {
    QString texto = ClassesPremio::TextoFalhaRegisto() + QStringLiteral("\n") + erro;
    CV2004RotinasBase::MostraErro(texto);
    return;
  }
  w.CarregaDetalhe(Linhas, false);
  mostraLinhaActual(w);
  e->remuneracao->setFocus();
}

void eliminaLinha(RecordWindow &w) {
  GrelhaLinhas *g = grelhaLinhas(w);
  const int linha = g ? g->Actual() : -1;
  if (!w.Ligacao() || linha < 0)
    return;
  QString erro;
  if (!ClassesPremio::EliminaLinha(*w.Ligacao(), w.IdRegisto().toInt(),
                                   g->Linha(linha).inteiro(QStringLiteral("IdLinClF")), erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return;
  }
  w.CarregaDetalhe(Linhas, false);
  mostraLinhaActual(w);
}

void constroiEditor(RecordWindow &w) {
  // Beside the lines, in their frame ("FrHorDias"), which holds their grid.
  GrelhaDetalhe *detalhe = w.Detalhe(Linhas);
  LayoutGrid *grelha = detalhe ? detalhe->Grelha() : nullptr;
  QWidget *quadro = grelha ? grelha->parentWidget() : nullptr;
  auto *v = quadro ? qobject_cast<QVBoxLayout *>(quadro->layout()) : nullptr;
  const int lugar = v ? v->indexOf(grelha) : -1;
  if (lugar < 0)
    return;
  auto *painel = new EditorLinhas(quadro);
  painel->setObjectName(QStringLiteral("EditorLinhas"));
  auto *coluna = new QVBoxLayout(painel);
  coluna->setContentsMargins(0, 0, 0, 0);
  auto *rem = painel->remuneracao = new QComboBox(painel);
  rem->setObjectName(QStringLiteral("EcrRem"));
  rem->setMinimumContentsLength(12);
  rem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  QSqlQuery q;
  if (w.Ligacao() &&
      w.Ligacao()->query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes WHERE "
                                           "TipoCodRem = 0 ORDER BY CodRem")))
    while (q.next())
      rem->addItem(q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed(),
                   q.value(0).toInt());
  rem->setCurrentIndex(-1);
  auto *preco = painel->preco = new QDoubleSpinBox(painel);
  preco->setObjectName(QStringLiteral("EcrVUnit"));
  preco->setDecimals(3);
  preco->setRange(0, 999999999.0);
  preco->setAlignment(Qt::AlignRight);
  auto *notas = painel->notas = new QLineEdit(painel);
  notas->setObjectName(QStringLiteral("EcrNotas"));
  // No limit of its own: the line is stored with its first 50 characters.
  auto *regista = new QPushButton(QStringLiteral("Registar"), painel);
  regista->setObjectName(QStringLiteral("btOp_1"));
  auto *elimina = new QPushButton(QStringLiteral("Eliminar"), painel);
  elimina->setObjectName(QStringLiteral("btOp_0"));
  coluna->addWidget(new QLabel(QStringLiteral(" Cod. Rem.:"), painel));
  coluna->addWidget(rem);
  coluna->addWidget(new QLabel(QStringLiteral(" V.Unit.: "), painel));
  coluna->addWidget(preco);
  coluna->addWidget(new QLabel(QStringLiteral(" Notas :"), painel));
  coluna->addWidget(notas);
  auto *botoes = new QHBoxLayout;
  botoes->addWidget(regista);
  botoes->addWidget(elimina);
  coluna->addLayout(botoes);
  coluna->addStretch(1);
  // The grid and the editor side by side where the grid stood.
  const int estica = v->stretch(lugar);
  v->removeWidget(grelha);
  auto *lado = new QHBoxLayout;
  lado->addWidget(grelha, 1);
  lado->addWidget(painel);
  v->insertLayout(lugar, lado, estica);
  RecordWindow *janela = &w;
  QObject::connect(regista, &QPushButton::clicked, &w, [janela] { registaLinha(*janela); });
  QObject::connect(elimina, &QPushButton::clicked, &w, [janela] { eliminaLinha(*janela); });
  QObject::connect(detalhe->Grelha(), &LayoutGrid::currentRowChanged, &w,
                   [janela](int) { mostraLinhaActual(*janela); });
}

// The look-up `nome` narrowed to the remuneration codes (TipoCodRem 0).
void soRemuneracoes(RecordWindow &w, const QString &nome) {
  auto *combo = w.findChild<QComboBox *>(nome);
  QSqlQuery q;
  if (!combo || !w.Ligacao() ||
      !w.Ligacao()->query(q, QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE TipoCodRem = 0")))
    return;
  QSet<int> remuneracoes;
  while (q.next())
    remuneracoes << q.value(0).toInt();
  for (int i = combo->count() - 1; i >= 0; --i)
    if (const QVariant id = combo->itemData(i); id.isValid() && !remuneracoes.contains(id.toInt()))
      combo->removeItem(i);
}

// The editor writes lines of a saved class whose card holds no pending change.
void segueModo(RecordWindow &w, EstadoFicha::Modo m) {
  EditorLinhas *e = editor(w);
  if (!e)
    return;
  const bool usavel = (m == EstadoFicha::Modo::Consulta || m == EstadoFicha::Modo::CodigoEscrito) &&
                      w.IdRegisto().isValid() && w.IdRegisto().toInt() > 0;
  e->setEnabled(usavel);
  if (GrelhaDetalhe *g = w.Detalhe(Linhas))
    g->Grelha()->setEnabled(usavel);
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("ClasseF");
  d.titulo = QStringLiteral("Classes de Prémios");
  d.descricaoCodigo = QStringLiteral("Codigo da classe de prémio");
  d.descricaoNome = QStringLiteral("Descrição da classe de prémio");
  d.semNome = QStringLiteral("(Nome não Definido)");
  d.formVistas = 5313;
  d.direito = DireitoClasses;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.linhas = linhas();
  d.janelaPadrao = true;
  // A new card's two dates in the system's short date form; the strip under the record's information tells a
  // new card from a stored record by its colours.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  // A code found on the card that the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // Every Enter moves the focus on as Tab, on the list too, whatever control has it and with any modifier.
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  GrelhaLinhas::NaFicha(c, Linhas, declaracaoLinhas());
  c.tituloFicha = QStringLiteral("Ficha de Classe de Prémio");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunaPesquisa = c.colunaNome;
  TabelaReferencia::Designacao(c).caption = QStringLiteral("Descrição");
  TabelaReferencia::Designacao(c).width = 3000;
  c.codigoLista.width = 900;

  FichaDeclarada &f = c.ficha;
  const QString geral = d.pastaPrincipal;
  f.notas(QStringLiteral("ObsClasseF"), QStringLiteral(" Notas"), em(geral, 0, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .largura(250);
  f.valor(QStringLiteral("ArredClasseF"), QStringLiteral(" Acertos de "), 2, em(geral, 1))
      .nome(QStringLiteral("EcrMoeda_1"));
  f.pesquisa(QStringLiteral("IdRemResumo"), QStringLiteral(" Resumo para"),
             PesquisaCampo{QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                           QStringLiteral("DescCodRem")},
             em(geral, 1, 1))
      .nome(QStringLiteral("EcrCombo_1"));
  f.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(QStringLiteral("IdClasseF"), 5334, QStringLiteral("Funcionários"));
  // A card holding no stored class (a new one, or the card a delete left blank) has the key 0: its employees' tab
  // lists those stored with the class 0.
  DetalheFicha &funcionarios = c.detalhes.last();
  funcionarios.ligacaoNaNova = true;
  funcionarios.valorLigacao = [](RecordWindow &, const QSqlRecord &linha) -> QVariant {
    const QVariant id = linha.value(QStringLiteral("IdClasseF"));
    return id.isValid() && !id.isNull() ? id : QVariant(qint64(0));
  };

  // The list's stamps offered hidden, the dates as stored.
  frmTabPadrao::CarimbosComoGuardados(c, false);
  // The summary is a remuneration code.
  c.pesquisasLidas += [](RecordWindow &w) { soRemuneracoes(w, QStringLiteral("EcrCombo_1")); };
  c.preparaJanela += constroiEditor;
  c.modoDefinido += segueModo;
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &) { mostraLinhaActual(w); };
  // A card emptied (a delete leaves it so, in the mode it had) holds no class: its editor goes off.
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    mostraLinhaActual(w);
    segueModo(w, static_cast<EstadoFicha::Modo>(w.Modo()));
  };
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                                          {{QStringLiteral("Funcionario"), QStringLiteral("IdClasseF")}});
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  // The class's lines go with it, in the delete's transaction.
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(ClassesPremio::EliminaLinhasDaClasse);
  TabelaReferencia::TextosTabela(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabClasseF

#include "frmTabClasseF.moc"
