#include "frmFaltas2006.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmMarcaDiasCal.h"
#include "frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/RegistoJanelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Marcação de Faltas");

GridColumn coluna(const char *campo, const char *legenda, int largura, GridValueType tipo,
                  const QString &formato = QString()) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(campo);
  c.caption = QString::fromUtf8(legenda);
  c.width = largura;
  c.valueType = tipo;
  c.format = formato;
  if (tipo == GridValueType::Boolean)
    c.editKind = GridEditKind::CheckBox;
  return c;
}

} // namespace

frmFaltas2006::frmFaltas2006(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  auto *raiz = new QVBoxLayout(this);
  auto *g = new QGridLayout;
  EcrPessoa = new QComboBox(this);
  EcrPessoa->setObjectName(QStringLiteral("EcrPessoa"));
  g->addWidget(new QLabel(QStringLiteral("Funcionário"), this), 0, 0);
  g->addWidget(EcrPessoa, 0, 1, 1, 3);
  lblPeriodo = new QLabel(this);
  lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
  botaoPeriodo = new QPushButton(QStringLiteral("Período..."), this);
  botaoPeriodo->setObjectName(QStringLiteral("botaoPeriodo"));
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  g->addWidget(lblPeriodo, 1, 1, 1, 2);
  g->addWidget(botaoPeriodo, 1, 3);
  EcrTipo = new QComboBox(this);
  EcrTipo->setObjectName(QStringLiteral("EcrTipo"));
  g->addWidget(new QLabel(QStringLiteral("Tipo de Falta"), this), 2, 0);
  g->addWidget(EcrTipo, 2, 1, 1, 3);
  const char *flags[] = {"Desconta", "Perde Sub. Refeição", "Justificada"};
  for (int i = 0; i < 3; ++i) {
    EcrFlag[i] = new QCheckBox(QString::fromUtf8(flags[i]), this);
    EcrFlag[i]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
    g->addWidget(EcrFlag[i], 3, 1 + i);
  }
  EcrOpt[0] = new QRadioButton(QStringLiteral("Todo Dia"), this);
  EcrOpt[1] = new QRadioButton(QStringLiteral("Nº Horas :"), this);
  EcrOpt[0]->setChecked(true);
  EcrHoras = new QLineEdit(this);
  EcrHoras->setObjectName(QStringLiteral("EcrHoras"));
  for (int i = 0; i < 2; ++i) {
    EcrOpt[i]->setObjectName(QStringLiteral("EcrOpt_%1").arg(i));
    g->addWidget(EcrOpt[i], 4, 1 + i);
  }
  g->addWidget(EcrHoras, 4, 3);
  EcrObs = new QLineEdit(this);
  EcrObs->setObjectName(QStringLiteral("EcrObs"));
  g->addWidget(new QLabel(QStringLiteral("Observações"), this), 5, 0);
  g->addWidget(EcrObs, 5, 1, 1, 3);
  EcrBalanco = new QComboBox(this);
  EcrBalanco->setObjectName(QStringLiteral("EcrBalanco"));
  g->addWidget(new QLabel(QStringLiteral(" B.Social"), this), 6, 0);
  g->addWidget(EcrBalanco, 6, 1, 1, 3);
  raiz->addLayout(g);
  botaoCalendario = new QPushButton(QStringLiteral("Calendário"), this);
  botaoCalendario->setObjectName(QStringLiteral("botaoCalendario"));
  raiz->addWidget(botaoCalendario);
  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setIdleFetch(false);
  GridEX1->setColumns({coluna("DataFalta", "Data", 1000, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
                       coluna("CodTipoFalta", "Tipo", 800, GridValueType::Text),
                       coluna("DescTipoFalta", "Designação", 2200, GridValueType::Text),
                       coluna("NumHorasFalta", "Horas", 800, GridValueType::Number, QStringLiteral("0.00")),
                       coluna("DescontaFalta", "Desconta", 800, GridValueType::Boolean),
                       coluna("JustificadaFalta", "Justificada", 800, GridValueType::Boolean)});
  raiz->addWidget(GridEX1, 1);
  connect(botaoPeriodo, &QPushButton::clicked, this, &frmFaltas2006::EscolhePeriodo);
  connect(botaoCalendario, &QPushButton::clicked, this, &frmFaltas2006::AbreCalendario);
  connect(EcrPessoa, &QComboBox::currentIndexChanged, this, &frmFaltas2006::CarregaFaltas);
  falta_.setPeriodo(&periodo_);
}

frmFaltas2006::~frmFaltas2006() = default;

void frmFaltas2006::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmFaltas2006(pai); });
}

void frmFaltas2006::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (!carregado_)
    Carrega();
}

