#include "cls2004ViewGrelha.h"

#include "RotinasMensagem.h"
#include "Sessao.h"
#include "TextoLayout.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridFilterSql.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Stored texts never hold an apostrophe: the program writes "´" in its place.
QString textoGuardado(const QString &t) {
  QString s = t;
  s.replace(QLatin1Char('\''), QChar(0x00B4));
  return s;
}

void mostraErro(const QString &mensagem, const QString &descricao) {
  QString m = mensagem;
  CV2004RotinasBase::MostraErro(m, 0, 0, descricao);
}

} // namespace

cls2004ViewGrelha::ContextoImpressao &cls2004ViewGrelha::Impressao() {
  static ContextoImpressao c;
  return c;
}

QString cls2004ViewGrelha::UtilizadorSistema() {
  // The same installation setting the main window reads; user codes are upper case.
  return AppSettings::installationKey(QStringLiteral("UtilizadorSistema"), QStringLiteral("VIRI")).trimmed().toUpper();
}

QByteArray cls2004ViewGrelha::TextoParaBytes(const QString &texto) {
  return TextoLayout::paraBytes(texto);
}

QString cls2004ViewGrelha::BytesParaTexto(const QByteArray &bytes) {
  return TextoLayout::deBytes(bytes);
}

void cls2004ViewGrelha::setCombo(QComboBox *c) {
  m_Combo = c;
}
void cls2004ViewGrelha::setDono(QObject *o) {
  m_Dono = o;
}
void cls2004ViewGrelha::setGrelha(LayoutGrid *g) {
  m_grelha = g;
}
LayoutGrid *cls2004ViewGrelha::grelha() const {
  return m_grelha;
}

void cls2004ViewGrelha::setStringLayout(const QString &v) {
  m_StringLayout = v;
  if (m_ConfImp)
    ConfiguraPagina();
  m_Activa = true;
}

void cls2004ViewGrelha::tomaTexto(const QVariant &txt) {
  // A null text reads as an empty layout text.
  setStringLayout(txt.isNull() ? QString() : BytesParaTexto(txt.toByteArray()));
}

QString cls2004ViewGrelha::nomeTabela() const {
  const QString tabela = QStringLiteral("Layout");
  if (!m_Dono || !m_AdoCn)
    return tabela;
  const QVariant base = m_Dono->property("BaseDados");
  if (!base.isValid())
    return tabela;
  const QString nome = base.toString().trimmed();
  // The owner names the database of its definitions; only a proper database
  // name reaches the SQL text.
  if (nome.isEmpty() || !DbConnectionInfo::isValidDatabaseName(nome))
    return tabela;
  if (nome.compare(m_AdoCn->databaseName(), Qt::CaseInsensitive) == 0)
    return tabela;
  if (!m_AdoCn->attach(nome))
    return tabela;
  return m_AdoCn->dialect().tableInDatabase(nome, tabela);
}

bool cls2004ViewGrelha::OpenLayoutForm() {
  if (!m_AdoCn) {
    mostraErro(QStringLiteral("FALHA AO CARREGAR CONFIGURAÇÃO DE VISTA"), QStringLiteral("Sem ligação."));
    return false;
  }
  if (m_LocalUser.trimmed().isEmpty())
    m_LocalUser = Sessao::atual().CodUtilizador;
  const QString sql = QStringLiteral("SELECT IdLayout, DescLayout, TxtLayout FROM ") + nomeTabela() +
                      QStringLiteral(" WHERE IdForm = ? AND UsoLayout = ? AND ( CodUsr = ? OR CodUsr = ? ) "
                                     "ORDER BY PrivLayout DESC, IdLayout");
  QSqlQuery q(m_AdoCn->handle());
  if (!m_AdoCn->query(
          q, sql, {m_IdForm, int(m_Uso), textoGuardado(UtilizadorSistema()), textoGuardado(m_LocalUser.trimmed())})) {
    mostraErro(QStringLiteral("FALHA AO CARREGAR CONFIGURAÇÃO DE VISTA"), m_AdoCn->lastError());
    return false;
  }
  // The user's main view first, then his and the system views by key.
  QVector<QPair<qint32, QString>> vistas;
  QVariant primeiroTexto;
  while (q.next()) {
    if (vistas.isEmpty())
      primeiroTexto = q.value(2);
    vistas.append({q.value(0).toInt(), q.value(1).toString()});
  }
  if (vistas.isEmpty()) {
    if (m_Combo) {
      const QSignalBlocker bloqueio(m_Combo);
      m_Combo->clear();
      m_Combo->setEnabled(false);
    }
    m_Activa = false;
    return false;
  }
  m_Activa = true;
  m_IdLayout = vistas.first().first;
  tomaTexto(primeiroTexto);
  if (m_Combo) {
    const QSignalBlocker bloqueio(m_Combo);
    m_Combo->clear();
    for (const auto &v : vistas)
      m_Combo->addItem(v.second, v.first);
    m_Combo->setCurrentIndex(0);
    m_Combo->setEnabled(true);
  }
  return true;
}

