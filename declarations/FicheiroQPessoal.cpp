#include "FicheiroQPessoal.h"

#include "Preenchimento.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

namespace FicheiroQPessoal {

namespace {

Campo tx(const char *nome, int inicio, int largura) {
  return Campo::texto(QString::fromLatin1(nome), inicio, largura).opcional();
}
Campo dg(const char *nome, int inicio, int largura) {
  return Campo::digitos(QString::fromLatin1(nome), inicio, largura);
}
Campo ct(const char *nome, int inicio, int largura) {
  return Campo::centimos(QString::fromLatin1(nome), inicio, largura);
}
Campo dt(const char *nome, int inicio, int largura, const char *formato) {
  return Campo::data(QString::fromLatin1(nome), inicio, largura, QString::fromLatin1(formato));
}
Campo tipo(const char *codigo) {
  return Campo::constante(QStringLiteral("Tipo"), 1, QString::fromLatin1(codigo));
}

QString t(const QVariant &v) {
  return v.isNull() ? QString() : v.toString().trimmed();
}

QString semEspacos(QString s) {
  return s.remove(QLatin1Char(' '));
}

// Right-aligned in n positions: padded with blanks on the left, or its last n characters.
QString direita(const QString &v, int n) {
  const QString s = v.trimmed();
  return s.size() >= n ? s.right(n) : s.rightJustified(n, QLatin1Char(' '));
}

// Four digits, a hyphen, three digits: the seven digits without the hyphen.
QString postal7(const QString &v) {
  const QString s = v.trimmed() + QString(8, QLatin1Char(' '));
  return s.mid(0, 4) + s.mid(5, 3);
}

Money quantia(const QVariant &v) {
  if (v.isNull())
    return Money();
  if (v.metaType().id() == QMetaType::QString)
    return Money::parse(v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'))).value_or(Money());
  return Money::fromVariant(v);
}

qlonglong inteiro(Money m) {
  return m.rounded(0, Money::Rounding::HalfUp).raw() / Money::Unit;
}

qlonglong parteInteira(Money m) {
  return m.rounded(0, Money::Rounding::Down).raw() / Money::Unit;
}

// A stored date: "yyyy-MM-dd", or "dd-MM-yyyy"; invalid when empty.
QDate data(const QString &v) {
  const QString s = v.trimmed();
  if (s.size() >= 5 && s.at(4) == QLatin1Char('-'))
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
  return QDate::fromString(s.left(10), QStringLiteral("dd-MM-yyyy"));
}

bool naoPreenchida(const QString &v) {
  const QString s = v.trimmed();
  return s.isEmpty() || s.startsWith(QLatin1Char('-'));
}

class Run {
public:
  Run(FicheiroFixo &f, QList<Erro> &e) : f_(f), erros_(e) {}

  void erro(int ficheiro, const QString &texto) { erros_.append({ficheiro, texto}); }

  // Exactly k characters after trimming, or the fill and the message.
  QString exacto(const QString &v, int k, int ficheiro, const QString &mensagem) {
    const QString s = v.trimmed();
    if (s.size() == k)
      return s;
    erro(ficheiro, mensagem);
    return QString(k, QLatin1Char('?'));
  }

  // Keeps the record; a value that does not fit the layout is the record's
  // length message followed by what did not fit.
  void escreve(const Registo &r, int ficheiro, const QString &mensagemTamanho) {
    const int antes = int(f_.erros().size());
    if (!f_.escreve(r)) {
      const QString detalhe = f_.erros().size() > antes ? f_.erros().constLast() : QString();
      erro(ficheiro, mensagemTamanho.isEmpty() ? detalhe : mensagemTamanho + QStringLiteral(" - ") + detalhe);
    }
  }

  // A record is written whatever its length: a number its zero pattern cannot hold (a worker's amount, hours, period
  // or control code, the company's year of constitution, too large, or negative) widens its field, and a record that
  // comes out longer than its layout is written so, with ":Erro Tamanho" after it and the length message counted.
  void escreveComprimento(Registo &r, int ficheiro, const QString &mensagemTamanho) {
    const QList<Campo> &campos = r.definicao().campos();
    QList<std::pair<int, QString>> largos;
    for (int i = int(campos.size()) - 1; i >= 0; --i) {
      const Campo &c = campos.at(i);
      const RegistoFixo::Valor &v = r.tipado(i);
      qlonglong n = 0;
      if (c.tipo == RegistoFixo::Tipo::Centimos && v.tipo() == RegistoFixo::Valor::Tipo::Quantia)
        n = RegistoFixo::comoEscrito(c, v.quantia()).raw() / (Money::Unit / 100);
      else if (c.tipo == RegistoFixo::Tipo::Digitos && v.tipo() == RegistoFixo::Valor::Tipo::Inteiro)
        n = v.inteiro();
      else
        continue;
      const QString algarismos = QString::number(n < 0 ? -n : n).rightJustified(c.largura, QLatin1Char('0'));
      if (n >= 0 && algarismos.size() == c.largura)
        continue;
      largos.append({i, n < 0 ? QLatin1Char('-') + algarismos : algarismos});
      if (c.tipo == RegistoFixo::Tipo::Centimos)
        r.set(c.nome, Money());
      else
        r.set(c.nome, qlonglong(0));
    }
    QString linha, motivo;
    if (largos.isEmpty() || !FicheiroFixo::formata(r, linha, motivo)) {
      escreve(r, ficheiro, mensagemTamanho);
      return;
    }
    // From the last field to the first, so that each widened field leaves the places before it as they were.
    for (const auto &[i, texto] : std::as_const(largos))
      linha.replace(campos.at(i).inicio - 1, campos.at(i).largura, texto);
    if (linha.size() != r.definicao().comprimento()) {
      erro(ficheiro, mensagemTamanho);
      linha += QStringLiteral(":Erro Tamanho");
    }
    if (!f_.escreveLinha(r.definicao().nome(), r.titular(), linha))
      erro(ficheiro, f_.erros().constLast());
  }

private:
  FicheiroFixo &f_;
  QList<Erro> &erros_;
};

bool consulta(DbConnection &cn, QSqlQuery &q, const QString &sql, QString &paragem) {
  if (!cn.query(q, sql)) {
    paragem = QStringLiteral("FALHA AO LER OS DADOS DO QUADRO DE PESSOAL: %1").arg(cn.lastError());
    return false;
  }
  return true;
}

// A row read, and the run its checks note their errors in. A check's message is the record's prefix (the worker
// it is about) followed by its own text, which names him where it has a place for it.
struct Linha {
  const QSqlQuery &q;
  Run &run;
  int ficheiro = 0;
  QString prefixo{}, nome{};

  QVariant valor(const char *col) const { return q.value(QString::fromLatin1(col)); }
  QVariant valor(int i) const { return q.value(i); }
  template <class Col> QString c(Col col) const { return t(valor(col)); }
  template <class Col> Money quantia(Col col) const { return FicheiroQPessoal::quantia(valor(col)); }
  QString mensagem(const char *texto) const {
    const QString m = QString::fromUtf8(texto);
    return prefixo.isEmpty() ? m : prefixo + m.arg(nome);
  }
  // Exactly k characters after trimming, or the fill and the message.
  QString exacto(const QString &v, int k, const char *texto) const {
    return run.exacto(v, k, ficheiro, mensagem(texto));
  }
};

// The sources the records take their fields from: a column as read (trimmed), without blanks, as a postal code of
// seven digits, right-aligned, an amount, a whole number (rounded), whole units (cut), a code of exactly k characters
// (else the record's error), or a fixed value of the run.
template <class Col> auto coluna(Col col) {
  return [col](const Linha &l) { return ValorCampo(l.c(col)); };
}
template <class Col> auto semEspacosDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(semEspacos(l.c(col))); };
}
template <class Col> auto postalDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(postal7(l.c(col))); };
}
template <class Col> auto direitaDe(Col col, int n) {
  return [col, n](const Linha &l) { return ValorCampo(direita(l.c(col), n)); };
}
template <class Col> auto quantiaDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(l.quantia(col)); };
}
template <class Col> auto inteiroDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(inteiro(l.quantia(col))); };
}
template <class Col> auto unidadesDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(parteInteira(l.quantia(col))); };
}
template <class Col> auto exactoDe(Col col, int k, const char *mensagem) {
  return [col, k, mensagem](const Linha &l) { return ValorCampo(l.exacto(l.c(col), k, mensagem)); };
}
// An establishment's code in its four places.
template <class Col> auto estabelecimentoDe(Col col) {
  return [col](const Linha &l) { return ValorCampo(l.c(col).leftJustified(4, QLatin1Char(' '), true)); };
}
// CONTACTO, from the census company row and the program's own names.
struct DadosContacto : Linha {
  const Contexto &ctx;
  QString nome{}, telefone1{}; // checked before the record is filled
};
const Preenchimento<DadosContacto> &preenchimentoContacto() {
  using D = DadosContacto;
  static const Preenchimento<D> p{
      campo<D>("Nome", [](const D &d) { return ValorCampo(d.nome.left(100)); }),
      campo<D>("Telefone1", [](const D &d) { return ValorCampo(direita(d.telefone1, 9)); }),
      campo<D>("Telefone2", direitaDe("ContactoTel2Emp", 9)),
      campo<D>("Fax", direitaDe("ContactoFaxEmp", 9)),
      campo<D>("Email", coluna("ContactoEmailEmp")),
      campo<D>("Organizacao", [](const D &d) { return ValorCampo(d.ctx.organizacao.trimmed()); }),
      campo<D>("Programa", [](const D &d) { return ValorCampo(d.ctx.titulo.trimmed()); }),
      campo<D>("Versao", [](const D &d) { return ValorCampo(d.ctx.versao.trimmed()); })};
  return p;
}

