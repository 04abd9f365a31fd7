// The absences and holidays windows' period list: its rows (every day of the
// range with its employee, its type and its period) and columns, and the
// employee's days under the card in the same columns.
#include "frmFaltas2006Estado.h"

#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TeclasBarra.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"

#include <QLineEdit>
#include <QTimer>

namespace frmFaltas2006::janela {

GridColumn &centrada(GridColumn &k) {
  k.headerAlignment = k.textAlignment = GridAlignment::Centre;
  return k;
}

namespace {

// The list's expressions its columns show again: the weekday, the whole-day mark and a holiday's hours.
struct ExpressoesLista {
  QString diaSemana, dur, horasFerias;
};

// The list's rows: every day of the range with its employee, its type and its period.
ExpressoesLista sqlLista(RecordWindowConfig &c, const Definicao &def) {
  const bool faltas = def.tabela == Tabela::Faltas;
  // The weekday as the server computes it (1 Sunday to 7 Saturday).
  DbConnectionInfo info;
  DbConnectionInfo::parse(c.ligacao, info);
  const DbDialect dialecto(info.engine == DbEngine::None ? DbEngine::SQLite : info.engine);
  const QString diaSemana = dialecto.datePart(QStringLiteral("weekday"), QStringLiteral("M.") + def.colunaData);
  const QString pessoa = QStringLiteral("F.NumPessoa") + dialecto.concatOperator() + QStringLiteral("' - '") +
                         dialecto.concatOperator() + QStringLiteral("F.NomePessoa");
  const QString dur = QStringLiteral("ABS(M.%1 - 1)").arg(def.colunaDur);
  const QString juncoes =
      faltas ? QStringLiteral(" LEFT JOIN TipoFalta AS T ON T.IdTipoFalta = M.IdTipoFalta"
                              " LEFT JOIN BalancoSocial AS BS ON BS.IdBalancoSocial = M.IdBalancoSocial")
             : QString();
  // A holiday's hours: its own, or the employee's hours per day stored on a whole day's row.
  const QString horasFerias =
      QStringLiteral("CASE WHEN M.NumHorasFeria = 0 THEN M.HoraDiaPessoa ELSE M.NumHorasFeria END");
  const QString colunasTipo =
      faltas ? QStringLiteral(", T.CodTipoFalta, T.DescTipoFalta, BS.CodBalancoSocial, BS.DescBalancoSocial")
             : QStringLiteral(", ") + horasFerias + QStringLiteral(" AS HorasFerias");
  // The day's period looked up for each row listed (the lowest-numbered one
  // holding the day, where periods overlap): a join by the date range would
  // be run for every row of the range before its first screen is known, and
  // would list a day once for every period holding it.
  const auto doPeriodo = [&def](const char *coluna) {
    return QStringLiteral("(SELECT P.%1 FROM Periodo AS P WHERE M.%2 >= P.DtIniPeriodo AND M.%2 <= P.DtFimPeriodo "
                          "ORDER BY P.NumPeriodo LIMIT 1)")
        .arg(QLatin1String(coluna), def.colunaData);
  };
  // PostgreSQL reads the days from their employees: every employee, then
  // each id of a missing employee some day still names (with no code or name;
  // the outer join gives those columns their types). Every day keeps its row
  // as the outer join from the days keeps it, and the list's order by
  // employee code comes from the employees' code index and then the days'
  // (employee, date) index, so that the first screen is read without ordering
  // every day of the range first. SQLite orders the range's rows either way;
  // there the search for missing ids would only add to it.
  const QString deDias =
      dialecto.isPostgres()
          ? QStringLiteral("(SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario UNION ALL SELECT O.IdPessoa, "
                           "E.NumPessoa, E.NomePessoa FROM (SELECT DISTINCT X.IdPessoa FROM %1 AS X WHERE NOT EXISTS "
                           "(SELECT 1 FROM Funcionario AS Y WHERE Y.IdPessoa = X.IdPessoa)) AS O LEFT JOIN "
                           "Funcionario AS E ON E.IdPessoa = O.IdPessoa) AS F JOIN %1 AS M ON M.IdPessoa = F.IdPessoa")
                .arg(def.tabelaSql)
          : QStringLiteral("%1 AS M LEFT JOIN Funcionario AS F ON F.IdPessoa = M.IdPessoa").arg(def.tabelaSql);
  c.sqlLista =
      QStringLiteral("SELECT * FROM (SELECT M.*, %1 AS TodoDia, %2 AS DiaSem, F.NumPessoa, F.NomePessoa, %3 AS "
                     "Pessoa%4, %5 AS NumPeriodo, %6 AS DescPeriodo FROM %7%8) AS LISTA")
          .arg(dur, diaSemana, pessoa, colunasTipo, doPeriodo("NumPeriodo"), doPeriodo("DescPeriodo"), deDias, juncoes);

  return {diaSemana, dur, horasFerias};
}

GridColumn &quantidade(GridColumn &k) {
  k.valueType = GridValueType::Number;
  k.format = k.groupFormat = QStringLiteral("#,##0.000");
  k.headerAlignment = GridAlignment::Right;
  k.textAlignment = GridAlignment::Centre;
  return k;
}

// The record's own audit columns (the joined tables have theirs too), which
// the list's filters name through the derived table.
void colunasControlo(RecordWindowConfig &c) {
  GridColumn &registo = centrada(c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                               QStringLiteral("Data de Registo"), QStringLiteral("Registo: ")));
  registo.format = QStringLiteral("dd-MM-yyyy");
  registo.valueType = GridValueType::Date;
  registo.sqlSource = QStringLiteral("LISTA");
  GridColumn &user =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  user.headerAlignment = GridAlignment::Centre;
  user.sqlSource = QStringLiteral("LISTA");
  user.visible = false;
  GridColumn &alteracao =
      centrada(c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Última Alteração"), 1300,
                             QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: ")));
  alteracao.format = QStringLiteral("dd-MM-yyyy");
  alteracao.valueType = GridValueType::Date;
  alteracao.sqlSource = QStringLiteral("LISTA");
  alteracao.visible = false;
}

// The list's columns in their order; the absences' and the holidays' differ in their type and figures.
void colunasLista(RecordWindowConfig &c, const Definicao &def, const ExpressoesLista &x) {
  const bool faltas = def.tabela == Tabela::Faltas;
  const QString &diaSemana = x.diaSemana, &dur = x.dur, &horasFerias = x.horasFerias;
  GridValueList simNao;
  simNao.add(0, QStringLiteral("Não"));
  simNao.add(1, QStringLiteral("Sim"));
  GridValueList semana;
  const char *const nomes[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
  for (int i = 0; i < 7; ++i)
    semana.add(i < 6 ? i + 2 : 1, QString::fromLatin1(nomes[i]));
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Código"), 800, QStringLiteral("Código do Funcionário"),
                               QStringLiteral("Código do Funcionário: "));
  // The holidays list names both employee columns "Funcionário".
  c.colunaLista(QStringLiteral("NomePessoa"),
                faltas ? QStringLiteral("Nome Funcionário") : QStringLiteral("Funcionário"), 2500,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome do Funcionário: "))
      .visible = false;
  c.colunaLista(QStringLiteral("Pessoa"), QStringLiteral("Funcionário"), 2500,
                QStringLiteral("Funcionário (Código e Nome)"), QStringLiteral("Funcionário: "))
      .visible = false;
  c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0);
  if (faltas) {
    c.colunaLista(QStringLiteral("CodTipoFalta"), QStringLiteral("Cod.Falta"), 850,
                  QStringLiteral("Códiog do Tipo de Falta"), QStringLiteral("Cod.Falta: "));
    c.colunaLista(QStringLiteral("DescTipoFalta"), QStringLiteral("Designação do Tipo de Falta"), 1800,
                  QStringLiteral("Designação do Tipo de Falta"), QStringLiteral("Designação: "))
        .visible = false;
    // The absence's date after its type (the holidays' date is the card's own column, after the code).
    GridColumn &data = centrada(c.colunaLista(def.colunaData, QStringLiteral("Data"), 930,
                                              QStringLiteral("Data da Falta"), QStringLiteral("Data: ")));
    data.format = QStringLiteral("dd-MM-yyyy");
    data.valueType = GridValueType::Date;
  }
  GridColumn &sem = centrada(c.colunaLista(QStringLiteral("DiaSem"), QStringLiteral("Dia"), 930,
                                           QStringLiteral("Dia da Semana"), QStringLiteral("Dia: ")));
  sem.valueList = semana;
  sem.sqlSource = QStringLiteral("(") + diaSemana + QStringLiteral(")");
  GridColumn &todo = centrada(
      c.colunaLista(QStringLiteral("TodoDia"), QStringLiteral("Todo Dia"), 850,
                    faltas ? QStringLiteral("Falta de Dia Completo") : QStringLiteral("Dia Completo de Ferias"),
                    QStringLiteral("Todo Dia: ")));
  todo.valueList = simNao;
  todo.sqlSource = QStringLiteral("(") + dur + QStringLiteral(")");
  if (faltas) {
    quantidade(c.colunaLista(def.colunaHoras, QStringLiteral("NºHoras"), GridColumn{}.width,
                             QStringLiteral("Nº de Horas de Falta"), QStringLiteral("NºHoras: ")));
  } else {
    // The row's own hours stay out of sight; the hours shown are those to process.
    c.colunaLista(def.colunaHoras, QString(), 0).visible = false;
    quantidade(c.colunaLista(QStringLiteral("HorasFerias"), QStringLiteral("NºH.Férias"), 850,
                             QStringLiteral("Nºde Horas de Ferias a Processar"), QStringLiteral("NºH.Férias: ")))
        .sqlSource = QStringLiteral("(") + horasFerias + QStringLiteral(")");
  }
  if (faltas)
    centrada(c.colunaLista(QStringLiteral("HrIniFalta"), QStringLiteral("Hora"), 600,
                           QStringLiteral("Hora de Inicial da Falta"), QStringLiteral("Hora: ")))
        .visible = false;
  if (faltas) {
    const struct {
      const char *col, *leg, *desc, *pref;
      int largura;
    } flags[] = {{"DescontaFalta", "Desconta", "Desconta (Sim/Não)", "Desconta: ", 900},
                 {"PerdeRefeicao", "Perde Refeição", "Perde Refeição (Sim/Não)", "Perde Refeição: ", 1200},
                 {"JustificadaFalta", "Justificada", "Justificada (Sim/Não)", "Justificada: ", 900}};
    for (const auto &f : flags) {
      GridColumn &k = centrada(c.colunaLista(QString::fromLatin1(f.col), QString::fromUtf8(f.leg), f.largura,
                                             QString::fromUtf8(f.desc), QString::fromUtf8(f.pref)));
      k.valueList = simNao;
      k.visible = false;
    }
    c.colunaLista(QStringLiteral("CodBalancoSocial"), QStringLiteral("Cod. BS"), 2000,
                  QStringLiteral("Código do Balanço Social"), QStringLiteral("BS: "))
        .visible = false;
    c.colunaLista(QStringLiteral("DescBalancoSocial"), QStringLiteral("Balanço Social"), 2000,
                  QStringLiteral("Balanço Social"), QStringLiteral("Balanço Social: "))
        .visible = false;
    c.colunaLista(QStringLiteral("ObsFalta"), QStringLiteral("Observações"), 2000, QStringLiteral("Observações"),
                  QStringLiteral("Observações: "))
        .visible = false;
  } else {
    const auto ano = [](GridColumn &k) {
      k.valueType = GridValueType::Number;
      k.format = k.groupFormat = QStringLiteral("##0");
      k.headerAlignment = GridAlignment::Right;
      k.textAlignment = GridAlignment::Centre;
    };
    ano(c.colunaLista(QStringLiteral("AnoReferente"), QStringLiteral("Ref. Ano"), 850,
                      QStringLiteral("Ano de Referência das Férias"), QStringLiteral("Ref.Ano: ")));
    ano(c.colunaLista(QStringLiteral("AnoProcessamento"), QStringLiteral("Proc.Ano"), 850,
                      QStringLiteral("Ano do processamento das Férias"), QStringLiteral("Proc.Ano: ")));
    quantidade(c.colunaLista(QStringLiteral("HoraDiaPessoa"), QStringLiteral("Horas/Dia"), 850,
                             QStringLiteral("Nºde Horas por Dia da Pessoa"), QStringLiteral("Horas/Dia: ")))
        .visible = false;
  }
  centrada(c.colunaLista(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 650,
                         QStringLiteral("Número do Periodo de processamento"), QStringLiteral("Período: ")))
      .visible = false;
  c.colunaLista(QStringLiteral("DescPeriodo"), QStringLiteral("Desig.Período"), 2000,
                QStringLiteral("Designação do Periodo de processamento"), QStringLiteral("Design.Periodo: "))
      .visible = false;
  colunasControlo(c);
  if (!faltas)
    for (const auto &[chave, legenda] :
         {std::pair{"MesProcessamentoAuto", "MesProc."}, std::pair{"TipoProcessamento", "Tipo Proc."},
          std::pair{"HrIniFeria", "Hr.Inicio"}})
      c.colunaLista(QString::fromLatin1(chave), QString::fromLatin1(legenda), 100).visible = false;
}

} // namespace

// The table, its captions and texts, and how the frame treats its list and card.
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e) {
  const Definicao &def = e->def;
  const bool faltas = def.tabela == Tabela::Faltas;
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = def.tabelaSql;
  c.colunaId = def.colunaId;
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = %1.IdPessoa)").arg(def.tabelaSql);
  c.condicao = QStringLiteral("%1 >= ? AND %1 <= ?").arg(def.colunaData);
  c.valoresCondicao = {QString(), QString()};
  c.exigeEscrita.direito = def.direito;
  c.titulo = c.legenda = def.titulo;
  c.tituloLista = faltas ? QStringLiteral("Lista de Faltas") : QStringLiteral("Lista de Férias");
  c.tituloFicha = faltas ? QStringLiteral("Falta") : QStringLiteral("Férias");
  c.larguraMinima = 10700;
  c.alturaMinima = 7500;
  c.formVistas = def.vistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  c.comp.codigoPartilhado = true;
  c.comp.moveSempreActivos = false;
  // Leaving the card asks about an edited day, or a new one the day check
  // opened though nothing was typed yet; a stored day opened unchanged asks nothing.
  c.pendente = [e](const RecordWindow &w) { return w.DadosAlterados() || (e->ecra == 5 && w.EmInsercao()); };
  // Leaving them asks under a stop, OK or Cancel.
  c.comp.perdaOkCancelar = true;
  // The card needs a real period for absences, however the clerk opens it.
  c.podeAbrirFicha = [e](RecordWindow &w) { return periodoParaFicha(w, *e); };
  // Escape on the card: "&Gravar" (or "&Anular") with a change pending by that rule, else "&Fechar".
  c.comp.escapePeloPendente = true;
  // On the card the grid tools and the saved views act on the employee's day list.
  c.comp.ferramentasNoDetalhe = true;
  // Enter on the period list moves the focus on, as Tab.
  c.comp.enterAbreLinha = false;
  // On the card the moves walk the employee's day list (which shows its day), never while a change is pending.
  c.moveNaFicha = [e](RecordWindow &w, int posicao) {
    GrelhaDetalhe *d = w.Detalhe(0);
    LayoutGrid *g = d ? d->Grelha() : nullptr;
    if (!g || g->rowCount() == 0 || w.DadosAlterados() || (e->ecra == 5 && w.EmInsercao()))
      return;
    TeclasBarra::Move(*g, posicao);
  };
  c.cabecalho1Lista = faltas ? QStringLiteral("\rLista de Faltas de Funcionários")
                             : QStringLiteral("\rLista de Férias de Funcionários");
  c.cabecalho3Lista = faltas ? QStringLiteral("FALTAS DE FUNCIONÁRIOS") : QStringLiteral("Férias");
  // The lists number their printed pages "Pag. n/m" (not the holidays' day list).
  c.rodapePaginas =
      QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
  // The list group's tools come after its "Período" (the window's own commands).
  c.itensLista = {};
  c.legendaGrupoLista = QStringLiteral("Consulta");
  return c;
}

