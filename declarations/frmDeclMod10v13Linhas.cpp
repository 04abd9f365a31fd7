#include "frmDeclMod10v13Linhas.h"

#include "FicheiroModelo10.h"
#include "core/RotinasFormato.h"
#include "forms/LinhasGrelha.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "shell/Cls2004Ano.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <array>

using DeclaracaoAnual::LinhaRendimento;
using DeclaracaoAnual::Versao;

namespace frmDeclMod10v13 {

bool anexoAntigo(Versao v) {
  return v == Versao::V04;
}

namespace {

ColunaLinha texto(const char *coluna, const char *legenda, int largura, int tamanho, const char *dica = "",
                  const char *grupo = "") {
  ColunaLinha c = ColunaLinha::De(QString::fromLatin1(coluna), QString::fromUtf8(legenda), largura,
                                  QString::fromUtf8(dica), QString::fromUtf8(grupo));
  c.editada(GridEditKind::TextBox, QStringLiteral("EditTexto"));
  c.tamanho = tamanho;
  return c;
}

// The amounts: two decimals grouped, two blanks and the euro sign; a zero a blank cell. A negative shows with its
// sign (a correction hidden would not be seen).
ColunaLinha quantia(const char *coluna, const char *legenda, int largura, const char *formato = "#,##0.00 \" €\";; ") {
  ColunaLinha c = ColunaLinha::De(QString::fromLatin1(coluna), QString::fromUtf8(legenda), largura)
                      .tipada(GridValueType::Money, QString::fromUtf8(formato))
                      .editada(GridEditKind::TextBox, QStringLiteral("EditValor"));
  c.soNumeros = true;
  return c;
}

// The holder lines: typed in place; an amount typed is taken as an amount, a
// line typed or changed by hand marked so. The columns the version's file
// does not carry stay hidden.
ColunaLinha inteiro(const char *coluna, const char *legenda, int largura, const char *dica) {
  ColunaLinha c =
      ColunaLinha::De(QString::fromLatin1(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(dica))
          .tipada(GridValueType::Integer)
          .editada(GridEditKind::TextBox, QStringLiteral("EditTexto"));
  c.soNumeros = true;
  return c;
}

// A column chosen from its list, each entry shown as its own value.
ColunaLinha escolhida(ColunaLinha c, const QStringList &valores) {
  c.editada(GridEditKind::DropDownList, QStringLiteral("EditLista"));
  for (const QString &v : valores)
    c.valores.add(v, v);
  return c;
}

// The income types a line may carry: version 04's, and the later versions'.
const QStringList &tiposRendimento(bool anexo04) {
  static const QStringList v04{QString(),
                               QStringLiteral("A"),
                               QStringLiteral("B"),
                               QStringLiteral("C"),
                               QStringLiteral("E"),
                               QStringLiteral("EA"),
                               QStringLiteral("EE"),
                               QStringLiteral("F"),
                               QStringLiteral("G"),
                               QStringLiteral("H"),
                               QStringLiteral("R"),
                               QStringLiteral("S"),
                               QStringLiteral("A1"),
                               QStringLiteral("B1"),
                               QStringLiteral("E1"),
                               QStringLiteral("F1"),
                               QStringLiteral("AA")};
  static const QStringList v06{QString(),
                               QStringLiteral("A"),
                               QStringLiteral("A1"),
                               QStringLiteral("A2"),
                               QStringLiteral("A3"),
                               QStringLiteral("B"),
                               QStringLiteral("B1"),
                               QStringLiteral("E"),
                               QStringLiteral("E1"),
                               QStringLiteral("E2"),
                               QStringLiteral("E3"),
                               QStringLiteral("EE"),
                               QStringLiteral("F"),
                               QStringLiteral("F1"),
                               QStringLiteral("G"),
                               QStringLiteral("H"),
                               QStringLiteral("H1"),
                               QStringLiteral("H2"),
                               QStringLiteral("R")};
  return anexo04 ? v04 : v06;
}

// The manual mark: shown as a check box, set by the line operations only.
ColunaLinha marcaManual(const char *legenda, const char *dica) {
  ColunaLinha c =
      ColunaLinha::De(QStringLiteral("ManualAJDT"), QString::fromUtf8(legenda), 500, QString::fromUtf8(dica))
          .editada(GridEditKind::CheckBox);
  c.editavelQuando = [](const LinhaGrelha &) { return false; };
  return c;
}

// A value typed or chosen on a holder line: an amount read as one (the number of earlier years whole), a number as
// one, a text trimmed; and the line's manual mark as the version sets it.
std::function<bool(GrelhaLinhas &, int, const QString &, QVariant &, QString &)> regraDoValor(bool antigo,
                                                                                              bool marcaNumero) {
  return [antigo, marcaNumero](GrelhaLinhas &g, int linha, const QString &coluna, QVariant &valor, QString &erro) {
    const ColunaLinha *c = nullptr;
    for (const ColunaLinha &x : g.Definicao().colunas)
      if (x.coluna == coluna)
        c = &x;
    if (c && c->tipo == GridValueType::Money && !valor.toString().trimmed().isEmpty()) {
      // Read as every amount of the card is: the first comma the decimal point, the number the text begins with
      // taken ("1.234,56" is 1,234; a text with no number in front is 0). Nothing typed is refused.
      const Money m = valor.metaType() == QMetaType::fromType<Money>()
                          ? valor.value<Money>()
                          : CV2004RotinasBase::ValorDeTexto(valor.toString().trimmed());
      // The number of earlier years is a whole count: a fraction typed is rounded to the nearest, halves to even.
      valor =
          QVariant::fromValue(coluna == QLatin1String("NAnosAntAJDT") ? m.rounded(0, Money::Rounding::HalfEven) : m);
    } else if (c && c->tipo == GridValueType::Integer && !valor.toString().trimmed().isEmpty()) {
      bool numero = false;
      const int n = valor.toString().trimmed().toInt(&numero);
      if (!numero) {
        erro = QStringLiteral("O valor \"%1\" não é um número.").arg(valor.toString());
        return false;
      }
      valor = n;
    } else {
      valor = valor.toString().trimmed();
    }
    // An amount typed marks the line edited by hand (after version 04, only when the amount changed); a number,
    // type or place chosen leaves the mark as it was. The newest versions take any line typed as the clerk's own.
    const LinhaGrelha &l = g.Linha(linha);
    const bool quantia = c && c->tipo == GridValueType::Money;
    if ((!marcaNumero && !l.lida) ||
        (quantia && (antigo || Money::fromVariant(l.valor(coluna)) != Money::fromVariant(valor))))
      g.Poe(linha, QStringLiteral("ManualAJDT"), 1);
    return true;
  };
}

} // namespace

QList<LinhaRendimento> linhasDe(const LinhasGrelha &g) {
  QList<LinhaRendimento> r;
  for (int i = 0; i < g.Quantas(); ++i) {
    const LinhaGrelha &x = g.Linha(i);
    // Every line is written, one with no value too.
    LinhaRendimento l;
    l.nif = x.texto(QStringLiteral("NIFAJDT"));
    l.rendAnosAnteriores = x.quantia(QStringLiteral("RendAnosAntAJDT"));
    l.anosAnteriores = x.quantia(QStringLiteral("NAnosAntAJDT"));
    l.recebido = x.quantia(QStringLiteral("RecebidoAJDT"));
    l.tipo = x.texto(QStringLiteral("TipoAJDT"));
    l.local = x.texto(QStringLiteral("LocalRendAJDT"));
    l.retido = x.quantia(QStringLiteral("RetidoAJDT"));
    l.descontos = x.quantia(QStringLiteral("DescontosAJDT"));
    l.sindicato = x.quantia(QStringLiteral("SindicatoAJDT"));
    l.retExtra = x.quantia(QStringLiteral("RetExtraAJDT"));
    l.manual = x.inteiro(QStringLiteral("ManualAJDT"));
    l.ano = x.inteiro(QStringLiteral("AnoAJDT"));
    l.alterado = x.inteiro(QStringLiteral("AlteradoAJDT"));
    r << l;
  }
  return r;
}

bool levaCampo(Versao v, const char *registo, const QString &campo) {
  return FicheiroModelo10::DefinicaoRegisto(v, QString::fromLatin1(registo)).indice(campo) >= 0;
}

GrelhaLinhas::Declaracao declaracaoLinhas(Versao v) {
  GrelhaLinhas::Declaracao d;
  d.nome = kRendimentos;
  if (anexoAntigo(v)) {
    // Version 04's line: year, withheld, type, total and rectification mark.
    // The years run from 1990 to the working year, after an empty one.
    ColunaLinha ano = escolhida(inteiro("AnoAJDT", "02-ANO", 800, "Ano dos Rendimentos"), {});
    ano.valores.add(QStringLiteral("    "), QString());
    const int ate = Cls2004Ano::atual().Ano().trimmed().toInt();
    for (int a = 1990; a <= ate; ++a)
      ano.valores.add(QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')),
                      QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
    d.colunas = {
        texto("NIFAJDT", "01-NIF", 1200, 0),
        ano,
        quantia("RetidoAJDT", "03-RETIDO", 1800),
        escolhida(texto("TipoAJDT", "04-TIPO", 1000, 10, "Tipo de Rendimentos", "Tipo"), tiposRendimento(true)),
        quantia("RecebidoAJDT", "05-TOTAIS", 1800),
        escolhida(inteiro("AlteradoAJDT", "06-ALT.", 1000, "Rectificação anteriror a 2000"),
                  {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("3")}),
        marcaManual("Ctr.", ""),
        ColunaLinha::De(QStringLiteral("LinAJDT"), QStringLiteral("LINHA"), 0).oculta()};
    // The later versions' line columns, kept through a save here where a line holds them.
    for (const char *c : {"RendAnosAntAJDT", "NAnosAntAJDT", "DescontosAJDT", "SindicatoAJDT", "RetExtraAJDT"})
      d.colunas << ColunaLinha::De(QString::fromLatin1(c)).tipada(GridValueType::Money).oculta();
    d.colunas << ColunaLinha::De(QStringLiteral("LocalRendAJDT")).oculta();
    d.ordemEnter = {QStringLiteral("NIFAJDT"),  QStringLiteral("AnoAJDT"),      QStringLiteral("RetidoAJDT"),
                    QStringLiteral("TipoAJDT"), QStringLiteral("RecebidoAJDT"), QStringLiteral("AlteradoAJDT")};
  } else {
    // Version 10's amounts are narrower than the older versions'.
    const int q = v == Versao::V10 ? 1150 : 1250;
    d.colunas = {
        texto("NIFAJDT", "01-NIF", 1000, 0), quantia("RendAnosAntAJDT", "02-R.Ant.", 1000),
        quantia("NAnosAntAJDT", "02-NºAnos", 650, "##0"), quantia("RecebidoAJDT", "03-Rendimentos", q),
        escolhida(texto("TipoAJDT", "04-Tipo", 700, 10, "Tipo de Rendimentos", "Tipo"), tiposRendimento(false)),
        escolhida(texto("LocalRendAJDT", "05-Local", 700, 2, "Local de Obtenção do rendimento", "Local"),
                  {QStringLiteral("C"), QStringLiteral("RA"), QStringLiteral("RM")}),
        quantia("RetidoAJDT", "06-Retido", q), quantia("DescontosAJDT", "07-Descontos", q),
        quantia("SindicatoAJDT", "08-Quotizações", q), quantia("RetExtraAJDT", "09-Sobretaxa", 1150),
        marcaManual("E", "Editado manualmente"),
        // Version 04's year and mark, kept through a save in the later versions.
        ColunaLinha::De(QStringLiteral("AnoAJDT"), QStringLiteral("ANO"), 0).oculta(),
        ColunaLinha::De(QStringLiteral("AlteradoAJDT"), QStringLiteral("ALT"), 0).oculta(),
        ColunaLinha::De(QStringLiteral("LinAJDT"), QStringLiteral("LINHA"), 0).oculta()};
    d.ordemEnter = {QStringLiteral("NIFAJDT"),      QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT"),
                    QStringLiteral("RecebidoAJDT"), QStringLiteral("TipoAJDT"),        QStringLiteral("LocalRendAJDT"),
                    QStringLiteral("RetidoAJDT"),   QStringLiteral("DescontosAJDT"),   QStringLiteral("SindicatoAJDT"),
                    QStringLiteral("RetExtraAJDT")};
  }
  d.chave = QStringLiteral("NIFAJDT");
  d.numero = QStringLiteral("LinAJDT");
  d.insereSemLinhaNoInicio = true;
  // Lines are inserted, removed and appended by the three buttons beside the grid alone: Insert and Delete on the
  // grid do nothing.
  d.teclasNaGrelha = false;
  // An amount is compared by its value, an empty cell being 0: the amount a cell already held, confirmed or typed
  // again, changes neither the line nor the card.
  d.vazioIgualAZero = true;
  // Version 10: removing a line changes the lines alone, not the card's mode.
  d.removeMarcaAlteradas = v != Versao::V10;
  // Up and Down in an amount's editor take the value and go on editing the same column a line above or below.
  d.setasNoEditor = true;
  for (ColunaLinha &c : d.colunas)
    if (c.visivel && c.coluna != QLatin1String("ManualAJDT") && !levaCampo(v, "J02", c.coluna)) {
      c.oculta();
      d.ordemEnter.removeAll(c.coluna);
    }
  const bool antigo = anexoAntigo(v);
  // A line inserted or appended starts as dependent work (type A) on the mainland (place C), version 04's in the
  // working year, and as the clerk's own (its manual mark: 1 on a line inserted, the line's number on one appended
  // after the last; the newest version marks both 1).
  const bool marcaNumero = v != Versao::V10 && v != Versao::V08;
  d.inserida = [antigo, marcaNumero](GrelhaLinhas &g, int linha) {
    g.Poe(linha, QStringLiteral("TipoAJDT"), QStringLiteral("A"));
    if (!antigo)
      g.Poe(linha, QStringLiteral("LocalRendAJDT"), QStringLiteral("C"));
    const int ano = Cls2004Ano::atual().Ano().trimmed().toInt();
    if (antigo && ano > 0)
      g.Poe(linha, QStringLiteral("AnoAJDT"), ano);
    g.Poe(linha, QStringLiteral("ManualAJDT"), marcaNumero && linha == g.Quantas() - 1 ? linha + 1 : 1);
  };
  for (const ColunaLinha &c : d.colunas)
    if (c.visivel && c.tipo == GridValueType::Money) {
      // The amounts' and the years' boxes: Enter takes the value and leaves the grid on the cell, Tab on the next
      // column, neither opening another editor.
      d.fechaNaCelula << c.coluna;
      // Version 04 marks the card at every amount typed, the same amount again too.
      if (v == Versao::V04)
        d.alteraSempreEm << c.coluna;
    }
  // Versions 04, 06 and 09 show the unit " €" inside an amount's editor (not the number of earlier years').
  if (v == Versao::V04 || v == Versao::V06 || v == Versao::V09)
    for (ColunaLinha &c : d.colunas)
      if (c.visivel && c.tipo == GridValueType::Money && c.coluna != QLatin1String("NAnosAntAJDT"))
        c.unidadeEditor = QStringLiteral(" €");
  d.aceita = regraDoValor(antigo, marcaNumero);
  return d;
}

void botoesDasLinhas(QWidget *pagina, const GrelhaLinhas::NaJanela &g) {
  auto *lp = pagina ? qobject_cast<QBoxLayout *>(pagina->layout()) : nullptr;
  auto *grelha = pagina ? pagina->findChild<LayoutGrid *>(QStringLiteral("GridRend")) : nullptr;
  if (!lp)
    return;
  auto *coluna = new QVBoxLayout;
  const struct {
    const char *legenda;
    void (*accao)(GrelhaLinhas &);
  } linhas[] = {{"Inserir uma nova linha", [](GrelhaLinhas &l) { l.InsereLinha(); }},
                {"Eliminar uma linha", [](GrelhaLinhas &l) { l.RemoveLinha(); }},
                {"Acrescentar uma nova linha", [](GrelhaLinhas &l) {
                   // A new last line, made current.
                   l.InsereLinha(true);
                   l.Grelha()->setCurrentRow(l.Quantas() - 1);
                   l.Grelha()->tableView()->setFocus();
                 }}};
  for (int i = 0; i < 3; ++i) {
    auto *bt = new QPushButton(pagina);
    bt->setObjectName(QStringLiteral("btGrelha_%1").arg(i));
    bt->setAutoDefault(false);
    bt->setFixedWidth(bt->sizeHint().height());
    auto *rotulo = new QLabel(QString::fromUtf8(linhas[i].legenda), pagina);
    rotulo->setObjectName(QStringLiteral("Label9_%1").arg(i));
    bt->setAccessibleName(rotulo->text());
    QObject::connect(bt, &QPushButton::clicked, pagina, [g, accao = linhas[i].accao] {
      if (*g && (*g)->Grelha()->isEnabled())
        accao(**g);
    });
    auto *par = new QHBoxLayout;
    par->addWidget(bt);
    par->addWidget(rotulo);
    par->addStretch(1);
    coluna->addLayout(par);
  }
  coluna->addStretch(1);
  // The grid and the buttons side by side where the grid stands (else the buttons under what the page holds).
  const int onde = grelha ? lp->indexOf(grelha) : -1;
  if (onde < 0) {
    lp->addLayout(coluna);
    return;
  }
  const int estica = lp->stretch(onde);
  lp->removeWidget(grelha);
  auto *lado = new QHBoxLayout;
  lado->addWidget(grelha, 1);
  lado->addLayout(coluna);
  lp->insertLayout(onde, lado, estica);
}

QVariantMap paraLinha(const LinhaRendimento &l, int n) {
  const auto q = [](Money m) { return QVariant::fromValue(m); };
  // An imported line has no earlier years: their income and count stay empty cells (saved as an empty amount).
  const auto vazia = [](Money m) { return m.isZero() ? QVariant() : QVariant::fromValue(m); };
  return {{QStringLiteral("NIFAJDT"), l.nif},
          {QStringLiteral("RendAnosAntAJDT"), vazia(l.rendAnosAnteriores)},
          {QStringLiteral("NAnosAntAJDT"), vazia(l.anosAnteriores)},
          {QStringLiteral("RecebidoAJDT"), q(l.recebido)},
          {QStringLiteral("TipoAJDT"), l.tipo},
          {QStringLiteral("LocalRendAJDT"), l.local},
          {QStringLiteral("RetidoAJDT"), q(l.retido)},
          {QStringLiteral("DescontosAJDT"), q(l.descontos)},
          {QStringLiteral("SindicatoAJDT"), q(l.sindicato)},
          {QStringLiteral("RetExtraAJDT"), q(l.retExtra)},
          {QStringLiteral("ManualAJDT"), l.manual},
          {QStringLiteral("AnoAJDT"), l.ano},
          {QStringLiteral("AlteradoAJDT"), l.alterado},
          {QStringLiteral("LinAJDT"), n}};
}

} // namespace frmDeclMod10v13
