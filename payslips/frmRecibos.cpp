#include "frmRecibos.h"
#include "frmRecibosInterno.h"

#include "ImpressaoRecibos.h"

#include "EliminacaoRecibos.h"
#include "FrmAltFuncRec.h"
#include "ImagemEstadoRecibo.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSalarios.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSizePolicy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmRecibos {

using namespace Interno;

namespace {

// The tab of the computed lines.
const QString PastaLinhas = QStringLiteral("Linhas");

// The slip's input lines as the save received them: a kind is rewritten when
// its lines changed on a slip open to edit; every line with a code is
// written, named by its place on the grid.
LinhasRecibo::Gravacao gravacaoDe(const RegistoDados &r) {
  LinhasRecibo::Gravacao g;
  g.idRecibo = r.id.toInt();
  const LinhasGrelha rem = r.linhas.value(QStringLiteral("Remuneracoes"));
  const LinhasGrelha desc = r.linhas.value(QStringLiteral("Descontos"));
  g.remuneracoes = rem.abertas && rem.Alteradas();
  g.descontos = desc.abertas && desc.Alteradas();
  const auto c = [](int coluna) { return chave(coluna); };
  for (int n = 0; n < rem.Quantas(); ++n) {
    const LinhaGrelha &x = rem.Linha(n);
    if (x.inteiro(c(RIdCodigo)) <= 0)
      continue;
    LinhasRecibo::LinhaRemuneracao l;
    l.linha = n + 1;
    l.idCodRem = x.inteiro(c(RIdCodigo));
    l.codigo = x.valor(c(RCodigo)).toString();
    l.tipo = x.inteiro(c(RTipo));
    l.valBase = x.inteiro(c(RValBase));
    l.valUnit = x.inteiro(c(RValUnit));
    l.valRef = x.inteiro(c(RValRef));
    l.dias = x.quantia(c(RDias));
    l.horas = x.quantia(c(RHoras));
    l.unitario = x.quantia(c(RUnitario));
    l.global = x.quantia(c(RGlobal));
    l.coeficiente = x.quantia(c(RCoeficiente));
    l.descontar = x.valor(c(RDescontar)).toBool();
    l.registo = x.dia(c(RRegisto));
    l.data = x.dia(c(RData));
    l.utilizador = x.valor(c(RUtilizador)).toString();
    g.rem << l;
  }
  for (int n = 0; n < desc.Quantas(); ++n) {
    const LinhaGrelha &x = desc.Linha(n);
    if (x.inteiro(c(DId)) <= 0)
      continue;
    LinhasRecibo::LinhaDesconto l;
    l.linha = n + 1;
    l.idCodRem = x.inteiro(c(DId));
    l.codigo = x.valor(c(DCodigo)).toString();
    l.tipo = x.inteiro(c(DQuantidade));
    l.percentagem = x.quantia(c(DPercentagem));
    l.factor = x.quantia(c(DFactor));
    l.valor = x.quantia(c(DValor));
    l.registo = x.dia(c(DRegisto));
    l.data = x.dia(c(DData));
    l.utilizador = x.valor(c(DUtilizador)).toString();
    g.desc << l;
  }
  return g;
}

PainelRecibos *painel(const RecordWindow &w) {
  return w.Parte<PainelRecibos>();
}

QString sqlLista() {
  return QStringLiteral(
      "SELECT * FROM (SELECT REC.IdRecibo, REC.EstadoRecibo, REC.NumRecibo, REC.IdPessoa, REC.CodPessoa, "
      "REC.NumPeriodo, REC.DataIniPeriodo, REC.DataFimPeriodo, REC.Registo, REC.ControloUser, REC.ControloData, "
      "PESSOA.NomePessoa, PER.DescPeriodo, PESSOA.CTRPessoa, PESSOA.NumBenefPessoa, PESSOA.IdCategoria, "
      "PESSOA.NumApolicePessoa, REC.ExportRec, REC.TipoRecibo, "
      "COALESCE(RR.TAbonos - (RR.TDescontos + RR.TotalNaoOficial), 0) AS TOTA, REC.ObsMapaSS, PER.AbertoPeriodo, "
      "REC.ExternaPessoa "
      "FROM ((Recibos AS REC LEFT JOIN Funcionario AS PESSOA ON PESSOA.IdPessoa = REC.IdPessoa) "
      "LEFT JOIN Periodo AS PER ON PER.NumPeriodo = REC.NumPeriodo) "
      "LEFT JOIN ResumoRecibo AS RR ON REC.IdRecibo = RR.IdRecibo) AS Lista");
}

// The list's columns in their places: the id, the state and the type, then
// the slip's number (the code column, placed after them), the rest after it.
void colunasLista(RecordWindowConfig &c) {
  const QString nd = QStringLiteral("N/ Definido");
  GridColumn &estado =
      c.colunaLista(QStringLiteral("EstadoRecibo"), QStringLiteral("Estado"), 1400, QStringLiteral("Estado do Recibo"),
                    QStringLiteral("Estado: "), QStringLiteral("Estado N/ Definido"));
  estado.valueType = GridValueType::Integer;
  estado.editKind = GridEditKind::DropDownList;
  estado.valueList.add(0, QStringLiteral("Aberto"), ImagemEstado(0));
  estado.valueList.add(1, QStringLiteral("Processado"), ImagemEstado(1));
  estado.valueList.add(2, QStringLiteral("Encerrado"), ImagemEstado(2));
  GridColumn &tipo =
      c.colunaLista(QStringLiteral("TipoRecibo"), QStringLiteral("Tipo"), 1400, QStringLiteral("Tipo do Recibo"),
                    QStringLiteral("Tipo: "), QStringLiteral("Tipo N/ Definido"));
  tipo.valueType = GridValueType::Integer;
  tipo.editKind = GridEditKind::DropDownList;
  tipo.valueList.add(0, QStringLiteral("Mensal"));
  tipo.valueList.add(1, QStringLiteral("Extra"));
  c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0).visible = false;
  c.colunaLista(QStringLiteral("AbertoPeriodo"), QString(), 0).visible = false;
  GridColumn &registo = c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                      QStringLiteral("Data de Registo"), QStringLiteral("Registo: "));
  registo.valueType = GridValueType::Date;
  registo.format = QStringLiteral("dd-MM-yyyy");
  registo.headerAlignment = registo.textAlignment = GridAlignment::Centre;
  c.colunaLista(QStringLiteral("CodPessoa"), QStringLiteral("N.º Funcionário"), 1200,
                QStringLiteral("Número do Funcionário"), QStringLiteral("N.º Funcionário : "));
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3000,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Funcionário: "));
  c.colunaLista(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 700, QStringLiteral("Período"),
                QStringLiteral("Período : "))
      .visible = false;
  c.colunaLista(QStringLiteral("DescPeriodo"), QStringLiteral("Designação Período"), 1500,
                QStringLiteral("Designação Período"), QStringLiteral("Designação Período: "))
      .visible = false;
  for (const auto &[k, l, d, p] :
       {std::tuple{"DataIniPeriodo", "Ini. Período", "Inicio do Período", "Inicio do Período: "},
        std::tuple{"DataFimPeriodo", "Fim Período", "Fim do Período", "Fim do Período: "}}) {
    GridColumn &g =
        c.colunaLista(QString::fromLatin1(k), QString::fromUtf8(l), 1100, QString::fromUtf8(d), QString::fromUtf8(p));
    g.valueType = GridValueType::Date;
    g.format = QStringLiteral("dd-MM-yyyy");
    g.headerAlignment = g.textAlignment = GridAlignment::Centre;
    g.visible = false;
  }
  GridColumn &total = c.colunaLista(QStringLiteral("TOTA"), QStringLiteral("A Receber"), 1400,
                                    QStringLiteral("Remunerações no Recibo"), QStringLiteral("A Receber: "));
  total.valueType = GridValueType::Money;
  // The working year's money format, on screen and in print.
  total.format = Cls2004Ano::atual().FormatoMoedaMostrado();
  total.headerAlignment = GridAlignment::Centre;
  total.textAlignment = GridAlignment::Right;
  GridColumn &transf = c.colunaLista(QStringLiteral("ExportRec"), QStringLiteral("Transf."), 500,
                                     QStringLiteral("Recibo Já Transferido"), QStringLiteral("Transferido:"));
  transf.valueType = GridValueType::Boolean;
  transf.headerAlignment = transf.textAlignment = GridAlignment::Centre;
  for (const auto &[k, l, d, p] :
       {std::tuple{"CTRPessoa", "Nº. Contribuinte", "Número de Contribuinte do Funcionário", "Nº. Contribuinte: "},
        std::tuple{"NumBenefPessoa", "Nº. Beneficiário", "Número de Benefeciário do Funcionário", "Nº. Benefeciário: "},
        std::tuple{"NumApolicePessoa", "Nº. Apólice", "Número da Apólice do Funcionário", "Nº. Apólice: "}}) {
    GridColumn &g = c.colunaLista(QString::fromLatin1(k), QString::fromUtf8(l), 1250, QString::fromUtf8(d),
                                  QString::fromUtf8(p), nd);
    g.headerAlignment = GridAlignment::Centre;
    g.textAlignment = GridAlignment::Right;
  }
  GridColumn &externo = c.colunaLista(QStringLiteral("ExternaPessoa"), QStringLiteral("Externo"), 600,
                                      QStringLiteral("Funcionário Externo"), QStringLiteral("Externo:"));
  externo.valueType = GridValueType::Boolean;
  externo.headerAlignment = externo.textAlignment = GridAlignment::Centre;
  externo.visible = false;
  // Its list of categories is read before each read of the list.
  GridColumn &categoria =
      c.colunaLista(QStringLiteral("IdCategoria"), QStringLiteral("Categoria"), 3000,
                    QStringLiteral("Categoria Profissional do Funcionário"), QStringLiteral("Categoria: "), nd);
  categoria.valueType = GridValueType::Integer;
  categoria.valueList = ValoresCategoria(nullptr);
  GridColumn &user =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 700,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  user.headerAlignment = GridAlignment::Centre;
  user.visible = false;
  GridColumn &alt = c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1100,
                                  QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  alt.valueType = GridValueType::Date;
  alt.format = QStringLiteral("dd-MM-yyyy");
  alt.headerAlignment = alt.textAlignment = GridAlignment::Centre;
  alt.visible = false;
  c.colunaLista(QStringLiteral("ObsMapaSS"), QStringLiteral("Obs.Mapa SS"), 2000,
                QStringLiteral("Observações para Mapa S.Social"), QStringLiteral("Obs SS: "));
}

