#include "frm06VerListagem.h"
#include "frm06VerListagemComum.h"
#include "platform/widgets/CaixaData.h"

#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasMensagem.h"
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
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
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

namespace {

// The kind a column of a run's result shows as, the same on both engines:
// numbers as whole numbers, or with two decimals (amounts, hours) when a
// value read has a fraction; dates in the program's date form. The embedded
// engine names no kind for a computed column, keeps a whole amount as a
// whole number and gives a date as the text it stores ("yyyy-MM-dd", with or
// without the time): the kind is read off the values, numbers when every
// value is a number, dates when every value is such a date text.
GridValueType TipoDosValores(const ExecucaoListagem::Linhas &l, int coluna) {
  const auto numerico = [](int id) {
    return id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong || id == QMetaType::ULongLong ||
           id == QMetaType::Double;
  };
  const int tipo = l.tipos.value(coluna).id();
  if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
    return GridValueType::Date;
  const bool semTipo = tipo == QMetaType::UnknownType || tipo == QMetaType::QString;
  if (!semTipo && !numerico(tipo))
    return GridValueType::Text;
  bool numeros = true, fraccao = false, datas = semTipo, algum = false;
  for (const QVariantList &linha : l.valores) {
    const QVariant v = linha.value(coluna);
    if (v.isNull())
      continue;
    const int id = v.typeId();
    if (id == QMetaType::QString && v.toString().isEmpty())
      continue;
    algum = true;
    numeros = numeros && numerico(id);
    if (numeros && id == QMetaType::Double && !fraccao) {
      const double d = v.toDouble();
      fraccao = d != std::floor(d);
    }
    datas = datas && id == QMetaType::QString && GridValues::isStoredDate(v.toString());
    if (!numeros && !datas)
      return numerico(tipo) ? GridValueType::Number : GridValueType::Text;
  }
  if (numerico(tipo) || (algum && numeros))
    return fraccao ? GridValueType::Money : GridValueType::Number;
  return algum && datas ? GridValueType::Date : GridValueType::Text;
}

// The rows of a run of the listings' road: the first block read with the
// run, the rest as the grid asks for them (when the program is idle, once
// the first screen has painted); the road's transaction is rolled back as
// soon as the last row is read.
class FonteEstrada : public GridRowSource {
public:
  explicit FonteEstrada(std::unique_ptr<ExecucaoListagem::Leitura> l) : m_l(std::move(l)) {}
  QStringList fieldNames() const override { return m_l->linhas().colunas; }
  int rowCount() const override { return int(m_l->linhas().valores.size()); }
  bool canFetchMore() const override { return m_l->Aberta(); }
  int fetchMore(int max) override { return m_l->Le(max); }
  bool nextRowsRead() const override { return true; }
  QVariant value(int row, int field) const override { return m_l->linhas().valores.value(row).value(field); }
  const QVariant *cells(int row) const override {
    const ExecucaoListagem::Linhas &l = m_l->linhas();
    return row >= 0 && row < l.valores.size() && l.valores.at(row).size() == l.colunas.size()
               ? l.valores.at(row).constData()
               : nullptr;
  }
  bool replaceRow(int row, const QVariantList &values) override {
    QList<QVariantList> &v = m_l->linhas().valores;
    if (row < 0 || row >= v.size())
      return false;
    v[row] = values;
    return true;
  }
  QString takeReadError() override { return m_l->TomaErro(); }

private:
  std::unique_ptr<ExecucaoListagem::Leitura> m_l;
};

// The rows of the grid's query, with the edits of "EDT_" columns written
// through the window to their table before the grid shows them.
class FonteEditavel : public GridRowSource {
public:
  FonteEditavel(std::unique_ptr<GridRowSource> f, frm06VerListagem *w) : m_f(std::move(f)), m_w(w) {}
  QStringList fieldNames() const override { return m_f->fieldNames(); }
  int rowCount() const override { return m_f->rowCount(); }
  bool canFetchMore() const override { return m_f->canFetchMore(); }
  int fetchMore(int max) override { return m_f->fetchMore(max); }
  bool nextRowsRead() const override { return m_f->nextRowsRead(); }
  QVariant value(int row, int field) const override {
    const auto it = m_editados.find(qMakePair(row, field));
    return it != m_editados.end() ? it.value() : m_f->value(row, field);
  }
  bool isEditable() const override { return true; }
  bool setValue(int row, int field, const QVariant &valor) override {
    QString erro;
    QVariant v = valor;
    if (!m_w->GravaCelula(row, m_f->fieldNames().value(field), v, erro)) {
      DialogService::current().message({erro, QStringLiteral("ACTUALIZAÇÃO DE REGISTO"), 4});
      return false;
    }
    m_editados.insert(qMakePair(row, field), v);
    // The row shows the value as stored once the grid has taken the edit.
    QTimer::singleShot(0, m_w, [w = m_w, row, nome = m_f->fieldNames().value(field), v] {
      w->grelha()->dataModel()->refreshRow(row, {{nome, v}});
      w->RegrasAposCelula(row);
    });
    return true;
  }
  // The row as given from now on, its edits included.
  bool replaceRow(int row, const QVariantList &values) override {
    for (auto it = m_editados.begin(); it != m_editados.end();)
      it = it.key().first == row ? m_editados.erase(it) : std::next(it);
    return m_f->replaceRow(row, values);
  }
  QString takeReadError() override { return m_f->takeReadError(); }

private:
  std::unique_ptr<GridRowSource> m_f;
  frm06VerListagem *m_w;
  QHash<QPair<int, int>, QVariant> m_editados;
};

} // namespace

