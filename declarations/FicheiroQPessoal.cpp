#include "FicheiroQPessoal.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

bool prepara(DbConnection &cn, const Contexto &ctx, FicheiroFixo &f, QList<Erro> &erros, QString &paragem) {
  erros.clear();
  paragem = verificaEmpresa(ctx);
  if (!paragem.isEmpty())
    return false;
  Run run(f, erros);
  const QString nif = semEspacos(ctx.nif);
  const QString niss = semEspacos(ctx.niss);

  // CONTACTO and EMPRESA, from the census company row.
  QSqlQuery q;
  if (!consulta(cn, q, QStringLiteral("SELECT * FROM QPessoal WHERE IdEmp = 1"), paragem))
    return false;
  if (!q.next()) {
    paragem = QStringLiteral("DADOS DE CONTACTO DA EMPRESA NÃO PREENCHIDOS.");
    return false;
  }
  auto c = [&](const char *col) { return t(q.value(QString::fromLatin1(col))); };
  {
    Registo r(registoContacto());
    QString nome = c("ContactoNomeEmp");
    if (nome.isEmpty()) {
      run.erro(Contacto, QStringLiteral("CONTACTO:Nome contacto inválido ou mal preenchido."));
      nome = QStringLiteral("?????????");
    }
    const QString tel1 = run.exacto(c("ContactoTel1Emp"), 9, Contacto,
                                    QStringLiteral("CONTACTO:Contacto Telefónico 1 inválido ou mal preenchido."));
    r.set(QStringLiteral("Nome"), nome.left(100))
        .set(QStringLiteral("Telefone1"), direita(tel1, 9))
        .set(QStringLiteral("Telefone2"), direita(c("ContactoTel2Emp"), 9))
        .set(QStringLiteral("Fax"), direita(c("ContactoFaxEmp"), 9))
        .set(QStringLiteral("Email"), c("ContactoEmailEmp"))
        .set(QStringLiteral("Organizacao"), ctx.organizacao.trimmed())
        .set(QStringLiteral("Programa"), ctx.titulo.trimmed())
        .set(QStringLiteral("Versao"), ctx.versao.trimmed());
    run.escreve(r, Contacto, QString());
  }
  {
    Registo r(registoEmpresa());
    const Money capital = quantia(q.value(QStringLiteral("CSocialEmp")));
    r.set(QStringLiteral("NIF"), nif)
        .set(QStringLiteral("Ano"), ctx.ano)
        .set(QStringLiteral("Nome"), c("NomeEmp"))
        .set(QStringLiteral("Morada"), c("MoradaEmp"))
        .set(QStringLiteral("Localidade"), c("LocaEmp"))
        .set(QStringLiteral("CodigoPostal"), postal7(c("CpostalEmp")))
        .set(QStringLiteral("LocalidadePostal"), c("LPostalEmp"))
        .set(QStringLiteral("Telefone"), semEspacos(c("TeleEmp")))
        .set(QStringLiteral("Fax"), semEspacos(c("FaxEmp")))
        .set(QStringLiteral("Email"), semEspacos(c("EmailEmp")))
        .set(QStringLiteral("Freguesia"),
             run.exacto(c("CodFregEmp"), 6, Empresa,
                        QStringLiteral("EMPRESA:Código de Freguesia inválido ou mal preenchido.")))
        .set(QStringLiteral("Associacao1"), c("AssP1Emp"))
        .set(QStringLiteral("Associacao2"), c("AssP2Emp"))
        .set(QStringLiteral("Associacao3"), c("AssP3Emp"))
        .set(QStringLiteral("CAE"),
             run.exacto(c("CAEEmp"), 5, Empresa, QStringLiteral("EMPRESA:Código CAE inválido ou mal preenchido.")))
        .set(QStringLiteral("NaturezaJuridica"),
             run.exacto(c("NatJEmp"), 2, Empresa,
                        QStringLiteral("EMPRESA: Código Nat. Jurídica Inválido ou mal preenchido.")))
        .set(QStringLiteral("AnoConstituicao"), inteiro(quantia(q.value(QStringLiteral("AnoEmp")))))
        .set(QStringLiteral("Pessoas"), inteiro(quantia(q.value(QStringLiteral("NPessoasEmp")))))
        .set(QStringLiteral("CapitalSocial"), capital)
        .set(QStringLiteral("VolumeNegocios"), quantia(q.value(QStringLiteral("VolumeEmp"))));
    const Money priv = quantia(q.value(QStringLiteral("PPrivemp")));
    const Money estr = quantia(q.value(QStringLiteral("PEstrEmp")));
    const Money publ = quantia(q.value(QStringLiteral("PPublEmp")));
    if (capital.isZero()) {
      r.set(QStringLiteral("CapitalPrivado"), 0).set(QStringLiteral("CapitalEstrangeiro"), 0);
      r.set(QStringLiteral("CapitalPublico"), 0);
    } else {
      if (priv + estr + publ != Money::fromInt(100))
        run.erro(Empresa, QStringLiteral("EMPRESA: Percentagem de Distribuição de Capital Social Inválida"));
      r.set(QStringLiteral("CapitalPrivado"), inteiro(priv * 10))
          .set(QStringLiteral("CapitalEstrangeiro"), inteiro(estr * 10))
          .set(QStringLiteral("CapitalPublico"), inteiro(publ * 10));
    }
    run.escreve(r, Empresa, QStringLiteral("EMPRESA:Tamanho de Registo Inválido"));
  }
  const QString caeEmpresa = semEspacos(c("CAEEmp"));
  q.finish();

  // ESTABELECIMENTO: every establishment of code 0000 to 9999, with its head count.
  if (!consulta(cn, q,
                QStringLiteral("SELECT DISTINCT E.CodEstabelecimento, E.DescEstabelecimento, E.MoraEstabelecimento, "
                               "E.LocaEstabelecimento, E.CPostEstabelecimento, E.LPostalEstabelecimento, "
                               "E.Telefone1Estab, E.FaxEstab, E.EMailContacto1Estab, E.CAEEstabelecimento, "
                               "F.CodFreg, COALESCE(QP.NTrabEstab, 0) AS NTrabEstab "
                               "FROM Estabelecimento E "
                               "LEFT JOIN QPessoal_Est QP ON E.IdEstabelecimento = QP.IdEstab "
                               "LEFT JOIN Freguesia F ON E.IdFreg = F.IdFreg "
                               "WHERE E.CodEstabelecimento >= '0000' AND E.CodEstabelecimento <= '9999' "
                               "ORDER BY E.CodEstabelecimento"),
                paragem))
    return false;
  int n = 0;
  while (q.next()) {
    ++n;
    Registo r(registoEstabelecimento());
    QString cae = t(q.value(9));
    if (cae.isEmpty())
      cae = caeEmpresa;
    r.titular(QStringLiteral("Estabelecimento %1").arg(t(q.value(0))))
        .set(QStringLiteral("Codigo"), t(q.value(0)).leftJustified(4, QLatin1Char(' '), true))
        .set(QStringLiteral("Nome"), t(q.value(1)))
        .set(QStringLiteral("Morada"), t(q.value(2)))
        .set(QStringLiteral("Localidade"), t(q.value(3)))
        .set(QStringLiteral("CodigoPostal"), postal7(t(q.value(4))))
        .set(QStringLiteral("LocalidadePostal"), t(q.value(5)))
        .set(QStringLiteral("Telefone"), semEspacos(t(q.value(6))))
        .set(QStringLiteral("Fax"), semEspacos(t(q.value(7))))
        .set(QStringLiteral("Email"), semEspacos(t(q.value(8))))
        .set(QStringLiteral("Freguesia"),
             run.exacto(t(q.value(10)), 6, Estabelecimento,
                        QStringLiteral("ESTABELECIMENTO:Código de Freguesia Inválido ou Mal preenchido.")))
        .set(QStringLiteral("NISS"), direita(niss, 11))
        .set(QStringLiteral("CAE"),
             run.exacto(cae, 5, Estabelecimento,
                        QStringLiteral("ESTABELECIMENTO: Código CAE inválido ou mal preenchido.")))
        .set(QStringLiteral("Trabalhadores"), inteiro(quantia(q.value(11))));
    run.escreve(r, Estabelecimento, QString());
  }
  if (n == 0) {
    paragem = QStringLiteral("DADOS DE ESTABELECIMENTOS NÃO PREENCHIDOS.");
    return false;
  }
  q.finish();

  // ESTABELECIMENTO/IRCT: every census row of an establishment and agreement.
  if (!consulta(cn, q,
                QStringLiteral("SELECT E.CodEstabelecimento, IRCT.CodIRC, IRCT.NumBTE, IRCT.PublicacaoBTE, "
                               "IRCT.EficaciaTabSalarial, QP.NTrabIRCT FROM QPessoal_Est QP "
                               "LEFT JOIN Estabelecimento E ON QP.IdEstab = E.IdEstabelecimento "
                               "LEFT JOIN IRC IRCT ON QP.IdIRCTEstab = IRCT.IdIRC "
                               "ORDER BY E.CodEstabelecimento, IRCT.CodIRC"),
                paragem))
    return false;
  n = 0;
  while (q.next()) {
    ++n;
    const QString codigo = t(q.value(1));
    Registo r(registoIRCT());
    r.titular(QStringLiteral("Estabelecimento %1, IRCT %2").arg(t(q.value(0)), codigo));
    const QString irct =
        run.exacto(codigo, 5, EstabIRCT,
                   QStringLiteral("ESTABELECIMENTO/IRCT: Código IRCT [%1]Inválido ou Mal preenchido.").arg(codigo));
    qlonglong boletim = inteiro(quantia(q.value(2)));
    if (boletim < 0 || boletim > 99) {
      run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Código Noº do Bolhetim do IRCT [%1]Inválido ou Mal preenchido.")
                   .arg(t(q.value(2))));
      boletim = 0;
    }
    // A date the agreement does not give is refused, never written as today's.
    const QDate publicacao = data(t(q.value(3)));
    if (!publicacao.isValid())
      run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Data de Publicação do IRCT [%1] não preenchida.").arg(codigo));
    const QDate eficacia = data(t(q.value(4)));
    if (!eficacia.isValid())
      run.erro(EstabIRCT,
               QStringLiteral("ESTABELECIMENTO/IRCT: Data de Eficácia da Tabela Salarial do IRCT [%1] não preenchida.")
                   .arg(codigo));
    r.set(QStringLiteral("Estabelecimento"), t(q.value(0)).leftJustified(4, QLatin1Char(' '), true))
        .set(QStringLiteral("IRCT"), irct)
        .set(QStringLiteral("Boletim"), boletim)
        .set(QStringLiteral("Publicacao"), publicacao.isValid() ? publicacao : QDate(1900, 1, 1))
        .set(QStringLiteral("EficaciaTabela"), eficacia.isValid() ? eficacia : QDate(1900, 1, 1))
        .set(QStringLiteral("Trabalhadores"), inteiro(quantia(q.value(5))));
    run.escreve(r, EstabIRCT, QStringLiteral("ESTABELECIMENTO/IRCT:Tamanho de Registo Inválido"));
  }
  if (n == 0) {
    paragem = QStringLiteral("DADOS DE ESTABELECIMENTOS/IRCT NÃO PREENCHIDOS.");
    return false;
  }
  q.finish();

  // TRABALHADOR: every census worker, by establishment and agreement.
  if (!consulta(
          cn, q,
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
          paragem))
    return false;
  n = 0;
  QString estabAnterior, irctAnterior;
  int ordem = 0;
  while (q.next()) {
    ++n;
    auto v = [&](const char *col) { return t(q.value(QString::fromLatin1(col))); };
    const QString nome = q.value(QStringLiteral("QP007")).toString();
    const QString w = QStringLiteral("TRABALHADOR[") + v("QP999");
    Registo r(registoTrabalhador());
    r.titular(QStringLiteral("Funcionário %1").arg(v("QP999")));
    const QString estab = v("QP003").leftJustified(4, QLatin1Char(' '), true);
    const QString irct = run.exacto(v("QP041"), 5, Trabalhador,
                                    w + QStringLiteral("]Código IRCT [%1]Inválido ou Mal preenchido.").arg(v("QP041")));
    ordem = (estab == estabAnterior && irct == irctAnterior && ordem != 99) ? ordem + 1 : 1;
    estabAnterior = estab;
    irctAnterior = irct;
    QDate nascimento = data(v("QP081"));
    if (naoPreenchida(v("QP081")) || !nascimento.isValid()) {
      run.erro(Trabalhador, w + QStringLiteral("]Data de Nascimento de %1 não preenchida.").arg(nome));
      nascimento = QDate(1990, 1, 1);
    }
    QDate admissao = data(v("QP082"));
    if (naoPreenchida(v("QP082")) || !admissao.isValid()) {
      run.erro(Trabalhador, w + QStringLiteral("]Data de Admissão de %1 não preenchida.").arg(nome));
      admissao = QDate(1900, 1, 1);
    }
    const QDate promocao = naoPreenchida(v("QP083")) ? QDate() : data(v("QP083"));
    const QString contrato = v("QP020");
    const Money ptn = quantia(q.value(QStringLiteral("QP012")));
    QString foraCEE = QStringLiteral("0");
    if (inteiro(quantia(q.value(QStringLiteral("QPST16")))) != 0 && !v("QP018").isEmpty())
      foraCEE = v("QP018").left(1);
    const qlonglong sexo = inteiro(quantia(q.value(QStringLiteral("QP022"))));
    QString textoSexo = QString::number(sexo);
    if (sexo != 1 && sexo != 2) {
      run.erro(Trabalhador, w + QStringLiteral("]Sexo de %1 inválido.").arg(nome));
      textoSexo = QStringLiteral("?");
    }
    r.set(QStringLiteral("Estabelecimento"), estab)
        .set(QStringLiteral("IRCT"), irct)
        .set(QStringLiteral("Ordem"), ordem)
        .set(QStringLiteral("Nome"), nome.trimmed())
        .set(QStringLiteral("Nascimento"), nascimento)
        .set(QStringLiteral("Admissao"), admissao)
        .set(QStringLiteral("Promocao"), promocao)
        .set(QStringLiteral("RemBase"), quantia(q.value(QStringLiteral("QP091"))))
        .set(QStringLiteral("Premios"), quantia(q.value(QStringLiteral("QP092"))))
        .set(QStringLiteral("RemExtra"), quantia(q.value(QStringLiteral("QP093"))))
        .set(QStringLiteral("RemIrregular"), quantia(q.value(QStringLiteral("QP010"))))
        .set(QStringLiteral("HorasNormais"), parteInteira(quantia(q.value(QStringLiteral("QP111")))))
        .set(QStringLiteral("HorasExtra"), parteInteira(quantia(q.value(QStringLiteral("QP112")))))
        .set(QStringLiteral("PeriodoNormal"), contrato == QLatin1String("0") ? 0 : parteInteira(ptn * 10))
        .set(QStringLiteral("Controlo"), parteInteira(quantia(q.value(QStringLiteral("QP013")))))
        .set(QStringLiteral("Categoria"),
             run.exacto(v("QP014"), 5, Trabalhador,
                        w + QStringLiteral("]Categoria Prof./IRCT de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Profissao"), run.exacto(v("QP015").remove(QLatin1Char('.')), 6, Trabalhador,
                                                     w + QStringLiteral("]Profissão de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Habilitacoes"),
             run.exacto(v("QP016"), 3, Trabalhador, w + QStringLiteral("]Habilitações de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Nacionalidade"), (v("QP017") + QStringLiteral("000")).left(3))
        .set(QStringLiteral("ForaCEE"), foraCEE)
        .set(QStringLiteral("Situacao"),
             run.exacto(v("QP019"), 1, Trabalhador,
                        w + QStringLiteral("]Situação Profissional de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Contrato"),
             run.exacto(contrato, 1, Trabalhador, w + QStringLiteral("]Tipo de Contrato de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Regime"),
             run.exacto(v("QP021"), 1, Trabalhador,
                        w + QStringLiteral("]Reg.Duração Trabalho de %1 inválida.").arg(nome)))
        .set(QStringLiteral("Sexo"), textoSexo)
        .set(QStringLiteral("NISS"), (QString(11, QLatin1Char('0')) + v("QP023")).right(11));
    if (v("QP023").isEmpty())
      run.erro(Trabalhador, w + QStringLiteral("]NISS de %1 não preenchido.").arg(nome));
    run.escreve(r, Trabalhador, w + QStringLiteral("]Tamanho de Registo de %1 Inválido").arg(nome));
  }
  if (n == 0) {
    paragem = QStringLiteral("DADOS DE TRABALHADORES NÃO PREENCHIDOS.");
    return false;
  }
  return true;
}

bool registaResultado(DbConnection &cn, const QList<Erro> &erros, const QString &utilizador, QString &erro) {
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
  ok = ok && cn.exec(QStringLiteral("UPDATE QPessoal SET ControloUser = ?"),
                     {erros.isEmpty() ? utilizador.left(10) : QStringLiteral("ERRO-SYS")});
  if (!ok || !tx.commit()) {
    erro = QStringLiteral("FALHA AO REGISTAR OS ERROS DO QUADRO DE PESSOAL: %1").arg(cn.lastError());
    return false;
  }
  return true;
}

Desfecho cria(DbConnection &cn, const Contexto &ctx, const QString &utilizador,
              const std::function<QString()> &pedeCaminho, QString &mensagem, QList<Erro> *errosVistos) {
  FicheiroFixo f;
  QList<Erro> erros;
  QString paragem;
  const bool pronto = prepara(cn, ctx, f, erros, paragem);
  if (errosVistos)
    *errosVistos = erros;
  if (!pronto) {
    mensagem = paragem;
    return Desfecho::Parado;
  }
  if (!erros.isEmpty()) {
    QString falha;
    if (!registaResultado(cn, erros, utilizador, falha)) {
      mensagem = falha;
      return Desfecho::Falhou;
    }
    mensagem = mensagemErros(erros);
    return Desfecho::ComErros;
  }
  const QString caminho = pedeCaminho ? pedeCaminho() : QString();
  if (caminho.isEmpty()) {
    mensagem.clear();
    return Desfecho::Cancelado;
  }
  QString falha;
  if (!f.grava(caminho, falha)) {
    mensagem = QStringLiteral("O FICHEIRO NÃO FOI CRIADO: %1").arg(falha);
    return Desfecho::Falhou;
  }
  if (!registaResultado(cn, {}, utilizador, falha)) {
    mensagem = falha;
    return Desfecho::Falhou;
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