// EMPRESA, from the census company row; its capital's distribution is computed (capitalEmpresa).
struct DadosEmpresa : Linha {
  const Contexto &ctx;
  QString nif{};
};
const Preenchimento<DadosEmpresa> &preenchimentoEmpresa() {
  using D = DadosEmpresa;
  static const Preenchimento<D> p{
      campo<D>("NIF", dado(&D::nif)),
      campo<D>("Ano", [](const D &d) { return ValorCampo(qlonglong(d.ctx.ano)); }),
      campo<D>("Nome", coluna("NomeEmp")),
      campo<D>("Morada", coluna("MoradaEmp")),
      campo<D>("Localidade", coluna("LocaEmp")),
      campo<D>("CodigoPostal", postalDe("CpostalEmp")),
      campo<D>("LocalidadePostal", coluna("LPostalEmp")),
      campo<D>("Telefone", semEspacosDe("TeleEmp")),
      campo<D>("Fax", semEspacosDe("FaxEmp")),
      campo<D>("Email", semEspacosDe("EmailEmp")),
      campo<D>("Freguesia", exactoDe("CodFregEmp", 6, "EMPRESA:Código de Freguesia inválido ou mal preenchido.")),
      campo<D>("Associacao1", coluna("AssP1Emp")),
      campo<D>("Associacao2", coluna("AssP2Emp")),
      campo<D>("Associacao3", coluna("AssP3Emp")),
      campo<D>("CAE", exactoDe("CAEEmp", 5, "EMPRESA:Código CAE inválido ou mal preenchido.")),
      campo<D>("NaturezaJuridica", exactoDe("NatJEmp", 2, "EMPRESA: Código Nat. Jurídica Inválido ou mal preenchido.")),
      campo<D>("AnoConstituicao", inteiroDe("AnoEmp")),
      campo<D>("Pessoas", inteiroDe("NPessoasEmp")),
      campo<D>("CapitalSocial", quantiaDe("CSocialEmp")),
      campo<D>("VolumeNegocios", quantiaDe("VolumeEmp"))};
  return p;
}