DetalheFicha linhasCalculadas() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes_0");
  d.pasta = PastaLinhas;
  d.nomeVistas = QStringLiteral("cbViewsLinhas");
  d.sql = QStringLiteral("SELECT IdLinhaRecibo, CodRemLinha, DescRemLinha, TipoRemLinha, DiasRem, HorasRem, ValDiaRem, "
                         "ValorRem, ValSujIRS, ValSujSS, TipoDescontoLinha FROM LinhasRecibos");
  d.condicao = QStringLiteral("IdRecibo = ?");
  // The line's kind as a picture only: a remuneration or a discount.
  GridColumn tipo = colunaGrelha(QStringLiteral("TipoRemLinha"), QStringLiteral("Tipo"), 450,
                                 QStringLiteral("Abono/Desconto"), QStringLiteral("Tipo: "));
  tipo.valueType = GridValueType::Integer;
  tipo.valueList.add(0, QString(), ImagemTipoLinha(0));
  tipo.valueList.add(1, QString(), ImagemTipoLinha(1));
  tipo.noValueText = QStringLiteral("N/ Definido");
  tipo.headerAlignment = tipo.textAlignment = GridAlignment::Centre;
  auto valor = [](const char *k, const char *l, int largura) {
    GridColumn g = colunaGrelha(QString::fromLatin1(k), QString::fromUtf8(l), largura);
    g.valueType = GridValueType::Money;
    g.format = kFormatoValor;
    g.textAlignment = GridAlignment::Right;
    return g;
  };
  GridColumn id = colunaGrelha(QStringLiteral("IdLinhaRecibo"));
  id.visible = false;
  GridColumn desconto = colunaGrelha(QStringLiteral("TipoDescontoLinha"));
  desconto.visible = false;
  d.colunas = {id,
               colunaGrelha(QStringLiteral("CodRemLinha"), QStringLiteral("Código"), 900),
               colunaGrelha(QStringLiteral("DescRemLinha"), QStringLiteral("Designação"), 3000),
               tipo,
               valor("DiasRem", "Dias", 700),
               valor("HorasRem", "Horas", 700),
               valor("ValDiaRem", "Valor Unitário", 1000),
               valor("ValorRem", "Valor", 1100),
               valor("ValSujIRS", "I.R.S.", 900),
               valor("ValSujSS", "S.S.", 900),
               desconto};
  d.ordem = QStringLiteral("IdLinhaRecibo");
  d.soEmConsulta = false;
  d.imprimivel = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE LINHAS DO RECIBO");
  // Whether the slip can be previewed follows the lines read.
  d.lido = [](RecordWindow &w, GrelhaDetalhe &) {
    if (auto *p = w.Parte<PainelRecibos>())
      p->MostraEstadoRecibo(p->EstadoMostrado());
  };
  return d;
}

} // namespace

