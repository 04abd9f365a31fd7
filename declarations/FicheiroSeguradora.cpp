#include "FicheiroSeguradora.h"

#include "FicheiroSS.h"
#include "LeituraLinhas.h"
#include "Preenchimento.h"
#include "core/Identificadores.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

namespace FicheiroSeguradora {

namespace {

QString L(const char *s) {
  return QString::fromLatin1(s);
}

QList<Definicao> declara() {
  const auto niss = [] { return Campo::texto(L("NISSEmpresa"), 3, 11); };
  QList<Definicao> d;
  d << Definicao(L("R0"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R0")), Campo::constante(L("Versao"), 3, L("FOLHAF  01")),
                  Campo::data(L("Periodo"), 13, 6, QStringLiteral("yyyyMM")),
                  Campo::texto(L("Apolice"), 19, 20).cortado(), Campo::texto(L("Seguradora"), 39, 4).cortado()});
  d << Definicao(L("R1"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R1")), niss(),
                  Campo::constante(L("Estabelecimento"), 14, L("0001")), Campo::texto(L("NIFEmpresa"), 18, 9),
                  Campo::texto(L("NomeEmpresa"), 27, 66).cortado(),
                  Campo::data(L("Periodo"), 93, 6, QStringLiteral("yyyyMM")),
                  Campo::texto(L("Apolice"), 99, 20).cortado(), Campo::texto(L("Seguradora"), 119, 4).cortado()});
  d << Definicao(L("R2"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R2")), niss(),
                  Campo::constante(L("Estabelecimento"), 14, L("0001")), Campo::texto(L("NISS"), 18, 11),
                  Campo::texto(L("Nome"), 29, 60).cortado(),
                  Campo::data(L("DataNascimento"), 89, 8, QStringLiteral("yyyyMMdd")).opcional(),
                  Campo::data(L("Periodo"), 97, 6, QStringLiteral("yyyyMM")), Campo::digitos(L("Dias"), 103, 3),
                  Campo::constante(L("Zero"), 106, L("0")), Campo::texto(L("Codigo"), 107, 2),
                  Campo::centimosSinal(L("Valor"), 109, 10).sinal(QLatin1Char('0'), QLatin1Char('-'), true),
                  Campo::texto(L("Profissao"), 119, 5).cortado().opcional()});
  d << Definicao(L("R3"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("R3")), niss(),
                  Campo::constante(L("Estabelecimento"), 14, L("0001")),
                  Campo::constante(L("Noves"), 18, L("99999999999")),
                  Campo::centimosSinal(L("Total"), 29, 15).sinal(QLatin1Char('0'), QLatin1Char('-'), true),
                  Campo::centimosSinal(L("Contribuicao"), 44, 13).sinal(QLatin1Char('0'), QLatin1Char('-'), true),
                  Campo::digitos(L("Taxa"), 57, 4), Campo::digitos(L("Registos"), 61, 6)});
  return d;
}

// The file's code page: one byte a character.
constexpr CodePageText::CodePage Pagina = CodePageText::CodePage::Windows1252;

const Definicao &def(const char *nome) {
  for (const Definicao &d : definicoes())
    if (d.nome() == QLatin1String(nome))
      return d;
  Q_UNREACHABLE();
}

// What the file's records of the company take: its numbers as checked, its name in the file's code page, the
// month declared and the policy.
struct DadosFicheiro {
  QString niss, nif, nomeEmpresa;
  QDate mes;
  QString apolice, seguradora;
};

const Preenchimento<DadosFicheiro> &preenchimentoR0() {
  using D = DadosFicheiro;
  static const Preenchimento<D> p{
      campo<D>("Periodo", dado(&D::mes)),
      campo<D>("Apolice", dado(&D::apolice)),
      campo<D>("Seguradora", dado(&D::seguradora)),
  };
  return p;
}

const Preenchimento<DadosFicheiro> &preenchimentoR1() {
  using D = DadosFicheiro;
  static const Preenchimento<D> p{
      campo<D>("NISSEmpresa", dado(&D::niss)),        campo<D>("NIFEmpresa", dado(&D::nif)),
      campo<D>("NomeEmpresa", dado(&D::nomeEmpresa)), campo<D>("Periodo", dado(&D::mes)),
      campo<D>("Apolice", dado(&D::apolice)),         campo<D>("Seguradora", dado(&D::seguradora)),
  };
  return p;
}

// An employee's row of a class, and what is worked out of it before the filling: the name in the file's code
// page, the class's letter, the days (diasDeclarados) and the value declared.
struct DadosTrabalhador {
  const Linha &l;
  const DadosFicheiro &f;
  QString nome, letra;
  Money dias, valor;
};

// The days a row of a class that counts them declares: the days of the remuneration for class 7, else the month's
// days less those discounted, to the tenth of a day; none for a class without days or a count not above nothing.
// Not the Segurança Social file's rule: no days of a support, class 23 counted as any other, and no cap at 30.
Money diasDeclarados(const Linha &l) {
  Money dias = l.classe == 7 ? l.diasRem : l.diasMensais - l.diasDescontar;
  dias = dias.rounded(1, Money::Rounding::HalfUp);
  if (!FicheiroSS::classeComDias(l.classe) || dias <= Money())
    dias = Money();
  return dias;
}

const Preenchimento<DadosTrabalhador> &preenchimentoR2() {
  using D = DadosTrabalhador;
  static const Preenchimento<D> p{
      campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
      campo<D>("NISS", [](const D &d) { return ValorCampo(FicheiroSS::nissCompleto(d.l.niss)); }),
      campo<D>("Nome", dado(&D::nome)),
      campo<D>("DataNascimento",
               [](const D &d) { return ValorCampo(QDate::fromString(d.l.dtNasc.left(10), Qt::ISODate)); }),
      campo<D>("Periodo", [](const D &d) { return ValorCampo(d.f.mes); }),
      campo<D>("Dias", [](const D &d) { return ValorCampo(qlonglong(d.dias.raw() / 1000)); }),
      campo<D>("Codigo", [](const D &d) { return ValorCampo(d.letra.rightJustified(2)); }),
      campo<D>("Valor", dado(&D::valor)),
      campo<D>("Profissao", [](const D &d) { return ValorCampo(d.l.codProf); }),
  };
  return p;
}

// A group of one regime as it closes: its combined rate, the sum of its rows' amounts, unrounded (the total field
// rounds it once, the contribution is that of the unrounded sum), and the count of its R2 records.
struct DadosGrupo {
  const DadosFicheiro &f;
  Money taxa, total;
  qlonglong registos = 0;
};

const Preenchimento<DadosGrupo> &preenchimentoR3() {
  using D = DadosGrupo;
  static const Preenchimento<D> p{
      campo<D>("NISSEmpresa", [](const D &d) { return ValorCampo(d.f.niss); }),
      campo<D>("Total", dado(&D::total)),
      campo<D>("Contribuicao", [](const D &d) { return ValorCampo(FicheiroSS::contribuicao(d.total, d.taxa)); }),
      campo<D>("Taxa", [](const D &d) { return ValorCampo(FicheiroSS::taxaEmDigitos(d.taxa)); }),
      campo<D>("Registos", dado(&D::registos)),
  };
  return p;
}

} // namespace