// ------------------------------------------------------------- parameters

bool frm06VerListagem::AplicaParametros(QString &sql, QString &erro) {
  erro = m_painel->valida();
  if (!erro.isEmpty())
    return false;
  const FiltroParametros::Recolha r = m_painel->recolhe();
  sql = r.sql;
  m_ficheiroExportar = m_variante == Variante::Principal ? m_tags.modeloFicheiro : QString();
  for (const ValorFiltro &v : r.valores)
    cls2022ListarFazSQL::InsereValorCmdSQL(m_ficheiroExportar, v.etiqueta, v.valor);
  return true;
}

QString frm06VerListagem::FicheiroExportar() const {
  const QString nome = m_ficheiroExportar.trimmed().isEmpty() ? m_pedido.ficheiro : m_ficheiroExportar;
  return CV2004RotinasBase::LimpaNomeFicheiro(nome);
}

// --------------------------------------------------------------------- run

bool frm06VerListagem::ExecutaListagem() {
  if (!m_valida || !m_botaoListar->isEnabled())
    return false;
  m_botaoListar->setEnabled(false);
  QString sql, erro;
  bool ok = [&] {
    if (m_variante == Variante::Inicial) {
      // Only the line breaks become blanks: the stored query runs as it stands.
      sql = m_comando;
      for (QChar &c : sql)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
          c = QLatin1Char(' ');
      return true;
    }
    if (!AplicaParametros(sql, erro)) {
      mensagem(erro, 2);
      return false;
    }
    return true;
  }();
  // The first run of the road: the command blocks, then the query as it
  // stands. A query the database refuses once the blocks ran is told with
  // the grid, as any later load of it.
  m_textoListagem = sql;
  m_sqlGrelha.clear();
  if (ok && !LeLinhas([](const QString &q) { return q; }, {}, erro) && m_sqlGrelha.isEmpty()) {
    mensagem(erro, 4);
    ok = false;
  }
  m_botaoListar->setEnabled(true);
  if (!ok) {
    if (m_variante == Variante::Inicial)
      LiberaDados();
    return false;
  }
  MostraPagina(1);
  QTimer::singleShot(300, this, [this] {
    m_vista = std::make_unique<cls2004ViewGrelha>();
    if (m_variante == Variante::Inicial && m_pedido.numero > 32767)
      DialogService::current().error(
          {QStringLiteral("NUMERO DE LISTAGEM NÃO PODE SER SUPERIOR A 2000"), 0, 0, QString(), this});
    m_vista->setIdForm(formularioVistas());
    m_vista->setUso(1);
    m_vista->setGrelha(m_grelha);
    m_vista->setAdoCn(m_cn.get());
    {
      const QSignalBlocker b(m_vistas);
      m_vista->setCombo(m_vistas);
      m_vista->OpenLayoutForm();
    }
    InicializaGrelha(true);
    LiberaDados();
    m_grelha->setFocus();
  });
  return true;
}

