#include "AnaliseAbsentismo.h"

#include "clsAbsentismo.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QVariantMap>

namespace AnaliseAbsentismo {

namespace {

const QString FormatoHoras = QStringLiteral("#,##0.00");

QString horas(const Money &m) {
  return ReportFormat::format(QVariant(m.toSql()), FormatoHoras);
}

ReportControl rotulo(const char *nome, int x, int y, int largura, const QString &texto, double pontos = 8,
                     bool negrito = false) {
  ReportControl c = ReportControl::label(QString::fromLatin1(nome), QRect(x, y, largura, 240), texto);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(pontos);
  c.font.setBold(negrito);
  return c;
}

ReportControl campo(const char *nome, int x, int largura, const char *coluna, const QString &formato = QString(),
                    bool direita = false) {
  ReportControl c = ReportControl::fieldOf(QString::fromLatin1(nome), QRect(x, 0, largura, 220),
                                           QString::fromLatin1(coluna), formato);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(8);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// The company, the report's kind and its title, over the page.
void cabecalho(ReportSection &cab, int largura, const QString &empresa, const QString &tipo, const QString &texto) {
  cab.add(rotulo("Empresa", 0, 0, 6000, empresa));
  ReportControl titulo = rotulo("Titulo", largura - 3000, 0, 3000, tipo);
  titulo.alignment = Qt::AlignRight | Qt::AlignVCenter;
  cab.add(titulo);
  ReportControl principal = rotulo("lblprincipal", 0, 300, largura, texto, 12, true);
  principal.alignment = Qt::AlignCenter;
  principal.rect.setHeight(320);
  cab.add(principal);
}

// The issue date and "Pág. n de m" under a line.
void rodape(ReportSection &rodape, int largura, const QString &dataEmissao) {
  rodape.height = 400;
  rodape.add(ReportControl::lineOf(QStringLiteral("LinhaRodape"), QLine(0, 0, largura, 0)));
  rodape.add(rotulo("DATA", 0, 100, 3000, QStringLiteral("Emitido em ") + dataEmissao));
  ReportControl pagina = rotulo("txtPag", largura - 2500, 100, 2500,
                                QStringLiteral("Pág. ") + ReportControl::PageToken + QStringLiteral(" de ") +
                                    ReportControl::PageCountToken);
  pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
  rodape.add(pagina);
}

// The decimals a number format prints ("#,##0.00": 2), in its first section.
int casasDe(const QString &formato) {
  const QString primeira = formato.section(QLatin1Char(';'), 0, 0);
  const int ponto = primeira.indexOf(QLatin1Char('.'));
  if (ponto < 0)
    return 0;
  int n = 0;
  for (int i = ponto + 1;
       i < primeira.size() && (primeira.at(i) == QLatin1Char('0') || primeira.at(i) == QLatin1Char('#')); ++i)
    ++n;
  return n;
}

// Portrait, on the user's margins.
void margens(ReportDefinition &d, const Margens &m) {
  d.page.orientation = QPageLayout::Portrait;
  d.page.margins = QMargins(m.margemEsquerda, m.margemTopo, 0, m.margemBaixo);
}

} // namespace

bool Linhas(DbConnection &cn, int periodo, const QDate &de, const QDate &ate, QList<LinhaTipo> &linhas, QString &erro) {
  linhas.clear();
  const QString dia = cn.dialect().datePart(QStringLiteral("weekday"), QStringLiteral("F.DataFalta"));
  // The hours of an absence that counts: on a working day outside the company calendar.
  const QString conta = QStringLiteral("CASE WHEN E.sData IS NULL AND %1 NOT IN (1, 7) THEN (CASE WHEN "
                                       "F.DuracaoFalta = 0 THEN F.HoraDiaPessoa ELSE F.NumHorasFalta END) ELSE 0 END")
                            .arg(dia);
  // Each absence once: the calendar's days reduced to one row each before the join.
  const QString sql =
      QStringLiteral("SELECT T.CodTipoFalta, T.BSTipoFalta, T.DescTipoFalta, "
                     "SUM(CASE WHEN T.BSTipoFalta = 2 THEN 0 ELSE %1 END) AS HORASUTEIS, "
                     "SUM(CASE WHEN T.BSTipoFalta = 2 THEN 0 ELSE %1 * ABS(F.DescontaFalta) END) AS HORASDESCONTADAS, "
                     "SUM(CASE WHEN T.BSTipoFalta = 2 THEN %1 * ABS(F.DescontaFalta) ELSE 0 END) AS HORASIGNORADAS "
                     "FROM Faltas AS F LEFT JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta "
                     "LEFT JOIN (SELECT DISTINCT sData FROM CalendarioEmpresa) AS E ON F.DataFalta = E.sData "
                     "WHERE F.IdTipoFalta > 0 AND F.DataFalta >= ? AND F.DataFalta <= ? AND F.IdPessoa IN (SELECT "
                     "DISTINCT IdPessoa FROM Recibos WHERE NumPeriodo = ? AND ExternaPessoa = 0) "
                     "GROUP BY T.CodTipoFalta, T.BSTipoFalta, T.DescTipoFalta ORDER BY T.CodTipoFalta")
          .arg(conta);
  QSqlQuery q;
  if (!cn.query(q, sql, {de.toString(Qt::ISODate), ate.toString(Qt::ISODate), periodo})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    LinhaTipo l;
    l.codigo = q.value(0).toString().trimmed();
    l.bsTipo = q.value(1).toInt();
    l.descricao = q.value(2).toString().trimmed();
    l.horasUteis = Money::fromVariant(q.value(3));
    l.horasDescontadas = Money::fromVariant(q.value(4));
    l.horasIgnoradas = Money::fromVariant(q.value(5));
    linhas << l;
  }
  return true;
}

Money Base(const clsAbsentismo &a) {
  return a.HorasMaximas() - a.HorasFaltasIgnorar();
}

QString Percentagem(const Money &figura, const Money &base, int casas) {
  if (base <= Money())
    return QString();
  const Money p = (figura * 100).divide(base).value_or(Money()).rounded(casas);
  return casas == 3 ? ReportFormat::format(QVariant(p.toSql()), QStringLiteral("##0.000"))
                    : ReportFormat::format(QVariant(p.toSql()), FormatoHoras) + QStringLiteral("%");
}

std::shared_ptr<Report> Cria(const clsAbsentismo &a, const QList<LinhaTipo> &linhas, const Parametros &p) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  d.caption = QStringLiteral("Mapa de Absentismo (Nº 19000)");
  margens(d, p);
  const int largura = d.page.printableWidth();
  const Money base = Base(a);

