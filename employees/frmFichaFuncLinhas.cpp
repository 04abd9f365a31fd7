/*
 * Edits an employee's fixed monthly remunerations and fixed deductions in two line grids and
 * writes them as a step of the employee save. Carrega notes the employee, and le turns the stored
 * lines into grid rows through paraLinha; deLinha turns rows back into lines. While the user
 * types, aceita checks the value and fills the hidden cells that follow from it. DadosFicha hands
 * the rows to the record, and PassoGravacao takes them out again by grid name. The codes, the
 * employee id and the active grid are state shared by the loading, the cell checks and the side
 * bar's commands.
 */
#include "frmFichaFuncLinhas.h"

#include "FichaFuncionario.h"
#include "core/RotinasMensagem.h"
#include "forms/Direitos.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frmFichaFuncEstado.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using LinhasFixas::Grelha;
using LinhasFixas::Linha;
using Fr = frmFichaFuncLinhas;

// Indexed by indice(): position 0 is the remunerations, 1 the deductions. declaracao names the
// grids with these texts and PassoGravacao looks the lines up by them in the record, so a name
// changed at one end alone would leave the save without that grid's lines.
const char *const kChaves[] = {"LinhasRem", "LinhasDesc"};
const QString kFormatoValor = QStringLiteral("#,##0.00");
const QString kGrupoBarra = QStringLiteral("REMUNER");
const QString kFixas = QStringLiteral("COLUNASFIXAS");

QString chave(int coluna) {
  return QString::number(coluna);
}

ColunaLinha oculta(int coluna, const char *legenda, GridValueType tipo = GridValueType::Text) {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), 500).tipada(tipo).oculta();
}

ColunaLinha mostrada(int coluna, const char *legenda, int largura, GridValueType tipo, GridEditKind edicao,
                     const char *editor = "") {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), largura)
      .tipada(tipo, tipo == GridValueType::Money ? kFormatoValor : QString())
      .editada(edicao, QString::fromLatin1(editor));
}

// An amount shown in `formato` (the payroll configuration's percentage format or the year's money format).
ColunaLinha quantia(int coluna, const char *legenda, int largura, const char *editor, const QString &formato) {
  ColunaLinha c = mostrada(coluna, legenda, largura, GridValueType::Money, GridEditKind::TextBox, editor);
  return c.tipada(GridValueType::Money, formato);
}

ColunaLinha data(int coluna, const char *legenda) {
  return oculta(coluna, legenda).tipada(GridValueType::Date, QStringLiteral("dd-MM-yyyy"));
}

// Where each part of a line sits in its grid.
struct Posicoes {
  // posicoes() fills this by position, so these fields and its two lists must keep the same order.
  // For a deduction, quantidade is the column with the kind's number, not an amount.
  int id, codigo, designacao, quantidade, percentagem, valor, registo, utilizador, data, linha;
};
// Lets shared code treat both grids alike although their numbers part after column 4: percentagem
// is 5 for remunerations and 6 for deductions, because DTipo stands between.
const Posicoes &posicoes(Grelha g) {
  static const Posicoes rem{Fr::RId,    Fr::RCodigo,  Fr::RDesignacao, Fr::RQuantidade, Fr::RPercentagem,
                            Fr::RValor, Fr::RRegisto, Fr::RUtilizador, Fr::RData,       Fr::RLinha};
  static const Posicoes desc{Fr::DId,    Fr::DCodigo,  Fr::DDesignacao, Fr::DQuantidade, Fr::DPercentagem,
                             Fr::DValor, Fr::DRegisto, Fr::DUtilizador, Fr::DData,       Fr::DLinha};
  return g == Grelha::Remuneracoes ? rem : desc;
}

