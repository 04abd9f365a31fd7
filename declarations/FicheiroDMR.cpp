#include "FicheiroDMR.h"

#include "LeituraLinhas.h"
#include "Preenchimento.h"
#include "clsDMR.h"
#include "core/Identificadores.h"
#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include <QSqlQuery>
#include <QSqlRecord>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

namespace FicheiroDMR {

namespace {

QString L(const char *s) {
  return QString::fromLatin1(s);
}

Campo valor(const char *nome, int inicio, int largura) {
  return Campo::centimosSinal(QString::fromUtf8(nome), inicio, largura);
}

// A tax number: text, left, cut to its nine places; an empty one is blanks. What the authority would refuse of it
// is warned of (avisoNif), and the number written as it stands.
Campo nif(const char *nome, int inicio) {
  return Campo::texto(QString::fromUtf8(nome), inicio, 9).cortado().opcional();
}

QString U(const char *s) {
  return QString::fromUtf8(s);
}

// The fields are named as the card and its lines show them, so that a refusal names what the clerk sees.

// The income groups and rows of the summary, as the header columns name them, and their captions on the card.
const char *const kGrupos[] = {"RS", "RI", "RNS"};
const char *const kLegendasGrupos[] = {"Rend. Sujeito", "Rend. Isento", "Rend. não Sujeito"};
const char *const kLegendasLinhas[] = {"Valor dos Rendimentos", "Retensão IRS", "Contribuições Obrigatórias",
                                       "Quotizações Sindicais", "Retenção Sobretaxa"};

QString coluna(int grupo, int linha) {
  return QStringLiteral("%1%2DMR").arg(L(kGrupos[grupo])).arg(linha, 2, 10, QLatin1Char('0'));
}
// A summary box's field: its row's and its group's captions ("Valor dos Rendimentos (Rend. Sujeito)").
QString campoResumo(int grupo, int linha) {
  return QStringLiteral("%1 (%2)").arg(U(kLegendasLinhas[linha - 1]), U(kLegendasGrupos[grupo]));
}
QString campoTotal(int linha) {
  return QStringLiteral("%1 (TOTAL)").arg(U(kLegendasLinhas[linha - 1]));
}

// The header's fields, by the card's captions.
const char *const kDataTrabalho = "Data de trabalho";
const char *const kNifEmpresa = "Nº de Identificação Fiscal";
const char *const kPeriodo = "Período a que Respeita";
const char *const kRepFin = "Serviço de Finanças";
const char *const kTipo = "TIPO DE DECLARAÇÃO";
const char *const kFoiAlt = "Decl. Ap. nos termos da al. d), nº1, art. 119º do CIRS";
const char *const kDtAlt = "Data do facto que determinou a obrigação de declarar ou alterar os rendimentos já "
                           "declarados";
const char *const kNifToc = "NIF DO TÉCNICO DE CONTAS";
const char *const kNifResp = "NIF DO DECLARANTE OU RESP. LEGAL";
const char *const kContagem = "Número de registos";
// The line's fields.
const char *const kSequencia = "Sequência";
const char *const kNifLinha = "NIF do titular";
const char *const kAnoLinha = "Ano dos rendimentos de anos anteriores";
const char *const kTipoLinha = "Tipo de rendimento";
const char *const kLocalLinha = "Local de obtenção";
const char *const kNipcLinha = "NIPC da Segurança Social";

// The line's six amounts.
const char *const kAnteriores = "Rendimentos de anos anteriores";
const char *const kDoAno = "Rendimentos do ano";
const char *const kRetencao = "Retenção de IRS";
const char *const kContribuicoes = "Contribuições obrigatórias";
const char *const kQuotizacoes = "Quotizações sindicais";
const char *const kSobretaxa = "Retenção da sobretaxa";

// The six amounts of a line, with their places in "006" and in "009" and the summary row they are totalled in.
struct Valor {
  const char *nome;
  int inicio006, largura006, inicio009, largura009;
  int linhaResumo;
};
const Valor kValores[] = {{kAnteriores, 20, 15, 4, 16, 1},    {kDoAno, 39, 15, 20, 17, 1},
                          {kRetencao, 59, 14, 37, 16, 2},     {kContribuicoes, 73, 14, 53, 16, 3},
                          {kQuotizacoes, 114, 14, 69, 16, 4}, {kSobretaxa, 128, 14, 85, 16, 5}};

QList<Definicao> declara() {
  QList<Definicao> d;
  d << Definicao(L("001"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("001ASCII04")),
                  Campo::data(U(kDataTrabalho), 11, 8, QStringLiteral("yyyyMMdd"))});
  d << Definicao(L("002"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("002DMR-AT")), nif(kNifEmpresa, 10),
                  Campo::digitos(L("Ano"), 19, 4).exacto(), Campo::digitos(U(kPeriodo), 23, 2),
                  Campo::constante(L("Moeda"), 25, L("EUR"))});
  d << Definicao(L("003"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("003")), Campo::texto(U(kRepFin), 4, 4).cortado().opcional(),
                  Campo::digitos(U(kTipo), 8, 1), Campo::digitos(U(kFoiAlt), 9, 1),
                  Campo::data(U(kDtAlt), 10, 8, QStringLiteral("yyyyMMdd")).opcional(L("00000000")), nif(kNifToc, 18),
                  nif(kNifResp, 27), Campo::constante(L("Zeros"), 36, L("  0000000000000000"))});
  QList<Campo> c4{Campo::constante(L("Tipo"), 1, L("004"))};
  QList<Campo> c5{Campo::constante(L("Tipo"), 1, L("005"))};
  const int inicio[] = {4, 20, 35, 50, 65};
  const int largura[] = {16, 15, 15, 15, 15};
  for (int r = 0; r < 5; ++r) {
    c4 << Campo::centimosSinal(campoResumo(0, r + 1), inicio[r], largura[r])
       << Campo::centimosSinal(campoResumo(1, r + 1), inicio[r] + 76, largura[r]);
    c5 << Campo::centimosSinal(campoResumo(2, r + 1), inicio[r], largura[r]);
  }
  const int inicioTotal[] = {80, 97, 113, 129, 145};
  const int larguraTotal[] = {17, 16, 16, 16, 16};
  for (int r = 0; r < 5; ++r)
    c5 << Campo::centimosSinal(campoTotal(r + 1), inicioTotal[r], larguraTotal[r]);
  d << Definicao(L("004"), Comprimento, c4) << Definicao(L("005"), Comprimento, c5);

  QList<Campo> c6{Campo::constante(L("Tipo"), 1, L("006")),
                  Campo::digitos(U(kSequencia), 4, 7),
                  nif(kNifLinha, 11),
                  Campo::digitos(U(kAnoLinha), 35, 4).opcional(L("0000")),
                  Campo::texto(U(kTipoLinha), 54, 3).cortado().opcional(),
                  Campo::texto(U(kLocalLinha), 57, 2).cortado().opcional(),
                  Campo::texto(U(kNipcLinha), 87, 9),
                  Campo::constante(L("Zeros"), 96, L("000000000000000000"))};
  QList<Campo> c9{Campo::constante(L("Tipo"), 1, L("009")), Campo::digitos(U(kContagem), 101, 7)};
  for (const Valor &v : kValores) {
    c6 << valor(v.nome, v.inicio006, v.largura006);
    c9 << valor(v.nome, v.inicio009, v.largura009);
  }
  d << Definicao(L("006"), Comprimento, c6) << Definicao(L("009"), Comprimento, c9);
  d << Definicao(L("099"), Comprimento, {Campo::constante(L("Tipo"), 1, L("099")), Campo::digitos(U(kContagem), 4, 9)});
  d << Definicao(L("999"), Comprimento, {Campo::constante(L("Tipo"), 1, L("999")), Campo::digitos(U(kContagem), 4, 9)});
  return d;
}

