// The employee window's list from the real main window's menu, on both
// engines: every column and value as the clerk gets it, the formats of the
// year, whether each record is ready, its printing, the contracts sent to
// Segurança Social from it, its connection when opened again, and the search
// by code and the saved views it is listed with, and where the views boxes
// stand on each face.
#include "FuncionariosFluxo.h"
#include "shell/Cls2004Ano.h"

#include <QAbstractItemModel>
#include <QScopeGuard>
#include <QToolBar>
#include <functional>

using namespace mainteste;

namespace {

TEST_P(FuncionariosFluxo, TheListSendsContractsToSegurancaSocialThroughTheProgram) {
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString programa = pasta.filePath(QStringLiteral("envio.sh"));
  {
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes down its arguments, one line each, and answers for the employee.
    f.write("#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/recebido-$7.txt\"; done\n"
            ": > \"$8/R$7.ok\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ASSERT_TRUE(AppSettings::SaveSetting(QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao),
                                       QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao),
                                       QString::fromLatin1(EnvioSegSocial::ChaveDefinicao), programa));
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  const auto item = [this](const char *chave) {
    const ButtonBarItem *i = tabela->Barra()->item(QStringLiteral("LISTA"), QString::fromLatin1(chave));
    EXPECT_NE(i, nullptr) << chave;
    if (i)
      emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *i);
  };
  const auto recebido = [&pasta](int id) {
    QFile f(pasta.filePath(QStringLiteral("recebido-%1.txt").arg(id)));
    if (!f.open(QIODevice::ReadOnly))
      return QStringList();
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
      l.removeLast();
    return l;
  };
  ASSERT_TRUE(tabela->Grelha()->setCurrentRow(0));
  const int id = tabela->Grelha()->value(0, QStringLiteral("IdPessoa")).toInt();
  // Declined: nothing runs.
  dialogos.answer(false, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  item("WSSS");
  EXPECT_TRUE(recebido(id).isEmpty());
  // The program marks him as sent; the answer reads the list again, which shows it.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET LocaPessoa = 'Enviado' WHERE IdPessoa = ?"), {id}));
  dialogos.answer(true, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  item("WSSS");
  const QStringList a = recebido(id);
  ASSERT_EQ(a.size(), 8) << a.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(a.at(0), QStringLiteral("3"));
  EXPECT_EQ(a.at(1), GetParam() == DbEngine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
  EXPECT_EQ(a.at(6), QString::number(id));
  EXPECT_EQ(a.at(7), QDir::toNativeSeparators(pasta.filePath(QStringLiteral("WSSS"))));
  for (const QString &arg : a)
    EXPECT_FALSE(arg.contains(QStringLiteral("PWD="), Qt::CaseInsensitive)) << arg.toStdString();
  EXPECT_EQ(tabela->Grelha()->value(tabela->Grelha()->currentRow(), QStringLiteral("LocaPessoa")).toString(),
            QStringLiteral("Enviado"));

  // The whole list.
  dialogos.answer(true, QStringLiteral("Confirma a comunicação de dados à Segurança Social?"));
  item("WSSSL");
  for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
    EXPECT_FALSE(recebido(tabela->Grelha()->value(i, QStringLiteral("IdPessoa")).toInt()).isEmpty()) << i;

  // A program that is not there is named, and the list stays as it was.
  ASSERT_TRUE(AppSettings::SaveSetting(
      QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao), QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao),
      QString::fromLatin1(EnvioSegSocial::ChaveDefinicao), pasta.filePath(QStringLiteral("falta.sh"))));
  dialogos.answer(true, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  dialogos.acknowledge(QStringLiteral("falta.sh"));
  const int antes = int(dialogos.messages().size());
  item("WSSS");
  ASSERT_GT(dialogos.messages().size(), antes);
  EXPECT_TRUE(dialogos.messages().last().text.contains(QStringLiteral("falta.sh")))
      << dialogos.messages().last().text.toStdString();
  AppSettings::DeleteSetting(QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao),
                             QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao));
}

