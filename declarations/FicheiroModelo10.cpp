#include "FicheiroModelo10.h"

#include "core/FicheiroFixo.h"
#include "core/Identificadores.h"

#include <map>

using DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::LinhaRendimento;
using DeclaracaoAnual::Versao;
using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace FicheiroModelo10 {

namespace {

constexpr int kLinha = 172;

// Fields laid one after another from position 1, as the layouts list them.
class Campos {
public:
  Campos &constante(const QString &nome, const QString &texto) { return poe(Campo::constante(nome, pos_, texto)); }
  Campos &digitos(const QString &nome, int w) { return poe(Campo::digitos(nome, pos_, w)); }
  Campos &quantia(const QString &nome, int w) { return poe(Campo::centimos(nome, pos_, w).truncado()); }
  Campos &euros(const QString &nome, int w) { return poe(Campo::digitos(nome, pos_, w).truncado()); }
  Campos &texto(const QString &nome, int w) { return poe(Campo::texto(nome, pos_, w)); }
  Campos &nif(const QString &nome) { return poe(Campo::digitos(nome, pos_, 9).verificado(Verifica::Nif)); }
  Campos &data(const QString &nome) { return poe(Campo::data(nome, pos_, 8, QStringLiteral("yyyyMMdd"))); }
  Campos &poe(Campo c) {
    pos_ += c.largura;
    lista_ << c;
    return *this;
  }
  // The last field may be left empty, written as that text.
  Campos &quadro6(bool com) {
    if (com)
      digitos(QStringLiteral("N6_03_DA"), 1).data(QStringLiteral("N6_04_DA")).opcional(QStringLiteral("00000000"));
    return *this;
  }
  Campos &opcional(const QString &comoVazio = QString()) {
    lista_.last().opcional(comoVazio);
    return *this;
  }
  QList<Campo> lista() const { return lista_; }

private:
  int pos_ = 1;
  QList<Campo> lista_;
};

// What a version's holder line and totals carry.
struct Diferencas {
  Versao versao;
  bool sobretaxaJ01; // J13AJ in J01
  int larguraTipo;   // TipoAJDT in J02
  bool descontos;    // DescontosAJDT and SindicatoAJDT in J02 and their totals in J99
  bool sobretaxaJ02; // RetExtraAJDT in J02 and its total in J99
  bool quadro6;      // the quadro 6 flag and date in 003
  // Version 04: the activity table's code as a text, twelve-digit amounts, a
  // J01 of the older Quadro 4 (types C and EA, which later declarations do not
  // keep, written as zeros) and a holder line of year, withheld, type, income
  // and rectification mark.
  bool anexoAntigo;
};

const Diferencas kVersoes[] = {{Versao::V04, false, 2, false, false, false, true},
                               {Versao::V06, false, 2, false, false, false, false},
                               {Versao::V08, false, 2, false, false, true, false},
                               {Versao::V09, false, 3, true, false, true, false},
                               {Versao::V10, true, 3, true, true, true, false}};

// Version 04's J01: the older Quadro 4's lines, each the later field that
// holds the same income (-1: a type later declarations do not keep).
const int kJ01Antigo[] = {0, 1, -1, 2, -1, 3, 4, 5, 6, 7, 9, 10};

QString nomeVersao(Versao v) {
  return QStringLiteral("%1").arg(int(v), 2, 10, QLatin1Char('0'));
}

QList<Definicao> declara(const Diferencas &d) {
  QList<Definicao> r;
  const auto def = [&r](const char *nome, const Campos &c) {
    r << Definicao(QString::fromLatin1(nome), kLinha, c.lista());
  };
  def("001", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("001ASCII") + nomeVersao(d.versao))
                 .data(QStringLiteral("DtEmiDA")));
  def("002", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("002DANUAL"))
                 .nif(QStringLiteral("NIFEmpDA"))
                 .data(QStringLiteral("DtIniDA"))
                 .data(QStringLiteral("DtFimDA"))
                 .digitos(QStringLiteral("AnoDA"), 4)
                 .constante(QStringLiteral("Moeda"), QStringLiteral("EUR")));
  def("003",
      Campos()
          .constante(QStringLiteral("Registo"), QStringLiteral("003"))
          .texto(QStringLiteral("RepFinDA"), 4)
          .texto(QStringLiteral("CAEEmpDA"), 5)
          .euros(QStringLiteral("VolNegEmpDA"), 3)
          .poe(d.anexoAntigo ? Campo::texto(QStringLiteral("CTAEmpDA"), 16, 4).opcional()
                             : Campo::digitos(QStringLiteral("CTAEmpDA"), 16, 4).opcional(QStringLiteral("0000")))
          .digitos(QStringLiteral("EspecialDA"), 5)
          .opcional(QStringLiteral("00000"))
          .digitos(QStringLiteral("TipoDA"), 1)
          .quadro6(d.quadro6)
          .nif(QStringLiteral("NIFRespDA"))
          .nif(QStringLiteral("NIFTocDA")));
  def("004", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("004"))
                 .constante(QStringLiteral("Anexos"), QStringLiteral("0000000001000000")));
  def("005", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("005"))
                 .constante(QStringLiteral("Anexo"), QStringLiteral("001")));
  if (d.anexoAntigo) {
    Campos j01;
    j01.constante(QStringLiteral("Registo"), QStringLiteral("J01"))
        .nif(QStringLiteral("NIFEmpDA"))
        .digitos(QStringLiteral("AnoDA"), 4);
    for (int i = 1; i <= 12; ++i)
      j01.quantia(QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')), 12);
    def("J01", j01);
    def("J02", Campos()
                   .constante(QStringLiteral("Registo"), QStringLiteral("J02"))
                   .digitos(QStringLiteral("Linha"), 7)
                   .nif(QStringLiteral("NIFAJDT"))
                   .digitos(QStringLiteral("AnoAJDT"), 4)
                   .quantia(QStringLiteral("RetidoAJDT"), 12)
                   .texto(QStringLiteral("TipoAJDT"), 2)
                   .quantia(QStringLiteral("RecebidoAJDT"), 12)
                   .digitos(QStringLiteral("AlteradoAJDT"), 1));
    def("J99", Campos()
                   .constante(QStringLiteral("Registo"), QStringLiteral("J99"))
                   .quantia(QStringLiteral("J09AJ"), 12)
                   .quantia(QStringLiteral("J12AJ"), 12)
                   .digitos(QStringLiteral("SomaRetidoAJDT"), 12)
                   .digitos(QStringLiteral("SomaRecebidoAJDT"), 12)
                   .digitos(QStringLiteral("Linhas"), 7));
  } else {
    Campos j01;
    j01.constante(QStringLiteral("Registo"), QStringLiteral("J01"))
        .nif(QStringLiteral("NIFEmpDA"))
        .digitos(QStringLiteral("AnoDA"), 4);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
      j01.quantia(QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0')), 13);
    if (d.sobretaxaJ01)
      j01.quantia(QStringLiteral("J13AJ"), 13);
    def("J01", j01);
    Campos j02;
    j02.constante(QStringLiteral("Registo"), QStringLiteral("J02"))
        .digitos(QStringLiteral("Linha"), 7)
        .nif(QStringLiteral("NIFAJDT"))
        .euros(QStringLiteral("RendAnosAntAJDT"), 14)
        .euros(QStringLiteral("NAnosAntAJDT"), 2)
        .quantia(QStringLiteral("RecebidoAJDT"), 14)
        .texto(QStringLiteral("TipoAJDT"), d.larguraTipo)
        .texto(QStringLiteral("LocalRendAJDT"), 2)
        .quantia(QStringLiteral("RetidoAJDT"), 13);
    if (d.descontos)
      j02.quantia(QStringLiteral("DescontosAJDT"), 13).quantia(QStringLiteral("SindicatoAJDT"), 13);
    if (d.sobretaxaJ02)
      j02.quantia(QStringLiteral("RetExtraAJDT"), 13);
    def("J02", j02);
    Campos j99;
    j99.constante(QStringLiteral("Registo"), QStringLiteral("J99"))
        .quantia(QStringLiteral("J09AJ"), 15)
        .quantia(QStringLiteral("J12AJ"), 15)
        .digitos(QStringLiteral("SomaRetidoAJDT"), 15)
        .digitos(QStringLiteral("SomaRecebidoAJDT"), 15)
        .digitos(QStringLiteral("SomaRendAnosAntAJDT"), 15);
    if (d.descontos)
      j99.digitos(QStringLiteral("SomaDescontosAJDT"), 14).digitos(QStringLiteral("SomaSindicatoAJDT"), 14);
    if (d.sobretaxaJ02)
      j99.digitos(QStringLiteral("SomaRetExtraAJDT"), 14);
    j99.digitos(QStringLiteral("Linhas"), 7);
    def("J99", j99);
  }
  def("006",
      Campos().constante(QStringLiteral("Registo"), QStringLiteral("006")).digitos(QStringLiteral("Registos"), 9));
  def("999",
      Campos().constante(QStringLiteral("Registo"), QStringLiteral("999")).digitos(QStringLiteral("Registos"), 9));
  return r;
}

struct Layout {
  Diferencas dif;
  std::map<QString, Definicao> registos;
};

const std::map<Versao, Layout> &layouts() {
  static const std::map<Versao, Layout> l = [] {
    std::map<Versao, Layout> m;
    for (const Diferencas &d : kVersoes) {
      Layout x{d, {}};
      for (const Definicao &def : declara(d))
        x.registos.emplace(def.nome(), def);
      m.emplace(d.versao, std::move(x));
    }
    return m;
  }();
  return l;
}

const Layout *layout(Versao v) {
  const auto it = layouts().find(v);
  return it == layouts().end() ? nullptr : &it->second;
}

// A cents total as the digits of its field.
qlonglong centimos(Money m) {
  return qlonglong(m.raw() / (Money::Unit / 100));
}
qlonglong inteiros(Money m) {
  return qlonglong(m.raw() / Money::Unit);
}

QString soDigitos(const QString &s) {
  return Identificadores::SemEspacos(s.trimmed());
}

// Version 04 tells dependent work without withholding apart: type "A1".
QVariant tipoAntigo(const LinhaRendimento &x) {
  const QString t = x.tipo.trimmed().toUpper();
  if (t.isEmpty())
    return QVariant();
  return t == QLatin1String("A") && x.retido.isZero() ? QStringLiteral("A1") : t;
}

// Version 04's annex: the older J01, holder lines and totals.
template <class Reg> bool compoeAnexoAntigo(const Declaracao &d, const Reg &reg, FicheiroFixo &f) {
  const DeclaracaoAnual::Cabecalho &h = d.cabecalho;
  Registo j01 = reg("J01");
  j01.set(QStringLiteral("NIFEmpDA"), h.nifEmpresa.trimmed().isEmpty() ? QVariant() : QVariant(h.nifEmpresa.trimmed()))
      .set(QStringLiteral("AnoDA"), h.ano);
  for (int i = 0; i < 12; ++i)
    j01.set(QStringLiteral("Q%1").arg(i + 1, 2, 10, QLatin1Char('0')),
            kJ01Antigo[i] < 0 ? Money() : d.quadro4.at(size_t(kJ01Antigo[i])));
  f.escreve(j01);
  int n = 0;
  for (const LinhaRendimento &x : d.linhas) {
    ++n;
    Registo j02 = reg("J02");
    j02.titular(QStringLiteral("Declaração %1, titular %2 (NIF %3)").arg(h.codigo).arg(n).arg(x.nif.trimmed()));
    j02.set(QStringLiteral("Linha"), n)
        .set(QStringLiteral("NIFAJDT"), x.nif.trimmed().isEmpty() ? QVariant() : QVariant(x.nif.trimmed()))
        .set(QStringLiteral("AnoAJDT"), h.ano)
        .set(QStringLiteral("RetidoAJDT"), x.retido)
        .set(QStringLiteral("TipoAJDT"), tipoAntigo(x))
        .set(QStringLiteral("RecebidoAJDT"), x.recebido)
        .set(QStringLiteral("AlteradoAJDT"), 0);
    f.escreve(j02);
  }
  const auto soma = [&f](const char *campo) { return f.soma(QStringLiteral("J02"), QString::fromLatin1(campo)); };
  f.escreve(reg("J99")
                .set(QStringLiteral("J09AJ"), d.quadro4.at(8))
                .set(QStringLiteral("J12AJ"), d.quadro4.at(11))
                .set(QStringLiteral("SomaRetidoAJDT"), centimos(soma("RetidoAJDT")))
                .set(QStringLiteral("SomaRecebidoAJDT"), centimos(soma("RecebidoAJDT")))
                .set(QStringLiteral("Linhas"), n));
  f.escreve(reg("006").set(QStringLiteral("Registos"), n + 5));
  f.escreve(reg("999").set(QStringLiteral("Registos"), n + 7));
  return !f.temErros();
}

} // namespace