GrelhaLinhas::Declaracao declaracao(Grelha g) {
  GrelhaLinhas::Declaracao d;
  const Posicoes &p = posicoes(g);
  // Quantities and rates in the payroll configuration's percentage format, amounts in the year's money format,
  // as they stand when the window opens.
  const QString perc = ConfigBase::daSessao().PercentagemFormato();
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  if (g == Grelha::Remuneracoes) {
    d.nome = QString::fromLatin1(kChaves[0]);
    d.colunas = {oculta(Fr::RId, "ID", GridValueType::Integer),
                 mostrada(Fr::RCodigo, "Código", 900, GridValueType::Text, GridEditKind::Combo, "EditCod"),
                 mostrada(Fr::RDesignacao, "Designação", 3600, GridValueType::Text, GridEditKind::None),
                 quantia(Fr::RQuantidade, "Quantidade", 1000, "EditQuantidade", perc),
                 quantia(Fr::RPercentagem, "Percentagem", 1000, "EditPercentagem", perc),
                 quantia(Fr::RValor, "Valor", 1100, "EditValor", moeda),
                 data(Fr::RRegisto, "Registo"),
                 oculta(Fr::RUtilizador, "Utilizador"),
                 data(Fr::RData, "Última Alt."),
                 oculta(Fr::RLinha, "Linha", GridValueType::Integer)};
    // Enter skips the designation, which aceita fills from the code and the user cannot edit.
    d.ordemEnter = {chave(Fr::RCodigo), chave(Fr::RQuantidade), chave(Fr::RPercentagem), chave(Fr::RValor)};
  } else {
    d.nome = QString::fromLatin1(kChaves[1]);
    ColunaLinha tipo = mostrada(Fr::DTipo, "Tipo", 1900, GridValueType::Text, GridEditKind::DropDownList, "EditTipoQt");
    // Each text is its own value, so the cell holds the kind's text; its number is kept apart in
    // DQuantidade, which aceita writes whenever a kind is chosen.
    for (const QString &t : LinhasFixas::TiposDesconto())
      tipo.valores.add(t, t);
    d.colunas = {oculta(Fr::DId, "ID", GridValueType::Integer),
                 mostrada(Fr::DCodigo, "Código", 900, GridValueType::Text, GridEditKind::Combo, "EditCodDesc"),
                 mostrada(Fr::DDesignacao, "Designação", 3000, GridValueType::Text, GridEditKind::None),
                 oculta(Fr::DQuantidade, "Quantidade", GridValueType::Integer),
                 tipo,
                 quantia(Fr::DPercentagem, "Percentagem", 1000, "EditPercDesc", perc),
                 quantia(Fr::DValor, "Valor Fixo", 1100, "EditValorDesconto", moeda),
                 data(Fr::DRegisto, "Registo"),
                 oculta(Fr::DUtilizador, "Utilizador"),
                 data(Fr::DData, "Última Alt."),
                 oculta(Fr::DLinha, "Linha", GridValueType::Integer)};
    d.ordemEnter = {chave(Fr::DCodigo), chave(Fr::DTipo), chave(Fr::DPercentagem), chave(Fr::DValor)};
    // The kind and its amounts are drawn apart.
    d.estiloCelula = [](const GrelhaLinhas &, int, const QString &c) {
      const int k = c.toInt();
      return k == Fr::DTipo || k == Fr::DPercentagem || k == Fr::DValor ? kFixas : QString();
    };
    d.estilos.insert(kFixas, {QPalette::Midlight, std::nullopt});
  }
  d.chave = chave(p.codigo);
  d.numero = chave(p.linha);
  return d;
}

// An amount as the grid keeps it: nothing for zero, shown blank.
QVariant quantia(Money m) {
  return m.isZero() ? QVariant() : QVariant::fromValue(m);
}