// The list printed: on the list face PREVIEW prints the browse list through
// the one preview, every page under the window's header ("Lista da
// Funcionários" as title, "FUNCIONÁRIOS" on the left) while no saved view
// gives another.
TEST_P(FuncionariosFluxo, TheListPrintsUnderItsOwnPageHeader) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET NomePessoa = 'Joaquina Esteves Prata' WHERE NumPessoa = '1'");
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("PREVIEW");
  const ReportDocument doc = documentoDaPrevia(tabela);
  ASSERT_GE(doc.pageCount(), 1);
  QStringList textos;
  for (const ReportPage &p : doc.pages) {
    const auto de = [&p](const char *controlo) {
      QStringList t;
      for (const ReportPrimitive *x : p.ofControl(QString::fromLatin1(controlo)))
        t << x->text;
      return t;
    };
    EXPECT_EQ(de("txtTitulo"), QStringList{QStringLiteral("Lista da Funcionários")});
    EXPECT_EQ(de("txtEsq"), QStringList{QStringLiteral("FUNCIONÁRIOS")});
    textos << p.texts();
  }
  EXPECT_TRUE(textos.contains(QStringLiteral("Joaquina Esteves Prata"))) << textos.join('|').toStdString();
  activa();
}

// The list opened again from its menu entry after the clerk closed it takes
// the connection the closed window left: no login on the server, no file
// opened, the installation's settings for the extra fields' captions read on
// a connection left idle as well. The window's connection is its own still.
TEST_P(FuncionariosFluxo, TheListOpenedAgainTakesTheConnectionItsClosedWindowLeft) {
  ScriptedDialogs dialogos;
  abre();
  const auto sessaoDe = [](DbConnection *c) {
    return c->engine() == DbEngine::PostgreSQL ? c->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()
                                               : qint64(0);
  };
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_NE(tabela->Ligacao(), ligacao.get());
  const qint64 primeira = sessaoDe(tabela->Ligacao());
  QPointer<RecordWindow> fechada = tabela;
  carrega("SAIR");
  for (int i = 0; i < 100 && fechada; ++i)
    QTest::qWait(10);
  ASSERT_TRUE(fechada.isNull());

  const quint64 antes = DbConnection::aberturas();
  reabre();
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_EQ(DbConnection::aberturas(), antes) << "no new login, no file opened";
  EXPECT_EQ(sessaoDe(tabela->Ligacao()), primeira);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
}