const Definicao &def(const char *nome) {
  for (const Definicao &d : definicoes())
    if (d.nome() == QLatin1String(nome))
      return d;
  Q_UNREACHABLE();
}

// A tax number as the file holds it: without blanks and dots.
QString semPontos(const QString &texto) {
  QString s = texto.trimmed();
  return s.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
}
QString semPontos(const QVariant &v) {
  return semPontos(v.toString());
}
// A code zero-filled on the left to nine places; of a longer one, its last nine.
QString zerosNove(const QString &t) {
  return t.size() >= 9 ? t.right(9) : QString(9 - t.size(), QLatin1Char('0')) + t;
}

} // namespace

const QList<Definicao> &definicoes() {
  static const QList<Definicao> d = declara();
  return d;
}

QString nomeProposto(const QString &nifEmpresa, int ano, int mes) {
  return QStringLiteral("DMR_%1%2_%3.txt")
      .arg(nifEmpresa)
      .arg(ano, 4, 10, QLatin1Char('0'))
      .arg(mes, 2, 10, QLatin1Char('0'));
}

namespace {

// The employees by their tax numbers, read at the first refused line, so that a refusal names the employee.
struct Funcionarios {
  bool lidos = false;
  QHash<QString, QString> porNif;
};

// One writing of the file: the declaration's header row, the records as they are written, and what the line
// records leave for the summary's check and for the refusals' messages.
struct Montagem {
  Montagem(DbConnection &c, FicheiroFixo &ficheiro, QSqlRecord cabecalho, QString t)
      : cn(c), f(ficheiro), h(std::move(cabecalho)), titular(std::move(t)) {}
  DbConnection &cn;
  FicheiroFixo &f;
  QSqlRecord h;
  QString titular;
  // The summary's totals as written, and the lines' amounts as written, by group and summary row: the header's
  // totals must be the lines' sums.
  std::array<std::array<Money, 5>, 3> resumo{}, somasLinhas{};
  // The refusals of line records, by their place among the file's refusals, told again naming the employee.
  QHash<qsizetype, QString> recusasComFuncionario;
  Funcionarios funcionarios;
  qlonglong n = 0; // the line records
  // What the authority would refuse in the file written, field by field.
  QStringList avisos;
  void aviso(const char *registo, const QString &quem, const QString &campo, const QString &defeito) {
    avisos << QStringLiteral("Registo %1 (%2), campo %3: %4.").arg(L(registo), quem, campo, defeito);
  }
};

// A tax number the authority would refuse: blank, or without its check digit.
void avisoNif(Montagem &m, const char *registo, const QString &quem, const char *campo, const QString &nif) {
  if (nif.isEmpty())
    m.aviso(registo, quem, U(campo), QStringLiteral("está em branco"));
  else if (!Identificadores::NifValido(nif))
    m.aviso(registo, quem, U(campo), QStringLiteral("não é um NIF válido (%1)").arg(nif));
}

// Fills a record of the file through its table and hands it to the writer.
template <class D>
bool escreve(Montagem &m, const char *registo, const D &dados, const Preenchimento<D> &tabela, const QString &titular) {
  Registo r(def(registo));
  preenche(r, dados, tabela);
  r.titular(titular);
  return m.f.escreve(r);
}

// An amount a record holds, as it was set.
Money quantiaEm(const Registo &r, const QString &campo) {
  return r.tipado(r.definicao().indice(campo)).quantia();
}

// ---- 001 to 005, from the declaration's row and what the file takes from outside it.

// The period and the declaration's kind are checked before the filling (periodo, tipoDeclaracao).
struct Cabecalho {
  const QSqlRecord &h;
  const Dados &dados;
  qlonglong mes = 0, tipo = 0;
  QDate dataFacto{}; // a replacement declaration's

