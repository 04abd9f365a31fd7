#include "frmRHextras.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmDiarioMov.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/RegistoJanelas.h"
#include "shell/cls2004UserGab.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Registo de Horas Extras");
const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
constexpr int kFixas = 4; // EDIT, IDP, CODP, NOMEP

int colunaCC(int dia) {
  return kFixas + 2 * (dia - 1);
}

} // namespace

QString frmRHextras::ChaveHoras(int dia) {
  return QStringLiteral("HE_D%1").arg(dia);
}

frmRHextras::frmRHextras(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(800, 450);
  auto *raiz = new QVBoxLayout(this);
  auto *topo = new QHBoxLayout;
  EditCusto = new QComboBox(this);
  EditCusto->setObjectName(QStringLiteral("EditCusto"));
  EcrData = new QDateEdit(this);
  EcrData->setObjectName(QStringLiteral("EcrData"));
  EcrData->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  EcrData->setCalendarPopup(true);
  OKButton = new QPushButton(QStringLiteral("Pesquisar"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  EcrFuncionario = new QComboBox(this);
  EcrFuncionario->setObjectName(QStringLiteral("EcrFuncionario"));
  btAcrescentar = new QPushButton(QStringLiteral("Acrescentar"), this);
  btAcrescentar->setObjectName(QStringLiteral("btAcrescentar"));
  btSave = new QPushButton(QStringLiteral("&Gravar"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  topo->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this));
  topo->addWidget(EditCusto);
  topo->addWidget(new QLabel(QStringLiteral("Início"), this));
  topo->addWidget(EcrData);
  topo->addWidget(OKButton);
  topo->addWidget(EcrFuncionario, 1);
  topo->addWidget(btAcrescentar);
  topo->addWidget(btSave);
  raiz->addLayout(topo);

  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  raiz->addWidget(GridEX1, 1);
  GridEditDelegate::LineEntry e;
  e.canEdit = [this](int linha, int c) {
    if (m_modo == 0 || linha < 0 || linha >= m_registo.linhas().size() || c < kFixas || (c - kFixas) % 2 == 0 ||
        m_registo.linhas().at(linha).idPessoa <= 0)
      return false;
    return m_registo.linhas().at(linha).dias[size_t(c - kFixas) / 2].estado != HorasExtra::EstadoDia::Bloqueado;
  };
  e.editorName = [](int) { return QStringLiteral("EditHE"); };
  e.accept = [this](int linha, int c, const QVariant &v) { return aceitaHoras(linha, c, v); };
  e.cellStyle = [this](int linha, int c) {
    if (c < kFixas)
      return QString();
    const int dia = (c - kFixas) / 2;
    if ((c - kFixas) % 2 == 0)
      return QStringLiteral("EDIT");
    if (linha >= 0 && linha < m_registo.linhas().size() &&
        m_registo.linhas().at(linha).dias[size_t(dia)].estado == HorasExtra::EstadoDia::Bloqueado)
      return QStringLiteral("ERRO");
    return m_registo.paragem()[size_t(dia)] ? QStringLiteral("FS") : QString();
  };
  e.styles.insert(QStringLiteral("EDIT"), {QPalette::AlternateBase, std::nullopt});
  e.styles.insert(QStringLiteral("FS"), {QPalette::Mid, std::nullopt});
  e.styles.insert(QStringLiteral("ERRO"), {QPalette::Dark, QPalette::BrightText});
  GridEditDelegate::attach(GridEX1, std::move(e));

  connect(OKButton, &QPushButton::clicked, this, [this] { Pesquisar(); });
  connect(btAcrescentar, &QPushButton::clicked, this, [this] { Acrescentar(); });
  connect(btSave, &QPushButton::clicked, this, [this] { Gravar(); });
}

frmRHextras::~frmRHextras() = default;

void frmRHextras::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmRHextras(pai); });
}

void frmRHextras::setVisible(bool visivel) {
  if (visivel && !m_preparado) {
    m_preparado = true;
    prepara();
  }
  QWidget::setVisible(visivel);
}

void frmRHextras::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, tipo == 4 ? kTitulo : kEmpresa, tipo, 0, this);
}

DbConnection *frmRHextras::ligacao() {
  return frmDiarioMov::Ligacao(this, AdoCn, m_cn, kTitulo);
}

void frmRHextras::prepara() {
  EcrData->setDate(Sessao::atual().DataTrabalho.isValid() ? Sessao::atual().DataTrabalho : QDate::currentDate());
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT IdCCusto, CodCCusto FROM CCusto WHERE ActivoCCusto = 1 ORDER BY CodCCusto")))
    while (q.next())
      EditCusto->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
  EditCusto->setCurrentIndex(-1);
  if (cn->query(q, QStringLiteral("SELECT F.IdPessoa, F.NumPessoa, F.NomePessoa FROM Funcionario F WHERE F.IdStatus IN "
                                  "(SELECT IdStatus FROM Status WHERE RTRIM(ProcessaStatus) <> '1') ORDER BY %1")
                       .arg(cn->dialect().castInteger(QStringLiteral("F.NumPessoa")))))
    while (q.next())
      EcrFuncionario->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  EcrFuncionario->setCurrentIndex(-1);
  m_modo = 0;
  btSave->setEnabled(false);
  btAcrescentar->setEnabled(false);
}