// The list's "Ficha" column tells the state the last save found the record
// in: "Pronta", "Incompleta", or "N/ Definido" for a record never judged. The
// list is one statement over the employee and the tables his codes point to:
// a code, its description and both joined ("CGD-Caixa Geral"), a contract's
// type through the contract, and the columns in their order, 23 of them shown.
TEST_P(FuncionariosFluxo, TheListTellsWhetherEachRecordIsReadyAndOffersItsCodesDescriptions) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET ValidaPessoa = 1 WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET ValidaPessoa = 0 WHERE NumPessoa = '2'");
  exec("UPDATE Funcionario SET ValidaPessoa = NULL WHERE NumPessoa = '3'");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), TransfBancoPessoa = 1, "
       "FilhosIRSPessoa = 2 WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET IdBanco = 0, TransfBancoPessoa = 0, FilhosIRSPessoa = 0 WHERE NumPessoa = '2'");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) SELECT 'N', 'Intermitente' WHERE NOT EXISTS "
       "(SELECT 1 FROM TabContratoCL WHERE CodTabCtr = 'N')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTN', 'Intermitente', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'N'");
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN') "
       "WHERE NumPessoa = '1'");
  abre();
  LayoutGrid *g = tabela->Grelha();
  // Printed under the window's own page header while no saved view gives one.
  EXPECT_EQ(g->printSettings().header1, QStringLiteral("\rLista da Funcionários"));
  EXPECT_EQ(g->printSettings().header3, QStringLiteral("FUNCIONÁRIOS"));
  ASSERT_GE(g->columnIndex(QStringLiteral("ValidaPessoa")), 0);
  EXPECT_EQ(g->column(QStringLiteral("ValidaPessoa")).caption, QStringLiteral("Ficha"));
  EXPECT_TRUE(g->column(QStringLiteral("ValidaPessoa")).visible);
  QMap<QString, int> linha;
  for (int i = 0; i < g->rowCount(); ++i)
    linha.insert(g->text(i, QStringLiteral("NumPessoa")).trimmed(), i);
  ASSERT_EQ(linha.size(), 3);
  const auto texto = [&](const char *num, const char *col) {
    return g->text(linha.value(QString::fromLatin1(num)), QString::fromLatin1(col));
  };
  EXPECT_EQ(texto("1", "ValidaPessoa"), QStringLiteral("Pronta"));
  EXPECT_EQ(texto("2", "ValidaPessoa"), QStringLiteral("Incompleta"));
  EXPECT_EQ(texto("3", "ValidaPessoa"), QStringLiteral("N/ Definido"));
  // A code, its description and both joined; an employee without one shows the empty texts.
  EXPECT_EQ(texto("1", "CodBanco"), QStringLiteral("CGD"));
  EXPECT_EQ(texto("1", "DescBanco"), QStringLiteral("Caixa Geral"));
  EXPECT_EQ(texto("1", "BANCO"), QStringLiteral("CGD-Caixa Geral"));
  EXPECT_EQ(texto("2", "BANCO"), QStringLiteral("N/ Definido"));
  EXPECT_EQ(texto("1", "CodTabCtr"), QStringLiteral("N")) << "the contract's type through the contract";
  EXPECT_EQ(texto("2", "DescContrato"), QStringLiteral("N/A"));
  EXPECT_EQ(texto("1", "TransfBancoPessoa"), QStringLiteral("Sim"));
  EXPECT_EQ(texto("2", "TransfBancoPessoa"), QStringLiteral("Não"));
  EXPECT_EQ(texto("1", "FilhosIRSPessoa").trimmed(), QStringLiteral("2"));
  EXPECT_EQ(texto("2", "FilhosIRSPessoa").trimmed(), QString()) << "a count of 0 shows blank";
  // The ids are there for the window, never offered; the columns in their
  // order, and the 23 shown by default.
  for (const char *c : {"IdPessoa", "IdEstabelecimento", "IdBairroFiscal", "IdBanco", "IdAgenciaBanco"}) {
    ASSERT_GE(g->columnIndex(QString::fromLatin1(c)), 0) << c;
    EXPECT_FALSE(g->column(QString::fromLatin1(c)).visible) << c;
  }
  QStringList porOrdem, mostradas;
  for (int i = 0; i < g->columnCount(); ++i)
    porOrdem << QString();
  for (int i = 0; i < g->columnCount(); ++i) {
    const GridColumn &c = g->column(i);
    ASSERT_GE(c.position, 0);
    ASSERT_LT(c.position, g->columnCount());
    porOrdem[c.position] = c.key;
  }
  for (const QString &k : porOrdem)
    if (g->column(k).visible)
      mostradas << k;
  EXPECT_EQ(g->columnCount(), 113);
  EXPECT_EQ(porOrdem.mid(0, 6), (QStringList{QStringLiteral("IdPessoa"), QStringLiteral("ValidaPessoa"),
                                             QStringLiteral("NumPessoa"), QStringLiteral("NomeAbrevPessoa"),
                                             QStringLiteral("NomePessoa"), QStringLiteral("DescStatus")}));
  EXPECT_EQ(porOrdem.value(77), QStringLiteral("Obs1Pessoa"));
  EXPECT_EQ(porOrdem.value(94), QStringLiteral("Dt6Pessoa"));
  EXPECT_EQ(porOrdem.value(112), QStringLiteral("NISSSubstPessoa"));
  EXPECT_EQ(mostradas.size(), 23) << mostradas.join(QLatin1Char(' ')).toStdString();
}