  QVariant valor(const char *coluna) const { return h.value(QString::fromLatin1(coluna)); }
};
// The sources of the headers: a column's text as held, a tax number without blanks and dots, a summary box's
// amount as its field writes it.
auto textoDe(const char *coluna) {
  return [coluna](const Cabecalho &c) { return ValorCampo(c.valor(coluna).toString()); };
}
auto nifDe(const char *coluna) {
  return [coluna](const Cabecalho &c) { return ValorCampo(semPontos(c.valor(coluna))); };
}
auto resumoDe(const QString &coluna) {
  return [coluna](const Cabecalho &c) {
    return ValorCampo(RegistoFixo::comoEscrito(Money::fromVariant(c.h.value(coluna))));
  };
}

const Preenchimento<Cabecalho> &preenchimento001() {
  using C = Cabecalho;
  static const Preenchimento<C> p = naDefinicao<C>(
      {campo<C>(kDataTrabalho, [](const C &c) { return ValorCampo(c.dados.dataTrabalho); })}, def("001"));
  return p;
}

const Preenchimento<Cabecalho> &preenchimento002() {
  using C = Cabecalho;
  static const Preenchimento<C> p = naDefinicao<C>(
      {
          campo<C>(kNifEmpresa, [](const C &c) { return ValorCampo(semPontos(c.dados.nifEmpresa)); }),
          campo<C>("Ano", [](const C &c) { return ValorCampo(qlonglong(c.dados.ano)); }),
          campo<C>(kPeriodo, dado(&C::mes)),
      },
      def("002"));
  return p;
}

// A replacement declaration (of a kind other than the first) states the date of the fact behind it.
bool substituicao(const Cabecalho &c) {
  return c.tipo != 0;
}

const Preenchimento<Cabecalho> &preenchimento003() {
  using C = Cabecalho;
  static const Preenchimento<C> p = naDefinicao<C>(
      {
          campo<C>(kRepFin, textoDe("RepFinDMR")),
          campo<C>(kTipo, [](const C &c) { return ValorCampo(qlonglong(substituicao(c) ? 2 : 1)); }),
          campo<C>(kFoiAlt,
                   [](const C &c) { return ValorCampo(qlonglong(c.valor("FoiAltDMR").toInt() != 0 ? 3 : 0)); }),
          campo<C>(kNifToc, nifDe("NIFTocDMR")),
          campo<C>(kNifResp, nifDe("NIFRespDMR")),
          campoSe<C>(kDtAlt, substituicao, dado(&C::dataFacto)),
      },
      def("003"));
  return p;
}

// The summary's boxes of the groups a record holds, row by row, each from its column of the declaration.
Preenchimento<Cabecalho> caixasResumo(std::initializer_list<int> grupos) {
  Preenchimento<Cabecalho> p;
  for (int linha = 1; linha <= 5; ++linha)
    for (const int g : grupos)
      p.push_back(campo<Cabecalho>(campoResumo(g, linha), resumoDe(coluna(g, linha))));
  return p;
}
const Preenchimento<Cabecalho> &preenchimento004() {
  static const Preenchimento<Cabecalho> p = naDefinicao(caixasResumo({0, 1}), def("004"));
  return p;
}
const Preenchimento<Cabecalho> &preenchimento005() {
  static const Preenchimento<Cabecalho> p = naDefinicao(caixasResumo({2}), def("005"));
  return p;
}

// The month of the declaration, from 1 to 12.
void periodo(Montagem &m, Cabecalho &c) {
  c.mes = c.valor("NumPeriodo").toInt();
  if (c.mes < 1 || c.mes > 12)
    m.aviso("002", m.titular, U(kPeriodo), QStringLiteral("o mês da declaração não é de 1 a 12 (%1)").arg(c.mes));
}

// The declaration's kind; a replacement declaration's date of the fact, today's where none is held. A date
// that does not read is written as zeros and warned of.
void tipoDeclaracao(Montagem &m, Cabecalho &c) {
  c.tipo = c.valor("TipoDMR").toInt();
  if (!substituicao(c))
    return;
  const QString texto = c.valor("DtAltDMR").toString();
  c.dataFacto = CV2004RotinasBase::TextoParaData(texto.trimmed(), Relogio::sistema().hoje());
  if (!c.dataFacto.isValid())
    m.aviso("003", m.titular, U(kDtAlt),
            QStringLiteral("a declaração de substituição não tem a data da alteração (\"%1\"), escrita como "
                           "00000000")
                .arg(texto));
}

// The tax office's code of four digits, and the company's, the accountant's and the representative's numbers.
void avisosCabecalho(Montagem &m, const Cabecalho &c) {
  const QString repFin = c.valor("RepFinDMR").toString().trimmed();
  if (repFin.isEmpty())
    m.aviso("003", m.titular, U(kRepFin), QStringLiteral("está em branco"));
  else if (repFin.size() != 4 || !std::all_of(repFin.cbegin(), repFin.cend(), [](QChar ch) { return ch.isDigit(); }))
    m.aviso("003", m.titular, U(kRepFin), QStringLiteral("%1 não tem 4 algarismos").arg(repFin));
  avisoNif(m, "002", QStringLiteral("empresa"), kNifEmpresa, semPontos(c.dados.nifEmpresa));
  avisoNif(m, "003", m.titular, kNifToc, semPontos(c.valor("NIFTocDMR")));
  avisoNif(m, "003", m.titular, kNifResp, semPontos(c.valor("NIFRespDMR")));
}

// 001, 002 and 003: the working date, the company and period, the declaration's kind and its people.
void cabecalhos(Montagem &m, Cabecalho &c) {
  escreve(m, "001", c, preenchimento001(), m.titular);
  periodo(m, c);
  escreve(m, "002", c, preenchimento002(), QStringLiteral("empresa"));
  tipoDeclaracao(m, c);
  escreve(m, "003", c, preenchimento003(), m.titular);
  avisosCabecalho(m, c);
}

// The summary's totals as written, kept for their check against the lines, and 005's grand totals: the three
// groups' stored amounts added as they are, the sum rounded once when it is written.
void totaisResumo(Montagem &m, const Cabecalho &c, const Registo &r4, Registo &r5) {
  for (int linha = 1; linha <= 5; ++linha) {
    Money total;
    for (int g = 0; g < 3; ++g) {
      m.resumo[size_t(g)][size_t(linha - 1)] = quantiaEm(g == 2 ? r5 : r4, campoResumo(g, linha));
      total += Money::fromVariant(c.h.value(coluna(g, linha)));
    }
    r5.set(campoTotal(linha), total);
  }
}

// 004 and 005: the summary.
void resumo(Montagem &m, const Cabecalho &c) {
  Registo r4(def("004")), r5(def("005"));
  preenche(r4, c, preenchimento004());
  preenche(r5, c, preenchimento005());
  totaisResumo(m, c, r4, r5);
  r4.titular(m.titular);
  r5.titular(m.titular);
  m.f.escreve(r4);
  m.f.escreve(r5);
}

// ---- 006, from the declaration's lines.

// The columns of the lines, in the order the statement reads them.
enum ColunaLinha {
  NIFLin,
  RAnoALin,
  VAnoALin,
  VRendLin,
  TRendLin,
  LRendLin,
  RetRendLin,
  VSSRendLin,
  NIPCSSLin,
  SindicatoLin,
  RetSTaxaLin
};
const char *const kColunasLinha[] = {"NIFLin",     "RAnoALin",   "VAnoALin",  "VRendLin",     "TRendLin",   "LRendLin",
                                     "RetRendLin", "VSSRendLin", "NIPCSSLin", "SindicatoLin", "RetSTaxaLin"};
static_assert(std::size(kColunasLinha) == RetSTaxaLin + 1);

QString leituraLinhas() {
  QStringList colunas;
  for (const char *c : kColunasLinha)
    colunas << L(c);
  return QStringLiteral("SELECT %1 FROM DMRLinha WHERE IdDMR = ? ORDER BY NIFLin, RAnoALin, TRendLin, LRendLin")
      .arg(colunas.join(QStringLiteral(", ")));
}

// The texts of the columns that hold few of them (the years, places, the Segurança Social's numbers): what is made
// of each text, made once (Repetidos).
struct TextosLinhas {
  Repetidos<QString> anos, locais, nipcs;
};

// A line read: the reader on it, and what is made of it before the filling (linhaLida): its place in the file, its
// holder and the income type with its group.
struct LinhaLida {
  LeituraDireta &q;
  TextosLinhas &textos;
  qlonglong sequencia = 0;
  QString nif{}, titular{}, tipo{};
  GrupoDMR grupo = GrupoDMR::Nenhum;
  std::string nifBytes{}; // the holder's number as read, made again only when a line's is not the last line's
  QString nifAvisado{};   // the last holder whose number was looked at for the warnings
  Repetidos<std::pair<QString, GrupoDMR>> tipos{};
};

// The sources of a line: a column's amount, or what is made of a column of few texts.
// A line's amount in whole cents, cut towards minus infinity (10.019 gives 10.01, -0.005 gives -0.01).
Money centimoAbaixo(Money m) {
  constexpr int64_t centimo = Money::Unit / 100;
  int64_t c = m.raw() / centimo;
  if (m.raw() % centimo < 0)
    --c;
  return Money::fromRaw(c * centimo);
}
auto quantiaDe(ColunaLinha col) {
  return [col](const LinhaLida &l) { return ValorCampo(centimoAbaixo(dinheiro(l.q, col))); };
}
template <class Faz> auto repetidoDe(ColunaLinha col, Repetidos<QString> TextosLinhas::*textos, Faz faz) {
  return [col, textos, faz](const LinhaLida &l) { return ValorCampo((l.textos.*textos).de(l.q, col, faz)); };
}

QString comoTexto(const QString &t) {
  return t;
}
// The year of income of an earlier year; none for the declared year's ("0" or nothing).
QString anoAnterior(const QString &t) {
  const QString ano = t.trimmed();
  return ano.isEmpty() || ano == QLatin1String("0") ? QString() : ano;
}

const Preenchimento<LinhaLida> &preenchimento006() {
  using LL = LinhaLida;
  const auto nipc = [](const QString &t) { return zerosNove(semPontos(t)); };
  static const Preenchimento<LL> p = naDefinicao<LL>(
      {
          campo<LL>(kSequencia, dado(&LL::sequencia)),
          campo<LL>(kNifLinha, dado(&LL::nif)),
          campo<LL>(kAnoLinha, repetidoDe(RAnoALin, &TextosLinhas::anos, anoAnterior)),
          campo<LL>(kTipoLinha, dado(&LL::tipo)),
          campo<LL>(kLocalLinha, repetidoDe(LRendLin, &TextosLinhas::locais, comoTexto)),
          campo<LL>(kNipcLinha, repetidoDe(NIPCSSLin, &TextosLinhas::nipcs, nipc)),
          campo<LL>(kAnteriores, quantiaDe(VAnoALin)),
          campo<LL>(kDoAno, quantiaDe(VRendLin)),
          campo<LL>(kRetencao, quantiaDe(RetRendLin)),
          campo<LL>(kContribuicoes, quantiaDe(VSSRendLin)),
          campo<LL>(kQuotizacoes, quantiaDe(SindicatoLin)),
          campo<LL>(kSobretaxa, quantiaDe(RetSTaxaLin)),
      },
      def("006"));
  return p;
}

// The line's place, its holder's number and the record's holder (made again only when the line's number is not
// the last line's: the lines come by tax number), and its income type with the group it is totalled in.
void linhaLida(LinhaLida &l) {
  const QByteArrayView b = l.q.bytesTexto(NIFLin);
  if (l.sequencia == 0 || std::string_view(b.data(), size_t(b.size())) != l.nifBytes) {
    l.nifBytes.assign(b.data(), size_t(b.size()));
    l.nif = semPontos(QString::fromUtf8(b));
    l.titular = l.nif.isEmpty() ? QStringLiteral("NIF vazio") : QStringLiteral("NIF ") + l.nif;
  }
  ++l.sequencia;
  const auto &[tipo, grupo] =
      l.tipos.de(l.q, TRendLin, [](const QString &t) { return std::pair(t, classificaRendimentoDMR(t.trimmed())); });
  l.tipo = tipo;
  l.grupo = grupo;
}

// The line's amounts as written, added to its group's sums for the summary's check.
void somaLinha(Montagem &m, const Registo &r6, GrupoDMR grupo) {
  if (grupo == GrupoDMR::Nenhum)
    return;
  static const auto indices = [] {
    std::array<int, std::size(kValores)> i{};
    for (size_t k = 0; k < i.size(); ++k)
      i[k] = def("006").indice(U(kValores[k].nome));
    return i;
  }();
  const QList<Campo> &campos = r6.definicao().campos();
  for (size_t k = 0; k < indices.size(); ++k)
    m.somasLinhas[size_t(grupo)][size_t(kValores[k].linhaResumo - 1)] +=
        RegistoFixo::comoEscrito(campos.at(indices[k]), r6.tipado(indices[k]).quantia());
}

// A refused line told again naming the employee of its tax number, where there is one.
void recusaComFuncionario(Montagem &m, const Registo &r6, const QString &nif, qsizetype antes) {
  if (nif.isEmpty())
    return;
  Funcionarios &fs = m.funcionarios;
  if (!fs.lidos) {
    fs.lidos = true;
    LeituraDireta p(m.cn, QStringLiteral("SELECT NumPessoa, NomePessoa, CTRPessoa FROM Funcionario "
                                         "ORDER BY IdPessoa"));
    while (p.next()) {
      const QString chave = semPontos(texto(p, 2));
      if (!chave.isEmpty() && !fs.porNif.contains(chave))
        fs.porNif.insert(
            chave,
            QStringLiteral("funcionário %1 %2, NIF %3").arg(texto(p, 0).trimmed(), texto(p, 1).trimmed(), chave));
    }
  }
  QString linha, mensagem;
  if (const auto i = fs.porNif.constFind(nif); i != fs.porNif.constEnd() && m.f.erros().size() > antes)
    if (!FicheiroFixo::formata(Registo(r6).titular(*i), linha, mensagem))
      m.recusasComFuncionario.insert(antes, mensagem);
}

// 006: one record for every line, in the order of the holders' tax numbers.
void linhas(Montagem &m, LeituraDireta &q) {
  const Preenchimento<LinhaLida> &tabela = preenchimento006();
  TextosLinhas textos;
  LinhaLida l{q, textos};
  // One record for every line: each sets all of its fields, in the order of the record's fields.
  Registo r6(def("006"));
  while (q.next()) {
    linhaLida(l);
    preenche(r6, l, tabela);
    r6.titular(l.titular);
    somaLinha(m, r6, l.grupo);
    const qsizetype antes = m.f.erros().size();
    if (!m.f.escreve(r6))
      recusaComFuncionario(m, r6, l.nif, antes);
    if (l.sequencia == 1 || l.nif != l.nifAvisado) {
      l.nifAvisado = l.nif;
      avisoNif(m, "006", l.titular, kNifLinha, l.nif);
    }
  }
  m.n = l.sequencia;
}

// Every total of the summary is the sum of the lines as they are written.
void confereResumo(Montagem &m) {
  for (int g = 0; g < 3; ++g)
    for (int linha = 1; linha <= 5; ++linha) {
      const Money cabecalho = m.resumo[size_t(g)][size_t(linha - 1)],
                  linhas = m.somasLinhas[size_t(g)][size_t(linha - 1)];
      if (cabecalho != linhas)
        m.aviso(g == 2 ? "005" : "004", m.titular, campoResumo(g, linha),
                QStringLiteral("o total %1 não é a soma das linhas da declaração (%2); processe a declaração de novo")
                    .arg(cabecalho.toString(2), linhas.toString(2)));
    }
}

// ---- 009, 099 and 999, from the lines as written.

struct Fecho {
  const FicheiroFixo &f;
  qlonglong linhas = 0;
};

// The sources of the closing records: the sum of a field of the lines as written, and the count of the line
// records with k records more.
auto somaDe(const char *campo) {
  return [nome = U(campo)](const Fecho &d) { return ValorCampo(d.f.soma(L("006"), nome)); };
}
auto contagem(qlonglong k) {
  return [k](const Fecho &d) { return ValorCampo(d.linhas + k); };
}

// Each amount of the lines totalled in its own field, then the count.
const Preenchimento<Fecho> &preenchimento009() {
  static const Preenchimento<Fecho> p = [] {
    Preenchimento<Fecho> t;
    for (const Valor &v : kValores)
      t.push_back(campo<Fecho>(v.nome, somaDe(v.nome)));
    t.push_back(campo<Fecho>(kContagem, contagem(2)));
    return naDefinicao(std::move(t), def("009"));
  }();
  return p;
}
const Preenchimento<Fecho> &preenchimento099() {
  using F = Fecho;
  static const Preenchimento<F> p = naDefinicao<F>({campo<F>(kContagem, contagem(4))}, def("099"));
  return p;
}
const Preenchimento<Fecho> &preenchimento999() {
  using F = Fecho;
  static const Preenchimento<F> p = naDefinicao<F>({campo<F>(kContagem, contagem(6))}, def("999"));
  return p;
}

// 009, 099 and 999: the lines' totals and the counts of records.
void fecho(Montagem &m) {
  const Fecho d{m.f, m.n};
  escreve(m, "009", d, preenchimento009(), m.titular);
  escreve(m, "099", d, preenchimento099(), m.titular);
  escreve(m, "999", d, preenchimento999(), m.titular);
}

} // namespace