QString DescricaoTipoDesconto(int tipo) {
  static const QStringList tipos{QStringLiteral("0 - Valor Fixo"), QStringLiteral("1 - % s/ Venc. Base"),
                                 QStringLiteral("2 - % s/ Valor Liquido"), QStringLiteral("3 - % s/ R.->Q.Sindical"),
                                 QStringLiteral("4 - V.Fixo->Q.Sindical")};
  return tipo >= 0 && tipo < tipos.size() ? tipos.at(tipo) : QString();
}

GridValueList ValoresCategoria(DbConnection *cn, QString *erro) {
  GridValueList l;
  l.add(0, QStringLiteral("N/ DEFINIDA"));
  QSqlQuery q;
  if (!cn)
    return l;
  if (!cn->query(q, QStringLiteral("SELECT IdCategoria, DescCategoria FROM CategoriaProf ORDER BY IdCategoria"))) {
    if (erro)
      *erro = cn->lastError();
    return l;
  }
  while (q.next())
    l.add(q.value(0).toInt(), q.value(1).toString().trimmed());
  return l;
}

namespace {

// The table, its captions and texts, the period's rows and the list's columns.
RecordWindowConfig configuracaoBase() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Recibos");
  c.colunaId = QStringLiteral("IdRecibo");
  c.colunaCodigo = QStringLiteral("NumRecibo");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.titulo = kTitulo;
  c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("Recibo");
  c.tituloLista = QStringLiteral("Lista de Recibos");
  c.larguraMinima = 11350;
  c.alturaMinima = 7300;
  c.formVistas = 9900;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.exigeEscrita.direito = kDireitoRecibos;
  c.condicao = QStringLiteral("NumPeriodo = ?");
  c.valoresCondicao = {-100};
  c.codigoLista = colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("N.º Recibo"), 1100,
                               QStringLiteral("Número do Recibo"), QStringLiteral("N.º Recibo : "));
  c.codigoLista.valueType = GridValueType::Integer;
  c.codigoLista.position = 3;
  c.sqlLista = sqlLista();
  // A list that cannot be read: the error, with the choice to end; else it is read again.
  c.textos.falhaLista = QStringLiteral("FALHA A CONFIGURAR LISTA");
  c.comp.repeteListaFalhada = true;
  // Unsaved changes about to be left (LISTAR, F12, closing): OK or Cancel under the stop sign.
  c.comp.perdaOkCancelar = true;
  c.cabecalho1Lista = QStringLiteral("\nLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  colunasLista(c);

  return c;
}

