#include "frm06VerListagem.h"
#include "frm06VerListagemComum.h"
#include "platform/widgets/CaixaData.h"

#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "core/frm07MudaData.h"
#include "frm2004ListaFiltro.h"
#include "frm2004ListaSobre.h"
#include "frm99EnviaEmail.h"
#include "frmEnviaEmail.h"
#include "frmExportCSV.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

using namespace frm06VerListagemInterno;

// --------------------------------------------------------------- commands

void frm06VerListagem::MostraSobre() {
  frm2004ListaSobre::Mostra(m_prop, &m_definicao, m_num->text(), m_ver->text(), m_data->text(), window());
}

void frm06VerListagem::ComandoBarra(const QString &k) {
  if (k == QLatin1String("ABOUT") && !semAccoes())
    MostraSobre();
  else if (k == QLatin1String("MOVETOP"))
    m_grelha->moveFirst();
  else if (k == QLatin1String("MOVEPREV"))
    m_grelha->movePrevious();
  else if (k == QLatin1String("MOVENEXT"))
    m_grelha->moveNext();
  else if (k == QLatin1String("MOVEBOTTOM"))
    m_grelha->moveLast();
  else if (k == QLatin1String("REFRESCAR"))
    InicializaGrelha(false);
  else if (k == QLatin1String("AGRUPAR")) {
    m_grelha->setGroupByBoxVisible(!m_grelha->groupByBoxVisible());
    accaoBarra(k)->setChecked(m_grelha->groupByBoxVisible());
  } else if (k == QLatin1String("ORDENAR"))
    FerramentasRegisto::ordenar(*m_grelha, this);
  else if (k == QLatin1String("COLUNAS"))
    m_tags.sqlOculto ? FerramentasRegisto::colunasSemSql(*m_grelha, this)
                     : FerramentasRegisto::colunas(*m_grelha, this);
  else if (k == QLatin1String("PROCURAR"))
    FerramentasRegisto::procurar(*m_grelha, this);
  else if (k == QLatin1String("FILTRAR")) {
    if (FerramentasRegisto::filtrar(*m_grelha, this)) {
      if (m_vista)
        m_vista->setStringLayout(m_grelha->layoutString());
      InicializaGrelha(false);
    }
  } else if (k == QLatin1String("LAYOUT")) {
    // The early viewer keeps views only under the numbers above 30000.
    if (m_variante != Variante::Inicial || formularioVistas() > 30000) {
      // The rows are all read first: on SQLite the road's reading would keep
      // a saved view from being committed.
      m_grelha->fetchAll();
      // The listing's views, under the usage its view object reads them with.
      FerramentasRegisto::vistasDoUso(*m_grelha, formularioVistas(), 1, *m_vistas, *m_cn, this);
    }
  } else if (k == QLatin1String("PREVIEW"))
    ComandoLateral(QStringLiteral("VISUALIZAR"));
  else if (k == QLatin1String("IMPRIMIR"))
    ComandoLateral(QStringLiteral("IMPRIMIR"));
  else if (k == QLatin1String("SAIR"))
    close();
  else if (k == QLatin1String("ANTERIOR") && m_temPaginaParametros)
    MostraPagina(0);
  else if (k == QLatin1String("EXPCSV") && !semAccoes())
    AbreExportCSV();
}

void frm06VerListagem::ComandoLateral(const QString &k) {
  if (k == QLatin1String("GRUPO")) {
    if (FerramentasRegisto::agrupar(*m_grelha, this))
      m_grelha->groups().isEmpty() ? m_grelha->expandAll() : m_grelha->collapseAll();
  } else if (k == QLatin1String("ABRIR"))
    m_grelha->expandAll();
  else if (k == QLatin1String("FECHAR"))
    m_grelha->collapseAll();
  else if (k == QLatin1String("VISUALIZAR"))
    MostraMapa();
  else if (k == QLatin1String("IMPRIMIR")) {
    m_grelha->fetchAll(); // the grid's run ends before the printout's starts
    QString erro;
    if (!ImpressaoGrelha::ImprimeLidaSemDialogo(*m_grelha, m_query, m_valoresImpressao, LeitorImpressao(), &erro) &&
        !erro.isEmpty())
      mensagem(erro, 4);
  } else if (semAccoes())
    return;
  else if (k == QLatin1String("DATA") && m_tags.comPeriodo)
    MudaDatas();
  else if (k == QLatin1String("IMPVER") && m_tags.comVer)
    VerListagemLinha();
  else if (k == QLatin1String("EMAIL") && m_tags.comEmail)
    EnviaEmailLinhas();
}

void frm06VerListagem::MostraMapa() {
  // The query of the grid's last build, run again for the printout, once
  // the grid's own run has ended (its command blocks' tables are made again).
  m_grelha->fetchAll();
  if (!m_relatorio) {
    ImpressaoGrelha::PreVisualizaLida(*m_grelha, m_query, m_valoresImpressao, LeitorImpressao(), this);
    return;
  }
  // Only the main viewer proposes a name to the printout's exports.
  m_relatorio->setFicheiro(m_variante == Variante::Principal ? FicheiroExportar() : QString());
  ImpressaoGrelha::MostraLida(*m_grelha, m_query, m_valoresImpressao, LeitorImpressao(), *m_relatorio);
  setWindowTitle(m_relatorio->windowTitle()); // the window takes the report's caption
  MostraPagina(2);
}