void frmRHextras::mostraLinhas() {
  QVector<GridColumn> cols;
  QStringList campos;
  auto coluna = [&](const QString &chave, const QString &legenda, int largura, const QString &dica) {
    GridColumn g;
    g.key = g.dataField = chave;
    g.caption = legenda;
    g.description = dica;
    g.width = largura;
    g.visible = largura > 0;
    cols << g;
    campos << chave;
    return &cols.last();
  };
  coluna(QStringLiteral("EDIT"), QStringLiteral("E"), 400, QStringLiteral("Linha Editada "))->editKind =
      GridEditKind::CheckBox;
  coluna(QStringLiteral("IDP"), QStringLiteral("IDP"), 0, QString());
  coluna(QStringLiteral("CODP"), QStringLiteral("Nº"), 600, QStringLiteral("Código do Funcionário"));
  coluna(QStringLiteral("NOMEP"), QStringLiteral("Nome"), 2500, QStringLiteral("Nome do Funcionário"));
  const QLocale l;
  for (int d = 1; d <= HorasExtra::DiasRegisto; ++d) {
    const QDate dia = m_registo.inicio().addDays(d - 1);
    GridColumn *cc = coluna(QStringLiteral("CC_D%1").arg(d), l.toString(dia, QStringLiteral("ddd")).toUpper(), 600,
                            QStringLiteral("Centro de Custo associado no Dia %1").arg(d));
    cc->textAlignment = cc->headerAlignment = GridAlignment::Centre;
    GridColumn *he = coluna(ChaveHoras(d), l.toString(dia, QStringLiteral("dd MMM")), 650,
                            QStringLiteral("Nº de Horas Extras no Dia %1").arg(d));
    he->editKind = GridEditKind::TextBox;
    he->textAlignment = GridAlignment::Right;
    he->headerAlignment = GridAlignment::Centre;
  }
  GridEX1->setColumns(cols);
  GridEX1->setFrozenColumns(kFixas);
  GridEX1->setIdleFetch(false);
  GridEX1->setUnbound(campos);
  for (const HorasExtra::Linha &li : m_registo.linhas()) {
    // A blank line holds nothing, not an employee of id 0.
    QVariantList v{li.editada, li.idPessoa > 0 ? QVariant(li.idPessoa) : QVariant(), li.numero, li.nome};
    for (const HorasExtra::Dia &d : li.dias) {
      v << d.codigo;
      v << (d.temHoras || d.estado == HorasExtra::EstadoDia::Alterado ? QVariant(d.horas.toString(2)) : QVariant());
    }
    GridEX1->appendRow(v);
  }
}

bool frmRHextras::Pesquisar() {
  if (EditCusto->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de Indicar o centro de Custo."));
    EditCusto->setFocus();
    return false;
  }
  if (m_modo == 2 && !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas.\nDeseja "
                                                                 "Continuar ?"),
                                                  kTitulo, 3, 0, this))
    return false;
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  if (!m_registo.pesquisa(*cn, EditCusto->currentData().toInt(), EcrData->date(), erro)) {
    aviso(erro, 4);
    return false;
  }
  m_modo = 1;
  mostraLinhas();
  btSave->setEnabled(false);
  btAcrescentar->setEnabled(true);
  return true;
}

bool frmRHextras::Acrescentar() {
  DbConnection *cn = ligacao();
  if (!cn || m_modo == 0)
    return false;
  if (EcrFuncionario->currentIndex() < 0) {
    aviso(QStringLiteral("Funcionário não seleccionado ou código inválido."));
    return false;
  }
  QString erro;
  if (!m_registo.acrescenta(*cn, EcrFuncionario->currentData().toInt(), erro)) {
    aviso(erro);
    EcrFuncionario->setFocus();
    return false;
  }
  mostraLinhas();
  EcrFuncionario->setFocus();
  return true;
}

bool frmRHextras::aceitaHoras(int linha, int coluna, const QVariant &valor) {
  const int dia = (coluna - kFixas) / 2;
  const QString texto = valor.toString().trimmed();
  const std::optional<Money> horas = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
  QString erro;
  if (!horas) {
    aviso(QStringLiteral("O número de horas não é válido."));
    return false;
  }
  if (!m_registo.defineHoras(linha, dia, *horas, erro)) {
    aviso(erro);
    return false;
  }
  const HorasExtra::Linha &l = m_registo.linhas().at(linha);
  GridDataModel *m = GridEX1->dataModel();
  m->setData(m->index(linha, 0), l.editada, Qt::EditRole);
  m->setData(m->index(linha, colunaCC(dia + 1)), l.dias[size_t(dia)].codigo, Qt::EditRole);
  if (l.editada) {
    m_modo = 2;
    btSave->setEnabled(true);
  }
  return true;
}

bool frmRHextras::Gravar() {
  if (!RegistoJanelas::factos().Autoriza(Direito)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), kTitulo, 4, 0, this);
    return false;
  }
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  if (!m_registo.grava(*cn, cls2004UserGab::atual().Codigo(), erro)) {
    aviso(erro, 4);
    return false;
  }
  m_modo = 0;
  btSave->setEnabled(false);
  btAcrescentar->setEnabled(false);
  EditCusto->setFocus();
  return true;
}

void frmRHextras::closeEvent(QCloseEvent *e) {
  if (m_modo == 2 &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas.\nConfirma a saída ?"),
                                   kTitulo, 3, 0, this)) {
    e->ignore();
    return;
  }
  // Left without saving: the changes are dropped, and not asked about again.
  m_modo = 0;
  QWidget::closeEvent(e);
}