// The card: the employee and the period, the slip's date, the pay and tax data generation copied onto it, the
// slip's flags and its texts.
void ficha(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  f.pastas = {PastaLinhas, PastaRemuneracoes, PastaDescontos, PastaFuncionario};
  // The employee's page holds the most: the window grows for it when it is
  // shown, and scrolls only where the screen has no more room.
  f.paginasComScroll = true;
  f.texto(QStringLiteral("CodPessoa"), QStringLiteral(" Funcionário"), acima(0, 0))
      .nome(QStringLiteral("EcrTxt_0"))
      .soLeitura();
  f.texto(QStringLiteral("NomePessoa"), QStringLiteral(" Nome"), acima(0, 1, 2))
      .nome(QStringLiteral("EcrTxt_1"))
      .soLeitura();
  f.data(QStringLiteral("DataIniPeriodo"), QStringLiteral(" De"), acima(1, 0))
      .nome(QStringLiteral("EcrData_1"))
      .soLeitura();
  f.data(QStringLiteral("DataFimPeriodo"), QStringLiteral(" a"), acima(1, 1))
      .nome(QStringLiteral("EcrData_2"))
      .soLeitura();
  // The slip's date: changed on the card while the slip is not closed.
  f.data(QStringLiteral("Registo"), QStringLiteral(" Data"), acima(1, 2)).nome(QStringLiteral("EcrData_0"));
  // The employee's pay and tax data as generation copied them onto the slip,
  // two to a row beside the days and hours: shown, never typed.
  struct Copiado {
    const char *coluna, *legenda, *nome;
    int casas; // -1: a whole number
  };
  static const Copiado copiados[] = {
      {"VencBase", " Vencimento Base", "EcrValor_0", 2},
      {"VencHora", " Vencimento Hora", "EcrValor_1", 2},
      {"VencDiario", " Vencimento Dia", "EcrValor_2", 2},
      {"SbRefeicao", " Sub. Refeição", "EcrValor_3", 2},
      {"SbTurno", " Sub. Turno", "EcrValor_4", 2},
      {"IHT", " I.H.T.", "EcrValor_5", 2},
      {"NumDiutur", " Nº Diuturnidades", "EcrNumero_0", -1},
      {"ValDiutur", " Valor Diuturn.", "EcrValor_6", 2},
      {"DescontoHora", " Desconto Hora", "EcrValor_7", 2},
      {"AJCP", " Aj. Custo País", "EcrValor_8", 2},
      {"AJCE", " Aj. Custo Estr.", "EcrValor_9", 2},
      {"TxIRSPessoa", " Taxa I.R.S.", "EcrValor1_0", 2},
      {"TitulaIRS", " Titulares I.R.S.", "EcrNumero_1", -1},
      {"FilhosIRS", " Dependentes", "EcrNumero_2", -1},
      {"TaxaSSPessoa", " Taxa S.S. Func.", "EcrValor1_1", 2},
      {"TaxaSSEmpresa", " Taxa S.S. Emp.", "EcrValor1_2", 2},
  };
  int n = 0;
  for (const Copiado &k : copiados) {
    const Lugar lugar = em(PastaFuncionario, n / 2, n % 2);
    ++n;
    if (k.casas < 0)
      f.inteiro(QString::fromLatin1(k.coluna), QString::fromUtf8(k.legenda), lugar)
          .nome(QString::fromLatin1(k.nome))
          .soLeitura();
    else
      f.valor(QString::fromLatin1(k.coluna), QString::fromUtf8(k.legenda), k.casas, lugar)
          .nome(QString::fromLatin1(k.nome))
          .soLeitura();
  }
  const int linha = (n + 1) / 2;
  f.texto(QStringLiteral("TabelaIRS"), QStringLiteral(" Tabela I.R.S."), em(PastaFuncionario, linha, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .soLeitura();
  f.texto(QStringLiteral("NomeTabSS"), QStringLiteral(" Tabela S.S."), em(PastaFuncionario, linha + 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_3"))
      .soLeitura();
  // The slip's flags: clicked on the card, saved with it.
  const char *const flags[][2] = {{"NatalFerias", "Natal/Férias = Média dos últimos 12 meses"},
                                  {"CasRecibo", "Casado"},
                                  {"PenRecibo", "Pensionista"},
                                  {"DefRecibo", "Deficiente"},
                                  {"FARecibo", "Forças Armadas"}};
  // The first on a row of its own, the others after it, two to a row.
  for (int i = 0; i < 5; ++i)
    f.caixa(QString::fromLatin1(flags[i][0]), QString::fromUtf8(flags[i][1]),
            i == 0 ? em(PastaFuncionario, linha + 2, 0, 3) : em(PastaFuncionario, linha + 3 + (i - 1) / 2, (i - 1) % 2))
        .nome(QStringLiteral("EcrFlag_%1").arg(i));
  f.texto(QStringLiteral("DescricaoRecibo"), QStringLiteral(" Descrição"), em(PastaFuncionario, linha + 5, 0, 3))
      .nome(QStringLiteral("EcrTxt_4"));
  f.texto(QStringLiteral("ObsMapaSS"), QStringLiteral(" Obs. Mapa S.Social"), em(PastaFuncionario, linha + 6, 0, 3))
      .nome(QStringLiteral("EcrTxt_5"));
}

// The slip's lines under the card, the window's part, and the card read, emptied and handed to the save.
void comportamento(RecordWindowConfig &c) {
  c.detalhes = {linhasCalculadas()};
  c.antesDaLista += [](RecordWindow &w) {
    if (w.Ligacao())
      w.Grelha()->setColumnValueList(QStringLiteral("IdCategoria"), ValoresCategoria(w.Ligacao()));
  };

  c.preparaJanela += [](RecordWindow &w) {
    auto *p = new PainelRecibos(w);
    clsPeriodo &per = p->Periodo();
    const QDate hoje = Sessao::atual().DataTrabalho;
    if (!per.CarregaPeriodo(hoje.isValid() ? hoje : Sessao::atual().relogio->hoje()))
      per.setNumero(-1);
    p->MudaPeriodo(per.Numero(), false);
    // F8 on the list: the period to show.
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(f8, &QShortcut::activated, p, [p] {
      if (!p->Janela().FichaVisivel())
        p->SeleccionaPeriodo();
    });
  };
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &linha) {
    if (auto *p = painel(w))
      p->MostraRecibo(&linha);
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *p = painel(w))
      p->MostraRecibo(nullptr);
  };
  // What the save writes besides the slip's own columns: its input lines, as
  // the grids hand them to the save's record.
  c.dadosFicha += [](RecordWindow &w, RegistoDados &r) {
    if (auto *p = painel(w))
      p->Entrega(r);
  };
}

// What a save checks and writes besides the slip's own columns (its input lines), and what a delete refuses
// and removes.
void gravacao(RecordWindowConfig &c) {
  c.regras = [](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (r.novo) {
      erro = QStringLiteral("Os recibos são criados pela geração do período (Período de Processamento).");
      return false;
    }
    const int estado = cn.scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {r.id}).toInt();
    if (estado == TiposRecibo::Fechado) {
      erro = QStringLiteral("O recibo n.º %1 está encerrado e não pode ser alterado.").arg(r.codigo);
      return false;
    }
    // A line the save would refuse (a slip processed meanwhile, a code that is
    // no longer of its kind...) is a refusal told to the clerk, not a failure.
    return LinhasRecibo::Verifica(cn, gravacaoDe(r), erro);
  };
  const int qtDecimais = ConfigBase::daSessao().QtDecimais();
  const int casas = ConfigBase::daSessao().CasasDecimais();
  const int decimaisFactor = CV2004RotinasBase::NumeroDecimais(ConfigBase::daSessao().QuantidadeFormato());
  c.passosGravacao << RecordStoreConfig::Regra(
      [qtDecimais, casas, decimaisFactor](DbConnection &cn, RegistoDados &r, QString &erro) {
        return LinhasRecibo::Grava(cn, gravacaoDe(r), qtDecimais, casas, decimaisFactor, erro);
      });
  c.aposGravar += [](RecordWindow &w, bool) {
    if (auto *p = painel(w))
      p->Gravado();
  };
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([](DbConnection &cn, const QString &codigo, QString &erro) {
    const int id =
        cn.scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {codigo.toInt()}).toInt();
    // The slip goes with its lines, hours, summary and header.
    if (!EliminacaoRecibos::EliminarTodoRecibo(cn, id, codigo.toInt(), erro))
      return false;
    return true;
  });
}

