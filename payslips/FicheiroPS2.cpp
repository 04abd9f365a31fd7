#include "FicheiroPS2.h"

#include "core/FicheiroFixo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <QHash>
#include <QSqlQuery>

namespace FicheiroPS2 {

namespace {

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

const QString kPS21 = QStringLiteral("PS21"), kPS22 = QStringLiteral("PS22"), kPS29 = QStringLiteral("PS29");

QString zeros(int n) {
  return QString(n, QLatin1Char('0'));
}

// A NIB is written as it stands: the bank, not the file, decides on its check digits.
Campo nib(int inicio) {
  return Campo::texto(QStringLiteral("NIB"), inicio, 21);
}

const QString kNibIncorrecto = QStringLiteral("\rC/ NIB Incorrecto! Não foi colocado em Ficheiro");

Campo nome(int inicio, int largura) {
  return Campo::texto(QStringLiteral("Nome"), inicio, largura).cortado().opcional();
}

Definicao cabecalho(Layout l) {
  if (l == Layout::Escudo)
    return Definicao(kPS21, 41,
                     {Campo::constante(QStringLiteral("Tipo"), 1, QStringLiteral("PS2108000")), nib(10),
                      Campo::constante(QStringLiteral("Moeda"), 31, QStringLiteral("PTE")),
                      Campo::data(QStringLiteral("Data"), 34, 8, QStringLiteral("yyyyMMdd"))});
  QList<Campo> c = {Campo::constante(QStringLiteral("Tipo"), 1, kPS21),
                    Campo::texto(QStringLiteral("Código"), 5, 2),
                    Campo::constante(QStringLiteral("Zeros"), 7, QStringLiteral("000")),
                    nib(10),
                    Campo::constante(QStringLiteral("Moeda"), 31, QStringLiteral("EUR")),
                    Campo::data(QStringLiteral("Data"), 34, 8, QStringLiteral("yyyyMMdd"))};
  // The standard header ends in blanks, the CGD and BCP ones in zeros.
  if (l != Layout::Standard)
    c << Campo::constante(QStringLiteral("Enchimento"), 42, zeros(39));
  return Definicao(kPS21, 80, c);
}

Definicao final(Layout l) {
  QList<Campo> c = {Campo::constante(QStringLiteral("Tipo"), 1, kPS29)};
  switch (l) {
  case Layout::Standard:
  case Layout::BCP:
    c << Campo::texto(QStringLiteral("Código"), 5, 2)
      << Campo::constante(QStringLiteral("Zeros"), 7, QStringLiteral("000"))
      << Campo::digitos(QStringLiteral("Registos"), 10, 20) << Campo::centimos(QStringLiteral("Total"), 30, 13)
      << Campo::constante(QStringLiteral("Enchimento"), 43, zeros(38));
    return Definicao(kPS29, 80, c);
  case Layout::CGD:
    c << Campo::constante(QStringLiteral("Código"), 5, QStringLiteral("00000"))
      << Campo::constante(QStringLiteral("Zeros"), 10, zeros(11)) << Campo::digitos(QStringLiteral("Registos"), 21, 9)
      << Campo::centimos(QStringLiteral("Total"), 30, 13)
      << Campo::constante(QStringLiteral("Enchimento"), 43, zeros(38));
    return Definicao(kPS29, 80, c);
  case Layout::Escudo:
    c << Campo::constante(QStringLiteral("Código"), 5, QStringLiteral("08000"))
      << Campo::digitos(QStringLiteral("Registos"), 10, 20) << Campo::digitos(QStringLiteral("Total"), 30, 11)
      << Campo::constante(QStringLiteral("Enchimento"), 41, zeros(23));
    return Definicao(kPS29, 63, c);
  }
  return {};
}

// The tax number as the CGD layout takes it: the number its leading digits
// make once every blank is gone; 0 when it starts with none.
qlonglong nifNumero(const QString &nif) {
  QString s = nif;
  s.remove(QLatin1Char(' '));
  int n = 0;
  while (n < s.size() && s.at(n).isDigit())
    ++n;
  return n ? s.left(n).toLongLong() : 0;
}

// The amounts a layout writes: cents of the value rounded to the even cent,
// or whole escudos rounded to the even escudo.
Money escrito(Money valor, Layout l) {
  return valor.rounded(l == Layout::Escudo ? 0 : 2, Money::Rounding::HalfEven);
}

QString titular(const Pagamento &p) {
  return p.nome.isEmpty() ? QStringLiteral("funcionário sem nome") : p.nome;
}

} // namespace

const Definicao &Cabecalho(Layout l) {
  static const QHash<int, Definicao> d = {{0, cabecalho(Layout::Standard)},
                                          {1, cabecalho(Layout::CGD)},
                                          {2, cabecalho(Layout::BCP)},
                                          {3, cabecalho(Layout::Escudo)}};
  return *d.find(int(l));
}

const Definicao &Final(Layout l) {
  static const QHash<int, Definicao> d = {
      {0, final(Layout::Standard)}, {1, final(Layout::CGD)}, {2, final(Layout::BCP)}, {3, final(Layout::Escudo)}};
  return *d.find(int(l));
}

Definicao Detalhe(Layout l, int larguraNome) {
  const Campo inicio = Campo::constante(QStringLiteral("Tipo"), 1, kPS22);
  const Campo codigo = Campo::texto(QStringLiteral("Código"), 5, 2);
  const Campo zeros3 = Campo::constante(QStringLiteral("Zeros"), 7, QStringLiteral("000"));
  const Campo valor = Campo::centimos(QStringLiteral("Valor"), 31, 13);
  const Campo fim = Campo::constante(QStringLiteral("Fim"), 79, QStringLiteral("00"));
  switch (l) {
  case Layout::Standard:
    return Definicao(kPS22, 80, {inicio, codigo, zeros3, nib(10), valor, nome(45, 36)});
  case Layout::CGD:
    return Definicao(
        kPS22, 80,
        {inicio, codigo, zeros3, nib(10), valor, Campo::digitos(QStringLiteral("NIF"), 44, 9), nome(53, 26), fim});
  case Layout::BCP:
    return Definicao(kPS22, 80, {inicio, codigo, zeros3, nib(10), valor, nome(44, 20), fim});
  case Layout::Escudo: {
    QList<Campo> c = {Campo::constante(QStringLiteral("Tipo"), 1, QStringLiteral("PS2208000")), nib(10),
                      Campo::digitos(QStringLiteral("Valor"), 31, 11),
                      Campo::constante(QStringLiteral("Cêntimos"), 42, QStringLiteral("00"))};
    if (larguraNome > 0)
      c << nome(45, larguraNome);
    return Definicao(kPS22, 44 + larguraNome, c);
  }
  }
  return {};
}

namespace {

// The detail of the layouts of one width, declared once.
const Definicao &DetalheFixo(Layout l) {
  static const QHash<int, Definicao> d = {{0, Detalhe(Layout::Standard)},
                                          {1, Detalhe(Layout::CGD)},
                                          {2, Detalhe(Layout::BCP)},
                                          {3, Detalhe(Layout::Escudo)}};
  return *d.find(int(l));
}

} // namespace

QString NomeSemExtensaoPS2(const QString &caminho) {
  const int i = caminho.indexOf(QStringLiteral(".PS2"), 0, Qt::CaseInsensitive);
  return i < 0 ? QString() : caminho.left(i);
}

Money Total(const FicheiroFixo &f, Layout l) {
  if (l != Layout::Escudo)
    return f.soma(kPS22, QStringLiteral("Valor"));
  Money t;
  for (const QString &linha : f.textoLinhas())
    if (linha.startsWith(kPS22))
      t += Money::fromInt(linha.mid(30, 11).toLongLong());
  return t;
}

namespace {

// The file's records written one payment at a time: the header when made, a detail per payment of more than 0,
// the trailer with the count and the total when ended.
class Montagem {
public:
  Montagem(const Ordem &o, FicheiroFixo &f, Aviso avisa)
      : l_(o.layout), f_(f), avisa_(std::move(avisa)),
        codigo_(o.codigo.trimmed().isEmpty() ? QStringLiteral("08") : o.codigo.trimmed()), detalhe_(DetalheFixo(l_)),
        d_(detalhe_) {
    // A code of another length would move every field after it.
    if (l_ != Layout::Escudo && (l_ == Layout::Standard ? codigo_.size() != 2 : codigo_.size() < 2))
      f_.acrescentaErro(
          QStringLiteral("O código de operação \"%1\" tem de ter 2 caracteres: o ficheiro não foi gerado.")
              .arg(codigo_));
    codigo_ = codigo_.left(2);
    Registo h(Cabecalho(l_));
    h.titular(QStringLiteral("Empresa")).set(QStringLiteral("NIB"), o.nib).set(QStringLiteral("Data"), o.data);
    if (l_ != Layout::Escudo)
      h.set(QStringLiteral("Código"), codigo_);
    f_.escreve(h);
    d_.titularDe(QStringLiteral("Nome"), QStringLiteral("funcionário sem nome"));
  }

