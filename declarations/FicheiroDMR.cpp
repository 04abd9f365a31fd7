#include "FicheiroDMR.h"

#include "LeituraLinhas.h"
#include "clsDMR.h"
#include "platform/db/DbConnection.h"

#include <array>
#include <string>

#include <QSqlQuery>
#include <QSqlRecord>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace FicheiroDMR {

namespace {

QString L(const char *s) {
  return QString::fromLatin1(s);
}

Campo valor(const char *nome, int inicio, int largura) {
  return Campo::centimosSinal(QString::fromUtf8(nome), inicio, largura);
}

Campo nif(const char *nome, int inicio) {
  return Campo::digitos(QString::fromUtf8(nome), inicio, 9).verificado(Verifica::Nif);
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

// The six amounts of a line, with their places in "006" and in "009" and the summary row they are totalled in.
struct Valor {
  const char *nome;
  int inicio006, largura006, inicio009, largura009;
  int linhaResumo;
};
const Valor kValores[] = {{"Rendimentos de anos anteriores", 20, 15, 4, 16, 1},
                          {"Rendimentos do ano", 39, 15, 20, 17, 1},
                          {"Retenção de IRS", 59, 14, 37, 16, 2},
                          {"Contribuições obrigatórias", 73, 14, 53, 16, 3},
                          {"Quotizações sindicais", 114, 14, 69, 16, 4},
                          {"Retenção da sobretaxa", 128, 14, 85, 16, 5}};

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
                 {Campo::constante(L("Tipo"), 1, L("003")), Campo::digitos(U(kRepFin), 4, 4).exacto(),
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
                  Campo::texto(U(kTipoLinha), 54, 3),
                  Campo::texto(U(kLocalLinha), 57, 2),
                  nif(kNipcLinha, 87).opcional(L("000000000")),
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

// "yyyy-MM-dd" or "dd-MM-yyyy"; an invalid date for anything else.
QDate data(const QString &texto) {
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
  return d;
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

// One writing of the file: the declaration's header row, the records as they are written, and what the line
// records leave for the summary's check and for the refusals' messages.
struct Montagem {
  Montagem(DbConnection &c, const Dados &d, FicheiroFixo &ficheiro, QSqlRecord cabecalho, QString t)
      : cn(c), dados(d), f(ficheiro), h(std::move(cabecalho)), titular(std::move(t)) {}
  DbConnection &cn;
  const Dados &dados;
  FicheiroFixo &f;
  QSqlRecord h;
  QString titular;
  // The summary's totals as written, and the lines' amounts as written, by group and summary row: the header's
  // totals must be the lines' sums.
  std::array<std::array<Money, 5>, 3> resumo{}, somasLinhas{};
  // The refusals of line records, by their place among the file's refusals, told again naming the employee.
  QHash<qsizetype, QString> recusasComFuncionario;
  qlonglong n = 0; // the line records
};

// 001, 002 and 003: the working date, the company and period, the declaration's kind and its people.
void cabecalhos(Montagem &m) {
  Registo r1(def("001"));
  r1.set(U(kDataTrabalho), m.dados.dataTrabalho).titular(m.titular);
  m.f.escreve(r1);

  const int mes = m.h.value(QStringLiteral("NumPeriodo")).toInt();
  if (mes < 1 || mes > 12)
    m.f.acrescentaErro(QStringLiteral("Registo 002 (%1), campo %2: o mês da declaração tem de ser de 1 a 12 (%3).")
                           .arg(m.titular, U(kPeriodo))
                           .arg(mes));
  Registo r2(def("002"));
  r2.set(U(kNifEmpresa), semPontos(m.dados.nifEmpresa))
      .set(L("Ano"), m.dados.ano)
      .set(U(kPeriodo), mes)
      .titular(QStringLiteral("empresa"));
  m.f.escreve(r2);

  const int tipo = m.h.value(QStringLiteral("TipoDMR")).toInt();
  Registo r3(def("003"));
  r3.set(U(kRepFin), m.h.value(QStringLiteral("RepFinDMR")).toString())
      .set(U(kTipo), tipo == 0 ? 1 : 2)
      .set(U(kFoiAlt), m.h.value(QStringLiteral("FoiAltDMR")).toInt() != 0 ? 3 : 0)
      .set(U(kNifToc), semPontos(m.h.value(QStringLiteral("NIFTocDMR"))))
      .set(U(kNifResp), semPontos(m.h.value(QStringLiteral("NIFRespDMR"))))
      .titular(m.titular);
  if (tipo != 0) {
    // A replacement declaration states the date of the fact behind it: never today's in its place.
    const QString texto = m.h.value(QStringLiteral("DtAltDMR")).toString();
    const QDate dt = data(texto);
    if (!dt.isValid())
      m.f.acrescentaErro(QStringLiteral("Registo 003 (%1), campo %2: a declaração de substituição tem de ter a "
                                        "data da alteração (\"%3\").")
                             .arg(m.titular, U(kDtAlt), texto));
    r3.set(U(kDtAlt), dt);
  }
  m.f.escreve(r3);
}

// 004 and 005: the summary totals, each as its field writes it; the grand totals are the sums of the three
// groups as written.
void totaisResumo(Montagem &m) {
  Registo r4(def("004")), r5(def("005"));
  r4.titular(m.titular);
  r5.titular(m.titular);
  for (int linha = 1; linha <= 5; ++linha) {
    Money total;
    for (int g = 0; g < 3; ++g) {
      const Money v = RegistoFixo::comoEscrito(Money::fromVariant(m.h.value(coluna(g, linha))));
      m.resumo[size_t(g)][size_t(linha - 1)] = v;
      total += v;
      (g == 0 || g == 1 ? r4 : r5).set(campoResumo(g, linha), v);
    }
    r5.set(campoTotal(linha), total);
  }
  m.f.escreve(r4);
  m.f.escreve(r5);
}

// 006: one record for every line, in the order of the holders' tax numbers; a refused line is told again naming
// the employee of its tax number, where there is one.
void linhas(Montagem &m, LeituraDireta &q) {
  DbConnection &cn = m.cn;
  // The line records: their declaration and field names taken once, the amounts read without a QVariant.
  // The names are the declaration's own, which the record finds the soonest.
  const Definicao &d6 = def("006");
  const auto nome = [&d6](const char *campo) { return d6.campos().at(d6.indice(U(campo))).nome; };
  const QString sequencia = nome(kSequencia), nifCampo = nome(kNifLinha), tipoCampo = nome(kTipoLinha),
                localCampo = nome(kLocalLinha), nipcCampo = nome(kNipcLinha), anoCampo = nome(kAnoLinha),
                prefixo = QStringLiteral("NIF "), semNif = QStringLiteral("NIF vazio");
  QString valores[6];
  const Campo *camposValor[6];
  for (int i = 0; i < 6; ++i) {
    valores[i] = nome(kValores[i].nome);
    camposValor[i] = &d6.campos().at(d6.indice(valores[i]));
  }
  const int colunas[] = {2, 3, 6, 7, 9, 10};
  QHash<QString, QString> funcionarios; // by tax number, read at the first refusal
  bool funcionariosLidos = false;
  // The income types with their group, the places, the Segurança Social's numbers and the years, each made once.
  Repetidos<std::pair<QString, GrupoDMR>> tipos;
  Repetidos<QString> locais, nipcs;
  Repetidos<QVariant> anos;
  const auto comGrupo = [](const QString &t) { return std::pair(t, classificaRendimentoDMR(t.trimmed())); };
  const auto comoTexto = [](const QString &t) { return t; };
  const auto semPontosTexto = [](const QString &t) { return semPontos(t); };
  // The year of income of an earlier year; "0" (or nothing) for the declared year's.
  const auto anoAnterior = [](const QString &t) {
    const QString ano = t.trimmed();
    return ano.isEmpty() || ano == QLatin1String("0") ? QVariant() : QVariant(ano);
  };
  // The holder's tax number and the record's holder, made again only when the line's number is not the last
  // line's (the lines come by tax number).
  std::string nifBytes;
  QString nifLin, titularLin;
  // One record for every line: each sets all of its fields, in the order of the record's fields.
  Registo r6(d6);
  while (q.next()) {
    const QByteArrayView b = q.bytesTexto(0);
    if (m.n == 0 || std::string_view(b.data(), size_t(b.size())) != nifBytes) {
      nifBytes.assign(b.data(), size_t(b.size()));
      nifLin = semPontos(QString::fromUtf8(b));
      titularLin = nifLin.isEmpty() ? semNif : prefixo + nifLin;
    }
    ++m.n;
    const auto &[tipoLin, grupo] = tipos.de(q, 4, comGrupo);
    r6.set(sequencia, m.n)
        .set(nifCampo, nifLin)
        .set(anoCampo, anos.de(q, 1, anoAnterior))
        .set(tipoCampo, tipoLin)
        .set(localCampo, locais.de(q, 5, comoTexto))
        .set(nipcCampo, nipcs.de(q, 8, semPontosTexto))
        .titular(titularLin);
    for (int i = 0; i < 6; ++i) {
      const Money v = dinheiro(q, colunas[i]);
      r6.set(valores[i], v);
      if (grupo != GrupoDMR::Nenhum)
        m.somasLinhas[size_t(grupo)][size_t(kValores[i].linhaResumo - 1)] +=
            RegistoFixo::comoEscrito(*camposValor[i], v);
    }
    const qsizetype antes = m.f.erros().size();
    if (!m.f.escreve(r6) && !nifLin.isEmpty()) {
      // The refusal names the employee of that tax number, where there is one.
      if (!funcionariosLidos) {
        funcionariosLidos = true;
        LeituraDireta p(cn, QStringLiteral("SELECT NumPessoa, NomePessoa, CTRPessoa FROM Funcionario "
                                           "ORDER BY IdPessoa"));
        while (p.next()) {
          const QString chave = semPontos(texto(p, 2));
          if (!chave.isEmpty() && !funcionarios.contains(chave))
            funcionarios.insert(
                chave,
                QStringLiteral("funcionário %1 %2, NIF %3").arg(texto(p, 0).trimmed(), texto(p, 1).trimmed(), chave));
        }
      }
      QString linha, mensagem;
      if (const auto i = funcionarios.constFind(nifLin); i != funcionarios.constEnd() && m.f.erros().size() > antes)
        if (!FicheiroFixo::formata(Registo(r6).titular(*i), linha, mensagem))
          m.recusasComFuncionario.insert(antes, mensagem);
    }
  }
}

// Every total of the summary is the sum of the lines as they are written.
void confereResumo(Montagem &m) {
  for (int g = 0; g < 3; ++g)
    for (int linha = 1; linha <= 5; ++linha) {
      const Money cabecalho = m.resumo[size_t(g)][size_t(linha - 1)],
                  linhas = m.somasLinhas[size_t(g)][size_t(linha - 1)];
      if (cabecalho != linhas)
        m.f.acrescentaErro(QStringLiteral("Registo %1 (%2), campo %3: o total %4 não é a soma das linhas da declaração "
                                          "(%5); processe a declaração de novo.")
                               .arg(g == 2 ? L("005") : L("004"), m.titular, campoResumo(g, linha),
                                    cabecalho.toString(2), linhas.toString(2)));
    }
}

// 009, 099 and 999: the lines' totals and the counts of records.
void fecho(Montagem &m) {
  Registo r9(def("009"));
  for (const Valor &v : kValores)
    r9.set(U(v.nome), m.f.soma(L("006"), U(v.nome)));
  r9.set(U(kContagem), m.n + 2).titular(m.titular);
  m.f.escreve(r9);
  Registo r99(def("099"));
  r99.set(U(kContagem), m.n + 4).titular(m.titular);
  m.f.escreve(r99);
  Registo r999(def("999"));
  r999.set(U(kContagem), m.n + 6).titular(m.titular);
  m.f.escreve(r999);
}

} // namespace

bool monta(DbConnection &cn, const QString &codDMR, const Dados &dados, FicheiroFixo &f, QString &erro) {
  QSqlQuery cab;
  if (!cn.query(cab, QStringLiteral("SELECT * FROM DMR WHERE CodDMR = ?"), {codDMR})) {
    erro = cn.lastError();
    return false;
  }
  if (!cab.next()) {
    erro = QStringLiteral("DECLARAÇÃO MENSAL NÃO ENCONTRADA");
    return false;
  }
  const int idDMR = cab.value(QStringLiteral("IdDMR")).toInt();
  LeituraDireta q(cn,
                  QStringLiteral("SELECT NIFLin, RAnoALin, VAnoALin, VRendLin, TRendLin, LRendLin, RetRendLin, "
                                 "VSSRendLin, NIPCSSLin, SindicatoLin, RetSTaxaLin FROM DMRLinha WHERE IdDMR = ? "
                                 "ORDER BY NIFLin, RAnoALin, TRendLin, LRendLin"),
                  {idDMR});
  if (!lido(cn, q)) {
    erro = cn.lastError();
    return false;
  }
  Montagem m(cn, dados, f, cab.record(), QStringLiteral("declaração ") + codDMR.trimmed());
  cabecalhos(m);
  totaisResumo(m);
  linhas(m, q);

  // A read that failed midway would give a file of part of the lines, consistent with itself.
  if (!q.ok()) {
    erro = QStringLiteral("FALHA AO LER AS LINHAS DA DECLARAÇÃO: o ficheiro não foi gravado.\n") + q.erro();
    return false;
  }
  if (m.n == 0) {
    erro = QStringLiteral("DECLARAÇÃO MENSAL NÃO ENCONTRADA");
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
  return true;
}

bool exporta(DbConnection &cn, const QString &codDMR, const Dados &d, const QString &caminho, QString &erro) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  if (!monta(cn, codDMR, d, f, erro))
    return false;
  return f.grava(caminho, erro);
}

} // namespace FicheiroDMR