// The capital's distribution in tenths of a percent: none without a capital; with one, its three parts, which must
// make 100 %.
void capitalEmpresa(Registo &r, const DadosEmpresa &d) {
  const Money capital = d.quantia("CSocialEmp");
  const Money priv = d.quantia("PPrivemp");
  const Money estr = d.quantia("PEstrEmp");
  const Money publ = d.quantia("PPublEmp");
  if (capital.isZero()) {
    r.set(QStringLiteral("CapitalPrivado"), 0).set(QStringLiteral("CapitalEstrangeiro"), 0);
    r.set(QStringLiteral("CapitalPublico"), 0);
    return;
  }
  if (priv + estr + publ != Money::fromInt(100))
    d.run.erro(Empresa, QStringLiteral("EMPRESA: Percentagem de Distribuição de Capital Social Inválida"));
  r.set(QStringLiteral("CapitalPrivado"), inteiro(priv * 10))
      .set(QStringLiteral("CapitalEstrangeiro"), inteiro(estr * 10))
      .set(QStringLiteral("CapitalPublico"), inteiro(publ * 10));
}

// ESTABELECIMENTO, from a row of the establishments' statement (by column number); an establishment without a CAE
// takes the company's.
struct DadosEstabelecimento : Linha {
  QString niss{}, cae{};
};
const Preenchimento<DadosEstabelecimento> &preenchimentoEstabelecimento() {
  using D = DadosEstabelecimento;
  static const Preenchimento<D> p{
      campo<D>("Codigo", estabelecimentoDe(0)),
      campo<D>("Nome", coluna(1)),
      campo<D>("Morada", coluna(2)),
      campo<D>("Localidade", coluna(3)),
      campo<D>("CodigoPostal", postalDe(4)),
      campo<D>("LocalidadePostal", coluna(5)),
      campo<D>("Telefone", semEspacosDe(6)),
      campo<D>("Fax", semEspacosDe(7)),
      campo<D>("Email", semEspacosDe(8)),
      campo<D>("Freguesia", exactoDe(10, 6, "ESTABELECIMENTO:Código de Freguesia Inválido ou Mal preenchido.")),
      campo<D>("NISS", [](const D &d) { return ValorCampo(direita(d.niss, 11)); }),
      campo<D>("CAE",
               [](const D &d) {
                 return ValorCampo(d.exacto(d.cae, 5, "ESTABELECIMENTO: Código CAE inválido ou mal preenchido."));
               }),
      campo<D>("Trabalhadores", inteiroDe(11))};
  return p;
}

// ESTABELECIMENTO/IRCT, from a row of an establishment and agreement; the code, the bulletin and the dates are
// checked before (dadosIRCT).
struct DadosIRCT : Linha {
  QString irct{};
  qlonglong boletim = 0;
  QDate publicacao{}, eficacia{};
};
const Preenchimento<DadosIRCT> &preenchimentoIRCT() {
  using D = DadosIRCT;
  static const Preenchimento<D> p{
      campo<D>("Estabelecimento", estabelecimentoDe(0)),
      campo<D>("IRCT", dado(&D::irct)),
      campo<D>("Boletim", dado(&D::boletim)),
      campo<D>("Publicacao",
               [](const D &d) { return ValorCampo(d.publicacao.isValid() ? d.publicacao : QDate(1900, 1, 1)); }),
      campo<D>("EficaciaTabela",
               [](const D &d) { return ValorCampo(d.eficacia.isValid() ? d.eficacia : QDate(1900, 1, 1)); }),
      campo<D>("Trabalhadores", inteiroDe(5))};
  return p;
}

void dadosIRCT(DadosIRCT &d) {
  const QString codigo = d.c(1);
  d.irct =
      d.run.exacto(codigo, 5, EstabIRCT,
                   QStringLiteral("ESTABELECIMENTO/IRCT: Código IRCT [%1]Inválido ou Mal preenchido.").arg(codigo));
  d.boletim = inteiro(d.quantia(2));
  if (d.boletim < 0 || d.boletim > 99) {
    d.run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Código Noº do Bolhetim do IRCT [%1]Inválido ou Mal preenchido.")
                   .arg(d.c(2)));
    d.boletim = 0;
  }
  // A date the agreement does not give is refused, never written as today's.
  d.publicacao = data(d.c(3));
  if (!d.publicacao.isValid())
    d.run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Data de Publicação do IRCT [%1] não preenchida.").arg(codigo));
  d.eficacia = data(d.c(4));
  if (!d.eficacia.isValid())
    d.run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Data de Eficácia da Tabela Salarial do IRCT [%1] não preenchida.")
                   .arg(codigo));
}