void lista(RecordWindowConfig &c, const Definicao &def) {
  colunasLista(c, def, sqlLista(c, def));
}

// The employee's days of the period, under the card, in the list's columns.
void diasDoPeriodo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const Definicao &def = e->def;
  const bool faltas = e->faltas();
  DetalheFicha dias;
  dias.nome = QStringLiteral("GridEX1");
  dias.pasta = PastaGeral;
  dias.quadro = QStringLiteral("FrDias");
  dias.legenda =
      faltas ? QStringLiteral("Faltas do Funcionário no Período") : QStringLiteral("Férias do Funcionário no Período");
  dias.nomeVistas = QStringLiteral("cbViews_1");
  dias.formVistas = def.vistaDias;
  dias.sql = c.sqlLista;
  dias.condicao = QStringLiteral("IdPessoa = ? AND %1 >= ? AND %1 <= ?").arg(def.colunaData);
  // Unsettled from the start of each read until TimerDet has put it on the card's day.
  dias.valores = [e](RecordWindow &w) {
    e->detalheActivo = false;
    return QVariantList{idDoNumero(w, w.Codigo()->text()), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())};
  };
  dias.lido = [e](RecordWindow &, GrelhaDetalhe &) { e->timerDet->start(); };
  dias.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE DIAS");
  dias.ordem = def.colunaData;
  dias.cabecalho1 = faltas ? QStringLiteral("\rFALTA DO FUNCIONÁRIO") : QStringLiteral("\rFÉRIAS DO FUNCIONÁRIO");
  dias.linhasGrelha = GridLines::Vertical;
  // The holidays' day list prints with no page number of the window's.
  dias.comRodapePaginas = faltas;
  dias.soEmConsulta = false;
  const QStringList foraDosDias{QStringLiteral("NomePessoa"), QStringLiteral("Pessoa"), QStringLiteral("NumPeriodo"),
                                QStringLiteral("DescPeriodo"), QStringLiteral("HrIniFalta")};
  const QStringList mostradasNosDias{QStringLiteral("DescontaFalta"), QStringLiteral("PerdeRefeicao"),
                                     QStringLiteral("JustificadaFalta")};
  for (const GridColumn &k : c.ColunasLista()) {
    if (foraDosDias.contains(k.key) || k.key.isEmpty())
      continue;
    GridColumn d = k;
    if (k.key == c.colunaCodigo)
      d.visible = false;
    if (mostradasNosDias.contains(k.key))
      d.visible = true;
    if (!faltas && k.key == def.colunaData)
      d.description = QStringLiteral("Data da Férias");
    dias.colunas << d;
  }
  // The day list: its date and weekday before the absence type.
  if (faltas) {
    QVector<GridColumn> tipo;
    for (int i = int(dias.colunas.size()) - 1; i >= 0; --i)
      if (dias.colunas.at(i).key == QLatin1String("CodTipoFalta") ||
          dias.colunas.at(i).key == QLatin1String("DescTipoFalta"))
        tipo.prepend(dias.colunas.takeAt(i));
    int dia = -1;
    for (int i = 0; i < dias.colunas.size(); ++i)
      if (dias.colunas.at(i).key == QLatin1String("DiaSem"))
        dia = i;
    for (int i = 0; i < tipo.size(); ++i)
      dias.colunas.insert(dia + 1 + i, tipo.at(i));
    for (int i = 0; i < dias.colunas.size(); ++i)
      dias.colunas[i].position = i;
  }
  c.detalhes << dias;
}

} // namespace frmFaltas2006::janela