const Definicao &DefinicaoRegisto(Versao v, const QString &tipo) {
  static const Definicao vazio;
  const Layout *l = layout(v);
  if (!l)
    return vazio;
  const auto it = l->registos.find(tipo);
  return it == l->registos.end() ? vazio : it->second;
}

QList<const Definicao *> Definicoes() {
  QList<const Definicao *> r;
  for (const auto &[v, l] : layouts())
    for (const auto &[n, d] : l.registos)
      r << &d;
  return r;
}

QString Nome(Versao v) {
  return nomeVersao(v);
}

bool ServeAno(Versao v, int ano, QString &erro) {
  // Version 04 is the layout of the years before 2004; version 10 carries
  // the surcharge and the later fields, and serves the deliveries from 2013.
  if (v == Versao::V04 && ano >= 2004) {
    erro = QStringLiteral("A versão 04 do ficheiro só serve declarações de anos anteriores a 2004 (ano %1).").arg(ano);
    return false;
  }
  if (v == Versao::V10 && ano < 2012) {
    erro = QStringLiteral("A versão 10 do ficheiro só serve declarações de 2012 em diante (ano %1).").arg(ano);
    return false;
  }
  if (ano < 1900 || ano > 9999) {
    erro = QStringLiteral("O ano da declaração não é válido (%1).").arg(ano);
    return false;
  }
  return true;
}

