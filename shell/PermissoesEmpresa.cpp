#include "PermissoesEmpresa.h"
#include "Utilizadores.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTituloAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QVector<int> intervalo(int de, int ate) {
  QVector<int> v;
  for (int i = de; i <= ate; ++i)
    v << i;
  return v;
}

QString zeros() {
  return QString(PermissoesEmpresa::kTamanho, QLatin1Char('0'));
}

} // namespace

QString PermissoesEmpresa::Legenda(int n) {
  return Utilizadores::LegendaPermissao(n);
}

PermissoesEmpresa::PermissoesEmpresa(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("FrPermi"));
  m_filhos.resize(kNumPermissoes);
  m_filhos[0] = {1, 2, 4, 5, 6, 7};
  m_filhos[8] = intervalo(9, 16);
  m_filhos[17] = {18, 30, 34, 37, 41, 49};
  m_filhos[18] = intervalo(19, 29) << 85;
  m_filhos[30] = {31, 32, 33};
  m_filhos[34] = {35, 36};
  m_filhos[37] = {38, 39, 40};
  m_filhos[41] = intervalo(42, 48);
  m_filhos[49] = intervalo(50, 53);
  m_filhos[54] = intervalo(55, 67);
  m_filhos[55] = {56};
  m_filhos[57] = {58, 59};
  m_filhos[60] = {61};
  m_filhos[62] = {63};
  m_filhos[68] = intervalo(69, 73);
  m_filhos[74] = {75, 76, 77};

  m_ListEmp = new QListWidget(this);
  m_ListEmp->setObjectName(QStringLiteral("ListEmp"));
  m_EcrTabPermi = new QTabWidget(this);
  m_EcrTabPermi->setObjectName(QStringLiteral("EcrTabPermi"));
  QGridLayout *grelhas[4] = {};
  const char *tabs[4] = {"Gerais", "Tabelas", "Funcionários", "Processamentos/Mapas"};
  for (int t = 0; t < 4; ++t) {
    auto *pagina = new QWidget(m_EcrTabPermi);
    grelhas[t] = new QGridLayout(pagina);
    m_EcrTabPermi->addTab(pagina, QString::fromUtf8(tabs[t]));
  }
  int conta[4] = {};
  for (int n = 0; n < kNumPermissoes; ++n) {
    const int t = Utilizadores::PastaPermissao(n);
    if (t < 0)
      continue;
    auto *c = new QCheckBox(Legenda(n), m_EcrTabPermi->widget(t));
    c->setObjectName(QStringLiteral("chkP_%1").arg(n));
    grelhas[t]->addWidget(c, conta[t] % 22, conta[t] / 22);
    ++conta[t];
    m_chkP[n] = c;
    connect(c, &QCheckBox::toggled, this, [this, n](bool v) { MarcaPermissao(n, v); });
  }
  m_btPermi = new QPushButton(QStringLiteral("Aplicar a Todas"), this);
  m_btPermi->setObjectName(QStringLiteral("btPermi_0"));
  connect(m_btPermi, &QPushButton::clicked, this, &PermissoesEmpresa::AplicarATodas);

  auto *esquerda = new QVBoxLayout;
  esquerda->addWidget(m_ListEmp);
  esquerda->addWidget(m_btPermi);
  auto *l = new QHBoxLayout(this);
  l->addLayout(esquerda, 1);
  l->addWidget(m_EcrTabPermi, 3);

  acertaActivos();
  connect(m_ListEmp, &QListWidget::currentRowChanged, this, [this](int r) {
    if (r >= 0 && r != m_actual)
      MostraPermissoes(r);
  });
  connect(m_ListEmp, &QListWidget::itemChanged, this, [this](QListWidgetItem *) {
    if (!m_aMostrar)
      marca();
  });
}

void PermissoesEmpresa::marca() {
  if (seguirAlteracoes && seguirAlteracoes() && marcarAlterada)
    marcarAlterada();
}