const QList<Definicao> &definicoes() {
  static const QList<Definicao> d = declara();
  return d;
}

bool verificaApolice(const Apolice &a, QString &erro) {
  if (!a.seguradora.trimmed().isEmpty() && !a.apolice.trimmed().isEmpty())
    return true;
  erro = QStringLiteral("Verifique o código da seguradora ou o nº da apólice.");
  return false;
}

QString nomeProposto(const Apolice &a, int ano, int periodo) {
  // What a file name cannot hold on either system, and the control characters.
  const auto nomeavel = [](QString s) {
    for (QChar &c : s)
      if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
        c = QLatin1Char('_');
    return s;
  };
  return nomeavel(a.seguradora.trimmed()).leftJustified(4, QLatin1Char(' '), true) +
         nomeavel(a.apolice.trimmed()).leftJustified(20, QLatin1Char(' '), true) +
         QStringLiteral("%1%2.EUR").arg(periodo, 2, 10, QLatin1Char('0')).arg(ano % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// A row's group: the regime's code (a null one apart from an empty one), the profession's, the employee and the
// remuneration class; the employee's other columns are his, the same on all of his rows.
using ChaveSeguradora = std::tuple<QByteArray, bool, QByteArray, int, int>;
struct GrupoSeguradora {
  Linha l;
  Extremo taxaFunc, taxaEmp, diasRem, diasDescontar;
};

} // namespace

// One row per slip line of the insurer's employees that the file takes (liable to Segurança Social, a meal
// allowance, or an allowance of a code the insurer covers), with its employee's columns, summed into its group
// here, in the order of the group's columns.
bool prepara(DbConnection &cn, int periodo, int idSeguradora, QList<Linha> &linhas, QString &erro) {
  linhas.clear();
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral("SS.CodSegSocial, COALESCE(PF.CodProfissao, ''), F.IdPessoa, F.NumPessoa, "
                                   "F.NomePessoa, F.DtNascPessoa, F.NumBenefPessoa, ") +
                    QLatin1String(ClasseSS) +
                    QStringLiteral(", LR.ValSujSS, LR.ValIsentoSS, LR.ValIsentoIRS, RR.TxSSPessoa, RR.TxSSEmpresa, "
                                   "LR.DiasRem, F.DiasMensaisFunc, HR.DiasDescontar");
  leitura.resumo = leitura.horas = leitura.linhas = leitura.funcionario = true;
  leitura.juncoes = QStringLiteral("INNER JOIN SegSocial SS ON SS.IdSegSocial = R.TabelaSS "
                                   "INNER JOIN Seguradora SE ON SE.IdSeguradora = F.IdSeguradora "
                                   "LEFT JOIN Profissoes PF ON PF.IdProfissao = F.IdProfissao ") +
                    QLatin1String(JuntaClasseSS);
  leitura.condicao =
      QStringLiteral("SE.IdSeguradora = ? AND ") + QLatin1String(ComClasseSS) +
      QStringLiteral(" AND (LR.SujSS = 1 OR ABS(C.SR) = 1 OR (C.SSEGS >= 1 AND (ABS(C.AJCE) = 1 OR ABS(C.AJCP) = 1)))");
  SomasPorGrupo<ChaveSeguradora, GrupoSeguradora> grupos;
  const auto linha = [&grupos](LeituraDireta &q) {
    const QByteArray regime = q.bytesTexto(0).toByteArray();
    const bool semRegime = regime.isEmpty() && q.value(0).isNull();
    GrupoSeguradora &g = grupos.de({regime, semRegime, q.bytesTexto(1).toByteArray(), inteiro(q, 2), inteiro(q, 7)},
                                   [&q](const ChaveSeguradora &, GrupoSeguradora &novo) {
                                     Linha &l = novo.l;
                                     l.codTaxa = q.value(0).toString().trimmed();
                                     l.codProf = q.value(1).toString().trimmed().remove(QLatin1Char('.'));
                                     l.idPessoa = inteiro(q, 2);
                                     l.numPessoa = q.value(3).toString().trimmed();
                                     l.nome = q.value(4).toString().trimmed();
                                     l.dtNasc = q.value(5).toString().trimmed();
                                     l.niss = Identificadores::SemEspacos(q.value(6).toString().trimmed());
                                     l.classe = inteiro(q, 7);
                                     l.diasMensais = dinheiro(q, 14);
                                   });
    g.l.totalSujeito += dinheiro(q, 8);
    g.l.totalIsento += dinheiro(q, 9);
    g.l.totalIsentoIRS += dinheiro(q, 10);
    g.taxaFunc.junta(q, 11, true);
    g.taxaEmp.junta(q, 12, true);
    g.diasRem.junta(q, 13, true);
    g.diasDescontar.junta(q, 15, true);
  };
  QString falha;
  switch (leitura.le(cn, periodo, {idSeguradora}, linha, falha)) {
  case LeituraRecibos::Fim::Lida:
    break;
  case LeituraRecibos::Fim::NaoComecou:
    erro = QStringLiteral("Falha ao criar a tabela Temporária das Remunerações.\n") + cn.lastError();
    return false;
  case LeituraRecibos::Fim::Interrompida:
    // A read that broke off half-way would write a file short of its workers.
    erro = QStringLiteral("%1\n%2").arg(QLatin1String(FalhaValores), falha);
    return false;
  }
  linhas.reserve(qsizetype(grupos.size()));
  for (auto &[chave, g] : grupos) {
    g.l.taxaFunc = g.taxaFunc.valor;
    g.l.taxaEmp = g.taxaEmp.valor;
    g.l.diasRem = g.diasRem.valor;
    g.l.diasDescontar = g.diasDescontar.valor;
    linhas << std::move(g.l);
  }
  std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
    if (int c = a.codTaxa.compare(b.codTaxa, Qt::CaseInsensitive); c != 0)
      return c < 0;
    if (int c = a.nome.compare(b.nome, Qt::CaseInsensitive); c != 0)
      return c < 0;
    return a.classe < b.classe;
  });
  return true;
}