// TRABALHADOR, from a row of a census worker (by the statement's column names); what is computed of him (his place
// among the workers of his establishment and agreement, his dates) before the filling (dadosTrabalhador).
struct DadosTrabalhador : Linha {
  QString estab{}, irct{}, foraCEE{};
  qlonglong ordem = 0;
  QDate nascimento{}, admissao{}, promocao{};
};
const Preenchimento<DadosTrabalhador> &preenchimentoTrabalhador() {
  using D = DadosTrabalhador;
  static const Preenchimento<D> p{
      campo<D>("Estabelecimento", dado(&D::estab)),
      campo<D>("IRCT", dado(&D::irct)),
      campo<D>("Ordem", dado(&D::ordem)),
      campo<D>("Nome", [](const D &d) { return ValorCampo(d.nome.trimmed()); }),
      campo<D>("Nascimento", dado(&D::nascimento)),
      campo<D>("Admissao", dado(&D::admissao)),
      campo<D>("Promocao", dado(&D::promocao)),
      campo<D>("RemBase", quantiaDe("QP091")),
      campo<D>("Premios", quantiaDe("QP092")),
      campo<D>("RemExtra", quantiaDe("QP093")),
      campo<D>("RemIrregular", quantiaDe("QP010")),
      campo<D>("HorasNormais", unidadesDe("QP111")),
      campo<D>("HorasExtra", unidadesDe("QP112")),
      campo<D>("PeriodoNormal",
               [](const D &d) {
                 return ValorCampo(d.c("QP020") == QLatin1String("0") ? 0 : parteInteira(d.quantia("QP012") * 10));
               }),
      campo<D>("Controlo", unidadesDe("QP013")),
      campo<D>("Categoria", exactoDe("QP014", 5, "]Categoria Prof./IRCT de %1 inválida.")),
      campo<D>("Profissao",
               [](const D &d) {
                 return ValorCampo(d.exacto(d.c("QP015").remove(QLatin1Char('.')), 6, "]Profissão de %1 inválida."));
               }),
      campo<D>("Habilitacoes", exactoDe("QP016", 3, "]Habilitações de %1 inválida.")),
      campo<D>("Nacionalidade", [](const D &d) { return ValorCampo((d.c("QP017") + QStringLiteral("000")).left(3)); }),
      campo<D>("ForaCEE", dado(&D::foraCEE)),
      campo<D>("Situacao", exactoDe("QP019", 1, "]Situação Profissional de %1 inválida.")),
      campo<D>("Contrato", exactoDe("QP020", 1, "]Tipo de Contrato de %1 inválida.")),
      campo<D>("Regime", exactoDe("QP021", 1, "]Reg.Duração Trabalho de %1 inválida.")),
      campo<D>("Sexo",
               [](const D &d) {
                 // 1 or 2, else "?" and its message, stored after those of the fields before it.
                 const qlonglong sexo = inteiro(d.quantia("QP022"));
                 if (sexo == 1 || sexo == 2)
                   return ValorCampo(QString::number(sexo));
                 d.run.erro(Trabalhador, d.prefixo + QStringLiteral("]Sexo de %1 inválido.").arg(d.nome));
                 return ValorCampo(QStringLiteral("?"));
               }),
      campo<D>("NISS",
               [](const D &d) { return ValorCampo((QString(11, QLatin1Char('0')) + d.c("QP023")).right(11)); })};
  return p;
}

// The worker's computed values, each check's error in the order the file's errors give them; `ordem` and the
// previous establishment and agreement carry from worker to worker.
void dadosTrabalhador(DadosTrabalhador &d, int &ordem, QString &estabAnterior, QString &irctAnterior) {
  const QString &nome = d.nome;
  const QString &w = d.prefixo;
  d.estab = d.c("QP003").leftJustified(4, QLatin1Char(' '), true);
  d.irct = d.run.exacto(d.c("QP041"), 5, Trabalhador,
                        w + QStringLiteral("]Código IRCT [%1]Inválido ou Mal preenchido.").arg(d.c("QP041")));
  ordem = (d.estab == estabAnterior && d.irct == irctAnterior && ordem != 99) ? ordem + 1 : 1;
  d.ordem = ordem;
  estabAnterior = d.estab;
  irctAnterior = d.irct;
  d.nascimento = data(d.c("QP081"));
  if (naoPreenchida(d.c("QP081")) || !d.nascimento.isValid()) {
    d.run.erro(Trabalhador, w + QStringLiteral("]Data de Nascimento de %1 não preenchida.").arg(nome));
    d.nascimento = QDate(1990, 1, 1);
  }
  d.admissao = data(d.c("QP082"));
  if (naoPreenchida(d.c("QP082")) || !d.admissao.isValid()) {
    d.run.erro(Trabalhador, w + QStringLiteral("]Data de Admissão de %1 não preenchida.").arg(nome));
    d.admissao = QDate(1900, 1, 1);
  }
  d.promocao = naoPreenchida(d.c("QP083")) ? QDate() : data(d.c("QP083"));
  d.foraCEE = QStringLiteral("0");
  if (inteiro(d.quantia("QPST16")) != 0 && !d.c("QP018").isEmpty())
    d.foraCEE = d.c("QP018").left(1);
}

} // namespace

