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
using RegistoFixo::Verifica;

namespace FicheiroSS {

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
    bool pagamento = false; // a line other than the absence-discount line
  };
  using ChaveOmissao = std::tuple<int, QString, int>;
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
  std::unordered_map<std::string, bool> bases_;  // the base-pay codes, by their text
  // A support line's days: those of the slip's absence line of the absence type its code pays, by slip and code.
  std::map<std::pair<qint64, std::string>, Money> diasFaltas_;
  SomasPorGrupo<Chave, Grupo> grupos_;
  SomasPorGrupo<int, Linha> deles_; // by employee
  // The liable amounts that cannot be declared, by employee, what they lack and liability kind: each refuses the
  // file (FicheiroSS::monta) naming the employee, unless the window's choice of regimes and establishment leaves
  // it out. What is not known (the regime or the establishment that is missing) cannot leave it out.
  SomasPorGrupo<ChaveOmissao, Linha> omissoes_;
  // The omissions of a pay code of no class, and whether that code is a base pay: the absence-discount line
  // reduces such a pay as it reduces a declared one.
  std::map<ChaveOmissao, bool> semClasse_;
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
            {}, [&](LeituraDireta &r) { classes_[chaveTexto(r, 0)] = inteiro(r, 1); }) &&
         le(QStringLiteral("SELECT CodRem FROM CodRemuneracoes WHERE RVB <> 0 AND CodRem IS NOT NULL"), {},
            [&](LeituraDireta &r) { bases_[chaveTexto(r, 0)] = true; });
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
  const ChaveOmissao omissao{inteiro(q, cPessoa), falta, d.sujSS};
  // Only a pay code's own class is missing: the regime and the establishment are there.
  if (d.codRegime && d.codEstab && d.classe == classes_.end() && !d.semCodigo)
    semClasse_[omissao] = bases_.count(chaveTexto(q, cCodigo)) > 0;
  Linha &o = omissoes_.de(omissao, [&](const auto &chave, Linha &nova) {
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
  if (inteiro(q, cDesconto) != 3)
    g.pagamento = true;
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
    if (!g.pagamento && std::get<2>(chave) == 0) {
      // An absence-discount line with no declared pay of its class beside it reduces the pay of no class it was
      // taken off, left undeclared (a base pay before another one): the notice names what the slip made liable.
      const ChaveOmissao *reduzida = nullptr;
      for (const auto &[o, base] : semClasse_)
        if (std::get<0>(o) == std::get<0>(chave) && std::get<2>(o) == l.sujSS &&
            (!reduzida || (base && !semClasse_.at(*reduzida))))
          reduzida = &o;
      if (reduzida) {
        omissoes_.de(*reduzida).totalSujeito += l.totalSujeito;
        continue;
      }
    }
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

} // namespace FicheiroSS