QVariant dia(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

QVariantMap paraLinha(Grelha g, const Linha &l) {
  const Posicoes &p = posicoes(g);
  QVariantMap v;
  v[chave(p.id)] = l.idCodRem > 0 ? QVariant(l.idCodRem) : QVariant();
  v[chave(p.codigo)] = l.codigo;
  v[chave(p.designacao)] = l.designacao;
  if (g == Grelha::Remuneracoes) {
    v[chave(p.quantidade)] = quantia(l.quantidade);
  } else {
    v[chave(p.quantidade)] = l.tipoDesconto;
    const QStringList tipos = LinhasFixas::TiposDesconto();
    // Kind 0 is a real kind, so a line with a code and kind 0 shows the first text, while a line
    // with neither a code nor a kind stays blank. A number outside the list also gives blank text,
    // as value() returns an empty string there.
    v[chave(Fr::DTipo)] = l.idCodRem > 0 || l.tipoDesconto != 0 ? tipos.value(l.tipoDesconto) : QString();
  }
  v[chave(p.percentagem)] = quantia(l.percentagem);
  v[chave(p.valor)] = quantia(l.valor);
  v[chave(p.registo)] = dia(l.registo);
  v[chave(p.utilizador)] = l.utilizador;
  v[chave(p.data)] = dia(l.ultimaAlteracao);
  return v;
}

// The reverse of paraLinha. The lida and alterada marks come from the row itself and not from its
// cells, and go along to the save with each line.
Linha deLinha(Grelha g, const LinhaGrelha &v) {
  const Posicoes &p = posicoes(g);
  Linha l;
  l.idCodRem = v.inteiro(chave(p.id));
  l.codigo = v.valor(chave(p.codigo)).toString();
  l.designacao = v.valor(chave(p.designacao)).toString();
  if (g == Grelha::Remuneracoes)
    l.quantidade = v.quantia(chave(p.quantidade));
  else
    l.tipoDesconto = v.inteiro(chave(p.quantidade));
  l.percentagem = v.quantia(chave(p.percentagem));
  l.valor = v.quantia(chave(p.valor));
  l.registo = v.dia(chave(p.registo));
  l.utilizador = v.valor(chave(p.utilizador)).toString();
  l.ultimaAlteracao = v.dia(chave(p.data));
  l.lida = v.lida;
  l.alterada = v.alterada;
  l.linha = v.inteiro(chave(p.linha));
  return l;
}

QVector<Linha> linhasDe(Grelha g, const LinhasGrelha &l) {
  QVector<Linha> linhas;
  for (const LinhaGrelha &v : l.Linhas())
    linhas << deLinha(g, v);
  return linhas;
}

// The kind of a deduction a text names: its position in the list; -1 for none.
int tipoDe(const QString &texto) {
  const QStringList tipos = LinhasFixas::TiposDesconto();
  for (int i = 0; i < tipos.size(); ++i)
    if (tipos.at(i).compare(texto, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// The side bar's line commands.
const QString kInsere = QStringLiteral("INSERTLIN");
const QString kRemove = QStringLiteral("REMOVELIN");

} // namespace

QString frmFichaFuncLinhas::TextoCodigoInexistente(const QString &codigo) {
  return QStringLiteral("O código %1 não existe na tabela de remunerações.").arg(codigo);
}

// Nothing is loaded here; the codes and lines come later, through Carrega and le. `w` is kept by
// reference and must outlive this widget. Without `pagina` the widget is placed in no layout.
frmFichaFuncLinhas::frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina, bool comValores) : QWidget(pagina), m_w(w) {
  setObjectName(QStringLiteral("FrLinhasFixas"));
  if (pagina) {
    QLayout *l = pagina->layout();
    if (!l)
      l = new QVBoxLayout(pagina);
    l->addWidget(this);
  }
  auto *raiz = new QVBoxLayout(this);
  const char *const titulos[] = {" Remunerações Mensais Fixas", " Descontos Fixos não Sujeitos a Descontos Oficiais "};
  const char *const nomes[] = {"GridEX1", "GridEX2"};
  for (const Grelha qual : {Grelha::Remuneracoes, Grelha::Descontos}) {
    const int i = indice(qual);
    auto *quadro = new QGroupBox(QString::fromUtf8(titulos[i]), this);
    GrelhaLinhas::Declaracao d = declaracao(qual);
    d.aceita = [this, qual](GrelhaLinhas &l, int linha, const QString &c, QVariant &valor, QString &erro) {
      return aceita(qual, l, linha, c.toInt(), valor, erro);
    };
    // Only the code column gets a list here. It is built from m_codigos at each call, so codes
    // that le reads after construction are offered without declaring the grid again.
    d.lista = [this, qual](const QString &c) -> std::optional<QStringList> {
      if (c.toInt() != posicoes(qual).codigo)
        return std::nullopt;
      QStringList itens;
      for (const LinhasFixas::CodigoPagamento &p : m_codigos[indice(qual)])
        itens << p.codigo;
      return itens;
    };
    auto *l = m_linhas[i] = GrelhaLinhas::NaPagina(quadro, QString::fromLatin1(nomes[i]), std::move(d), this);
    LayoutGrid *g = l->Grelha();
    // The deductions' headers sort nothing: a click there does nothing.
    if (qual == Grelha::Descontos)
      g->tableView()->header()->setSectionsClickable(false);
    l->Liga(m_w, m_w.Config().titulo);
    connect(l, &GrelhaLinhas::alteradas, this, [this, qual] { escreveEstadoLinha(qual); });
    // Taking the focus makes a grid the target of the side bar's commands; it stays so when the
    // focus moves to the bar, until the other grid takes the focus or the tab changes.
    connect(l, &GrelhaLinhas::focada, this, [this, qual] {
      m_activa = indice(qual);
      escreveEstadoLinha(qual);
    });
    connect(g, &LayoutGrid::currentRowChanged, this, [this, qual] { escreveEstadoLinha(qual); });
    raiz->addWidget(quadro);
  }
  m_lblDetalhes = new QLabel(this);
  m_lblDetalhes->setObjectName(QStringLiteral("lblDetalhes"));
  raiz->addWidget(m_lblDetalhes);
  // Neither grid is the target of the line commands once the tab changes. A move to the pay grids' tab or one
  // after it reads the employee's lines again, unless some were edited since they were read.
  if (QTabWidget *p = m_w.Pastas())
    connect(p, &QTabWidget::currentChanged, this, [this](int pasta) {
      m_activa = -1;
      m_lblDetalhes->clear();
      if (pasta >= frmFichaFunc::kPastaRemuneracoes && !editadas())
        le();
    });
  if (ButtonBar *barra = m_w.Barra(); barra && comValores)
    connect(barra, &ButtonBar::itemClicked, this, [this](const QString &grupo, const ButtonBarItem &item) {
      if (grupo == kGrupoBarra)
        comandoLinha(item.key);
    });
}

void frmFichaFuncLinhas::GrupoBarra(RecordWindow &w, bool comValores) {
  ButtonBar *barra = w.Barra();
  if (!barra || !comValores)
    return;
  // Named so that it lasts until the function returns; an unnamed object would end on this line,
  // before the group and its items are added.
  const ButtonBar::Batch umaVez(barra);
  // The bar's first group.
  barra->addGroup(kGrupoBarra, QStringLiteral("Remunerações"), 0);
  barra->addItem(kGrupoBarra, kInsere, QStringLiteral("Insere Linha"), 0, kInsere);
  barra->addItem(kGrupoBarra, kRemove, QStringLiteral("Elimina Linha"), 0, kRemove);
  barra->setItemTip(kGrupoBarra, kInsere, QStringLiteral("Insere Linha"));
  barra->setItemTip(kGrupoBarra, kRemove, QStringLiteral("Elimina Linha"));
}

LayoutGrid *frmFichaFuncLinhas::GrelhaDe(Grelha g) const {
  return m_linhas[indice(g)]->Grelha();
}

QVector<Linha> frmFichaFuncLinhas::Linhas(Grelha g) const {
  return linhasDe(g, m_linhas[indice(g)]->Linhas());
}

// The id is stored before the tab is looked at, because a later move to the pay tabs calls le,
// which takes the employee from m_idPessoa. Clearing the grids meanwhile keeps the previous
// employee's lines from staying on show under the new one.
void frmFichaFuncLinhas::Carrega(int idPessoa) {
  m_idPessoa = idPessoa;
  // A tab before the pay grids' reads none: the grids stand empty until the clerk moves to one.
  const QTabWidget *p = m_w.Pastas();
  if (p && p->currentIndex() < frmFichaFunc::kPastaRemuneracoes) {
    for (GrelhaLinhas *l : m_linhas)
      l->Carrega({});
    m_lblDetalhes->clear();
    return;
  }
  le();
}

bool frmFichaFuncLinhas::editadas() const {
  for (const GrelhaLinhas *l : m_linhas)
    if (l->Linhas().Alteradas())
      return true;
  return false;
}

void frmFichaFuncLinhas::le() {
  const int idPessoa = m_idPessoa;
  DbConnection *cn = m_w.Ligacao();
  for (Grelha g : {Grelha::Remuneracoes, Grelha::Descontos}) {
    const int i = indice(g);
    QString erro;
    // The codes are read on the first pass with a connection and then kept. The flag is set only
    // after the loop, since setting it inside would skip the deductions' codes; without a
    // connection it goes back to false, so the next reading fetches them again.
    if (cn && !m_codigosLidos)
      LinhasFixas::CodigosPagamento(*cn, g, m_codigos[i], erro);
    QVector<Linha> linhas;
    if (cn && idPessoa > 0 && !LinhasFixas::Carrega(*cn, g, idPessoa, linhas, erro))
      CV2004RotinasBase::Mensagem(erro, m_w.Config().titulo, 4, 0, &m_w);
    QVector<QVariantMap> lidas;
    for (const Linha &l : linhas)
      lidas << paraLinha(g, l);
    m_linhas[i]->Carrega(lidas);
  }
  m_codigosLidos = cn != nullptr;
  m_lblDetalhes->clear();
}

void frmFichaFuncLinhas::Activa(bool activo) {
  for (GrelhaLinhas *l : m_linhas)
    l->Activa(activo);
}

std::optional<Grelha> frmFichaFuncLinhas::GrelhaActiva() const {
  if (m_activa < 0)
    return std::nullopt;
  return m_activa == 0 ? Grelha::Remuneracoes : Grelha::Descontos;
}

// The right is checked at each click, not when the window opens, and before the target, so a user
// without it gets the message even when no grid is active. With the right but no active grid the
// command does nothing.
void frmFichaFuncLinhas::comandoLinha(const QString &chave) {
  if (chave != kInsere && chave != kRemove)
    return;
  if (!Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoManutencao}, RegistoJanelas::factos())) {
    CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), m_w.Config().titulo, 4, 0, &m_w);
    return;
  }
  const std::optional<Grelha> g = GrelhaActiva();
  if (!g)
    return;
  if (chave == kInsere)
    m_linhas[indice(*g)]->InsereLinha();
  else
    m_linhas[indice(*g)]->RemoveLinha();
}