bool PermissoesEmpresa::CarregaEmpresas(DbConnection &cn, QString *erro) {
  m_aMostrar = true;
  m_ListEmp->clear();
  m_entradas.clear();
  m_entradas.push_back({0, zeros()});
  m_ListEmp->addItem(QStringLiteral("<Geral>"));
  QSqlQuery q;
  bool ok = cn.query(q, QStringLiteral("SELECT IdEmp, CodEmp, NomeEmp FROM Empresas ORDER BY CodEmp"));
  if (!ok) {
    if (erro)
      *erro = cn.lastError();
  }
  while (ok && q.next()) {
    m_entradas.push_back({q.value(0).toInt(), zeros()});
    m_ListEmp->addItem(q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().left(20));
  }
  for (int i = 0; i < m_ListEmp->count(); ++i) {
    QListWidgetItem *it = m_ListEmp->item(i);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  m_actual = 0;
  m_ListEmp->setCurrentRow(0);
  m_aMostrar = false;
  return ok;
}

void PermissoesEmpresa::ActivaPermissoes(bool activo) {
  setEnabled(activo);
  m_EcrTabPermi->setEnabled(activo);
  m_btPermi->setEnabled(activo);
  m_ListEmp->setEnabled(activo);
}

bool PermissoesEmpresa::Marcada(int entrada) const {
  const QListWidgetItem *it = m_ListEmp->item(entrada);
  return it && it->checkState() == Qt::Checked;
}

void PermissoesEmpresa::setMarcada(int entrada, bool marcada) {
  if (QListWidgetItem *it = m_ListEmp->item(entrada))
    it->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

bool PermissoesEmpresa::CarregaPermissoes(DbConnection &cn, int idUsr, QString *erro) {
  m_aMostrar = true;
  for (int i = 0; i < m_entradas.size(); ++i) {
    m_entradas[i].permissoes = zeros();
    setMarcada(i, false);
  }
  m_aMostrar = false;
  QSqlQuery q;
  const bool ok =
      cn.query(q, QStringLiteral("SELECT IdEmp, PermiUsr, ValidaUsr FROM UsersEmp WHERE IdUsr = ?"), {idUsr});
  if (!ok && erro)
    *erro = cn.lastError();
  while (ok && q.next()) {
    const int idEmp = q.value(0).toInt();
    QString p = q.value(1).toString().trimmed();
    const QString v = q.value(2).toString().trimmed();
    if (!Utilizadores::PermissoesValidas(idEmp, idUsr, p, v)) {
      CV2004RotinasBase::Mensagem(QStringLiteral("VIOLAÇÃO DO REGISTO DE PERMISÕES"), kTituloAviso, 1, 0, this);
      p = zeros();
    }
    // A short string reads its missing permissions as off.
    if (p.size() < kNumPermissoes)
      p += QString(kNumPermissoes - p.size(), QLatin1Char('0'));
    for (int i = 0; i < m_entradas.size(); ++i)
      if (m_entradas.at(i).idEmp == idEmp) {
        m_entradas[i].permissoes = p;
        m_aMostrar = true;
        setMarcada(i, true);
        m_aMostrar = false;
        break;
      }
  }
  {
    m_aMostrar = true;
    m_ListEmp->setCurrentRow(0);
    m_aMostrar = false;
  }
  MostraPermissoes(0);
  return ok;
}

void PermissoesEmpresa::MostraPermissoes(int entrada) {
  if (entrada < 0 || entrada >= m_entradas.size())
    return;
  m_actual = entrada;
  if (m_ListEmp->currentRow() != entrada) {
    m_aMostrar = true;
    m_ListEmp->setCurrentRow(entrada);
    m_aMostrar = false;
  }
  // Boxes are set in ascending order from the string as stored: a parent
  // first sets its children, then every child gets its own stored state.
  const QString guardada = m_entradas.at(entrada).permissoes;
  const bool antes = m_aMostrar;
  m_aMostrar = true;
  for (int n = 0; n < kNumPermissoes; ++n)
    if (m_chkP[n])
      m_chkP[n]->setChecked(n + 1 <= guardada.size() && guardada.at(n) == QLatin1Char('1'));
  m_aMostrar = antes;
  acertaActivos();
}

void PermissoesEmpresa::acertaActivos() {
  for (int n = 0; n < kNumPermissoes; ++n)
    for (int f : m_filhos.at(n))
      m_chkP[f]->setEnabled(m_chkP[n]->isChecked());
}

void PermissoesEmpresa::MarcaPermissao(int n, bool marcada) {
  if (!m_aMostrar)
    marca();
  PropagaPermissao(n);
  QString &p = m_entradas[m_actual].permissoes;
  if (p.size() <= n)
    p += QString(n + 1 - p.size(), QLatin1Char('0'));
  p[n] = marcada ? QLatin1Char('1') : QLatin1Char('0');
}

void PermissoesEmpresa::PropagaPermissao(int n) {
  const bool marcada = m_chkP[n]->isChecked();
  for (int f : m_filhos.at(n)) {
    m_chkP[f]->setEnabled(marcada);
    m_chkP[f]->setChecked(marcada);
  }
}

void PermissoesEmpresa::AplicarATodas() {
  if (!Marcada(m_actual)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("EMPRESA NÃO SELECCIONADA"), kTituloAviso, 1, 0, this);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Aplica estas definições para todas as Empresas"),
                                   QStringLiteral("UTILIZADORES"), 3, 0, this))
    return;
  const QString p = m_entradas.at(m_actual).permissoes;
  for (int i = 0; i < m_entradas.size(); ++i)
    if (Marcada(i))
      m_entradas[i].permissoes = p;
  marca();
}

void PermissoesEmpresa::TodasAsPermissoes(bool marcado) {
  // The default entry is shown; only a tick fills it, a cleared box leaves it as it is.
  MostraPermissoes(0);
  for (int n = 0; marcado && n < kNumPermissoes; ++n)
    if (m_chkP[n])
      m_chkP[n]->setChecked(true);
}