bool cls2004ViewGrelha::SetLayout(const QVariant &IdLayout) {
  if (!m_Activa)
    return false;
  bool ok = false;
  const qint32 id = IdLayout.toInt(&ok);
  m_IdLayout = ok ? id : 0;
  bool resultado = false;
  if (!m_AdoCn) {
    mostraErro(QStringLiteral("FALHA AO OBTER CONFIGURAÇÃO DA VISTA"), QStringLiteral("Sem ligação."));
  } else {
    QSqlQuery q(m_AdoCn->handle());
    if (!m_AdoCn->query(q, QStringLiteral("SELECT * FROM ") + nomeTabela() + QStringLiteral(" WHERE IdLayout = ?"),
                        {m_IdLayout})) {
      mostraErro(QStringLiteral("FALHA AO OBTER CONFIGURAÇÃO DA VISTA"), m_AdoCn->lastError());
    } else if (q.next()) {
      tomaTexto(q.value(QStringLiteral("TxtLayout")));
      resultado = true;
    }
  }
  m_Activa = resultado;
  return resultado;
}

bool cls2004ViewGrelha::ActivarVista(const QString &sCodVista, bool bEspecial) {
  if (!m_AdoCn) {
    mostraErro(QStringLiteral("FALHA AO ACTIVAR VISTA"), QStringLiteral("Sem ligação."));
    return false;
  }
  const QString sql = QStringLiteral("SELECT * FROM ") + nomeTabela() +
                      QStringLiteral(" WHERE IdForm = ? AND UsoLayout = ? AND ( CodUsr = ? OR CodUsr = ? ) "
                                     "AND DescLayout = ?");
  const QVariantList params{m_IdForm, int(m_Uso), textoGuardado(m_LocalUser.trimmed()),
                            textoGuardado(UtilizadorSistema()), textoGuardado(sCodVista.trimmed())};
  QSqlQuery q(m_AdoCn->handle());
  m_Activa = false;
  if (!m_AdoCn->query(q, sql, params)) {
    mostraErro(QStringLiteral("FALHA AO ACTIVAR VISTA"), m_AdoCn->lastError());
    return false;
  }
  if (!q.next()) {
    if (bEspecial && m_Combo) {
      const QSignalBlocker bloqueio(m_Combo);
      m_Combo->clear();
      m_Combo->setEnabled(false);
    }
    return false;
  }
  tomaTexto(q.value(QStringLiteral("TxtLayout")));
  m_IdLayout = q.value(QStringLiteral("IdLayout")).toInt();
  if (m_Combo) {
    const QSignalBlocker bloqueio(m_Combo);
    m_Combo->clear();
    m_Combo->addItem(q.value(QStringLiteral("DescLayout")).toString(), m_IdLayout);
    m_Combo->setCurrentIndex(0);
    m_Combo->setEnabled(false);
  }
  m_Activa = true;
  return true;
}

void cls2004ViewGrelha::ConfiguraGrelha() {
  if (!m_grelha)
    return;
  LayoutGrid::ApplyOptions opcoes;
  opcoes.takeSqlSource = m_DefValue;
  // A text that is not a layout text changes nothing; the window keeps its grid.
  m_grelha->applyLayoutString(m_StringLayout, opcoes);
}

void cls2004ViewGrelha::ConfiguraPagina() {
  if (!m_grelha) {
    mostraErro(QStringLiteral("FALHA AO CONFIGURAR PÁGINA DE IMPRESSÃO."), QStringLiteral("Sem grelha."));
    return;
  }
  const ContextoImpressao &c = Impressao();
  auto &p = m_grelha->printSettings();
  p.pageSetting = 1;
  QSize folha, imprimivel;
  if (!c.PaginaImpressora || !c.PaginaImpressora(folha, imprimivel)) {
    mostraErro(QStringLiteral("FALHA AO CONFIGURAR PÁGINA DE IMPRESSÃO."), QStringLiteral("Sem impressora."));
    return;
  }
  p.pageHeight = folha.height();
  p.pageWidth = folha.width();
  p.marginTop = c.TopMargin + 800;
  p.marginLeft = c.LeftMargin;
  p.marginRight = c.RightMargin;
  p.marginBottom = folha.height() - imprimivel.height() + c.BottomMargin + 800;
  p.headerDistance = c.TopMargin;
  p.footerDistance = p.marginBottom;
  p.header2 = c.Empresa;
  p.footer2 = c.AppNome;
  p.footer1 = QStringLiteral("Emitido : ") + Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
}

QString cls2004ViewGrelha::SQLFiltro() {
  m_SQLFiltro.clear();
  m_Parametros.clear();
  if (!m_Activa)
    return m_SQLFiltro;
  const DbDialect dialecto = m_AdoCn ? m_AdoCn->dialect() : DbDialect();
  const QVector<GridColumn> definicoes = m_grelha ? m_grelha->columns() : QVector<GridColumn>();
  const GridFilterSql::Result r = GridFilterSql::build(m_StringLayout, definicoes, dialecto);
  for (const QString &aviso : r.notices)
    mostraErro(aviso, QString());
  if (!r.ok) {
    mostraErro(GridFilterSql::FailureMessage, r.error == GridFilterSql::FailureMessage ? QString() : r.error);
    return m_SQLFiltro;
  }
  m_SQLFiltro = r.where;
  m_Parametros = r.params;
  return m_SQLFiltro;
}