const Definicao &registoContacto() {
  static const Definicao d(QStringLiteral("CONTACTO"), 309,
                           {tipo("00"), tx("Nome", 3, 100), tx("Telefone1", 103, 9), tx("Telefone2", 112, 9),
                            tx("Fax", 121, 9), tx("Email", 130, 60).cortado(), tx("Organizacao", 190, 60).cortado(),
                            tx("Programa", 250, 40).cortado(), tx("Versao", 290, 20).cortado()});
  return d;
}

const Definicao &registoEmpresa() {
  static const Definicao d(QStringLiteral("EMPRESA"), 307,
                           {tipo("10"),
                            tx("NIF", 3, 9),
                            dg("Ano", 12, 4),
                            tx("Nome", 16, 60).cortado(),
                            tx("Morada", 76, 40).cortado(),
                            tx("Localidade", 116, 20).cortado(),
                            tx("CodigoPostal", 136, 7),
                            tx("LocalidadePostal", 143, 20).cortado(),
                            tx("Telefone", 163, 9).cortado(),
                            tx("Fax", 172, 9).cortado(),
                            tx("Email", 181, 60).cortado(),
                            tx("Freguesia", 241, 6),
                            tx("Associacao1", 247, 3).cortado(),
                            tx("Associacao2", 250, 3).cortado(),
                            tx("Associacao3", 253, 3).cortado(),
                            tx("CAE", 256, 5),
                            tx("NaturezaJuridica", 261, 2),
                            dg("AnoConstituicao", 263, 4),
                            dg("Pessoas", 267, 5),
                            ct("CapitalSocial", 272, 12),
                            dg("CapitalPrivado", 284, 4),
                            dg("CapitalEstrangeiro", 288, 4),
                            dg("CapitalPublico", 292, 4),
                            ct("VolumeNegocios", 296, 12)});
  return d;
}

const Definicao &registoEstabelecimento() {
  static const Definicao d(
      QStringLiteral("ESTABELECIMENTO"), 258,
      {tipo("20"), tx("Codigo", 3, 4).cortado(), tx("Nome", 7, 60).cortado(), tx("Morada", 67, 40).cortado(),
       tx("Localidade", 107, 20).cortado(), tx("CodigoPostal", 127, 7), tx("LocalidadePostal", 134, 20).cortado(),
       tx("Telefone", 154, 9).cortado(), tx("Fax", 163, 9).cortado(), tx("Email", 172, 60).cortado(),
       tx("Freguesia", 232, 6), tx("NISS", 238, 11), tx("CAE", 249, 5), dg("Trabalhadores", 254, 5)});
  return d;
}

const Definicao &registoIRCT() {
  static const Definicao d(QStringLiteral("ESTABELECIMENTO/IRCT"), 32,
                           {tipo("30"), tx("Estabelecimento", 3, 4).cortado(), tx("IRCT", 7, 5), dg("Boletim", 12, 2),
                            dt("Publicacao", 14, 8, "yyyyMMdd"), dt("EficaciaTabela", 22, 6, "yyyyMM"),
                            dg("Trabalhadores", 28, 5)});
  return d;
}

const Definicao &registoTrabalhador() {
  static const Definicao d(QStringLiteral("TRABALHADOR"), 146,
                           {tipo("40"),
                            tx("Estabelecimento", 3, 4).cortado(),
                            tx("IRCT", 7, 5),
                            dg("Ordem", 12, 2),
                            tx("Nome", 14, 40).cortado(),
                            dt("Nascimento", 54, 6, "yyyyMM"),
                            dt("Admissao", 60, 6, "yyyyMM"),
                            dt("Promocao", 66, 6, "yyyyMM").opcional(QStringLiteral("000000")),
                            ct("RemBase", 72, 8),
                            ct("Premios", 80, 8),
                            ct("RemExtra", 88, 8),
                            ct("RemIrregular", 96, 8),
                            dg("HorasNormais", 104, 3),
                            dg("HorasExtra", 107, 3),
                            dg("PeriodoNormal", 110, 3),
                            dg("Controlo", 113, 1),
                            tx("Categoria", 114, 5),
                            tx("Profissao", 119, 6),
                            tx("Habilitacoes", 125, 3),
                            tx("Nacionalidade", 128, 3),
                            tx("ForaCEE", 131, 1),
                            tx("Situacao", 132, 1),
                            tx("Contrato", 133, 1),
                            tx("Regime", 134, 1),
                            tx("Sexo", 135, 1),
                            tx("NISS", 136, 11)});
  return d;
}

QString verificaEmpresa(const Contexto &ctx) {
  const QString nif = semEspacos(ctx.nif);
  const QString niss = semEspacos(ctx.niss);
  if (nif.size() != 9)
    return QStringLiteral("Nº DE CONTRIBUINTE [%1] É INVÁLIDO.").arg(nif);
  if (niss.size() != 11)
    return QStringLiteral("Nº DA SEG. SOCIAL [%1] É INVÁLIDO.").arg(niss);
  return QString();
}

QString nomeSugerido(const Contexto &ctx) {
  return QStringLiteral("%1_%2.txt").arg(semEspacos(ctx.nif)).arg(ctx.ano, 4, 10, QLatin1Char('0'));
}

