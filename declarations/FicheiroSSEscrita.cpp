#include "FicheiroSS.h"
#include "FicheiroSSComum.h"

#include "LeituraLinhas.h"
#include "Preenchimento.h"
#include "core/Identificadores.h"
#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

namespace FicheiroSS {

namespace {

// The records; R2 and R3 twice: a plain declaration signs a positive amount
// "0" and a negative one "-", a reversal the other way round.
QList<Definicao> declara() {
  QList<Definicao> d;
  d << Definicao(L("R0"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R0")), Campo::constante(L("Versao"), 3, L("RC4008  01"))});
  d << Definicao(L("R1"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R1")), Campo::texto(L("NISSEmpresa"), 3, 11),
                  Campo::digitos(L("Estabelecimento"), 14, 4), Campo::texto(L("NIFEmpresa"), 18, 9),
                  Campo::texto(L("NomeEmpresa"), 27, 66).cortado(),
                  Campo::data(L("Periodo"), 93, 6, QStringLiteral("yyyyMM"))});
  for (const bool estorno : {false, true}) {
    const QChar positivo = estorno ? QLatin1Char('-') : QLatin1Char('0');
    const QChar negativo = estorno ? QLatin1Char('0') : QLatin1Char('-');
    d << Definicao(estorno ? L("R2-") : L("R2"), Comprimento,
                   {Campo::constante(L("Tipo"), 1, L("R2")), Campo::texto(L("NISSEmpresa"), 3, 11),
                    Campo::digitos(L("Estabelecimento"), 14, 4), Campo::texto(L("NISS"), 18, 11),
                    Campo::texto(L("Nome"), 29, 60).cortado(),
                    Campo::data(L("DataNascimento"), 89, 8, QStringLiteral("yyyyMMdd")).opcional(),
                    Campo::data(L("Periodo"), 97, 6, QStringLiteral("yyyyMM")), Campo::digitos(L("Dias"), 103, 3),
                    Campo::constante(L("SinalDias"), 106, QString(positivo)), Campo::texto(L("Codigo"), 108, 1),
                    Campo::centimosSinal(L("Valor"), 109, 10).sinal(positivo, negativo, true)});
    d << Definicao(estorno ? L("R3-") : L("R3"), Comprimento,
                   {Campo::constante(L("Tipo"), 1, L("R3")), Campo::texto(L("NISSEmpresa"), 3, 11),
                    Campo::digitos(L("Estabelecimento"), 14, 4), Campo::constante(L("Noves"), 18, L("99999999999")),
                    Campo::centimosSinal(L("Total"), 29, 15).sinal(positivo, negativo, true),
                    Campo::centimosSinal(L("Contribuicao"), 44, 13).sinal(positivo, negativo, true),
                    Campo::digitos(L("Taxa"), 57, 4), Campo::digitos(L("Registos"), 61, 6)});
  }
  return d;
}

const Definicao &def(const QString &nome) {
  for (const Definicao &d : definicoes())
    if (d.nome() == nome)
      return d;
  Q_UNREACHABLE();
}

// The day of a text as QDate::fromString(texto.left(10), Qt::ISODate) reads it; the usual "yyyy-MM-dd" of four-digit
// years read directly.
QDate diaIso(const QString &texto) {
  if (texto.size() >= 10 && texto.at(4) == QLatin1Char('-') && texto.at(7) == QLatin1Char('-')) {
    int v[8] = {};
    const int posicoes[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    bool digitos = true;
    for (int k = 0; k < 8 && digitos; ++k) {
      const char16_t c = texto.at(posicoes[k]).unicode();
      digitos = c >= u'0' && c <= u'9';
      v[k] = c - u'0';
    }
    const int ano = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    if (digitos && ano >= 1000)
      return QDate(ano, v[4] * 10 + v[5], v[6] * 10 + v[7]);
  }
  return QDate::fromString(texto.left(10), Qt::ISODate);
}

// The selection's order: establishment, regime, liability kind, rates, worker, class.
bool antes(const Linha &a, const Linha &b) {
  if (int c = a.estab.compare(b.estab); c != 0)
    return c < 0;
  // Most lines meet others of their own regime: equal codes need no case-blind comparison.
  if (a.codTaxa != b.codTaxa)
    if (int c = a.codTaxa.compare(b.codTaxa, Qt::CaseInsensitive); c != 0)
      return c < 0;
  if (a.sujSS != b.sujSS)
    return a.sujSS < b.sujSS;
  if (a.taxaFunc != b.taxaFunc)
    return a.taxaFunc < b.taxaFunc;
  if (a.taxaEmp != b.taxaEmp)
    return a.taxaEmp > b.taxaEmp;
  if (a.niss != b.niss)
    return a.niss < b.niss;
  return a.classe < b.classe;
}

// The rows in the order of `antes`, sorted on numbers: the establishments and regimes ranked once (regimes
// that differ only in case share a rank), the workers' NISS read as numbers when every one is eleven digits.
void ordena(QList<const Linha *> &linhas) {
  const auto niss = [](const QString &n, qint64 &v) {
    if (n.size() != 11)
      return false;
    v = 0;
    for (const QChar ch : n) {
      if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
        return false;
      v = v * 10 + (ch.unicode() - u'0');
    }
    return true;
  };
  struct Chave {
    int estab, codigo, sujSS;
    Money taxaFunc, taxaEmp;
    qint64 niss;
    int classe;
    const Linha *l;
  };
  QList<Chave> chaves;
  chaves.reserve(linhas.size());
  // The few distinct establishments and regimes, each kept once; a line's text is most often the very text of the
  // line before it (the rows share their employee's and regime's texts), which is found without comparing.
  struct Visto {
    QString texto;
    int indice;
  };
  std::vector<Visto> estabs, codigos;
  const auto indice = [](std::vector<Visto> &vistos, const QString &t) {
    for (const Visto &v : vistos)
      if (v.texto.constData() == t.constData() || v.texto == t)
        return v.indice;
    vistos.push_back({t, int(vistos.size())});
    return vistos.back().indice;
  };
  for (const Linha *l : std::as_const(linhas)) {
    qint64 n = 0;
    if (!niss(l->niss, n)) {
      std::stable_sort(linhas.begin(), linhas.end(), [](const Linha *a, const Linha *b) { return antes(*a, *b); });
      return;
    }
    chaves.append(
        {indice(estabs, l->estab), indice(codigos, l->codTaxa), l->sujSS, l->taxaFunc, l->taxaEmp, n, l->classe, l});
  }
  // Each text's rank in its order: establishments as texts, regimes blind to case (codes that differ only in case
  // share a rank).
  const auto ranks = [](std::vector<Visto> vistos, bool semCaixa) {
    std::sort(vistos.begin(), vistos.end(), [semCaixa](const Visto &a, const Visto &b) {
      return a.texto.compare(b.texto, semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) < 0;
    });
    std::vector<int> rank(vistos.size());
    for (size_t i = 0, r = 0; i < vistos.size(); ++i) {
      if (i > 0 && (semCaixa ? vistos[i].texto.compare(vistos[i - 1].texto, Qt::CaseInsensitive) != 0
                             : vistos[i].texto != vistos[i - 1].texto))
        ++r;
      rank[size_t(vistos[i].indice)] = int(r);
    }
    return rank;
  };
  const std::vector<int> rankEstab = ranks(estabs, false), rankCodigo = ranks(codigos, true);
  for (Chave &k : chaves) {
    k.estab = rankEstab[size_t(k.estab)];
    k.codigo = rankCodigo[size_t(k.codigo)];
  }
  std::stable_sort(chaves.begin(), chaves.end(), [](const Chave &a, const Chave &b) {
    return std::tie(a.estab, a.codigo, a.sujSS, a.taxaFunc, b.taxaEmp, a.niss, a.classe) <
           std::tie(b.estab, b.codigo, b.sujSS, b.taxaFunc, a.taxaEmp, b.niss, b.classe);
  });
  for (qsizetype i = 0; i < chaves.size(); ++i)
    linhas[i] = chaves.at(i).l;
}

} // namespace

const QList<Definicao> &definicoes() {
  static const QList<Definicao> d = declara();
  return d;
}

bool verificaEmpresa(const QString &nissEmpresa, const QString &nifEmpresa, int periodo, QString &niss, QString &nif,
                     QString &erro) {
  niss = Identificadores::SemEspacos(nissEmpresa.trimmed());
  nif = Identificadores::SemEspacos(nifEmpresa.trimmed());
  // Only the lengths: the numbers are the company's own, as its record holds them.
  if (niss.size() != 11)
    erro = QStringLiteral("Número de Contribuinte da SSocial da Empresa é inválido.");
  else if (nif.size() != 9)
    erro = QStringLiteral("Número Fiscal de Contribuinte da Empresa é inválido.");
  else if (periodo < 1 || periodo > 12)
    erro = QStringLiteral("Falha ao obter informações sobre período.");
  else
    return true;
  return false;
}

QString nissCompleto(const QString &niss) {
  return niss.size() > 11 ? niss.right(11) : niss.rightJustified(11, QLatin1Char('0'));
}

Money contribuicao(const Money &total, const Money &taxa) {
  return total.percent(taxa, 2, Money::Rounding::HalfUp);
}

qlonglong taxaEmDigitos(const Money &taxa) {
  return qlonglong(taxa.rounded(2, Money::Rounding::HalfUp).raw() / 100);
}

QString naPagina(const QString &nome) {
  constexpr CodePageText::CodePage pagina = CodePageText::CodePage::Windows1252;
  if (QtPrivate::isAscii(QStringView(nome)))
    return nome;
  int trocados = 0;
  CodePageText::encode(nome, pagina, &trocados);
  if (trocados == 0)
    return nome;
  QString out;
  out.reserve(nome.size());
  for (qsizetype i = 0; i < nome.size(); ++i) {
    const QChar c = nome.at(i);
    if (c.isSurrogate()) {
      out += c;
      continue;
    }
    int perdidos = 0;
    CodePageText::encode(QString(c), pagina, &perdidos);
    const QString sem = perdidos > 0 ? RegistoFixo::semAcentos(QString(c)) : QString();
    int ainda = 1;
    if (!sem.isEmpty())
      CodePageText::encode(sem, pagina, &ainda);
    out += perdidos > 0 && ainda == 0 ? sem : QString(c);
  }
  return out;
}

QString textoClasseInvalida(const QString &nome, const QString &codigo) {
  return QStringLiteral("Funcionário:") + nome.left(60).leftJustified(60) + QStringLiteral("\r\n") +
         QStringLiteral("tem uma remuneração com classificação inválida:") + codigo;
}

namespace {

// Whole escudos in the file's units, as its cents fields take them.
Money emEscudos(const Money &escudos) {
  return Money::fromRaw(escudos.raw() / 100);
}

// The amounts in the file's units, as its cents fields take them: in escudo mode the digits are whole escudos,
// so an amount goes in as its hundredth; an escudo year's euro model converts each amount to whole cents.
Money noFicheiro(Moeda moeda, Money v) {
  switch (moeda) {
  case Moeda::Euros:
    break;
  case Moeda::EscudosEmEuros: {
    const Money centimos =
        CV2004RotinasBase::ArredondaMoeda((v * 100).divide(CV2004RotinasBase::TaxaEscudo).value_or(Money()), 0);
    return Money::fromRaw(centimos.raw() / 100);
  }
  case Moeda::Escudos:
    return emEscudos(CV2004RotinasBase::ArredondaMoeda(v, 0));
  }
  return v;
}

// The rows the kind declares, in the file's order (pointers: the rows are large). A row the file cannot declare
// (no regime, no establishment, no class) is left out, and its liable amount named in `avisos`.
QList<const Linha *> declaradas(const QList<Linha> &todas, Tipo tipo, QStringList &avisos) {
  QList<const Linha *> linhas;
  for (const Linha &l : todas) {
    const bool suporte = l.sujSS > 1;
    if ((tipo == Tipo::Normal || tipo == Tipo::EstornoNormal) && suporte)
      continue;
    if ((tipo == Tipo::Autonoma || tipo == Tipo::EstornoAutonoma) && !suporte)
      continue;
    const QString falta = !l.falta.isEmpty() ? l.falta
                          : l.codTaxa.trimmed().isEmpty()
                              ? QStringLiteral("o regime de Segurança Social não tem código")
                              : QString();
    if (falta.isEmpty())
      linhas << &l;
    else if (l.totalSujeito != Money())
      avisos << (QStringLiteral("Funcionário %1 %2: %3 (%4 sujeitos a Segurança Social ficam por declarar).")
                     .arg(l.numPessoa, l.nome, falta,
                          l.totalSujeito.toString(2).replace(QLatin1Char('.'), QLatin1Char(','))));
  }
  ordena(linhas);
  return linhas;
}

// The days a worker's line declares: those of its kind of liability (the days paid for the classes paid by
// the day), none for a class without days, at most 30.
Money diasDeclarados(const Linha &l) {
  Money dias = l.sujSS == 2                        ? l.dias2
               : l.sujSS == 3                      ? l.dias3
               : (l.classe == 7 || l.classe == 23) ? umaCasa(l.diasRem)
                                                   : l.dias1;
  if (dias <= Money() || !classeComDias(l.classe))
    dias = Money();
  if (dias > k30)
    dias = k30;
  return dias;
}

// The combined rate of a row (the worker's and the employer's), which the file groups its rows by.
Money taxaCombinada(const Linha &l) {
  return l.taxaFunc + l.taxaEmp;
}

// A remuneration class's letter as a text, the texts made once.
const QString &textoClasse(int classe) {
  static const QStringList letras = [] {
    QStringList l;
    for (int c = 0; c <= UltimaClasse; ++c)
      l << QString(letraClasse(c));
    return l;
  }();
  // A class past the table's: "?".
  static const QString desconhecida = QStringLiteral("?");
  return classe >= 0 && classe <= UltimaClasse ? letras.at(classe) : desconhecida;
}

// What every record of the file shares: the company's numbers as written, its name, the month and the currency.
struct DadosFicheiro {
  QString niss, nif, nome;
  QDate mes;
  bool escudos = false;
};

// R1, which opens a group: the company, from the group's first row.
struct DadosR1 {
  const DadosFicheiro &f;
  const Linha &l;
};
const Preenchimento<DadosR1> &preenchimentoR1() {
  using D = DadosR1;
  static const Preenchimento<D> p{campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
                                  campo<D>("Estabelecimento", [](const D &d) { return ValorCampo(d.l.estab); }),
                                  campo<D>("NIFEmpresa", [](const D &d) { return ValorCampo(d.f.nif); }),
                                  campo<D>("NomeEmpresa", [](const D &d) { return ValorCampo(d.f.nome); }),
                                  campo<D>("Periodo", [](const D &d) { return ValorCampo(d.f.mes); })};
  return p;
}

// R2, a worker's remuneration of one class: its amount in the file's units computed before (noFicheiro).
struct DadosR2 {
  const DadosFicheiro &f;
  const Linha &l;
  Money valor;
};
const Preenchimento<DadosR2> &preenchimentoR2() {
  using D = DadosR2;
  static const Preenchimento<D> p{
      campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
      campo<D>("Estabelecimento", [](const D &d) { return ValorCampo(d.l.estab); }),
      campo<D>("NISS", [](const D &d) { return ValorCampo(nissCompleto(d.l.niss)); }),
      campo<D>("Nome", [](const D &d) { return ValorCampo(naPagina(d.l.nome)); }),
      campo<D>("DataNascimento", [](const D &d) { return ValorCampo(diaIso(d.l.dtNasc)); }),
      campo<D>("Periodo", [](const D &d) { return ValorCampo(d.f.mes); }),
      campo<D>("Dias", [](const D &d) { return ValorCampo(diasMeio(diasDeclarados(d.l))); }),
      campo<D>("Codigo", [](const D &d) { return ValorCampo(textoClasse(d.l.classe)); }),
      campo<D>("Valor", [](const D &d) { return ValorCampo(d.valor); })};
  return p;
}

// R3, which closes a group: its total and contribution, each rounded once, its rate and the count of its R2
// records.
struct DadosR3 {
  const DadosFicheiro &f;
  const QString &estab;
  Money total, contribuicao, taxa;
  int registos = 0;
};
const Preenchimento<DadosR3> &preenchimentoR3() {
  using D = DadosR3;
  static const Preenchimento<D> p{
      campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
      campo<D>("Estabelecimento", [](const D &d) { return ValorCampo(d.estab); }),
      campo<D>("Total", [](const D &d) { return ValorCampo(d.total); }),
      // In escudos: the contribution's digits followed by one "0".
      campo<D>("Contribuicao",
               [](const D &d) { return ValorCampo(d.f.escudos ? d.contribuicao * 10 : d.contribuicao); }),
      campo<D>("Taxa", [](const D &d) { return ValorCampo(taxaEmDigitos(d.taxa)); }),
      campo<D>("Registos", [](const D &d) { return ValorCampo(qlonglong(d.registos)); })};
  return p;
}

// The file's groups: consecutive rows of one establishment, regime and combined rate, each opened by its R1
// (where the row has an establishment and a regime) and closed by its R3 (where it wrote an R2) with the sum of
// its rows' amounts, unrounded, rounded once, and the contribution of that unrounded sum.
class Grupos {
public:
  Grupos(FicheiroFixo &f, const DadosFicheiro &dados, bool reverso, QList<Total> &totais)
      : f_(f), dados_(dados), r3_(reverso ? L("R3-") : L("R3")), totais_(totais) {}

  // The row starts another group (the first row always does).
  bool outro(const Linha &l, const Money &taxaLinha) const {
    return primeira_ || l.estab != estabAnt_ || l.codTaxa != codigoAnt_ || taxaLinha != taxaAnt_;
  }
  // The group of the row begun: its R1, where the row has an establishment and a regime.
  void abre(const Linha &l, const Money &taxaLinha) {
    fecha();
    if (l.estab.isEmpty() || l.codTaxa.isEmpty())
      return;
    aberto_ = true;
    estab_ = l.estab;
    codigo_ = l.codTaxa;
    taxa_ = taxaLinha;
    total_ = Money();
    registos_ = 0;
    Registo r(def(L("R1")));
    preenche(r, DadosR1{dados_, l}, preenchimentoR1());
    r.titular(l.codEstabelecimento.isEmpty()
                  ? QStringLiteral("estabelecimento nº %1 na Segurança Social").arg(l.estab)
                  : QStringLiteral("estabelecimento %1, nº %2 na Segurança Social").arg(l.codEstabelecimento, l.estab));
    f_.escreve(r);
  }
  // The row seen: the next one is compared with it.
  void segue(const Linha &l, const Money &taxaLinha) {
    primeira_ = false;
    estabAnt_ = l.estab;
    codigoAnt_ = l.codTaxa;
    taxaAnt_ = taxaLinha;
  }
  // A row's amount, unrounded (in escudo mode its escudos as held), goes into the group's total, a negative one
  // too; only an R2 record written counts.
  void soma(const Money &valor, bool escrito) {
    total_ += valor;
    if (escrito)
      ++registos_;
  }
  // A group's count of R2 records goes up to MaxRegistosGrupo; the group past it, its R3 named.
  QString excesso() const {
    return registos_ > MaxRegistosGrupo ? QStringLiteral("O grupo do estabelecimento %1, regime %2, tem mais de "
                                                         "32 767 registos de trabalhador.")
                                              .arg(estab_, codigo_)
                                        : QString();
  }
  // The open group closed: its R3, and its totals in the file's currency (whole escudos in escudo mode).
  void fecha() {
    if (!aberto_)
      return;
    aberto_ = false;
    if (registos_ == 0)
      return;
    // The total and the contribution of the unrounded sum, each rounded once to the file's unit.
    const Money total =
        dados_.escudos ? emEscudos(CV2004RotinasBase::ArredondaMoeda(total_, 0)) : RegistoFixo::comoEscrito(total_);
    const Money c =
        dados_.escudos ? emEscudos(total_.percent(taxa_, 0, Money::Rounding::HalfUp)) : contribuicao(total_, taxa_);
    Registo r(def(r3_));
    preenche(r, DadosR3{dados_, estab_, total, c, taxa_, registos_}, preenchimentoR3());
    r.titular(QStringLiteral("estabelecimento %1, regime %2").arg(estab_, codigo_));
    f_.escreve(r);
    totais_ << Total{estab_, codigo_, taxa_, dados_.escudos ? total * 100 : total, dados_.escudos ? c * 100 : c};
  }

private:
  FicheiroFixo &f_;
  const DadosFicheiro &dados_;
  const QString r3_;
  QList<Total> &totais_;
  bool aberto_ = false;
  QString estab_, codigo_;
  Money taxa_, total_;
  int registos_ = 0;
  bool primeira_ = true;
  QString estabAnt_, codigoAnt_;
  Money taxaAnt_;
};

// A row's class the file cannot take: the refusal's message, empty when it can.
QString classeRecusada(const Linha &l) {
  if (!classeValida(l.classe))
    return textoClasseInvalida(l.nome, QString(letraClasse(l.classe)));
  return QString();
}

} // namespace

bool monta(const QList<Linha> &todas, const Empresa &empresa, int periodo, Tipo tipo, FicheiroFixo &f,
           QList<Total> &totais, QString &erro, Recusa *recusa, QStringList *avisos, const Progresso &progresso) {
  totais.clear();
  QStringList porDeclarar;
  const auto recusado = [recusa](Recusa r) {
    if (recusa)
      *recusa = r;
    return false;
  };
  recusado(Recusa::Nenhuma);
  DadosFicheiro dados;
  if (!verificaEmpresa(empresa.niss, empresa.nif, periodo, dados.niss, dados.nif, erro))
    return recusado(Recusa::Empresa);
  dados.nome = naPagina(empresa.nome);
  dados.mes = QDate(empresa.ano, periodo, 1);
  dados.escudos = empresa.moeda == Moeda::Escudos;
  const bool reverso = estorno(tipo);
  const QList<const Linha *> linhas = declaradas(todas, tipo, porDeclarar);
  if (avisos)
    *avisos = porDeclarar;

  // The escudo file has no R0.
  if (empresa.moeda != Moeda::Escudos)
    f.escreve(Registo(def(L("R0"))));
  Grupos grupos(f, dados, reverso, totais);
  // One record for every worker's line: each sets all of its fields.
  Registo linhaR2(def(reverso ? L("R2-") : L("R2")));
  const int total = int(linhas.size());
  int lidas = 0;
  if (progresso)
    progresso(0, total);
  for (const Linha *p : linhas) {
    const Linha &l = *p;
    if (lidas > 0 && progresso)
      progresso(lidas, total);
    ++lidas;
    // A row with nothing liable writes nothing, nor opens a group.
    if (l.totalSujeito == Money())
      continue;
    const Money taxaLinha = taxaCombinada(l);
    if (grupos.outro(l, taxaLinha))
      grupos.abre(l, taxaLinha);
    grupos.segue(l, taxaLinha);
    if (l.codTaxa.isEmpty())
      continue;
    if (const QString recusada = classeRecusada(l); !recusada.isEmpty()) {
      erro = recusada;
      return recusado(Recusa::Classe);
    }
    const DadosR2 d{dados, l, noFicheiro(empresa.moeda, l.totalSujeito)};
    preenche(linhaR2, d, preenchimentoR2());
    linhaR2.titular(QStringLiteral("Funcionário ") % l.numPessoa % QLatin1Char(' ') % l.nome);
    // Only an amount above nothing in the file's units, before its rounding (in escudo mode the escudos as
    // held), writes an R2; a negative one lowers the group's total, which sums the amounts unrounded.
    const Money somado = empresa.moeda == Moeda::Escudos ? l.totalSujeito : d.valor;
    grupos.soma(somado, somado > Money() && f.escreve(linhaR2));
    if (const QString excesso = grupos.excesso(); !excesso.isEmpty()) {
      erro = excesso;
      return recusado(Recusa::Gravacao);
    }
  }
  if (lidas > 0 && progresso)
    progresso(lidas, total);
  grupos.fecha();
  if (f.temErros()) {
    erro = textoRecusas(f.erros());
    return recusado(Recusa::Dados);
  }
  return true;
}

bool exporta(const QList<Linha> &linhas, const Empresa &empresa, int periodo, Tipo tipo, const QString &caminho,
             QList<Total> &totais, QString &erro, Recusa *recusa, QStringList *avisos, const Progresso &progresso) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  // A refusal keeps the totals of the groups closed before it.
  if (!monta(linhas, empresa, periodo, tipo, f, totais, erro, recusa, avisos, progresso))
    return false;
  if (f.grava(caminho, erro))
    return true;
  if (recusa)
    *recusa = Recusa::Gravacao;
  totais.clear();
  return false;
}

} // namespace FicheiroSS