bool monta(const QList<Linha> &linhas, const Empresa &empresa, const Apolice &apolice, int periodo, FicheiroFixo &f,
           QString &erro, Falha *falha, const std::function<void(int)> &avanco) {
  Falha porque = Falha::Recusa;
  if (!falha)
    falha = &porque;
  *falha = Falha::Recusa;
  QString niss, nif;
  if (!FicheiroSS::verificaEmpresa(empresa.niss, empresa.nif, periodo, niss, nif, erro))
    return false;
  if (!verificaApolice(apolice, erro))
    return false;
  const DadosFicheiro ficheiro{niss,
                               nif,
                               FicheiroSS::naPagina(empresa.nome),
                               QDate(empresa.ano, periodo, 1),
                               apolice.apolice.trimmed(),
                               apolice.seguradora.trimmed()};
  Registo r0(def("R0"));
  preenche(r0, ficheiro, preenchimentoR0());
  f.escreve(r0);

  // A group: the rows of one regime; its total is the sum of its rows' amounts as held, every row of an amount,
  // an R2 written or not.
  bool aberto = false;
  QString codigo;
  Money taxa, total;
  int registos = 0;
  const auto fecha = [&] {
    if (!aberto || registos == 0) {
      aberto = false;
      return;
    }
    aberto = false;
    Registo r(def("R3"));
    preenche(r, DadosGrupo{ficheiro, taxa, total, registos}, preenchimentoR3());
    r.titular(QStringLiteral("regime ") + codigo);
    f.escreve(r);
  };
  int lidas = 0;
  for (const Linha &l : linhas) {
    if (avanco)
      avanco(++lidas);
    const Money isento = l.totalIsento != Money() ? l.totalIsento : l.totalIsentoIRS;
    if (l.totalSujeito == Money() && isento == Money())
      continue;
    if (!aberto || l.codTaxa != codigo) {
      fecha();
      if (l.codTaxa.isEmpty())
        continue;
      aberto = true;
      codigo = l.codTaxa;
      taxa = l.taxaEmp + l.taxaFunc;
      total = Money();
      registos = 0;
      Registo r1(def("R1"));
      preenche(r1, ficheiro, preenchimentoR1());
      r1.titular(QStringLiteral("regime ") + codigo);
      f.escreve(r1);
    }
    QString letra = QString(FicheiroSS::letraClasse(l.classe));
    if (letra == QLatin1String("R") && l.totalSujeito == Money() && isento > Money())
      letra = QStringLiteral("SR");
    const QString nome = FicheiroSS::naPagina(l.nome);
    if (!FicheiroSS::classeValida(l.classe)) {
      erro = FicheiroSS::textoClasseInvalida(nome, letra);
      *falha = Falha::Classe;
      return false;
    }
    total += l.totalSujeito + isento;
    // An R2 for a row with a liable or an exempt amount above nothing, each rounded to the cent: their sum may be
    // below nothing, and is signed "-".
    if (l.totalSujeito <= Money() && isento <= Money())
      continue;
    const Money valor = RegistoFixo::comoEscrito(l.totalSujeito) + RegistoFixo::comoEscrito(isento);
    Registo r2(def("R2"));
    preenche(r2, DadosTrabalhador{l, ficheiro, nome, letra, diasDeclarados(l), valor}, preenchimentoR2());
    r2.titular(QStringLiteral("Funcionário %1 %2").arg(l.numPessoa, l.nome));
    if (f.escreve(r2) && ++registos > FicheiroSS::MaxRegistosGrupo) {
      erro = QStringLiteral("O grupo do regime %1 tem mais de 32 767 registos de trabalhador.").arg(codigo);
      *falha = Falha::Gravacao;
      return false;
    }
  }
  fecha();
  if (f.temErros()) {
    erro = FicheiroSS::textoRecusas(f.erros());
    return false;
  }
  *falha = Falha::Nenhuma;
  return true;
}

bool exporta(const QList<Linha> &linhas, const Empresa &empresa, const Apolice &apolice, int periodo,
             const QString &caminho, QString &erro, Falha *falha, const std::function<void(int)> &avanco) {
  Falha porque = Falha::Recusa;
  if (!falha)
    falha = &porque;
  FicheiroFixo f(Pagina, CodePageText::LineEnd::CrLf);
  if (!monta(linhas, empresa, apolice, periodo, f, erro, falha, avanco))
    return false;
  // Every record taken: what is left to fail is the file itself.
  if (!f.grava(caminho, erro)) {
    *falha = Falha::Gravacao;
    return false;
  }
  return true;
}

} // namespace FicheiroSeguradora