// The list as the clerk gets it, column by column in its order (key, result
// column, caption, width, shown, description, group prefix, empty text, kind,
// formats, alignments, value list) and row by row (each cell's text and value),
// over an employee whose every look-up is filled, one whose look-ups hold a
// code without description or point at no row, and one with none: the same
// on both engines, whatever statement reads it.
#include "funcionarios_lista.inc"

QStringList listaComoSeVe(LayoutGrid &g) {
  QStringList l;
  QVector<int> porOrdem(g.columnCount(), -1);
  for (int i = 0; i < g.columnCount(); ++i)
    if (const int p = g.column(i).position; p >= 0 && p < porOrdem.size())
      porOrdem[p] = i;
  const auto nulo = [](const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
  for (const int i : porOrdem) {
    if (i < 0) {
      l << QStringLiteral("<sem coluna>");
      continue;
    }
    const GridColumn &c = g.column(i);
    QStringList valores;
    for (const GridValueList::Entry &e : c.valueList.entries())
      valores << e.value.toString() + QLatin1Char('=') + e.caption;
    l << QStringList{c.key,
                     c.dataField,
                     c.caption,
                     QString::number(c.width),
                     c.visible ? QStringLiteral("v") : QStringLiteral("-"),
                     c.description,
                     c.groupPrefix,
                     c.noValueText,
                     QString::number(int(c.valueType)),
                     c.format,
                     c.groupFormat,
                     QString::number(int(c.headerAlignment)) + QString::number(int(c.textAlignment)),
                     valores.join(QLatin1Char(','))}
             .join(QLatin1Char('|'));
  }
  QMap<QString, int> linhas;
  for (int r = 0; r < g.rowCount(); ++r)
    linhas.insert(g.text(r, QStringLiteral("NumPessoa")).trimmed(), r);
  for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
    for (const int i : porOrdem)
      if (i >= 0) {
        const QString chave = g.column(i).key;
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(it.key(), chave, g.text(it.value(), chave), nulo(g.value(it.value(), chave)));
      }
  return l;
}

TEST_P(FuncionariosFluxo, TheListShowsEveryColumnAndEveryValueOfItsEmployees) {
  ScriptedDialogs dialogos;
  // The rates' format is the year's configuration, the test's own session's.
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("#,##0.00"));
  // Every look-up of employee 1 filled.
  exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('LS', 'Licença sem vencimento')");
  exec("INSERT INTO ZonasPais (CodZonaPais, DescZonaPais) VALUES ('LX', 'Lisboa')");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('CR11', 'Centro Distrital de Lisboa')");
  exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('S', 'Solteiro')");
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial) VALUES ('RGX', 'Regime Geral')");
  exec("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS) VALUES ('T1', 'Não casado')");
  exec("INSERT INTO Sindicato (CodSindicato, DescSindicato) VALUES ('SPZ', 'Sindicato do Norte')");
  exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('FID', 'Fidelidade')");
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('OP1', 'Operário de 1ª')");
  exec("INSERT INTO CentroAnalitico (CodCentroAnalitico, DescCentroAnalitico) VALUES ('CA7', 'Fábrica')");
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.1', 'Padeiro')");
  exec("INSERT INTO BairroFiscal (CodBairroFiscal, DescBairroFiscal) VALUES ('3107', 'Porto 1')");
  exec("INSERT INTO AgenciaBanco (CodAgenciaBanco, DescAgenciaBanco, IdBanco) "
       "SELECT '0012', 'Centro', IdBanco FROM Banco WHERE CodBanco = 'CGD'");
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('CC9', 'Produção')");
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H8', 'Das 8 às 17')");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) VALUES ('Z', 'Muito curto')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTZ', 'A termo curto', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'Z'");
  exec("INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('M3', 'Acréscimo de actividade')");
  exec("UPDATE Funcionario SET "
       "IdStatus = (SELECT IdStatus FROM Status WHERE CodStatus = 'LS'), "
       "IdZonaPais = (SELECT IdZonaPais FROM ZonasPais WHERE CodZonaPais = 'LX'), "
       "IdCRSS = (SELECT IdCRSS FROM CRSS WHERE CodCRSS = 'CR11'), "
       "IdEstadoCivil = (SELECT IdEstadoCivil FROM EstadoCivil WHERE CodEstadoCivil = 'S'), "
       "IdSegSocial = (SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = 'RGX'), "
       "IdTabIRS = (SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'T1'), "
       "IdSindicato = (SELECT IdSindicato FROM Sindicato WHERE CodSindicato = 'SPZ'), "
       "IdSeguradora = (SELECT IdSeguradora FROM Seguradora WHERE CodSeguradora = 'FID'), "
       "IdCategoria = (SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = 'OP1'), "
       "IdCentroAnalitico = (SELECT IdCentroAnalitico FROM CentroAnalitico WHERE CodCentroAnalitico = 'CA7'), "
       "IdProfissao = (SELECT IdProfissao FROM Profissoes WHERE CodProfissao = '7512.1'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE'), "
       "IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), "
       "IdAgenciaBanco = (SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = '0012'), "
       "IdBairroFiscal = (SELECT IdBairroFiscal FROM BairroFiscal WHERE CodBairroFiscal = '3107'), "
       "IdCCusto = (SELECT IdCCusto FROM CCusto WHERE CodCCusto = 'CC9'), "
       "IdHorario = (SELECT IdHorario FROM Horario WHERE CodHorario = 'H8'), "
       "IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTZ'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'M3'), "
       "ValidaPessoa = 1, NomeAbrevPessoa = 'Ana R.', MoraPessoa = 'Rua do Sol, 3', LocaPessoa = 'Gaia', "
       "CPostPessoa = '4400-001', CTRPessoa = '123456789', NumBenefPessoa = '11122233344', NumBIPessoa = '9876543', "
       "Tele1Pessoa = '220000001', TelemovelPessoa = '910000001', "
       "EMailPessoa = 'ana@exemplo.pt', EmissaoBIPessoa = '2019-04-30', TitulaIRSPessoa = 2, FilhosIRSPessoa = 3, "
       "TemTxFixaIRSPessoa = 1, ValTxFixaIRSPessoa = 12.5, NumSindicatoPessoa = 'S-77', NumApolicePessoa = 'AP-9', "
       "TransfBancoPessoa = 1, NIBContaBancoPessoa = '003500120000000000077', ObsGeralPessoa = 'Turno da noite', "
       "VencBasePessoa = 1234.56, SubsTurnoPessoa = 45.1, ValorRefeicaoPessoa = 6, NumDiuturPessoa = 2, "
       "ValorDiuturPessoa = 20.25, IHTPessoa = 15, ValorAjuCustoPais = 50.5, ValorAjuCustoEstrang = 100, "
       "DescontoHoraPessoa = 1.75, HorasSemanaPessoa = 37.5, DiaSemanaPessoa = 5, HoraDiaPessoa = 7.5, "
       "AdmissaoPessoa = '2015-09-01', BSQualificacaoPessoa = 3, BsHorario = 2, SaidaPessoa = '2026-12-31', "
       "BsSaida = 4, UltPromocaoPessoa = '2024-02-29', BsPromocao = 1, Registo = '2015-08-30', "
       "ControloUser = 'RUI', ControloData = '2026-03-02', Obs1Pessoa = 'Nota um', Obs6Pessoa = 'Nota seis', "
       "ST1Pessoa = 1, ST6Pessoa = 0, Dt1Pessoa = '2026-01-15', Dt6Pessoa = '2026-06-30', DocIdPessoa = 2, "
       "TipoTWSPessoa = 1, InicioContratoPessoa = '2026-01-01', FimContratoPessoa = '2026-06-30', "
       "PercTWSPessoa = 50, DiasTWSPessoa = 10.5, HorasTWSPessoa = 80, NISSSubstPessoa = '12345678901' "
       "WHERE NumPessoa = '1'");
  // Employee 2: a code without description, and ids of no row.
  exec("INSERT INTO Banco (CodBanco) VALUES ('SD')");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'SD'), IdAgenciaBanco = 999, "
       "IdEstabelecimento = 999, IdContrato = 999, IdTabMot = 0, ValidaPessoa = 0, TitulaIRSPessoa = 0, "
       "TransfBancoPessoa = 0, DocIdPessoa = 9 WHERE NumPessoa = '2'");
  // Employee 3: nothing looked up, nothing filled.
  exec("UPDATE Funcionario SET IdStatus = NULL, IdBanco = NULL, IdEstabelecimento = NULL, IdContrato = NULL, "
       "ValidaPessoa = NULL, NomeAbrevPessoa = NULL, VencBasePessoa = NULL, AdmissaoPessoa = NULL, "
       "TransfBancoPessoa = NULL, ST1Pessoa = NULL WHERE NumPessoa = '3'");
  abre();
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  g->fetchAll();
  const QStringList visto = listaComoSeVe(*g);
  QStringList esperado;
  for (const char *linha : kListaFuncionarios)
    esperado << QString::fromUtf8(linha);
  ASSERT_EQ(visto.size(), esperado.size());
  for (int i = 0; i < visto.size(); ++i)
    EXPECT_EQ(visto.at(i).toStdString(), esperado.at(i).toStdString()) << "line " << i;
  // The extra "visto" fields are drawn as check boxes, without a text.
  const QAbstractItemModel *m = g->tableView()->model();
  const int coluna = g->columnIndex(QStringLiteral("ST1Pessoa"));
  for (const auto &[numero, marca] : {std::pair{"1", Qt::Checked}, std::pair{"2", Qt::Unchecked}}) {
    const int r = g->findRow(QStringLiteral("NumPessoa"),
                             [&](const QVariant &v) { return v.toString().trimmed() == QLatin1String(numero); });
    ASSERT_GE(r, 0) << numero;
    const QModelIndex i = m->index(r, coluna);
    EXPECT_EQ(i.data(Qt::CheckStateRole).toInt(), int(marca)) << numero;
    EXPECT_TRUE(i.data(Qt::DisplayRole).toString().isEmpty()) << numero;
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The list's rates show the year's own format as it stands when the window is
// made, its quantities and its counts' group rows the quantity format, the
// long-service increments counted bare; amounts, days and marks their fixed looks.
TEST_P(FuncionariosFluxo, TheListsColumnsTakeTheYearsFormatsByTheirKind) {
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("0.0"));
  // The pay columns in the working year's money format.
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString moeda = ano.FormatoMoeda();
  ano.setFormatoMoeda(QStringLiteral("#,##0.0000"));
  const auto repoe = qScopeGuard([&] { Cls2004Ano::atual().setFormatoMoeda(moeda); });
  const RecordWindowConfig c = frmFichaFunc::Configuracao();
  const struct {
    const char *chave, *formato, *grupo;
    GridValueType tipo;
    int alinhamentos; // caption, then text
  } casos[] = {
      {"HorasSemanaPessoa", "0.0; ; ", "0.0; ; ", GridValueType::Money, 12},
      {"PercTWSPessoa", "0.0; ; ", "0.0; ; ", GridValueType::Money, 12},
      {"DiasTWSPessoa", "#,##0.000; ; ", "#,##0.000; ; ", GridValueType::Money, 12},
      {"FilhosIRSPessoa", "##; ; ", "#,##0.000; ; ", GridValueType::Money, 12},
      {"NumDiuturPessoa", "##; ; ", "##", GridValueType::Money, 12},
      {"VencBasePessoa", "#,##0.0000; ; ", "#,##0.0000; ; ", GridValueType::Money, 12},
      {"AdmissaoPessoa", "dd-MM-yyyy", "dd-MM-yyyy", GridValueType::Date, 11},
      {"EmissaoBIPessoa", "dd-MM-yyyy", "dd-MM-yyyy", GridValueType::Date, 0},
      {"TemTxFixaIRSPessoa", "\"Sim\";\"Não \";\"Não\"", "\"Sim\";\"Não \";\"Não\"", GridValueType::Integer, 10},
      {"BSHorario", "", "", GridValueType::Integer, 0},
      {"ControloUser", "", "", GridValueType::Text, 10},
  };
  for (const auto &k : casos) {
    const GridColumn *g = nullptr;
    for (const GridColumn &x : c.colunasExtra)
      if (x.key == QLatin1String(k.chave))
        g = &x;
    ASSERT_NE(g, nullptr) << k.chave;
    EXPECT_EQ(g->format, QString::fromUtf8(k.formato)) << k.chave;
    EXPECT_EQ(g->groupFormat, QString::fromUtf8(k.grupo)) << k.chave;
    EXPECT_EQ(g->valueType, k.tipo) << k.chave;
    EXPECT_EQ(int(g->headerAlignment) * 10 + int(g->textAlignment), k.alinhamentos) << k.chave;
  }
}