  ReportSection &cab = d.pageHeader;
  cab.height = 4300;
  cabecalho(cab, largura, p.empresa, QStringLiteral("Análises"),
            QStringLiteral("ABSENTISMO DE ") + p.descricaoPeriodo.toUpper() + QStringLiteral(" de ") +
                QString::number(p.ano));
  struct Linha {
    const char *legenda, *nome, *nomePerc;
    QString valor, percentagem;
  };
  const Linha resumo[] = {
      {"Horas Possiveis de Trabalho", "txtHorTrabalho", nullptr, horas(base > Money() ? base : Money()), QString()},
      {"Horas Efectivas  de Trabalho", "txtHorEfectivas", "pEfectivas", horas(a.HorasEfectivas()),
       Percentagem(a.HorasEfectivas(), base)},
      {"Horas de Faltas em dias Úteis", "TxtHorFaltasUteis", "pFaltasUteis", horas(a.HorasFaltasTrabalho()),
       Percentagem(a.HorasFaltasTrabalho(), base)},
      {"Horas Descontadas em Dias Úteis", "txtHorDescUteis", "pDescUteis", horas(a.HorasFaltasDescontadas()),
       Percentagem(a.HorasFaltasDescontadas(), base)},
      {"Horas de Férias", "txtHorFerias", "pFerias", horas(a.HorasFerias()), Percentagem(a.HorasFerias(), base)},
      {"Horas Descontadas INJ /FS/F", "txtHorInjustFS", "pInjust", horas(a.HorasFaltasFSF()),
       Percentagem(a.HorasFaltasFSF(), base)},
      {"Horas Extras Totais", "txtHorExtras", nullptr, horas(a.HorasExtras()), QString()},
      {"Dias úteis no Período", "txtDiasUteis", nullptr, QString::number(a.DiasUteis()), QString()},
      {"Número de Funcionários", "txtFuncionarios", nullptr, QString::number(a.NumeroFuncionarios()), QString()},
      {"Data Inicial do Periodo", "txtDtIni", nullptr,
       QDate::fromString(a.DataInferior(), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")), QString()},
      {"Data Final do Período", "txtDtFim", nullptr,
       QDate::fromString(a.DataSuperior(), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")), QString()},
  };
  int y = 750;
  int n = 0;
  for (const Linha &l : resumo) {
    cab.add(rotulo(QStringLiteral("lblResumo%1").arg(n++).toLatin1().constData(), 600, y, 3400,
                   QString::fromUtf8(l.legenda)));
    ReportControl v = rotulo(l.nome, 4000, y, 1600, l.valor);
    v.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cab.add(v);
    if (l.nomePerc) {
      ReportControl pc = rotulo(l.nomePerc, 5800, y, 1200, l.percentagem);
      pc.alignment = Qt::AlignRight | Qt::AlignVCenter;
      cab.add(pc);
    }
    y += 250;
  }
  cab.add(rotulo("lblSeccao", 0, y + 60, largura, QStringLiteral("FALTAS EM DIAS ÚTEIS DE TRABALHO"), 9, true));
  const std::pair<const char *, int> colunas[] = {
      {"Cod.Falta", 0},  {"Descrição da Falta", 900}, {"Nº Horas", 4300}, {"Descontadas", 5400},
      {"%Faltas", 6500}, {"%Trabalho", 7500},         {"Ignoradas", 8500}};
  n = 0;
  for (const auto &[texto, x] : colunas)
    cab.add(rotulo(QStringLiteral("Coluna%1").arg(n++).toLatin1().constData(), x, y + 400, 1100,
                   QString::fromUtf8(texto), 8, true));

  // Zero and negative hours show nothing.
  const QString formatoHoras = p.formatoPercentagem + QStringLiteral(";\"\";\"\"");
  d.detail.height = 220;
  d.detail.add(campo("txtCodTipoFalta", 0, 850, "CodTipoFalta"));
  d.detail.add(campo("txtDescTipoFalta", 900, 3300, "DescTipoFalta"));
  d.detail.add(campo("NHORAS", 4300, 1000, "HORASUTEIS", formatoHoras, true));
  d.detail.add(campo("txtHORASD", 5400, 1000, "HORASDESCONTADAS", formatoHoras, true));
  d.detail.add(campo("PercFaltas", 6500, 900, "PercFaltas", QString(), true));
  d.detail.add(campo("PercTrab", 7500, 900, "PercTrab", QString(), true));
  d.detail.add(campo("txtHORASI", 8500, 1000, "HORASIGNORADAS", formatoHoras, true));

  ReportSection &fim = d.reportFooter;
  fim.height = 300;
  fim.add(rotulo("lblTotais", 900, 40, 3000, QStringLiteral("TOTAIS : "), 8, true));
  Money tf, td, ti;
  for (const LinhaTipo &l : linhas) {
    tf += l.horasUteis;
    td += l.horasDescontadas;
    ti += l.horasIgnoradas;
  }
  const auto total = [&](const char *nome, int x, const Money &m) {
    ReportControl c = rotulo(nome, x, 40, 1000,
                             m > Money() ? ReportFormat::format(QVariant(m.toSql()), p.formatoPercentagem) : QString());
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    fim.add(c);
  };
  total("totFaltas", 4300, tf);
  total("TotDesconta", 5400, td);
  total("TotIgnora", 8500, ti);

  rodape(d.pageFooter, largura, p.dataEmissao);

  QList<QVariantMap> linhasMapa;
  for (const LinhaTipo &l : linhas) {
    QVariantMap m;
    m.insert(QStringLiteral("CodTipoFalta"), l.codigo);
    m.insert(QStringLiteral("DescTipoFalta"), l.descricao);
    m.insert(QStringLiteral("BSTipoFalta"), l.bsTipo);
    m.insert(QStringLiteral("HORASUTEIS"), l.horasUteis.toDouble());
    m.insert(QStringLiteral("HORASDESCONTADAS"), l.horasDescontadas.toDouble());
    m.insert(QStringLiteral("HORASIGNORADAS"), l.horasIgnoradas.toDouble());
    // The row's hours as printed, as a share of the absences and of the possible hours.
    const Money h = l.horasUteis.rounded(casasDe(p.formatoPercentagem));
    m.insert(QStringLiteral("PercFaltas"),
             l.bsTipo == 2 ? QStringLiteral("-x-") : Percentagem(h, a.HorasFaltasTrabalho(), 3));
    m.insert(QStringLiteral("PercTrab"), l.bsTipo == 2 ? QStringLiteral("-x-") : Percentagem(h, base, 3));
    linhasMapa << m;
  }
  r->setRows(linhasMapa);
  return r;
}

// --- The absence map -------------------------------------------------------------

bool LinhasMapa(DbConnection &cn, const ParametrosMapa &p, QList<LinhaMapa> &linhas, QString &erro) {
  linhas.clear();
  const auto numero = [](const QString &t) {
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
  };
  const QString num = cn.dialect().leadingInteger(QStringLiteral("P.NumPessoa"));
  // The slips' hours reduced to one row per employee before the join, so that
  // an employee with two slips of the period has each absence counted once.
  const QString sql =
      QStringLiteral("SELECT F.IdPessoa, P.NumPessoa, P.NomePessoa, T.CodTipoFalta, T.DescTipoFalta, "
                     "SUM(CASE WHEN F.DuracaoFalta = 0 THEN F.HoraDiaPessoa ELSE F.NumHorasFalta END) AS HORASF, "
                     "MAX(H.Refeicao) AS Refeicao, MAX(H.Processa) AS Processa, MAX(H.Ferias) AS Ferias "
                     "FROM Faltas AS F LEFT JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta "
                     "INNER JOIN Funcionario AS P ON F.IdPessoa = P.IdPessoa "
                     "INNER JOIN (SELECT HR.IdPessoa, MAX(HR.DiasSubRefeicao) AS Refeicao, MAX(HR.HorasProcessa) AS "
                     "Processa, MAX(HR.DiasFerias) AS Ferias FROM HorasRecibo AS HR INNER JOIN Recibos AS R ON "
                     "HR.IdRecibo = R.IdRecibo WHERE R.NumPeriodo = ? GROUP BY HR.IdPessoa) AS H ON H.IdPessoa = "
                     "F.IdPessoa "
                     "WHERE F.DataFalta >= ? AND F.DataFalta <= ? AND %1 >= ? AND %1 <= ? "
                     "GROUP BY F.IdPessoa, P.NumPessoa, P.NomePessoa, T.CodTipoFalta, T.DescTipoFalta "
                     "ORDER BY %2, F.IdPessoa, T.CodTipoFalta")
          .arg(num, p.ordemNumero ? num : QStringLiteral("P.NomePessoa"));
  QSqlQuery q;
  if (!cn.query(q, sql,
                {p.periodo, p.de.toString(Qt::ISODate), p.ate.toString(Qt::ISODate), numero(p.numeroInferior),
                 numero(p.numeroSuperior)})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    LinhaMapa l;
    l.idPessoa = q.value(0).toInt();
    l.numero = q.value(1).toString().trimmed();
    l.nome = q.value(2).toString().trimmed();
    l.codigo = q.value(3).toString().trimmed();
    l.descricao = q.value(4).toString().trimmed();
    l.horas = Money::fromVariant(q.value(5));
    l.diasRefeicao = Money::fromVariant(q.value(6));
    l.horasProcessadas = Money::fromVariant(q.value(7));
    l.diasFerias = Money::fromVariant(q.value(8));
    linhas << l;
  }
  return true;
}

std::shared_ptr<Report> CriaMapa(const QList<LinhaMapa> &linhas, const ParametrosMapa &p) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  d.caption = QStringLiteral("Mapa de Faltas");
  margens(d, p);
  const int largura = d.page.printableWidth();
  // Zero and negative values show "0".
  const QString formato = p.formatoPercentagem + QStringLiteral(";\"0\";\"0\"");

  ReportSection &cab = d.pageHeader;
  cab.height = 800;
  cabecalho(cab, largura, p.empresa, QStringLiteral("Faltas"),
            QStringLiteral("Mapa de Faltas referente ao Período ") + p.descricaoPeriodo.toUpper() +
                QStringLiteral(" de ") + QString::number(p.ano));

  ReportGroup pessoa;
  pessoa.name = QStringLiteral("GroupHeader1");
  pessoa.field = QStringLiteral("IdPessoa");
  pessoa.header.name = QStringLiteral("GroupHeader1");
  pessoa.header.height = 520;
  pessoa.header.add(campo("txtNumPessoa", 0, 800, "NumPessoa"));
  pessoa.header.add(campo("txtNomePessoa", 900, 5000, "NomePessoa"));
  pessoa.header.add(rotulo("lblCod", 0, 260, 900, QStringLiteral("Cod.Falta"), 8, true));
  pessoa.header.add(rotulo("lblDesc", 900, 260, 3300, QStringLiteral("Descrição da Falta"), 8, true));
  pessoa.header.add(rotulo("lblHoras", 4300, 260, 1600, QStringLiteral("Nº Horas de Falta"), 8, true));
  pessoa.footer.name = QStringLiteral("GroupFooter1");
  pessoa.footer.height = 520;
  const std::pair<const char *, const char *> rodapes[][2] = {
      {{"Dias de Subs. Refeição  :", "REFEICAO"}, {"Horas Processadas:", "PROC"}},
      {{"Dias de Férias  :", "FERIAS"}, {"Total de Faltas  :", "TOTHORAS"}}};
  int y = 20;
  for (const auto &linha : rodapes) {
    int x = 0;
    for (const auto &[legenda, nome] : linha) {
      pessoa.footer.add(rotulo((QByteArray("lbl") + nome).constData(), x, y, 2200, QString::fromUtf8(legenda)));
      ReportControl c = campo(nome, x + 2200, 1000, nome, formato, true);
      c.rect.moveTop(y);
      pessoa.footer.add(c);
      x += 4300;
    }
    y += 250;
  }
  d.groups << pessoa;

  d.detail.height = 220;
  d.detail.add(campo("txtCodTipoFalta", 0, 850, "CodTipoFalta"));
  d.detail.add(campo("txtDescTipoFalta", 900, 3300, "DescTipoFalta"));
  d.detail.add(campo("NHORAS", 4300, 1000, "HORASF", formato, true));

  rodape(d.pageFooter, largura, p.dataEmissao);

  // Each employee's total on every one of his rows (the group footer prints it).
  QHash<qint32, Money> totais;
  for (const LinhaMapa &l : linhas)
    totais[l.idPessoa] += l.horas;
  QList<QVariantMap> mapa;
  for (const LinhaMapa &l : linhas) {
    QVariantMap m;
    m.insert(QStringLiteral("IdPessoa"), l.idPessoa);
    m.insert(QStringLiteral("NumPessoa"), l.numero);
    m.insert(QStringLiteral("NomePessoa"), l.nome);
    m.insert(QStringLiteral("CodTipoFalta"), l.codigo);
    m.insert(QStringLiteral("DescTipoFalta"), l.descricao);
    m.insert(QStringLiteral("HORASF"), l.horas.toSql());
    m.insert(QStringLiteral("REFEICAO"), l.diasRefeicao.toSql());
    m.insert(QStringLiteral("PROC"), l.horasProcessadas.toSql());
    m.insert(QStringLiteral("FERIAS"), l.diasFerias.toSql());
    m.insert(QStringLiteral("TOTHORAS"), totais.value(l.idPessoa).toSql());
    mapa << m;
  }
  r->setRows(mapa);
  return r;
}

} // namespace AnaliseAbsentismo