  void acrescenta(const Pagamento &p) {
    if (!aceita(p.nib.trimmed(), p.nome.trimmed(), p.valor))
      return;
    const Money v = escrito(p.valor, l_);
    if (l_ == Layout::Escudo) {
      // The record is as long as the name.
      const Definicao escudo = Detalhe(l_, int(p.nome.size()));
      Registo d(escudo);
      d.titular(titular(p)).set(QStringLiteral("NIB"), p.nib).set(QStringLiteral("Valor"), v);
      if (!p.nome.isEmpty())
        d.set(QStringLiteral("Nome"), p.nome);
      conta(f_.escreve(d), v);
      return;
    }
    d_.set(QStringLiteral("NIB"), p.nib)
        .set(QStringLiteral("Código"), codigo_)
        .set(QStringLiteral("Valor"), v)
        .set(QStringLiteral("Nome"), p.nome);
    if (l_ == Layout::CGD)
      d_.set(QStringLiteral("NIF"), nifNumero(p.nif));
    conta(f_.escreve(d_), v);
  }

  // The same of a line read forward: the name and the NIB (trimmed) taken from the library's bytes.
  void acrescenta(LeituraDireta &q, int nome, int nif, int nib, Money valor) {
    if (l_ == Layout::Escudo) {
      acrescenta(Pagamento{texto(q, nome), texto(q, nif), texto(q, nib), valor});
      return;
    }
    const QString nibLinha = texto(q, nib);
    if (!aceita(nibLinha, nibLinha.size() == 21 ? QString() : texto(q, nome), valor, &q, nome))
      return;
    const Money v = escrito(valor, l_);
    d_.set(QStringLiteral("NIB"), nibLinha)
        .set(QStringLiteral("Código"), codigo_)
        .set(QStringLiteral("Valor"), v)
        .setUtf8(QStringLiteral("Nome"), q.bytesTexto(nome), true);
    if (l_ == Layout::CGD)
      d_.set(QStringLiteral("NIF"), nifNumero(texto(q, nif)));
    conta(f_.escreve(d_), v);
  }