// The side bar's commands of the card and of the list.
void comandos(RecordWindowConfig &c) {
  const auto comando = [](void (PainelRecibos::*m)()) {
    return [m](RecordWindow &w) {
      if (auto *p = painel(w))
        (p->*m)();
    };
  };
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), QStringLiteral("Encerrar Recibo"),
                      comando(&PainelRecibos::EncerraRecibo)},
                     {QStringLiteral("RECIBOS"), QStringLiteral("MUDA"), QStringLiteral("Trocar Funcionário"),
                      comando(&PainelRecibos::MudaFuncionario)},
                     // Only a slip with computed lines has anything to preview.
                     {QStringLiteral("FICHA"), QStringLiteral("PRINT1"), QStringLiteral("Imprimir Recibo"),
                      [](RecordWindow &w) {
                        auto *p = painel(w);
                        if (p && w.Detalhe(0) && w.Detalhe(0)->Grelha()->rowCount() > 0)
                          p->ImprimeRecibo();
                      }},
                     {QStringLiteral("FICHA"), QStringLiteral("EEMAIL1"), QStringLiteral("Enviar Recibo"),
                      comando(&PainelRecibos::EnviaRecibo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PROCESSA"), QStringLiteral("Processar Recibos"),
                      comando(&PainelRecibos::ProcessaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                      QStringLiteral("Periodo de Processamento (F8)"), comando(&PainelRecibos::SeleccionaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("BLOQUEAR"), QStringLiteral("Encerrar Período"),
                      comando(&PainelRecibos::FechaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("REABRIR"), QStringLiteral("Reabrir Período"),
                      comando(&PainelRecibos::ReabrePeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PRINTT"), QStringLiteral("Imprimir Recibos"),
                      comando(&PainelRecibos::ImprimeRecibos)},
                     {QStringLiteral("LISTA"), QStringLiteral("EEMAIL2"), QStringLiteral("Enviar Recibos"),
                      comando(&PainelRecibos::EnviaRecibos)}};
}

// The toolbar: FICHA turns the card to the list at once, as it turns the list to the card (LISTAR asks about
// unsaved changes first); on the card the print keys print the list of slips and the list's refresh does
// nothing; "Ajuda" does nothing on either face; the tips of the columns and filter keys are the window's own.
void teclas(RecordWindowConfig &c) {
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    if (chave == QLatin1String("HELP"))
      return true;
    if (!w.FichaVisivel())
      return false;
    if (chave == QLatin1String("FICHA"))
      w.MudaEcra();
    else if (chave == QLatin1String("PREVIEW") || chave == QLatin1String("IMPRIMIR")) {
      if (GrelhaDetalhe *l = w.Lista())
        l->Ferramenta(chave);
    } else if (chave != QLatin1String("REFRESCAR"))
      return false;
    return true;
  };
  c.botoesDefinidos += [](RecordWindow &w) {
    if (QAction *a = w.Tecla(QStringLiteral("FICHA")))
      a->setEnabled(true);
  };
  // What the slip's state allows over what the card's mode enables (a closed slip keeps its date).
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo) {
    if (auto *p = painel(w); p && w.FichaVisivel())
      p->MostraEstadoRecibo(p->EstadoMostrado());
  };
  c.preparaJanela += [](RecordWindow &w) {
    for (const auto &[chave, dica] : {std::pair{"COLUNAS", "Colunas"}, std::pair{"FILTRAR", "Filtrar "}})
      if (QAction *a = w.Tecla(QString::fromLatin1(chave)))
        a->setToolTip(QString::fromLatin1(dica));
  };
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = configuracaoBase();
  ficha(c);
  comportamento(c);
  gravacao(c);
  comandos(c);
  teclas(c);
  return c;
}

void Regista() {
  RegistaJanela("frmRecibos", Configuracao);
}

} // namespace frmRecibos