QString NomeProposto(int ano, const QString &nif) {
  return QStringLiteral("DA_%1_%2.txt").arg(ano, 4, 10, QLatin1Char('0')).arg(nif);
}

QString TextoNaoEncontrada() {
  return QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA");
}

QString TextoFim() {
  return QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL");
}

bool Compoe(const Declaracao &d, Versao v, FicheiroFixo &f) {
  const Layout *l = layout(v);
  if (!l) {
    f.acrescentaErro(QStringLiteral("A versão %1 do ficheiro não é escrita por este registo.").arg(nomeVersao(v)));
    return false;
  }
  const DeclaracaoAnual::Cabecalho &h = d.cabecalho;
  const QString quem = QStringLiteral("Declaração %1").arg(h.codigo);
  const auto reg = [&](const char *tipo) {
    Registo r(l->registos.at(QString::fromLatin1(tipo)));
    r.titular(quem);
    return r;
  };
  const auto texto = [](const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
  const auto dataOuVazio = [](const QDate &x) { return x.isValid() ? QVariant(x) : QVariant(); };

  f.escreve(reg("001").set(QStringLiteral("DtEmiDA"), dataOuVazio(h.dataEnvio)));
  f.escreve(reg("002")
                .set(QStringLiteral("NIFEmpDA"), texto(h.nifEmpresa))
                .set(QStringLiteral("DtIniDA"), dataOuVazio(h.dataInicio))
                .set(QStringLiteral("DtFimDA"), dataOuVazio(h.dataFim))
                .set(QStringLiteral("AnoDA"), h.ano));
  if (h.volumeNegocios < Money() || h.volumeNegocios > Money::fromInt(100))
    f.acrescentaErro(QStringLiteral("Registo 003 (%1), campo VolNegEmpDA: a percentagem do volume de negócios tem de "
                                    "estar entre 0 e 100 (%2).")
                         .arg(quem, h.volumeNegocios.toString(0)));
  if (l->dif.quadro6 && h.quadro6 != 0 && !h.dataFacto.isValid())
    f.acrescentaErro(QStringLiteral("Registo 003 (%1), campo N6_04_DA: a data do facto que determinou a obrigação de "
                                    "declarar está vazia.")
                         .arg(quem));
  Registo r003 = reg("003");
  r003.set(QStringLiteral("RepFinDA"), texto(h.repFinancas))
      .set(QStringLiteral("CAEEmpDA"), texto(h.cae))
      .set(QStringLiteral("VolNegEmpDA"), h.volumeNegocios)
      .set(QStringLiteral("CTAEmpDA"), texto(h.cta))
      .set(QStringLiteral("EspecialDA"), texto(h.especial))
      .set(QStringLiteral("TipoDA"), h.tipo == 0 ? 1 : 2)
      .set(QStringLiteral("NIFRespDA"), texto(h.nifResponsavel))
      .set(QStringLiteral("NIFTocDA"), texto(h.nifToc));
  if (l->dif.quadro6)
    r003.set(QStringLiteral("N6_03_DA"), h.quadro6 != 0 ? 3 : 0)
        .set(QStringLiteral("N6_04_DA"), h.quadro6 != 0 ? dataOuVazio(h.dataFacto) : QVariant());
  f.escreve(r003);
  f.escreve(reg("004"));
  f.escreve(reg("005"));
  if (l->dif.anexoAntigo)
    return compoeAnexoAntigo(d, reg, f);
  Registo j01 = reg("J01");
  j01.set(QStringLiteral("NIFEmpDA"), texto(h.nifEmpresa)).set(QStringLiteral("AnoDA"), h.ano);
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
    j01.set(QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0')), d.quadro4.at(size_t(i - 1)));
  if (l->dif.sobretaxaJ01)
    j01.set(QStringLiteral("J13AJ"), d.quadro4.at(12));
  f.escreve(j01);

  int n = 0;
  for (const LinhaRendimento &x : d.linhas) {
    ++n;
    Registo j02 = reg("J02");
    j02.titular(QStringLiteral("%1, titular %2 (NIF %3)").arg(quem).arg(n).arg(x.nif.trimmed()));
    j02.set(QStringLiteral("Linha"), n)
        .set(QStringLiteral("NIFAJDT"), texto(x.nif))
        .set(QStringLiteral("RendAnosAntAJDT"), x.rendAnosAnteriores)
        .set(QStringLiteral("NAnosAntAJDT"), x.anosAnteriores)
        .set(QStringLiteral("RecebidoAJDT"), x.recebido)
        .set(QStringLiteral("TipoAJDT"), texto(x.tipo))
        .set(QStringLiteral("LocalRendAJDT"), texto(x.local))
        .set(QStringLiteral("RetidoAJDT"), x.retido);
    if (l->dif.descontos)
      j02.set(QStringLiteral("DescontosAJDT"), x.descontos).set(QStringLiteral("SindicatoAJDT"), x.sindicato);
    if (l->dif.sobretaxaJ02)
      j02.set(QStringLiteral("RetExtraAJDT"), x.retExtra);
    f.escreve(j02);
  }
  const auto soma = [&f](const char *campo) { return f.soma(QStringLiteral("J02"), QString::fromLatin1(campo)); };
  Registo j99 = reg("J99");
  j99.set(QStringLiteral("J09AJ"), d.quadro4.at(8))
      .set(QStringLiteral("J12AJ"), d.quadro4.at(11))
      .set(QStringLiteral("SomaRetidoAJDT"), centimos(soma("RetidoAJDT")))
      .set(QStringLiteral("SomaRecebidoAJDT"), centimos(soma("RecebidoAJDT")))
      .set(QStringLiteral("SomaRendAnosAntAJDT"), inteiros(soma("RendAnosAntAJDT")))
      .set(QStringLiteral("Linhas"), n);
  if (l->dif.descontos)
    j99.set(QStringLiteral("SomaDescontosAJDT"), centimos(soma("DescontosAJDT")))
        .set(QStringLiteral("SomaSindicatoAJDT"), centimos(soma("SindicatoAJDT")));
  if (l->dif.sobretaxaJ02)
    j99.set(QStringLiteral("SomaRetExtraAJDT"), centimos(soma("RetExtraAJDT")));
  f.escreve(j99);
  f.escreve(reg("006").set(QStringLiteral("Registos"), n + 5));
  f.escreve(reg("999").set(QStringLiteral("Registos"), n + 7));
  return !f.temErros();
}

bool Escreve(DbConnection &c, const ContextoRegisto &ctx, const Pedido &p, QString &erro, int *linhas) {
  if (!DeclaracaoAnual::Autorizado(ctx, erro))
    return false;
  const std::optional<Declaracao> d = DeclaracaoAnual::Procura(c, p.codigo, erro);
  if (!d) {
    if (erro.isEmpty())
      erro = TextoNaoEncontrada();
    return false;
  }
  if (!d->temQuadro4 || d->linhas.isEmpty()) {
    erro = TextoNaoEncontrada();
    return false;
  }
  if (!ServeAno(p.versao, d->cabecalho.ano, erro))
    return false;
  if (!p.nifEmpresa.trimmed().isEmpty() && soDigitos(p.nifEmpresa) != soDigitos(d->cabecalho.nifEmpresa)) {
    erro = QStringLiteral("A declaração %1 é de outra empresa (NIF %2): o ficheiro não foi gravado.")
               .arg(d->cabecalho.codigo, d->cabecalho.nifEmpresa.trimmed());
    return false;
  }
  FicheiroFixo f;
  if (!Compoe(*d, p.versao, f)) {
    erro = QStringLiteral("O ficheiro não foi gravado:\n%1").arg(f.erros().join(QLatin1Char('\n')));
    return false;
  }
  if (!f.grava(p.caminho, erro))
    return false;
  if (linhas)
    *linhas = f.linhas();
  return true;
}

} // namespace FicheiroModelo10