TEST_P(FuncionariosFluxo, SearchedByCodeAndListedWithTheSavedView) {
  ScriptedDialogs dialogos;
  // Stored as the program stores an apostrophe.
  exec("UPDATE Funcionario SET NomePessoa = 'Ana O´Neil' WHERE NumPessoa = '2'");
  abre();
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Ana O´Neil")) << "a name shows as stored";
  carrega("LISTAR");
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_EQ(lista->rowCount(), 3);
  const auto filtra = [&](const QString &valor) {
    fluxo::modal([&] { carrega("FILTRAR"); },
                 [&](QWidget *d) {
                   gridtools::pick(d, QStringLiteral("cbfield_0"), QStringLiteral("Nome"));
                   gridtools::pick(d, QStringLiteral("Operador_0"), QStringLiteral("Contem "));
                   auto *caixa = gridtools::child<QLineEdit>(d, QStringLiteral("txtValor_0"));
                   ASSERT_NE(caixa, nullptr);
                   caixa->setFocus();
                   caixa->clear();
                   gridtools::typeText(caixa, valor);
                   gridtools::click(d, QStringLiteral("botao_0"));
                 });
  };
  filtra(QStringLiteral("O'Neil"));
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
  lista->setColumnVisible(QStringLiteral("NomePessoa"), true);
  const QString oculta = lista->column(1).key;
  lista->setColumnVisible(oculta, false);
  fluxo::modal([&] { carrega("LAYOUT"); },
               [&](QWidget *d) {
                 auto *nome = gridtools::child<QLineEdit>(d, QStringLiteral("txtVista"));
                 ASSERT_NE(nome, nullptr);
                 nome->setFocus();
                 nome->selectAll();
                 gridtools::typeText(nome, QStringLiteral("Só a Ana"));
                 gridtools::click(d, QStringLiteral("botao_2"));
               });
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Layout WHERE IdForm = 4000 AND DescLayout = ?"),
                  {QStringLiteral("Só a Ana")}),
            1);

  // Closed and opened again: the list in the saved view.
  carrega("SAIR");
  QApplication::processEvents();
  QTest::qWait(0);
  reabre();
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  auto *vistas = campo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->currentText(), QStringLiteral("Só a Ana"));
  lista = tabela->Grelha();
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
  EXPECT_FALSE(lista->column(oculta).visible);
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("O'Neil"))) << lista->sqlText().toStdString();
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("Neil"))) << lista->sqlText().toStdString();
  // A value that reads as SQL finds nobody: it is a value, not a condition.
  filtra(QStringLiteral("x' OR '1'='1"));
  EXPECT_EQ(lista->rowCount(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3) << "nothing written";
  // A filter that leaves no row is changed as any other, and the views stay offered.
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("FILTRAR"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("LAYOUT"))->isEnabled());
  EXPECT_TRUE(vistas->isEnabled());
  filtra(QStringLiteral("Ana"));
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
}