bool monta(DbConnection &cn, const QString &codDMR, const Dados &dados, FicheiroFixo &f, QString &erro,
           QStringList *avisos) {
  QSqlQuery cab;
  if (!cn.query(cab, QStringLiteral("SELECT * FROM DMR WHERE CodDMR = ?"), {codDMR})) {
    erro = cn.lastError();
    return false;
  }
  if (!cab.next()) {
    erro = QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA");
    return false;
  }
  const int idDMR = cab.value(QStringLiteral("IdDMR")).toInt();
  LeituraDireta q(cn, leituraLinhas(), {idDMR});
  if (!lido(cn, q)) {
    erro = cn.lastError();
    return false;
  }
  Montagem m(cn, f, cab.record(), QStringLiteral("declaração ") + codDMR.trimmed());
  Cabecalho c{m.h, dados};
  cabecalhos(m, c);
  resumo(m, c);
  linhas(m, q);

  // A read that failed midway would give a file of part of the lines, consistent with itself.
  if (!q.ok()) {
    erro = QStringLiteral("FALHA AO LER AS LINHAS DA DECLARAÇÃO: o ficheiro não foi gravado.\n") + q.erro();
    return false;
  }
  if (m.n == 0) {
    erro = QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA");
    return false;
  }
  confereResumo(m);
  fecho(m);
  if (f.temErros()) {
    QStringList erros = f.erros();
    for (auto i = m.recusasComFuncionario.cbegin(); i != m.recusasComFuncionario.cend(); ++i)
      erros[i.key()] = i.value();
    erro = QStringLiteral("O ficheiro não foi gravado:\n") + erros.join(QLatin1Char('\n'));
    return false;
  }
  if (avisos)
    *avisos = m.avisos;
  return true;
}

bool exporta(DbConnection &cn, const QString &codDMR, const Dados &d, const QString &caminho, QString &erro,
             QStringList *avisos) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  if (!monta(cn, codDMR, d, f, erro, avisos))
    return false;
  return f.grava(caminho, erro);
}

} // namespace FicheiroDMR
