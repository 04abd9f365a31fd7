#include "FicheiroSS.h"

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
using RegistoFixo::Verifica;

namespace FicheiroSS {

namespace {

QString L(const char *s) {
  return QString::fromLatin1(s);
}

const Money k30 = Money::fromInt(30);

Money umaCasa(Money m) {
  return m.rounded(1, Money::Rounding::HalfUp);
}

// The records; R2 and R3 twice: a plain declaration signs a positive amount
// "0" and a negative one "-", a reversal the other way round.
QList<Definicao> declara() {
  QList<Definicao> d;
  d << Definicao(L("R0"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R0")), Campo::constante(L("Versao"), 3, L("RC4008  01"))});
  d << Definicao(
      L("R1"), Comprimento,
      {Campo::constante(L("Tipo"), 1, L("R1")), Campo::digitos(L("NISSEmpresa"), 3, 11).verificado(Verifica::Niss),
       Campo::digitos(L("Estabelecimento"), 14, 4), Campo::digitos(L("NIFEmpresa"), 18, 9).verificado(Verifica::Nif),
       Campo::texto(L("NomeEmpresa"), 27, 66).maiusculo().cortado(),
       Campo::data(L("Periodo"), 93, 6, QStringLiteral("yyyyMM"))});
  for (const bool estorno : {false, true}) {
    const QChar positivo = estorno ? QLatin1Char('-') : QLatin1Char('0');
    const QChar negativo = estorno ? QLatin1Char('0') : QLatin1Char('-');
    d << Definicao(
        estorno ? L("R2-") : L("R2"), Comprimento,
        {Campo::constante(L("Tipo"), 1, L("R2")), Campo::digitos(L("NISSEmpresa"), 3, 11).verificado(Verifica::Niss),
         Campo::digitos(L("Estabelecimento"), 14, 4), Campo::digitos(L("NISS"), 18, 11).verificado(Verifica::Niss),
         Campo::texto(L("Nome"), 29, 60).maiusculo().cortado(),
         Campo::data(L("DataNascimento"), 89, 8, QStringLiteral("yyyyMMdd")),
         Campo::data(L("Periodo"), 97, 6, QStringLiteral("yyyyMM")), Campo::digitos(L("Dias"), 103, 3),
         Campo::constante(L("SinalDias"), 106, QString(positivo)), Campo::texto(L("Codigo"), 108, 1),
         Campo::centimosSinal(L("Valor"), 109, 10).sinal(positivo, negativo, true)});
    d << Definicao(estorno ? L("R3-") : L("R3"), Comprimento,
                   {Campo::constante(L("Tipo"), 1, L("R3")),
                    Campo::digitos(L("NISSEmpresa"), 3, 11).verificado(Verifica::Niss),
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

bool estorno(Tipo t) {
  return int(t) > 2;
}

const QList<Definicao> &definicoes() {
  static const QList<Definicao> d = declara();
  return d;
}

QString diasMeio(Money dias) {
  const int64_t raw = dias.raw();
  const int64_t n = raw / Money::Unit;
  const int64_t t =
      Money::fromRaw((raw - n * Money::Unit) * 10).rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit;
  const int x2 = t <= 2 ? 0 : (t <= 7 ? 1 : 2); // the added fraction, in halves
  const int64_t v = n * 10 + x2 * 5;
  if (v < 0 || v > 999)
    return QString::number(v).rightJustified(3, QLatin1Char('0'));
  const char16_t d[3] = {char16_t(u'0' + v / 100), char16_t(u'0' + v / 10 % 10), char16_t(u'0' + v % 10)};
  return QString(reinterpret_cast<const QChar *>(d), 3);
}

QString textoRecusas(const QStringList &erros) {
  // The first few, and how many more: a company of many employees lacking a number is told so in one screen.
  constexpr int Mostrados = 10;
  QString erro = QStringLiteral("O ficheiro não foi gravado:\n") + erros.mid(0, Mostrados).join(QLatin1Char('\n'));
  if (const qsizetype mais = erros.size() - Mostrados; mais > 0)
    erro += mais == 1 ? QStringLiteral("\ne mais 1 erro.") : QStringLiteral("\ne mais %1 erros.").arg(mais);
  return erro;
}

QChar letraClasse(int classe) {
  static const char tabela[] = {'P', 'C', 'F', 'N', 'X', '0', '1', '2', '6', '8', '9', 'R',
                                'B', 'E', 'S', 'T', 'D', 'G', 'H', 'A', 'B', 'M', 'O', 'I'};
  if (classe < 0 || classe >= int(sizeof(tabela)))
    return QLatin1Char('?');
  return QLatin1Char(tabela[classe]);
}

bool classeComDias(int classe) {
  return classe == 0 || classe == 7 || classe == 23;
}

bool classeValida(int classe) {
  return !(classe == 5 || classe == 6 || classe == 9 || classe == 12 || classe == 13 || classe == 17);
}

QString nomeProposto(const QString &nif, int ano, int periodo) {
  return QStringLiteral("%1%2%3.txt")
      .arg(Identificadores::SemEspacos(nif.trimmed()))
      .arg(ano)
      .arg(periodo, 2, 10, QLatin1Char('0'));
}

EstadoPeriodo verificaPeriodo(DbConnection &cn, int periodo, int idSeguradora, QString &erro) {
  const auto falha = [&cn, &erro] {
    erro = cn.lastError();
    return EstadoPeriodo::Falha;
  };
  QString nome = QString::number(periodo);
  int processados = 0;
  {
    LeituraDireta q(cn,
                    QStringLiteral("SELECT MAX(P.DescPeriodo), (SELECT COUNT(*) FROM Recibos R WHERE R.NumPeriodo = ? "
                                   "AND COALESCE(R.EstadoRecibo, 0) <> 0) FROM Periodo P WHERE P.NumPeriodo = ?"),
                    {periodo, periodo});
    if (!lido(cn, q))
      return falha();
    if (q.next()) {
      const QString desc = q.value(0).toString().trimmed();
      if (!desc.isEmpty())
        nome += QStringLiteral(" (%1)").arg(desc);
      processados = inteiro(q, 1);
    }
  }
  QString sql = QStringLiteral("SELECT F.NumPessoa, F.NomePessoa FROM Recibos R INNER JOIN Funcionario F ON "
                               "F.IdPessoa = R.IdPessoa WHERE R.NumPeriodo = ? AND COALESCE(R.EstadoRecibo, 0) = 0");
  QVariantList params{periodo};
  if (idSeguradora != 0) {
    sql += QStringLiteral(" AND F.IdSeguradora = ?");
    params << idSeguradora;
  }
  sql += QStringLiteral(" ORDER BY F.NumPessoa, R.IdRecibo");
  QStringList abertos;
  qsizetype mais = 0;
  {
    LeituraDireta q(cn, sql, params);
    if (!lido(cn, q))
      return falha();
    constexpr int Nomeados = 10;
    while (q.next()) {
      const QString f = QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
      if (abertos.contains(f))
        continue;
      if (abertos.size() < Nomeados)
        abertos << f;
      else
        ++mais;
    }
    if (!q.ok()) {
      erro = q.erro();
      return EstadoPeriodo::Falha;
    }
  }
  if (!abertos.isEmpty()) {
    erro = QStringLiteral("O período %1 tem recibos por processar, dos funcionários: %2%3.\nProcesse-os antes de "
                          "criar o ficheiro: nada foi gravado.")
               .arg(nome, abertos.join(QStringLiteral(", ")),
                    mais > 0 ? QStringLiteral(" e mais %1").arg(mais) : QString());
    return EstadoPeriodo::Recusado;
  }
  if (processados == 0) {
    erro = QStringLiteral("O período %1 não está processado: não tem recibos processados.\nProcesse-o antes de "
                          "criar o ficheiro: nada foi gravado.")
               .arg(nome);
    return EstadoPeriodo::Recusado;
  }
  return EstadoPeriodo::Pronto;
}

namespace {

std::string chaveTexto(LeituraDireta &r, int i) {
  const QByteArrayView b = r.bytesTexto(i);
  return std::string(b.data(), size_t(b.size()));
}

// A row's id, false for a null (which matches no row).
bool idDe(const LeituraDireta &r, int i, qint64 &n) {
  if (r.inteiro(i, n))
    return true;
  const QVariant v = r.value(i);
  n = v.toLongLong();
  return !v.isNull();
}

// The columns of the read of the liable slip lines (Preparacao::leLinhas).
enum ColunaLinha {
  cPessoa = 0,
  cRegime = 1,
  cVencBase = 2,
  cCodigo = 3,
  cDesconto = 4,
  cSujeito = 5,
  cTaxaFunc = 6,
  cTaxaEmp = 7,
  cValorFunc = 8,
  cValorEmp = 9,
  cDiasRem = 10,
  cDiasDescontar = 11,
  cAssiduidade = 12,
  cSujSS = 13,
  cRecibo = 14,
  cCodigoReal = 15,
  cNumPessoa = 16,
  cNome = 17,
  cNascimento = 18,
  cNiss = 19,
  cDiasMensais = 20,
  cEstabelecimento = 21
};

// The preparation of the period's rows, step by step: the reference tables, the absences' days, the liable lines
// summed into their groups, then the rows with their days, as the window chooses them.
class Preparacao {
public:
  Preparacao(DbConnection &cn, int periodo, const Filtro &filtro, QString &erro)
      : cn_(cn), periodo_(periodo), filtro_(filtro), erro_(erro) {}

  bool leReferencias();
  bool leDiasFaltas();
  bool leLinhas();
  void entrega(QList<Linha> &linhas);

private:
  struct Regime {
    QString codigo, descricao;
  };
  struct Estabelecimento {
    QString nss, codigo;
  };
  // A group's key: employee, regime, class, rates, liability kind, base pay.
  using Chave = std::tuple<int, QString, int, Money, Money, int, Money>;
  struct Grupo {
    Linha l;
    QString descTaxa;
    Extremo diasRem, diasDescontar, assiduidade, diasFaltas;
  };
  // A line read, with what it is matched to.
  struct Lida {
    qint64 idRegime = 0, idEstabelecimento = 0;
    bool temRegime = false, temEstab = false, semCodigo = false;
    std::unordered_map<qint64, Regime>::const_iterator regime;
    std::unordered_map<qint64, Estabelecimento>::const_iterator estabelecimento;
    std::unordered_map<std::string, int>::const_iterator classe;
    const QString *codRegime = nullptr, *codEstab = nullptr;
    int sujSS = 0;
  };

  bool falhou(const LeituraDireta &r) {
    erro_ = r.erro();
    return false;
  }
  // Each row of a short read, handed over as it comes; false with the message on a failure.
  template <class F> bool le(const QString &sql, const QVariantList &params, const F &linha) {
    LeituraDireta q(cn_, sql, params);
    if (!lido(cn_, q))
      return falhou(q);
    while (q.next())
      linha(q);
    return q.ok() || falhou(q);
  }
  bool escolhida(const QString *codigo, const QString *codEstab) const;
  QString falta(LeituraDireta &q, const Lida &d) const;
  void omite(LeituraDireta &q, const Lida &d, const QString &falta);
  void soma(LeituraDireta &q, const Lida &d, int classe);
  static void reparteDias(QList<Linha> &linhas);

  DbConnection &cn_;
  const int periodo_;
  const Filtro &filtro_;
  QString &erro_;
  // The few rows of the reference tables the lines are matched to, read apart and looked up here: the regimes, the
  // establishments, and the pay codes that declare a remuneration class with that class. The read of the lines
  // then joins only the slip tables, which spares the server a join and the same texts on every line.
  std::unordered_map<qint64, Regime> regimes_;
  std::unordered_map<qint64, Estabelecimento> estabelecimentos_;
  std::unordered_map<std::string, int> classes_; // by the pay code's text
  // A support line's days: those of the slip's absence line of the absence type its code pays, by slip and code.
  std::map<std::pair<qint64, std::string>, Money> diasFaltas_;
  SomasPorGrupo<Chave, Grupo> grupos_;
  SomasPorGrupo<int, Linha> deles_; // by employee
  // The liable amounts that cannot be declared, by employee, what they lack and liability kind: each refuses the
  // file (FicheiroSS::monta) naming the employee, unless the window's choice of regimes and establishment leaves
  // it out. What is not known (the regime or the establishment that is missing) cannot leave it out.
  SomasPorGrupo<std::tuple<int, QString, int>, Linha> omissoes_;
};

bool Preparacao::leReferencias() {
  qint64 n = 0;
  return le(QStringLiteral("SELECT IdSegSocial, CodSegSocial, DescSegSocial FROM SegSocial"), {},
            [&](LeituraDireta &r) {
              if (idDe(r, 0, n))
                regimes_[n] = {texto(r, 1), texto(r, 2)};
            }) &&
         le(QStringLiteral("SELECT IdEstabelecimento, COALESCE(NSSEstabelecimento, ''), CodEstabelecimento FROM "
                           "Estabelecimento"),
            {},
            [&](LeituraDireta &r) {
              if (idDe(r, 0, n))
                estabelecimentos_[n] = {texto(r, 1).trimmed(), texto(r, 2).trimmed()};
            }) &&
         le(QStringLiteral("SELECT C.CodRem, COALESCE(LS.TipoLinhaSS, 0) FROM CodRemuneracoes C INNER JOIN "
                           "LinhasMapaSS LS ON LS.IdTipoLinhaSS = C.IdTipoLinhaSS WHERE C.CodRem IS NOT NULL"),
            {}, [&](LeituraDireta &r) { classes_[chaveTexto(r, 0)] = inteiro(r, 1); });
}

bool Preparacao::leDiasFaltas() {
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral("LR.IdRecibo, CR.CodRem, MAX(LR.TRealDiasLinha)");
  leitura.linhas = true;
  leitura.juncoes = QStringLiteral("INNER JOIN TipoFalta TF ON TF.CodTipoFalta = LR.CodRemRealLinha "
                                   "INNER JOIN CodRemuneracoes CR ON CR.IdCodRem = TF.IdRemFalta ");
  leitura.condicao = QStringLiteral("LR.TipoDescontoLinha = 3");
  leitura.fim = QStringLiteral("GROUP BY LR.IdRecibo, CR.CodRem");
  qint64 n = 0;
  return leitura.le(
             cn_, periodo_, {},
             [&](LeituraDireta &r) {
               if (idDe(r, 0, n) && !r.value(1).isNull() && !r.value(2).isNull())
                 diasFaltas_[{n, chaveTexto(r, 1)}] = dinheiro(r, 2);
             },
             erro_) == LeituraRecibos::Fim::Lida;
}

bool Preparacao::escolhida(const QString *codigo, const QString *codEstab) const {
  if (codigo && (codigo->trimmed() < filtro_.de || codigo->trimmed() > filtro_.ate))
    return false;
  return !codEstab || filtro_.codEstabelecimento.isEmpty() || *codEstab == filtro_.codEstabelecimento;
}

// What keeps the line out of the declaration; empty when it can be declared.
QString Preparacao::falta(LeituraDireta &q, const Lida &d) const {
  if (!d.temRegime)
    return QStringLiteral("o recibo não tem regime de Segurança Social");
  if (d.regime == regimes_.end())
    return QStringLiteral("o regime de Segurança Social do recibo (nº %1) não existe").arg(d.idRegime);
  if (!d.codRegime)
    return QStringLiteral("o regime de Segurança Social \"%1\" não tem código")
        .arg(d.regime->second.descricao.trimmed());
  if (!d.temEstab)
    return QStringLiteral("não tem estabelecimento");
  if (!d.codEstab)
    return QStringLiteral("o seu estabelecimento (nº %1) não existe").arg(d.idEstabelecimento);
  if (d.classe == classes_.end() && inteiro(q, cDesconto) != 3)
    return d.semCodigo ? QStringLiteral("uma remuneração sujeita a Segurança Social não tem código")
                       : QStringLiteral("a remuneração %1 não tem classificação da Segurança Social")
                             .arg(QString::fromUtf8(q.bytesTexto(cCodigo)).trimmed());
  return QString();
}

// A liable amount that cannot be declared, into its employee's omission of that cause.
void Preparacao::omite(LeituraDireta &q, const Lida &d, const QString &falta) {
  const Money sujeito = dinheiro(q, cSujeito);
  if (sujeito == Money() || !escolhida(d.codRegime, d.codEstab))
    return;
  Linha &o = omissoes_.de({inteiro(q, cPessoa), falta, d.sujSS}, [&](const auto &chave, Linha &nova) {
    nova.falta = falta;
    nova.idPessoa = std::get<0>(chave);
    nova.numPessoa = texto(q, cNumPessoa).trimmed();
    nova.nome = texto(q, cNome).trimmed();
    nova.sujSS = d.sujSS;
    if (d.codRegime)
      nova.codTaxa = d.codRegime->trimmed();
    if (d.codEstab)
      nova.codEstabelecimento = *d.codEstab;
  });
  o.totalSujeito += sujeito;
}

// A declared line into its group, the group made with its employee's columns at its first line.
void Preparacao::soma(LeituraDireta &q, const Lida &d, int classe) {
  const Regime &rg = d.regime->second;
  const Chave chave{inteiro(q, cPessoa),   rg.codigo, classe, dinheiro(q, cTaxaFunc), dinheiro(q, cTaxaEmp), d.sujSS,
                    dinheiro(q, cVencBase)};
  bool novo = false;
  Grupo &g = grupos_.de(chave, [&](const Chave &, Grupo &) { novo = true; });
  Linha &l = g.l;
  if (novo) {
    // The employee's and his establishment's columns, the same on all of his rows: made once for each employee.
    Linha &dele = deles_.de(std::get<0>(chave), [&](int id, Linha &e) {
      // The establishment's number, zero-filled on the left ("12" is "0012"); "0001" when it has none.
      const QString &nss = d.estabelecimento->second.nss;
      e.estab = nss.isEmpty() ? QStringLiteral("0001") : nss.rightJustified(4, QLatin1Char('0'));
      e.idPessoa = id;
      e.numPessoa = texto(q, cNumPessoa).trimmed();
      e.nome = texto(q, cNome).trimmed();
      e.dtNasc = texto(q, cNascimento).trimmed();
      e.niss = Identificadores::SemEspacos(texto(q, cNiss).trimmed());
      e.diasMensais = dinheiro(q, cDiasMensais);
      e.codEstabelecimento = d.estabelecimento->second.codigo;
    });
    l = dele;
    l.codTaxa = rg.codigo.trimmed();
    g.descTaxa = rg.descricao;
    l.vencBase = std::get<6>(chave);
    l.classe = std::get<2>(chave);
    l.taxaFunc = std::get<3>(chave);
    l.taxaEmp = std::get<4>(chave);
    l.sujSS = std::get<5>(chave);
  } else if (rg.descricao > g.descTaxa) {
    g.descTaxa = rg.descricao;
  }
  l.totalSujeito += dinheiro(q, cSujeito);
  l.totFunc += dinheiro(q, cValorFunc);
  l.totEmp += dinheiro(q, cValorEmp);
  g.diasRem.junta(q, cDiasRem, true);
  g.diasDescontar.junta(q, cDiasDescontar, true);
  g.assiduidade.junta(q, cAssiduidade, false);
  Money faltas;
  qint64 idRecibo = 0;
  if (d.sujSS > 1 && idDe(q, cRecibo, idRecibo) && !diasFaltas_.empty() && !q.value(cCodigoReal).isNull())
    if (const auto f = diasFaltas_.find({idRecibo, chaveTexto(q, cCodigoReal)}); f != diasFaltas_.end())
      faltas = f->second;
  g.diasFaltas.junta(faltas, true);
}

// One row per slip line liable to Segurança Social with the values that tell its group apart (employee, regime,
// class, rates, liability kind and base pay), its employee's columns beside it; the lines are summed into their
// groups here, in the order of the group's columns (the server's grouping of amounts costs more than the rows).
// A line's class is its pay code's (CodRemLinha); the absence-discount line (code "F", of no pay code) is of
// class 0, the base pay it reduces, so that what it takes off the liable pay is declared with that pay; the
// lines of no class are not declared.
bool Preparacao::leLinhas() {
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral(
      "R.IdPessoa, R.TabelaSS, R.VencBase, LR.CodRemLinha, LR.TipoDescontoLinha, "
      "CASE WHEN LR.SujSS = 3 THEN COALESCE(LR.ValSujSS, 0) - COALESCE(LR.ValSujSSEmp, 0) ELSE LR.ValSujSS END, "
      "RR.TxSSPessoa, "
      "CASE WHEN LR.SujSS = 1 THEN RR.TxSSEmpresa WHEN LR.SujSS = 2 THEN ROUND(RR.TxSSEmpresa / 2.00, 1) "
      "ELSE 0 END, LR.ValSSPessoa, CASE WHEN LR.SujSS = 3 THEN 0 ELSE LR.ValSSEmpresa END, LR.DiasRem, "
      "HR.DiasDescontar, HR.AssidDia, LR.SujSS, CASE WHEN LR.SujSS > 1 THEN LR.IdRecibo END, "
      "CASE WHEN LR.SujSS > 1 THEN LR.CodRemRealLinha END, F.NumPessoa, F.NomePessoa, F.DtNascPessoa, "
      "F.NumBenefPessoa, F.DiasMensaisFunc, F.IdEstabelecimento");
  leitura.resumo = leitura.horas = leitura.linhas = leitura.funcionario = true;
  leitura.condicao = QStringLiteral("LR.SujSS IN (1, 2, 3)");
  std::string codigo;
  return leitura.le(
             cn_, periodo_, {},
             [&](LeituraDireta &q) {
               // The slip's regime and the employee's establishment, which the line must have, and its pay code's
               // class.
               Lida d;
               d.temRegime = idDe(q, cRegime, d.idRegime);
               d.regime = d.temRegime ? regimes_.find(d.idRegime) : regimes_.end();
               d.temEstab = idDe(q, cEstabelecimento, d.idEstabelecimento);
               d.estabelecimento = d.temEstab ? estabelecimentos_.find(d.idEstabelecimento) : estabelecimentos_.end();
               d.sujSS = inteiro(q, cSujSS);
               const QByteArrayView b = q.bytesTexto(cCodigo);
               codigo.assign(b.data(), size_t(b.size()));
               d.semCodigo = b.isEmpty() && q.value(cCodigo).isNull();
               d.classe = d.semCodigo ? classes_.end() : classes_.find(codigo);
               const int classe = d.classe != classes_.end() && d.sujSS == 1 ? d.classe->second : 0;
               if (d.regime != regimes_.end() && !d.regime->second.codigo.trimmed().isEmpty())
                 d.codRegime = &d.regime->second.codigo;
               if (d.estabelecimento != estabelecimentos_.end())
                 d.codEstab = &d.estabelecimento->second.codigo;
               if (const QString f = falta(q, d); !f.isEmpty())
                 omite(q, d, f);
               else
                 soma(q, d, classe);
             },
             erro_) == LeituraRecibos::Fim::Lida;
}

// The days of the period, per worker over the whole period: ordinary pay at most 30, then the two supports within
// what is left of 30. Only support lines have days of their own: a worker without any has none to share out.
void Preparacao::reparteDias(QList<Linha> &linhas) {
  QHash<QString, std::pair<Money, Money>> apoios;
  for (const Linha &l : linhas) {
    if (l.sujSS != 2 && l.sujSS != 3)
      continue;
    auto &a = apoios[l.niss];
    if (l.sujSS == 2 && l.diasFaltas > a.first)
      a.first = l.diasFaltas;
    if (l.sujSS == 3 && l.diasFaltas > a.second)
      a.second = l.diasFaltas;
  }
  for (Linha &l : linhas) {
    l.dias1 = umaCasa(std::min(l.diasMensais - l.diasDescontar, k30));
    const auto a = apoios.isEmpty() ? std::pair<Money, Money>() : apoios.value(l.niss);
    l.dias2 = a.first;
    l.dias3 = a.second;
    if (l.dias1 + l.dias2 > k30)
      l.dias2 = umaCasa(k30 - l.dias1);
    if (l.dias1 + l.dias2 + l.dias3 > k30)
      l.dias3 = umaCasa(k30 - l.dias1 - l.dias2);
  }
}

// The groups as rows with their days, those of the window's choice of regimes and establishment, then the
// omissions.
void Preparacao::entrega(QList<Linha> &linhas) {
  linhas.reserve(qsizetype(grupos_.size()));
  for (auto &[chave, g] : grupos_) {
    Linha &l = g.l;
    l.descTaxa = g.descTaxa;
    l.diasRem = g.diasRem.valor;
    l.diasDescontar = g.diasDescontar.valor;
    l.assiduidade = g.assiduidade.valor;
    l.diasFaltas = g.diasFaltas.valor;
    linhas << std::move(l);
  }
  reparteDias(linhas);
  const Filtro &filtro = filtro_;
  linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                              [&filtro](const Linha &l) {
                                return l.codTaxa < filtro.de || l.codTaxa > filtro.ate ||
                                       (!filtro.codEstabelecimento.isEmpty() &&
                                        l.codEstabelecimento != filtro.codEstabelecimento);
                              }),
               linhas.end());
  for (auto &[chave, o] : omissoes_)
    if (o.totalSujeito != Money())
      linhas << std::move(o);
}

} // namespace

bool prepara(DbConnection &cn, int periodo, const Filtro &filtro, QList<Linha> &linhas, QString &erro) {
  linhas.clear();
  Preparacao p(cn, periodo, filtro, erro);
  if (!p.leReferencias() || !p.leDiasFaltas() || !p.leLinhas())
    return false;
  p.entrega(linhas);
  return true;
}

namespace {

// A work table of this connection, made empty: dropped by its temporary name, so that a shared table of the same
// name left in the year database by older versions is never touched.
bool criaTemporaria(DbConnection &cn, const QString &nome, const QString &colunas) {
  const DbDialect &d = cn.dialect();
  const QString apaga = QStringLiteral("DROP TABLE IF EXISTS %1.%2")
                            .arg(d.isPostgres() ? QStringLiteral("pg_temp") : QStringLiteral("temp"), nome);
  return cn.exec(apaga) && cn.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(nome, colunas));
}

} // namespace

bool guardaResumo(DbConnection &cn, int periodo, const QList<Linha> &linhas, QString &erro) {
  const DbDialect &d = cn.dialect();
  const QString t = d.typeName(ColumnType::Text, 100), m = d.typeName(ColumnType::Money),
                i = d.typeName(ColumnType::Integer);
  const QString colunas =
      QStringLiteral("ESTABEE %1, CodTaxa %1, DescTaxa %1, IdLinhaRecibo %3, IdPessoa %3, NomePessoa %1, "
                     "DtNascPessoa %1, NumBenefPessoa %1, VencBase %2, TipoLinhaSS %3, TotalSujeito %2, "
                     "TaxaSSFunc %2, TaxaSSEmp %2, TotSSFunc %2, TotSSEmpresa %2, DiasRem %2, DiasMensaisFunc %2, "
                     "NDiasDescontar %2, Assiduidade %2, NumPeriodo %3, SujSS %3, DiasFaltas %2, Ctx %3, "
                     "DiasSujSS1 %2, DiasSujSS2 %2, DiasSujSS3 %2")
          .arg(t, m, i);
  DbTransaction tr(cn);
  bool ok = tr.isOpen() && criaTemporaria(cn, QStringLiteral("ResumoMapaSS"), colunas);
  for (qsizetype k = 0; ok && k < linhas.size(); ++k) {
    const Linha &l = linhas.at(k);
    if (!l.falta.isEmpty())
      continue;
    ok = cn.exec(QStringLiteral("INSERT INTO ResumoMapaSS VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                 {l.estab,
                  l.codTaxa,
                  l.descTaxa,
                  l.idPessoa,
                  l.nome,
                  l.dtNasc,
                  l.niss,
                  l.vencBase.toVariant(),
                  l.classe,
                  l.totalSujeito.toVariant(),
                  l.taxaFunc.toVariant(),
                  l.taxaEmp.toVariant(),
                  l.totFunc.toVariant(),
                  l.totEmp.toVariant(),
                  l.diasRem.toVariant(),
                  l.diasMensais.toVariant(),
                  l.diasDescontar.toVariant(),
                  l.assiduidade.toVariant(),
                  periodo,
                  l.sujSS,
                  l.diasFaltas.toVariant(),
                  l.dias1.toVariant(),
                  l.dias2.toVariant(),
                  l.dias3.toVariant()});
  }
  ok = ok && criaTemporaria(cn, QStringLiteral("ResumoNetSS"),
                            QStringLiteral("NumPeriodo %1, EstabEE %2, CodSS %2, TaxaSS %3, ValorRem %3, ValorCtr %3")
                                .arg(i, d.typeName(ColumnType::Text, 20), m));
  if (ok && tr.commit())
    return true;
  erro = cn.lastError();
  return false;
}

bool guardaTotais(DbConnection &cn, int periodo, const QList<Total> &totais, QString &erro) {
  DbTransaction tr(cn);
  bool ok = tr.isOpen() && cn.exec(QStringLiteral("DELETE FROM ResumoNetSS"));
  for (qsizetype k = 0; ok && k < totais.size(); ++k) {
    const Total &t = totais.at(k);
    ok = cn.exec(QStringLiteral("INSERT INTO ResumoNetSS (NumPeriodo, EstabEE, CodSS, TaxaSS, ValorRem, ValorCtr) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {periodo, t.estab, t.codSS, t.taxa.toVariant(), t.valorRem.toVariant(), t.valorCtr.toVariant()});
  }
  if (ok && tr.commit())
    return true;
  erro = cn.lastError();
  return false;
}

bool verificaEmpresa(const QString &nissEmpresa, const QString &nifEmpresa, int periodo, QString &niss, QString &nif,
                     QString &erro) {
  niss = Identificadores::SemEspacos(nissEmpresa.trimmed());
  nif = Identificadores::SemEspacos(nifEmpresa.trimmed());
  if (!Identificadores::NissValido(niss))
    erro = QStringLiteral("Número de Contribuinte da SSocial da Empresa é inválido.");
  else if (!Identificadores::NifValido(nif))
    erro = QStringLiteral("Número Fiscal de Contribuinte da Empresa é inválido.");
  else if (periodo < 1 || periodo > 12)
    erro = QStringLiteral("Falha ao obter informações sobre período.");
  else
    return true;
  return false;
}

QString nissCompleto(const QString &niss) {
  return !niss.isEmpty() && niss.size() < 11 ? niss.rightJustified(11, QLatin1Char('0')) : niss;
}

Money contribuicao(const Money &total, const Money &taxa) {
  return total.percent(taxa, 2, Money::Rounding::HalfUp);
}

qlonglong taxaEmDigitos(const Money &taxa) {
  return qlonglong(taxa.rounded(2, Money::Rounding::HalfUp).raw() / 100);
}

QString textoClasseInvalida(const QString &nome, const QString &codigo) {
  return QStringLiteral("Funcionário:") + nome.left(60).leftJustified(60) + QStringLiteral("\r\n") +
         QStringLiteral("tem uma remuneração com classificação inválida:") + codigo;
}

namespace {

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
    return Money::fromRaw(CV2004RotinasBase::ArredondaMoeda(v, 0).raw() / 100);
  }
  return v;
}

// The rows the kind declares, in the file's order (pointers: the rows are large). An amount the rows cannot
// declare (no regime, no establishment, no class) refuses the file: what the slips made liable is declared
// whole, or not at all.
QList<const Linha *> declaradas(const QList<Linha> &todas, Tipo tipo, FicheiroFixo &f) {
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
      f.acrescentaErro(
          QStringLiteral("Funcionário %1 %2: %3 (%4 sujeitos a Segurança Social ficariam por declarar).")
              .arg(l.numPessoa, l.nome, falta, l.totalSujeito.toString(2).replace(QLatin1Char('.'), QLatin1Char(','))));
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
  return letras.at(classe);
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
      campo<D>("Nome", [](const D &d) { return ValorCampo(d.l.nome); }),
      campo<D>("DataNascimento", [](const D &d) { return ValorCampo(diaIso(d.l.dtNasc)); }),
      campo<D>("Periodo", [](const D &d) { return ValorCampo(d.f.mes); }),
      campo<D>("Dias", [](const D &d) { return ValorCampo(diasMeio(diasDeclarados(d.l))); }),
      campo<D>("Codigo", [](const D &d) { return ValorCampo(textoClasse(d.l.classe)); }),
      campo<D>("Valor", [](const D &d) { return ValorCampo(d.valor); })};
  return p;
}

// R3, which closes a group: the sum of the amounts its R2 records wrote, and their count.
struct DadosR3 {
  const DadosFicheiro &f;
  const QString &estab;
  Money total, taxa;
  int registos = 0;
};
const Preenchimento<DadosR3> &preenchimentoR3() {
  using D = DadosR3;
  static const Preenchimento<D> p{campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
                                  campo<D>("Estabelecimento", [](const D &d) { return ValorCampo(d.estab); }),
                                  campo<D>("Total", [](const D &d) { return ValorCampo(d.total); }),
                                  // In escudos: the contribution's digits followed by one "0".
                                  campo<D>("Contribuicao",
                                           [](const D &d) {
                                             const Money c = contribuicao(d.total, d.taxa);
                                             return ValorCampo(d.f.escudos ? c * 10 : c);
                                           }),
                                  campo<D>("Taxa", [](const D &d) { return ValorCampo(taxaEmDigitos(d.taxa)); }),
                                  campo<D>("Registos", [](const D &d) { return ValorCampo(qlonglong(d.registos)); })};
  return p;
}

// The file's groups: consecutive rows of one establishment, regime and combined rate, each opened by its R1
// (where the row has an establishment and a regime) and closed by its R3 (where it wrote an R2) with the total of
// the amounts its R2 records wrote.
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
  // An R2 record written with that amount.
  void soma(const Money &valor) {
    total_ += RegistoFixo::comoEscrito(valor);
    ++registos_;
  }
  // The open group closed: its R3, and its totals in the file's currency (whole escudos in escudo mode).
  void fecha() {
    if (!aberto_)
      return;
    aberto_ = false;
    if (registos_ == 0)
      return;
    Registo r(def(r3_));
    preenche(r, DadosR3{dados_, estab_, total_, taxa_, registos_}, preenchimentoR3());
    r.titular(QStringLiteral("estabelecimento %1, regime %2").arg(estab_, codigo_));
    f_.escreve(r);
    const Money c = contribuicao(total_, taxa_);
    totais_ << Total{estab_, codigo_, taxa_, dados_.escudos ? total_ * 100 : total_, dados_.escudos ? c * 100 : c};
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
  if (l.classe < 0 || l.classe > UltimaClasse)
    return textoClasseInvalida(
        l.nome,
        QStringLiteral(" classe %1, que não existe (as classes vão de 0 a %2)").arg(l.classe).arg(UltimaClasse));
  if (!classeValida(l.classe))
    return textoClasseInvalida(l.nome, QString(letraClasse(l.classe)));
  return QString();
}

} // namespace

bool monta(const QList<Linha> &todas, const Empresa &empresa, int periodo, Tipo tipo, FicheiroFixo &f,
           QList<Total> &totais, QString &erro, Recusa *recusa) {
  totais.clear();
  const auto recusado = [recusa](Recusa r) {
    if (recusa)
      *recusa = r;
    return false;
  };
  recusado(Recusa::Nenhuma);
  DadosFicheiro dados;
  if (!verificaEmpresa(empresa.niss, empresa.nif, periodo, dados.niss, dados.nif, erro))
    return recusado(Recusa::Empresa);
  dados.nome = empresa.nome;
  dados.mes = QDate(empresa.ano, periodo, 1);
  dados.escudos = empresa.moeda == Moeda::Escudos;
  const bool reverso = estorno(tipo);
  const QList<const Linha *> linhas = declaradas(todas, tipo, f);

  // The escudo file has no R0.
  if (empresa.moeda != Moeda::Escudos)
    f.escreve(Registo(def(L("R0"))));
  Grupos grupos(f, dados, reverso, totais);
  // One record for every worker's line: each sets all of its fields.
  Registo linhaR2(def(reverso ? L("R2-") : L("R2")));
  for (const Linha *p : linhas) {
    const Linha &l = *p;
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
    // An amount that comes to nothing in the file's units writes no R2.
    if (d.valor != Money() && f.escreve(linhaR2))
      grupos.soma(d.valor);
  }
  grupos.fecha();
  if (f.temErros()) {
    erro = textoRecusas(f.erros());
    return recusado(Recusa::Dados);
  }
  return true;
}

bool exporta(const QList<Linha> &linhas, const Empresa &empresa, int periodo, Tipo tipo, const QString &caminho,
             QList<Total> &totais, QString &erro, Recusa *recusa) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  if (!monta(linhas, empresa, periodo, tipo, f, totais, erro, recusa)) {
    totais.clear();
    return false;
  }
  if (f.grava(caminho, erro))
    return true;
  if (recusa)
    *recusa = Recusa::Gravacao;
  totais.clear();
  return false;
}

} // namespace FicheiroSS