namespace {

// One run of the file: the record kinds in their order, each read and written by a step of its own on the run's
// query; a step that cannot go on leaves the message that stops the run.
class Execucao {
public:
  Execucao(DbConnection &cn, const Contexto &ctx, FicheiroFixo &f, QList<Erro> &erros, QString &paragem,
           const Censo::Progresso &progresso)
      : cn_(cn), ctx_(ctx), run_(f, erros), paragem_(paragem), progresso_(progresso), nif_(semEspacos(ctx.nif)),
        niss_(semEspacos(ctx.niss)), caeEmpresa_(semEspacos(ctx.cae)) {}

  bool leContacto();
  bool contacto();
  bool empresa();
  bool estabelecimentos();
  bool irct();
  bool trabalhadores();

private:
  bool consultaContacto();
  // A record kind begun; the many records' kinds count theirs on the row bar.
  void comeca(const char *contagem) {
    progresso_.tarefa(++tarefas_, 5);
    if (contagem && progresso_.ouvido()) {
      total_ = cn_.scalar(QString::fromLatin1(contagem)).toInt();
      progresso_.registo(0, total_);
    }
  }

  DbConnection &cn_;
  const Contexto &ctx_;
  Run run_;
  QString &paragem_;
  const Censo::Progresso &progresso_;
  const QString nif_, niss_;
  const QString caeEmpresa_; // an establishment without a CAE takes the company's
  QSqlQuery q;
  int tarefas_ = 0, total_ = 0;
};

// The census company row's contact data, read before the file is asked for (and read again for its record, so that
// no statement stays open while the dialog waits).
bool Execucao::leContacto() {
  const bool tem = consultaContacto();
  q.finish();
  return tem;
}

bool Execucao::consultaContacto() {
  if (!consulta(cn_, q,
                QStringLiteral("SELECT ContactoNomeEmp, ContactoTel1Emp, ContactoTel2Emp, ContactoFaxEmp, "
                               "ContactoEmailEmp FROM QPessoal WHERE IdEmp = 1"),
                paragem_))
    return false;
  if (!q.next()) {
    paragem_ = QStringLiteral("DADOS DE CONTACTO DA EMPRESA NÃO PREENCHIDOS.");
    return false;
  }
  return true;
}

// CONTACTO, from the census company row.
bool Execucao::contacto() {
  if (!consultaContacto())
    return false;
  comeca(nullptr);
  DadosContacto d{{q, run_, Contacto}, ctx_, t(q.value(QStringLiteral("ContactoNomeEmp"))), QString()};
  if (d.nome.isEmpty()) {
    run_.erro(Contacto, QStringLiteral("CONTACTO:Nome contacto inválido ou mal preenchido."));
    d.nome = QStringLiteral("?????????");
  }
  d.telefone1 = run_.exacto(d.c("ContactoTel1Emp"), 9, Contacto,
                            QStringLiteral("CONTACTO:Contacto Telefónico 1 inválido ou mal preenchido."));
  Registo r(registoContacto());
  preenche(r, d, preenchimentoContacto());
  run_.escreve(r, Contacto, QString());
  q.finish();
  return true;
}

// EMPRESA, from the census company row; a record longer than its layout (a year of constitution of more than four
// digits) is written so, marked ":Erro Tamanho".
bool Execucao::empresa() {
  if (!consulta(cn_, q, QStringLiteral("SELECT * FROM QPessoal WHERE IdEmp = 1"), paragem_))
    return false;
  if (!q.next()) {
    paragem_ = QStringLiteral("DADOS DE EMPRESA NÃO PREENCHIDOS.");
    return false;
  }
  const DadosEmpresa empresa{{q, run_, Empresa}, ctx_, nif_};
  comeca(nullptr);
  Registo r(registoEmpresa());
  preenche(r, empresa, preenchimentoEmpresa());
  capitalEmpresa(r, empresa);
  run_.escreveComprimento(r, Empresa, QStringLiteral("EMPRESA:Tamanho de Registo Inválido"));
  q.finish();
  return true;
}

// ESTABELECIMENTO: every establishment of code 0000 to 9999, with its head count; a head count of more than five
// digits (or a negative one) is written whole, the record marked ":Erro Tamanho".
bool Execucao::estabelecimentos() {
  if (!consulta(cn_, q,
                QStringLiteral("SELECT DISTINCT E.CodEstabelecimento, E.DescEstabelecimento, E.MoraEstabelecimento, "
                               "E.LocaEstabelecimento, E.CPostEstabelecimento, E.LPostalEstabelecimento, "
                               "E.Telefone1Estab, E.FaxEstab, E.EMailContacto1Estab, E.CAEEstabelecimento, "
                               "F.CodFreg, COALESCE(QP.NTrabEstab, 0) AS NTrabEstab "
                               "FROM Estabelecimento E "
                               "LEFT JOIN QPessoal_Est QP ON E.IdEstabelecimento = QP.IdEstab "
                               "LEFT JOIN Freguesia F ON E.IdFreg = F.IdFreg "
                               "WHERE E.CodEstabelecimento >= '0000' AND E.CodEstabelecimento <= '9999' "
                               "ORDER BY E.CodEstabelecimento"),
                paragem_))
    return false;
  comeca("SELECT COUNT(*) FROM Estabelecimento "
         "WHERE CodEstabelecimento >= '0000' AND CodEstabelecimento <= '9999'");
  int n = 0;
  while (q.next()) {
    ++n;
    DadosEstabelecimento d{{q, run_, Estabelecimento}, niss_, t(q.value(9))};
    if (d.cae.isEmpty())
      d.cae = caeEmpresa_;
    Registo r(registoEstabelecimento());
    r.titular(QStringLiteral("Estabelecimento %1").arg(d.c(0)));
    preenche(r, d, preenchimentoEstabelecimento());
    run_.escreveComprimento(r, Estabelecimento, QStringLiteral("ESTABELECIMENTO:Tamanho de Registo Inválido"));
    progresso_.registo(n, total_);
  }
  if (n == 0) {
    paragem_ = QStringLiteral("DADOS DE ESTABELECIMENTOS NÃO PREENCHIDOS.");
    return false;
  }
  q.finish();
  return true;
}

// ESTABELECIMENTO/IRCT: every census row of an establishment and agreement.
bool Execucao::irct() {
  if (!consulta(cn_, q,
                QStringLiteral("SELECT E.CodEstabelecimento, IRCT.CodIRC, IRCT.NumBTE, IRCT.PublicacaoBTE, "
                               "IRCT.EficaciaTabSalarial, QP.NTrabIRCT FROM QPessoal_Est QP "
                               "LEFT JOIN Estabelecimento E ON QP.IdEstab = E.IdEstabelecimento "
                               "LEFT JOIN IRC IRCT ON QP.IdIRCTEstab = IRCT.IdIRC "
                               "ORDER BY E.CodEstabelecimento, IRCT.CodIRC"),
                paragem_))
    return false;
  comeca("SELECT COUNT(*) FROM QPessoal_Est");
  int n = 0;
  while (q.next()) {
    ++n;
    DadosIRCT d{{q, run_, EstabIRCT}};
    Registo r(registoIRCT());
    r.titular(QStringLiteral("Estabelecimento %1, IRCT %2").arg(d.c(0), d.c(1)));
    dadosIRCT(d);
    preenche(r, d, preenchimentoIRCT());
    run_.escreveComprimento(r, EstabIRCT, QStringLiteral("ESTABELECIMENTO/IRCT:Tamanho de Registo Inválido"));
    progresso_.registo(n, total_);
  }
  if (n == 0) {
    paragem_ = QStringLiteral("DADOS DE ESTABELECIMENTOS/IRCT NÃO PREENCHIDOS.");
    return false;
  }
  q.finish();
  return true;
}

// TRABALHADOR: every census worker, by establishment and agreement.
bool Execucao::trabalhadores() {
  if (!consulta(
          cn_, q,
          QStringLiteral("SELECT E.CodEstabelecimento AS QP003, IRCT.CodIRC AS QP041, F.NomePessoa AS QP007, "
                         "F.DtNascPessoa AS QP081, F.AdmissaoPessoa AS QP082, F.UltPromocaoPessoa AS QP083, "
                         "QP.RemBase AS QP091, QP.RemPremio AS QP092, QP.RemExtra AS QP093, QP.RemIrreg AS QP010, "
                         "QP.HorasNormais AS QP111, QP.HorasExtra AS QP112, QP.PTN AS QP012, QP.ControloBase AS QP013, "
                         "CP.CodIRCTCategoria AS QP014, PF.CodProfissao AS QP015, HB.CodHablLiter AS QP016, "
                         "PA.CodPais AS QP017, PA.ForaCEEPais AS QPST16, F.ObsMapaTrabPessoa AS QP018, "
                         "SP.CodSituacaoProf AS QP019, CT.QPContrato AS QP020, RD.CodTipoFunc AS QP021, "
                         "F.SexoPessoa AS QP022, F.NumBenefPessoa AS QP023, F.NumPessoa AS QP999 "
                         "FROM QPessoal_Trab QP "
                         "LEFT JOIN Estabelecimento E ON QP.IdEstabTrab = E.IdEstabelecimento "
                         "LEFT JOIN IRC IRCT ON QP.IdIRCTTrab = IRCT.IdIRC "
                         "LEFT JOIN Funcionario F ON QP.IdTrab = F.IdPessoa "
                         "LEFT JOIN CategoriaProf CP ON F.IdCategoria = CP.IdCategoria "
                         "LEFT JOIN Profissoes PF ON F.IdProfissao = PF.IdProfissao "
                         "LEFT JOIN HabilLiterarias HB ON F.IdHablLiter = HB.IdHablLiter "
                         "LEFT JOIN Paises PA ON F.IdPais = PA.IdPais "
                         "LEFT JOIN Contrato CT ON F.IdContrato = CT.IdContrato "
                         "LEFT JOIN TipoFuncionario RD ON F.IdTipoFunc = RD.IdTipoFunc "
                         "LEFT JOIN SituacaoProf SP ON F.IdSituacaoProf = SP.IdSituacaoProf "
                         "ORDER BY E.CodEstabelecimento, IRCT.CodIRC, QP.NLinhaTrab, QP.IdTrab"),
          paragem_))
    return false;
  comeca("SELECT COUNT(*) FROM QPessoal_Trab");
  int n = 0;
  QString estabAnterior, irctAnterior;
  int ordem = 0;
  while (q.next()) {
    ++n;
    const QString numero = t(q.value(QStringLiteral("QP999")));
    DadosTrabalhador d{
        {q, run_, Trabalhador, QStringLiteral("TRABALHADOR[") + numero, q.value(QStringLiteral("QP007")).toString()}};
    Registo r(registoTrabalhador());
    r.titular(QStringLiteral("Funcionário %1").arg(numero));
    dadosTrabalhador(d, ordem, estabAnterior, irctAnterior);
    preenche(r, d, preenchimentoTrabalhador());
    run_.escreveComprimento(r, Trabalhador,
                            d.prefixo + QStringLiteral("]Tamanho de Registo de %1 Inválido").arg(d.nome));
    progresso_.registo(n, total_);
  }
  if (n == 0) {
    paragem_ = QStringLiteral("DADOS DE TRABALHADORES NÃO PREENCHIDOS.");
    return false;
  }
  return true;
}

} // namespace