bool frm06VerListagem::CorreNaEstrada(const QString &sql, const QVariantList &valores, ExecucaoListagem::Linhas &lidas,
                                      QString &erro) {
  // The command blocks again, then the query, rolled back once its rows
  // are read: as the grid's rows came.
  const bool inicial = m_variante == Variante::Inicial;
  return ExecucaoListagem::Estrada(
      m_cn ? m_cn->info().toString() : QString(), m_ctx.tempos, m_sql->MeuNome,
      [&](DbConnection &cn) {
        if (!inicial) {
          QString texto = m_textoListagem;
          m_sql->ProcessarComandos(texto, cn);
        }
        return sql;
      },
      valores, lidas, erro,
      [&](DbConnection &cn) {
        if (!inicial)
          m_sql->LigaBases(m_textoListagem, cn);
      });
}

ar2004Mapas::Leitor frm06VerListagem::LeitorImpressao() {
  // On the listings' road, as the grid's rows.
  return [janela = QPointer<frm06VerListagem>(this)](const QString &sql, const QVariantList &valores,
                                                     QList<QVariantMap> &linhas, QString &erro) {
    if (!janela) {
      erro = QStringLiteral("A janela da listagem foi fechada.");
      return false;
    }
    ExecucaoListagem::Linhas lidas;
    if (!janela->CorreNaEstrada(sql, valores, lidas, erro))
      return false;
    for (const QVariantList &l : lidas.valores) {
      QVariantMap m;
      for (int i = 0; i < lidas.colunas.size(); ++i)
        m.insert(lidas.colunas.at(i), l.value(i));
      linhas << m;
    }
    return true;
  };
}

void frm06VerListagem::MudaDatas() {
  frm07MudaData d(*Sessao::atual().relogio, this);
  d.DataInferior = m_dataInf;
  d.DataSuperior = m_dataSup;
  d.exec();
  if (!d.ok)
    return;
  setPeriodo(d.DataInferior, d.DataSuperior);
  InicializaGrelha(false);
}

ContextoListagem frm06VerListagem::contextoEntrada() const {
  ContextoListagem ctx;
  ctx.utilizador = m_ctx.utilizador;
  ctx.ligacaoAno = m_cn->info().toString();
  ctx.tempos = m_ctx.tempos;
  return ctx;
}

void frm06VerListagem::VerListagemLinha() {
  Cls2004ListaParSql par;
  for (int i = 0; i < m_tags.camposVer.size(); ++i)
    par.InserirParametro(i + 1, ValorColuna(m_tags.camposVer.at(i)));
  cls2023ListaVer entrada(contextoEntrada());
  Cls2004ListaParSql *p = &par;
  // Through the one entry, with its check of the user's right to the listing.
  if (!entrada.MostrarListagem(this, m_tags.numListagemVer, p, false, m_cn.get()))
    mensagem(QStringLiteral("Importar/Configurar as Listagem Nº") + QString::number(m_tags.numListagemVer));
}

void frm06VerListagem::EnviaEmailLinhas() {
  EnvioListagensEmail::Definicao d;
  d.NumListagem = m_tags.numListagemEnvio;
  d.TituloEnvio = m_tags.tituloEnvio;
  d.AssuntoEnvio = m_tags.assuntoEnvio;
  d.MsgEnvio = m_tags.msgEnvio;
  d.FileEnvio = m_tags.fileEnvio.isEmpty() ? QStringLiteral("Documento") : m_tags.fileEnvio;
  if (d.FileEnvio.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    d.FileEnvio.chop(4);
  d.FieldFileEnvio = chaveColuna(m_tags.fieldFileEnvio);
  d.FieldSelected = chaveColuna(m_tags.fieldSelected);
  d.TipoEnvio = m_tags.tipoEnvio;
  for (const QString &c : m_tags.camposEnvio)
    d.Campos << chaveColuna(c);
  // Every row of the grid, each by its columns' keys.
  m_grelha->fetchAll();
  QList<EnvioListagensEmail::Linha> dados;
  for (int r = 0; r < m_grelha->rowCount(); ++r) {
    EnvioListagensEmail::Linha l;
    for (const GridColumn &c : m_grelha->columns())
      l.valores << qMakePair(c.key, m_grelha->value(r, c.key));
    dados << l;
  }
  const int numero = d.NumListagem;
  // A listing reported written whose file is missing is the window's to
  // judge: the older viewer's sends the row (the sender then refuses it by
  // name), the viewer's own logs it and stops the run there.
  const bool antiga = m_variante == Variante::Antiga;
  const EnvioListagensEmail::Produtor produtor = [this, numero](const QStringList &par, const QString &pdf,
                                                                QString &erro) {
    Cls2004ListaParSql parametros;
    for (int i = 0; i < par.size(); ++i)
      parametros.InserirParametro(i + 1, par.at(i));
    cls2023ListaVer entrada(contextoEntrada());
    Cls2004ListaParSql *p = &parametros;
    if (entrada.MostrarListagem(this, numero, p, false, m_cn.get(), false, QString(), QString(), false, false, true,
                                pdf))
      return true;
    erro = entrada.MsgErro().isEmpty() ? QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero)
                                       : entrada.MsgErro();
    return false;
  };
  std::unique_ptr<frm99EnviaEmail> janela =
      antiga ? std::make_unique<frmEnviaEmail>(d, dados, qMax(0, m_grelha->currentRow()), produtor, m_cn.get(), this)
             : std::make_unique<frm99EnviaEmail>(d, dados, qMax(0, m_grelha->currentRow()), produtor, m_cn.get(), this);
  frm99EnviaEmail &w = *janela;
  w.exec();
  // The grid stays on the row the window's last move left it.
  if (w.LinhaActual() < m_grelha->rowCount())
    m_grelha->setCurrentRow(w.LinhaActual());
}

void frm06VerListagem::AbreExportCSV() {
  frmExportCSV w(this);
  w.GridDados = m_grelha;
  w.NomeFicheiro = m_variante == Variante::Principal ? FicheiroExportar() : QString();
  w.Prepara();
  w.exec();
}