  bool termina(QString &erro) {
    Registo t(Final(l_));
    t.titular(QStringLiteral("Total")).set(QStringLiteral("Registos"), registos_).set(QStringLiteral("Total"), total_);
    if (l_ == Layout::Standard || l_ == Layout::BCP)
      t.set(QStringLiteral("Código"), codigo_);
    f_.escreve(t);
    if (f_.temErros()) {
      erro = f_.erros().join(QLatin1Char('\r'));
      return false;
    }
    return true;
  }

  // Lines left out for their NIB, and their amounts as the file would have written them.
  int omitidos() const { return omitidos_; }
  Money omitido() const { return omitido_; }

private:
  static QString texto(LeituraDireta &q, int i) { return QString::fromUtf8(q.bytesTexto(i)).trimmed(); }
  void avisa(const QString &m) {
    if (avisa_)
      avisa_(m);
  }
  // Whether the line is written: a NIB not of 21 characters leaves it out with its notice, whatever its value; a
  // value of 0 or less leaves it out silently. The name of a line read forward is read only when it is needed.
  bool aceita(const QString &nib, QString nome, Money valor, LeituraDireta *q = nullptr, int colunaNome = 0) {
    if (nib.size() != 21) {
      if (q && nome.isEmpty())
        nome = texto(*q, colunaNome);
      avisa(nome + kNibIncorrecto);
      if (!valor.isNegative() && !valor.isZero()) {
        ++omitidos_;
        omitido_ += escrito(valor, l_);
      }
      return false;
    }
    return !valor.isNegative() && !valor.isZero();
  }
  void conta(bool escrito, Money v) {
    if (escrito) {
      total_ += v;
      ++registos_;
    }
  }