bool prepara(DbConnection &cn, const Contexto &ctx, FicheiroFixo &f, QList<Erro> &erros, QString &paragem,
             const Censo::Progresso &progresso) {
  erros.clear();
  progresso.tarefa(0, 5);
  progresso.registo(0, 1);
  paragem = verificaEmpresa(ctx);
  if (!paragem.isEmpty())
    return false;
  Execucao e(cn, ctx, f, erros, paragem, progresso);
  return e.contacto() && e.empresa() && e.estabelecimentos() && e.irct() && e.trabalhadores();
}

bool registaResultado(DbConnection &cn, const QList<Erro> &erros, const QString &utilizador, QString &erro,
                      bool carimba) {
  DbTransaction tx(cn);
  bool ok = tx.isOpen() && cn.exec(QStringLiteral("DELETE FROM QPessoal_Erros"));
  for (const Erro &e : erros) {
    if (!ok)
      break;
    QString texto = e.texto;
    texto.replace(QLatin1Char('\''), QChar(0x00B4));
    ok = cn.exec(QStringLiteral("INSERT INTO QPessoal_Erros (Ficheiro, DescErro) VALUES (?, ?)"),
                 {e.ficheiro, texto.left(250)});
  }
  if (carimba)
    ok = ok && cn.exec(QStringLiteral("UPDATE QPessoal SET ControloUser = ?"),
                       {erros.isEmpty() ? utilizador.left(10) : QStringLiteral("ERRO-SYS")});
  if (!ok || !tx.commit()) {
    erro = QStringLiteral("FALHA AO REGISTAR OS ERROS DO QUADRO DE PESSOAL: %1").arg(cn.lastError());
    return false;
  }
  return true;
}