bool frm06VerListagem::LeLinhas(const std::function<QString(const QString &)> &consulta, const QVariantList &valores,
                                QString &erro) {
  const bool inicial = m_variante == Variante::Inicial;
  // A first reading, so that no command block runs before the refusal; the
  // road's guard refuses whatever it misses.
  if (const QString fim = ExecucaoListagem::TerminaTransaccao(m_textoListagem); !fim.isEmpty()) {
    erro = QStringLiteral("%1: %2").arg(m_sql->MeuNome, DbConnection::mensagemRecusa(fim));
    return false;
  }
  const QString cadeia = m_cn ? m_cn->info().toString() : QString();
  // A reading still open ends before the next run starts.
  m_leitura.reset();
  m_temLidas = false;
  QString feita;
  std::unique_ptr<ExecucaoListagem::Leitura> lidas = ExecucaoListagem::EstradaAberta(
      cadeia, m_ctx.tempos, m_sql->MeuNome,
      [&](DbConnection &cn) {
        QString sql = m_textoListagem;
        if (!inicial) {
          m_sql->ProcessarComandos(sql, cn);
          sql = m_sql->RetiraComandosSQL(sql);
        }
        m_sqlGrelha = inicial ? sql.trimmed() : ComandoGrelha::LimpaComandoSQL(sql).trimmed();
        m_alias = ComandoGrelha::ConstroiAlias(m_sqlGrelha, true, !inicial);
        feita = consulta(m_sqlGrelha);
        return feita;
      },
      valores, m_grelha->dataModel()->blockSize(), erro,
      [&](DbConnection &cn) {
        if (!inicial)
          m_sql->LigaBases(m_textoListagem, cn);
      });
  if (!lidas)
    return false;
  m_leitura = std::move(lidas);
  m_consultaLida = feita;
  m_valoresLidos = valores;
  m_temLidas = true;
  return true;
}

void frm06VerListagem::setPeriodo(const QDate &inf, const QDate &sup) {
  m_dataInf = inf;
  m_dataSup = sup;
}