void frmFichaFuncLinhas::escreveEstadoLinha(Grelha g) {
  const GrelhaLinhas *l = m_linhas[indice(g)];
  const int linha = l->Actual();
  const Posicoes &p = posicoes(g);
  if (linha < 0 || l->Linhas().Vazia(linha)) {
    m_lblDetalhes->clear();
    return;
  }
  const LinhaGrelha &v = l->Linha(linha);
  const auto dia = [&](int c) { return v.dia(chave(c)).toString(QStringLiteral("dd-MM-yyyy")); };
  // Gives "Registo : dd-MM-yyyy [user, dd-MM-yyyy]", the second date being that of the last
  // change. All four parts go into one arg() call, which replaces them together, so a percent sign
  // in the user's name is not taken for a place marker.
  m_lblDetalhes->setText(QStringLiteral("%1Registo : %2 [%3, %4]")
                             .arg(g == Grelha::Descontos ? QStringLiteral("Desconto - ") : QString(), dia(p.registo),
                                  v.texto(chave(p.utilizador)), dia(p.data)));
}

// A value typed or chosen in a cell: a code of the grid's list brings its
// designation (a deduction starts as a fixed value), a kind of deduction its
// number, an amount is a number; anything else is refused with its message.
bool frmFichaFuncLinhas::aceita(Grelha g, GrelhaLinhas &l, int linha, int coluna, QVariant &valor,
                                QString &erro) const {
  const Posicoes &p = posicoes(g);
  const QString texto = valor.toString().trimmed();
  if (coluna == p.codigo) {
    // Clearing the code also clears the id and the designation, so that the line does not go on
    // pointing to the old code. Amounts already typed stay.
    if (texto.isEmpty()) {
      l.Poe(linha, chave(p.id), QVariant());
      l.Poe(linha, chave(p.designacao), QString());
      valor = QString();
      return true;
    }
    const LinhasFixas::CodigoPagamento *achado = nullptr;
    for (const LinhasFixas::CodigoPagamento &c : m_codigos[indice(g)])
      if (c.codigo.trimmed().compare(texto, Qt::CaseInsensitive) == 0)
        achado = &c;
    if (!achado) {
      erro = TextoCodigoInexistente(texto);
      return false;
    }
    l.Poe(linha, chave(p.id), achado->id);
    l.Poe(linha, chave(p.designacao), achado->designacao);
    // A kind is given only when none is set, so changing the code of a deduction keeps the kind
    // already chosen. The number and the text are written together, as they are two cells for one
    // value.
    if (g == Grelha::Descontos && l.Linha(linha).texto(chave(DTipo)).isEmpty()) {
      l.Poe(linha, chave(DQuantidade), 0);
      l.Poe(linha, chave(DTipo), LinhasFixas::TiposDesconto().value(0));
    }
    // The cell takes the list's own spelling: with "A1" in the list, typing " a1 " leaves "A1".
    valor = achado->codigo;
    return true;
  }
  // DTipo is 5, the same number as RPercentagem in the other grid, so the column alone is not
  // enough and the grid is tested too.
  if (g == Grelha::Descontos && coluna == DTipo) {
    const int tipo = tipoDe(texto);
    if (tipo < 0) {
      erro = QStringLiteral("O tipo de desconto %1 não existe.").arg(texto);
      return false;
    }
    l.Poe(linha, chave(DQuantidade), tipo);
    valor = LinhasFixas::TiposDesconto().value(tipo);
    return true;
  }
  // What is left is an amount. Blank counts as zero, and zero is stored as an empty cell, so ""
  // and "0" end up the same; a text that does not parse is refused.
  const std::optional<Money> m = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
  if (!m) {
    erro = QStringLiteral("O valor %1 não é um número.").arg(texto);
    return false;
  }
  valor = quantia(*m);
  return true;
}