Desfecho cria(DbConnection &cn, const Contexto &ctx, const QString &utilizador,
              const std::function<QString()> &pedeCaminho, QString &mensagem, QList<Erro> *errosVistos,
              const Censo::Progresso &progresso) {
  FicheiroFixo f;
  QList<Erro> erros;
  QString paragem, falha;
  if (errosVistos)
    errosVistos->clear();
  progresso.tarefa(0, 5);
  progresso.registo(0, 1);
  mensagem = verificaEmpresa(ctx);
  if (!mensagem.isEmpty())
    return Desfecho::Parado;
  // From here the error list is this run's: the one of the run before goes now, whatever becomes of this one.
  if (!registaResultado(cn, {}, utilizador, falha, false)) {
    mensagem = falha;
    return Desfecho::Falhou;
  }
  Execucao e(cn, ctx, f, erros, paragem, progresso);
  if (!e.leContacto()) {
    mensagem = paragem;
    return Desfecho::Parado;
  }
  const QString caminho = pedeCaminho ? pedeCaminho() : QString();
  if (caminho.isEmpty()) {
    mensagem.clear();
    return Desfecho::Cancelado;
  }
  // A part with no rows stops the run: the file keeps the records written before it, the list their errors, and
  // the census row is not stamped.
  const bool completo = e.contacto() && e.empresa() && e.estabelecimentos() && e.irct() && e.trabalhadores();
  if (errosVistos)
    *errosVistos = erros;
  // A line the file's code page cannot hold would not be the one checked: with one, no file is written.
  if (f.temErros()) {
    if (!registaResultado(cn, erros, utilizador, falha, completo)) {
      mensagem = falha;
      return Desfecho::Falhou;
    }
    mensagem = completo ? mensagemErros(erros) : paragem;
    return completo ? Desfecho::ComErros : Desfecho::Parado;
  }
  if (!f.grava(caminho, falha)) {
    mensagem = QStringLiteral("O FICHEIRO NÃO FOI CRIADO: %1").arg(falha);
    return Desfecho::Falhou;
  }
  // The errors were written as their fills, and are listed.
  if (!registaResultado(cn, erros, utilizador, falha, completo)) {
    mensagem = falha;
    return Desfecho::Falhou;
  }
  if (!completo) {
    mensagem = paragem;
    return Desfecho::Parado;
  }
  if (!erros.isEmpty()) {
    mensagem = QStringLiteral("FORAM DETECTADOS %1 ERROS. \rVerifique situação através da listagem.").arg(erros.size());
    return Desfecho::CriadoComErros;
  }
  mensagem = QStringLiteral("FICHEIROS CRIADOS COM SUCESSO.");
  return Desfecho::Criado;
}

QString mensagemErros(const QList<Erro> &erros) {
  QString m = QStringLiteral("FORAM DETECTADOS %1 ERROS. \rVerifique situação através da listagem.").arg(erros.size());
  m += QStringLiteral("\n\nO ficheiro não foi criado.");
  for (int i = 0; i < erros.size() && i < 5; ++i)
    m += QLatin1Char('\n') + erros.at(i).texto;
  if (erros.size() > 5)
    m += QStringLiteral("\n...");
  return m;
}

} // namespace FicheiroQPessoal