void frm06VerListagem::InicializaGrelha(bool inicial) {
  // Nothing prepared yet (the listing never ran): refused, with no query.
  if (m_sqlGrelha.isEmpty()) {
    ConsultaRecusada(QString(), QString());
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows the reload moves through are not the user's choice of document.
  const QScopedValueRollback<bool> guarda(m_voltaDocumento, true);
  QString filtro;
  QVariantList valores;
  if (m_vista && m_vista->Activa()) {
    if (!inicial)
      m_vista->setStringLayout(m_grelha->layoutString());
    filtro = m_vista->SQLFiltro().trimmed();
    valores = m_vista->SQLFiltroParametros();
  }
  QString q = ComandoGrelha::JuntaCondicao(m_sqlGrelha, filtro);
  if (m_tags.comPeriodo && !semAccoes())
    q = ComandoGrelha::JuntaCondicao(
        q, QStringLiteral(" ( %1 >= %2 AND %1 <= %3 ) ")
               .arg(m_tags.colunaData, ComandoGrelha::LiteralData(m_dataInf), ComandoGrelha::LiteralData(m_dataSup)));
  m_query = q;
  m_valoresImpressao = valores;
  QString erro;
  // The rows, read on the listings' road (the run that prepared the query
  // gave them, when it read this query: a reload reads again); the
  // columns: one per field of the result.
  const bool lidas = m_temLidas && m_leitura && q == m_consultaLida && valores == m_valoresLidos;
  m_temLidas = false;
  const bool ok = lidas || LeLinhas([q](const QString &) { return q; }, valores, erro);
  if (ok) {
    const ExecucaoListagem::Linhas &linhas = m_leitura->linhas();
    const QString layout = m_grelha->layoutString();
    QVector<GridColumn> cols;
    m_editavel = false;
    for (int i = 0; i < linhas.colunas.size(); ++i) {
      GridColumn c;
      c.key = c.dataField = c.caption = linhas.colunas.at(i);
      c.sqlSource = ComandoGrelha::ExpressaoAlias(m_alias, c.key);
      const QString pref = c.key.left(7).toUpper();
      const bool edita = !semAccoes();
      if (edita && pref == QLatin1String("EDT_TX_"))
        c.editKind = GridEditKind::TextBox;
      else if (edita && pref == QLatin1String("EDT_CK_"))
        c.editKind = GridEditKind::CheckBox;
      else if (edita && pref == QLatin1String("EDT_DT_")) {
        c.editKind = GridEditKind::Calendar;
        if (m_variante == Variante::Principal)
          c.format = QStringLiteral("yyyy-MM-dd");
      }
      m_editavel = m_editavel || c.editKind != GridEditKind::None;
      // Edited columns keep the engine's text or number: their edits are
      // written back as typed.
      if (c.editKind == GridEditKind::None)
        c.valueType = TipoDosValores(linhas, i);
      else if (const int t = linhas.tipos.value(i).id();
               t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double)
        c.valueType = GridValueType::Number;
      cols << c;
    }
    m_grelha->setColumns(cols);
    auto fonte = std::make_unique<FonteEstrada>(std::move(m_leitura));
    if (m_editavel)
      m_grelha->dataModel()->setSource(std::make_unique<FonteEditavel>(std::move(fonte), this));
    else
      m_grelha->dataModel()->setSource(std::move(fonte));
    if (ok) {
      if (m_vista && m_vista->Activa()) {
        if (!inicial)
          m_vista->setStringLayout(layout);
        m_vista->ConfiguraGrelha();
      } else {
        m_grelha->printSettings().header3 = m_prop.Referente();
        m_grelha->printSettings().header1 = QStringLiteral("\n") + m_prop.Titulo();
        m_grelha->setFrozenColumns(2);
        if (m_vista)
          m_vista->setStringLayout(m_grelha->layoutString());
      }
      if (!semAccoes())
        for (const QString &c : m_tags.colunasOcultas)
          if (!chaveColuna(c).isEmpty()) {
            GridColumn g = m_grelha->column(chaveColuna(c));
            g.caption.clear();
            g.visible = false;
            g.width = 0;
            m_grelha->setColumn(g);
          }
      m_grelha->moveFirst();
      // Back on the document that was current, once the rows show.
      if (m_tags.comDocumento && m_variante == Variante::Principal)
        QTimer::singleShot(50, this, [this] {
          const QString k = chaveColuna(QStringLiteral("IdDocumento"));
          if (k.isEmpty())
            return;
          const QScopedValueRollback<bool> guarda(m_voltaDocumento, true);
          m_grelha->moveFirst();
          const int r = m_grelha->findRow(k, [this](const QVariant &v) {
            bool ok = false;
            return v.toInt(&ok) == m_idDocumentoActual && ok;
          });
          if (r >= 0)
            m_grelha->setCurrentRow(r);
        });
    }
  }
  QApplication::restoreOverrideCursor();
  if (!ok)
    ConsultaRecusada(q, erro);
}

void frm06VerListagem::ConsultaRecusada(const QString &consulta, const QString &erro) {
  QString texto = QStringLiteral("Comando SQL inválido.\n") + consulta;
  // The early viewer: a stop box under its title, not logged.
  if (m_variante == Variante::Inicial) {
    DialogService::current().message({texto, windowTitle(), 4, 0, this});
    return;
  }
  // The common error dialog, the database's reason as the error's
  // description, and the entry in the error log.
  CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
}

QString frm06VerListagem::chaveColuna(const QString &nome) const {
  for (int i = 0; i < m_grelha->columnCount(); ++i)
    if (m_grelha->column(i).key.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
      return m_grelha->column(i).key;
  return QString();
}

QString frm06VerListagem::ValorColuna(const QString &nome) const {
  const int r = m_grelha->currentRow();
  const QString k = chaveColuna(nome);
  if (r < 0 || k.isEmpty())
    return QString();
  const QVariant v = m_grelha->value(r, k);
  return v.isNull() ? QString() : v.toString();
}