void frmFichaFuncLinhas::DadosFicha(RegistoDados &r) const {
  for (GrelhaLinhas *l : m_linhas)
    l->Entrega(r);
}

RecordStoreConfig::Regra frmFichaFuncLinhas::PassoGravacao() {
  // The step captures nothing and works from `r`, so it does not depend on the window's state. It
  // stops at the first grid that fails, with the reason left to `erro`; if the remunerations are
  // refused, the deductions are not attempted.
  return [](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    // One stamp for both grids, so their lines carry the same user, working date and time.
    const LinhasFixas::Carimbo carimbo{ctx.utilizador, ctx.dataTrabalho, ctx.relogio};
    for (Grelha g : {Grelha::Remuneracoes, Grelha::Descontos}) {
      const LinhasGrelha l = r.linhas.value(QString::fromLatin1(kChaves[indice(g)]));
      const QVector<Linha> linhas = linhasDe(g, l);
      const bool ok = g == Grelha::Remuneracoes
                          ? LinhasFixas::GravarRemuneracoesFixas(cn, r.id.toInt(), linhas, l.Alteradas(), carimbo, erro)
                          : LinhasFixas::GravarDescontosFixos(cn, r.id.toInt(), linhas, l.Alteradas(), carimbo, erro);
      if (!ok)
        return false;
    }
    return true;
  };
}