// Both views boxes stand on the bar, over its COMBO key: the list's shown and
// on exactly while the list shows, saved views or none; the slips' shown
// exactly while the card shows, on only while the slips' tab is current.
TEST_P(FuncionariosFluxo, EachViewsBoxStandsOnTheBarExactlyWhileItsFaceShows) {
  ScriptedDialogs dialogos;
  abre();
  auto *teclas = campo<QToolBar>("TBar");
  auto *lista = campo<QComboBox>("cbViews");
  ASSERT_NE(teclas, nullptr);
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->count(), 0) << "no view saved";
  EXPECT_TRUE(lista->isVisible());
  EXPECT_TRUE(lista->isEnabled());
  mostra(QStringLiteral("1"));
  auto *recibos = campo<QComboBox>("cbViewsLST");
  ASSERT_NE(recibos, nullptr);
  EXPECT_TRUE(teclas->isAncestorOf(recibos)) << "on the bar, not over the slips' grid";
  struct Caso {
    const char *onde;
    std::function<void()> vai;
    bool listaVisivel, recibosVisivel, recibosActiva;
  };
  const Caso casos[] = {
      {"card, first tab", [this] { pasta(QStringLiteral("Ge&ral")); }, false, true, false},
      {"card, slips' tab", [this] { pasta(QStringLiteral("Recibos")); }, false, true, true},
      {"card, pay tab", [this] { pasta(QStringLiteral("Vencimento")); }, false, true, false},
      {"list", [this] { carrega("FICHA"); }, true, false, false},
      {"card again", [this] { carrega("FICHA"); }, false, true, false},
  };
  for (const Caso &c : casos) {
    c.vai();
    QApplication::processEvents();
    EXPECT_EQ(lista->isVisible(), c.listaVisivel) << c.onde;
    EXPECT_EQ(lista->isEnabled(), c.listaVisivel) << c.onde;
    EXPECT_EQ(recibos->isVisible(), c.recibosVisivel) << c.onde;
    EXPECT_EQ(recibos->isEnabled(), c.recibosActiva) << c.onde;
  }
  EXPECT_GE(recibos->width(), lista->minimumWidth()) << "as wide as the list's";
}