  const Layout l_;
  FicheiroFixo &f_;
  Aviso avisa_;
  QString codigo_;
  const Definicao &detalhe_;
  Registo d_; // the detail of the layouts of one width, filled again for each payment
  Money total_;
  int registos_ = 0;
  int omitidos_ = 0;
  Money omitido_;
};

} // namespace

bool Monta(const Ordem &o, FicheiroFixo &f, QString &erro, const Aviso &avisa) {
  Montagem m(o, f, avisa);
  for (const Pagamento &p : o.pagamentos)
    m.acrescenta(p);
  return m.termina(erro);
}

namespace {

bool verifica(const TransferenciasBancarias::Contexto &ctx, int numExport, Layout l,
              TransferenciasBancarias::Registada &t, QString &erro) {
  using namespace TransferenciasBancarias;
  erro.clear();
  if (!ctx.utilizador.Autoriza(Direito)) {
    erro = SemDireito();
    return false;
  }
  if (l == Layout::Escudo || int(l) < 0 || int(l) > 2) {
    erro = QStringLiteral("TIPO DE FICHEIRO INVÁLIDO PARA TRANSFERÊNCIAS");
    return false;
  }
  if (!LeCabecalho(*ctx.cn, numExport, t, erro))
    return false;
  if (t.nib.size() != 21) {
    erro = QStringLiteral("NIB da Empresa inválido.");
    return false;
  }
  return true;
}

} // namespace

bool PodeEscrever(const TransferenciasBancarias::Contexto &ctx, int numExport, Layout l, QString &erro) {
  TransferenciasBancarias::Registada t;
  return verifica(ctx, numExport, l, t, erro);
}

bool EscreveTransferencia(const TransferenciasBancarias::Contexto &ctx, int numExport, Layout l, const QString &caminho,
                          QString &erro, const Aviso &avisa) {
  using namespace TransferenciasBancarias;
  Registada t;
  if (!verifica(ctx, numExport, l, t, erro))
    return false;
  DbConnection &cn = *ctx.cn;
  // The transfer keeps the path's last 50 characters.
  const QString nomeGuardado = NomeSemExtensaoPS2(caminho).right(50);
  Ordem o;
  o.layout = l;
  o.codigo = t.codigo;
  o.nib = t.nib;
  o.data = DataTransferencia(t.data, ctx.hoje);
  // The lines go into the file's records as they are read, each refused NIB told as its line is read; a name
  // holding a character the code page lacks is written with "?" for it, in its place.
  FicheiroFixo f;
  f.alheios(FicheiroFixo::Alheios::SubstituiNoLugar);
  Montagem m(o, f, avisa);
  Money soma;
  if (!LeLinhas(
          cn, numExport,
          [&](LeituraDireta &q, Money valor) {
            soma += valor;
            m.acrescenta(q, ColunaNome, ColunaNif, ColunaNib, valor);
          },
          erro))
    return false;
  if (!m.termina(erro))
    return false;
  // The file pays what the transfer registered, or it is not written.
  // Lines left out for their NIB are the transfer's still: the file pays the rest of it.
  const int escritos = f.contagem(QStringLiteral("PS22"));
  if (escritos + m.omitidos() != t.linhas || soma != t.total ||
      Total(f, l) + m.omitido() != t.total.rounded(2, Money::Rounding::HalfEven)) {
    erro = QStringLiteral("O ficheiro teria %1 movimentos no total de %2, e a transferência tem %3 no total de %4: "
                          "o ficheiro não foi gerado.")
               .arg(escritos)
               .arg(Total(f, l).toString(2), QString::number(t.linhas), t.total.toString(2));
    return false;
  }
  if (!f.grava(caminho, erro))
    return false;
  if (!cn.exec(QStringLiteral("UPDATE ExportMaster SET FileExport = ? WHERE NumExport = ?"),
               {nomeGuardado, numExport})) {
    erro = QStringLiteral("O ficheiro foi gerado, mas o seu nome não ficou registado na transferência:\r") +
           cn.lastError();
    return false;
  }
  return true;
}

bool EscreveEscudo(const TransferenciasBancarias::Contexto &ctx, const OrdemEscudo &e, const QString &caminho,
                   QString &erro, const Aviso &avisa) {
  erro.clear();
  DbConnection &cn = *ctx.cn;
  const QString nib = e.nib.trimmed();
  if (nib.size() != 21) {
    erro = QStringLiteral("NIB da Empresa inválido.");
    return false;
  }
  QSqlQuery q;
  // Slips of every type and state.
  if (!cn.query(
          q,
          QStringLiteral("SELECT F.NomePessoa, F.NIBContaBancoPessoa, S.TAbonos, S.TDescontos, S.TotalNaoOficial, "
                         "F.NumPessoa FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                         "LEFT JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                         "LEFT JOIN Banco B ON B.IdBanco = F.IdBanco "
                         "WHERE R.NumPeriodo = ? AND R.Registo BETWEEN ? AND ? "
                         "ORDER BY B.CodBanco, F.NumPessoa, R.NumRecibo"),
          {e.periodo, e.recibosDe.toString(Qt::ISODate), e.recibosAte.toString(Qt::ISODate)})) {
    erro = QStringLiteral("FALHA AO LER OS RECIBOS\r") + cn.lastError();
    return false;
  }
  Ordem o;
  o.layout = Layout::Escudo;
  o.nib = nib;
  o.data = e.data;
  auto valor = [&q](int i) { return q.isNull(i) ? Money() : Money::fromVariant(q.value(i)); };
  while (q.next()) {
    if (!TransferenciasBancarias::NoIntervalo(q.value(5).toString(), e.funcionarioDe, e.funcionarioAte))
      continue;
    o.pagamentos << Pagamento{q.value(0).toString().trimmed(), QString(), q.value(1).toString().trimmed(),
                              valor(2) - valor(3) - valor(4)};
  }
  // The name ends the record: a character the code page lacks is written as "?", whatever follows.
  FicheiroFixo f;
  f.alheios(FicheiroFixo::Alheios::Substitui);
  return Monta(o, f, erro, avisa) && f.grava(caminho, erro);
}

} // namespace FicheiroPS2