bool frmFaltas2006::Carrega() {
  if (carregado_)
    return cn_ != nullptr;
  carregado_ = true;
  QString erro;
  cn_ = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!cn_) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return false;
  }
  periodo_.setAdoCn(cn_.get());
  periodo_.CarregaPeriodo(Sessao::atual().DataTrabalho);
  QSignalBlocker bloqueio(EcrPessoa);
  QSqlQuery q;
  if (cn_->query(q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario ORDER BY NumPessoa")))
    while (q.next())
      EcrPessoa->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  EcrPessoa->setCurrentIndex(-1);
  frmMarcaDiasCal::EncheLista(EcrTipo, *cn_, "TipoFalta", "IdTipoFalta", "CodTipoFalta", "DescTipoFalta");
  frmMarcaDiasCal::EncheLista(EcrBalanco, *cn_, "BalancoSocial", "IdBalancoSocial", "CodBalancoSocial",
                              "DescBalancoSocial");
  mostraPeriodo();
  return true;
}

void frmFaltas2006::mostraPeriodo() {
  lblPeriodo->setText(periodo_.Numero() > 0 ? QStringLiteral("%1 - %2 (%3 a %4)")
                                                  .arg(periodo_.Numero())
                                                  .arg(periodo_.DESCRICAO(),
                                                       periodo_.DataInicial().toString(QStringLiteral("dd-MM-yyyy")),
                                                       periodo_.DataFinal().toString(QStringLiteral("dd-MM-yyyy")))
                                            : QString());
  CarregaFaltas();
}

void frmFaltas2006::EscolhePeriodo() {
  if (!cn_)
    return;
  frmSelPeriodo f(this);
  f.AdoCn = cn_.get();
  f.Periodo = &periodo_;
  f.Titulo = QStringLiteral("Seleccionar Período para Faltas ");
  f.DatasOFF = true;
  f.exec();
  if (f.OkResult)
    mostraPeriodo();
}

void frmFaltas2006::CarregaFaltas() {
  if (!cn_)
    return;
  const int pessoa = EcrPessoa->currentIndex() >= 0 ? EcrPessoa->currentData().toInt() : 0;
  QString erro;
  if (!GridEX1->setQuery(
          *cn_,
          QStringLiteral("SELECT F.DataFalta, T.CodTipoFalta, T.DescTipoFalta, F.NumHorasFalta, "
                         "F.DescontaFalta, F.JustificadaFalta FROM Faltas AS F LEFT JOIN TipoFalta AS "
                         "T ON F.IdTipoFalta = T.IdTipoFalta WHERE F.IdPessoa = ? AND F.DataFalta >= "
                         "? AND F.DataFalta <= ? ORDER BY F.DataFalta, F.IdFalta"),
          {pessoa, periodo_.DataInicial().toString(Qt::ISODate), periodo_.DataFinal().toString(Qt::ISODate)}, &erro))
    CV2004RotinasBase::MostraErro(erro);
  GridEX1->fetchAll();
}

void frmFaltas2006::AbreCalendario() {
  if (!cn_)
    return;
  if (EcrPessoa->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de escolher o funcionário."), kTitulo, 1, 0, this);
    return;
  }
  if (EcrTipo->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("TEM DE SELECCIONAR O TIPO DE FALTA"), kTitulo, 1, 0, this);
    return;
  }
  if (periodo_.Numero() <= 0) {
    EscolhePeriodo();
    if (periodo_.Numero() <= 0 || !periodo_.Activo())
      return;
  }
  const qint64 dias = periodo_.DataInicial().daysTo(periodo_.DataFinal());
  if (dias < 1 || dias > 45) {
    CV2004RotinasBase::Mensagem(QStringLiteral("O período %1 não pode ser marcado no calendário: tem de ter entre 2 "
                                               "e 46 dias.")
                                    .arg(periodo_.DESCRICAO()),
                                kTitulo, 1, 0, this);
    return;
  }
  if (!falta_.LoadDados(EcrPessoa->currentData().toInt())) {
    CV2004RotinasBase::Mensagem(falta_.Mensagem(), kTitulo, 4, 0, this);
    return;
  }
  falta_.setFT_FaltaID(EcrTipo->currentData().toInt());
  falta_.setFT_Desig(EcrTipo->currentText().section(QStringLiteral(" - "), 1).trimmed());
  falta_.setFT_Cod(EcrTipo->currentText().section(QStringLiteral(" - "), 0, 0).trimmed());
  falta_.setFT_Tipo(EcrOpt[0]->isChecked() ? 0 : 1);
  falta_.setFT_NHoras(
      Money::parse(EcrHoras->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'))).value_or(Money()));
  falta_.setFT_Desconta(EcrFlag[0]->isChecked());
  falta_.setFT_PerdeSRF(EcrFlag[1]->isChecked());
  falta_.setFT_Just(EcrFlag[2]->isChecked());
  falta_.setFT_BsID(EcrBalanco->currentIndex() >= 0 ? EcrBalanco->currentData().toInt() : 0);
  falta_.setFT_Obs(EcrObs->text().trimmed());
  frmMarcaDiasCal cal(*cn_, periodo_, falta_, this);
  cal.sNomeForm =
      QStringLiteral("Marcação de Faltas no Período %1 - %2").arg(periodo_.Numero()).arg(periodo_.DESCRICAO());
  cal.NomePessoa = QStringLiteral("%1 - %2").arg(falta_.PessoaNum(), falta_.PessoaNome());
  cal.exec();
  if (cal.bOk)
    CarregaFaltas();
}