// A saved view whose filter the list's query cannot take: the error alone,
// with the choice to end; going on reads the whole list without the filter,
// which the view keeps, so that the next read fails the same way; ending
// reads nothing more.
TEST_P(FuncionariosFluxo, AViewWhoseFilterCannotBeReadGivesTheWholeListUnlessTheClerkEnds) {
  vistaQueFalha(4000, frmFichaFunc::Configuracao().ColunasLista(), QStringLiteral("Funcionario"),
                QStringLiteral("NomeAbrevPessoa"));
  ASSERT_FALSE(HasFatalFailure());
  // Go on, then (on the next read) end; a list that failed again at once would end here.
  ScriptedDialogs dialogos;
  dialogos.answerError(false).answerError(true);
  abre();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(dialogos.pending(), 1);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QString());
  EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the form that offers TERMINAR";
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
  auto *vistas = campo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->currentText(), QStringLiteral("Recusada"));
  LayoutGrid *lista = tabela->Grelha();
  EXPECT_EQ(lista->rowCount(), 3);
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
      << lista->sqlText().toStdString();

  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(dialogos.errors().constLast().text, QString());
  EXPECT_EQ(dialogos.errors().constLast().kind, 1);
  EXPECT_TRUE(tabela->isVisible()) << "ended: nothing read again, the window stays";
}

} // namespace
