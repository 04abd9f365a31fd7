#include "frmFaltas2006.h"

#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "frmMarcaDiasCal.h"
#include "frmMarcaFerias.h"
#include "frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/RegistoJanelas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Marcação de Faltas");
const QString kTituloFerias = QStringLiteral("Registo de Férias");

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

GridColumn oculta(const char *campo) {
  GridColumn c = coluna(campo, "", 0, GridValueType::Number);
  c.visible = false;
  return c;
}

} // namespace

frmFaltas2006::frmFaltas2006(QWidget *parent, RegistoDias::Tabela tabela) : QWidget(parent), tabela_(tabela) {
  const bool faltas = tabela == RegistoDias::Tabela::Faltas;
  setObjectName(QString::fromLatin1(faltas ? Classe : frmFerias2006::Classe));
  setWindowTitle(titulo());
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
  // The day of the card, and a holiday's years.
  EcrData = new QDateEdit(this);
  EcrData->setObjectName(QStringLiteral("EcrData_0"));
  EcrData->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  EcrData->setCalendarPopup(true);
  g->addWidget(new QLabel(faltas ? QStringLiteral(" Data Falta ") : QStringLiteral(" Data Férias"), this), 7, 0);
  g->addWidget(EcrData, 7, 1);
  const char *anos[] = {" Ref. ao Ano ........>", " Proc. no Ano ......>"};
  for (int i = 0; i < 2; ++i) {
    EcrAno[i] = new QSpinBox(this);
    EcrAno[i]->setObjectName(QStringLiteral("EcrValor_%1").arg(i + 1));
    EcrAno[i]->setRange(0, 9999);
    auto *l = new QLabel(QString::fromUtf8(anos[i]), this);
    g->addWidget(l, 8, 2 * i);
    g->addWidget(EcrAno[i], 8, 2 * i + 1);
    l->setVisible(!faltas);
    EcrAno[i]->setVisible(!faltas);
  }
  // What only an absence has.
  for (QWidget *w : std::initializer_list<QWidget *>{EcrTipo, EcrFlag[0], EcrFlag[1], EcrFlag[2], EcrObs, EcrBalanco})
    w->setVisible(faltas);
  for (int linha : {2, 5, 6})
    if (QLayoutItem *i = g->itemAtPosition(linha, 0))
      if (i->widget())
        i->widget()->setVisible(faltas);
  raiz->addLayout(g);
  auto *botoes = new QHBoxLayout;
  const char *legendas[] = {"&Gravar", "&Eliminar", "&Novo"};
  for (int i = 0; i < 3; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botoes->addWidget(botao[i]);
  }
  btNova = new QPushButton(QStringLiteral("Adicionar falta no mesmo dia"), this);
  btNova->setObjectName(QStringLiteral("btNova"));
  btNova->setVisible(faltas);
  botoes->addWidget(btNova);
  botoes->addStretch();
  raiz->addLayout(botoes);
  auto *calendarios = new QHBoxLayout;
  botaoCalendario = new QPushButton(QStringLiteral("Calendário"), this);
  botaoCalendario->setObjectName(QStringLiteral("botaoCalendario"));
  calendarios->addWidget(botaoCalendario);
  btGrupo = new QPushButton(QStringLiteral("Marcar Férias a Grupo"), this);
  btGrupo->setObjectName(QStringLiteral("btGrupo"));
  btGrupo->setVisible(!faltas);
  calendarios->addWidget(btGrupo);
  raiz->addLayout(calendarios);
  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setIdleFetch(false);
  if (faltas)
    GridEX1->setColumns({oculta("Id"),
                         coluna("DataFalta", "Data", 1000, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
                         coluna("CodTipoFalta", "Tipo", 800, GridValueType::Text),
                         coluna("DescTipoFalta", "Designação", 2200, GridValueType::Text),
                         coluna("NumHorasFalta", "Horas", 800, GridValueType::Number, QStringLiteral("0.00")),
                         coluna("DescontaFalta", "Desconta", 800, GridValueType::Boolean),
                         coluna("JustificadaFalta", "Justificada", 800, GridValueType::Boolean)});
  else
    GridEX1->setColumns({oculta("Id"), coluna("sData", "Data", 1000, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
                         coluna("NumHorasFeria", "Horas", 800, GridValueType::Number, QStringLiteral("0.00")),
                         coluna("AnoReferente", "Ref. Ano", 800, GridValueType::Number, QStringLiteral("0")),
                         coluna("AnoProcessamento", "Proc.Ano", 800, GridValueType::Number, QStringLiteral("0"))});
  raiz->addWidget(GridEX1, 1);
  connect(botaoPeriodo, &QPushButton::clicked, this, &frmFaltas2006::EscolhePeriodo);
  connect(botaoCalendario, &QPushButton::clicked, this, &frmFaltas2006::AbreCalendario);
  connect(btGrupo, &QPushButton::clicked, this, &frmFaltas2006::MarcaFeriasGrupo);
  connect(EcrPessoa, &QComboBox::currentIndexChanged, this, &frmFaltas2006::carregaPessoa);
  connect(botao[0], &QPushButton::clicked, this, &frmFaltas2006::Gravar);
  connect(botao[1], &QPushButton::clicked, this, &frmFaltas2006::Eliminar);
  connect(botao[2], &QPushButton::clicked, this, &frmFaltas2006::Novo);
  connect(btNova, &QPushButton::clicked, this, &frmFaltas2006::NovaNoMesmoDia);
  connect(GridEX1, &LayoutGrid::currentRowChanged, this, &frmFaltas2006::mostraLinha);
  falta_.setPeriodo(&periodo_);
}

frmFaltas2006::~frmFaltas2006() = default;

void frmFaltas2006::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmFaltas2006(pai); });
}

void frmFerias2006::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmFerias2006(pai); });
}

QString frmFaltas2006::titulo() const {
  return tabela_ == RegistoDias::Tabela::Faltas ? kTitulo : kTituloFerias;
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
    CV2004RotinasBase::Mensagem(erro, titulo(), 4, 0, this);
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
  // The employee's slip lock is the new period's.
  carregaPessoa();
}

void frmFaltas2006::EscolhePeriodo() {
  if (!cn_)
    return;
  frmSelPeriodo f(this);
  f.AdoCn = cn_.get();
  f.Periodo = &periodo_;
  f.Titulo = tabela_ == RegistoDias::Tabela::Faltas ? QStringLiteral("Seleccionar Período para Faltas ")
                                                    : QStringLiteral("Seleccionar Período para Férias ");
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
  const QString sql =
      tabela_ == RegistoDias::Tabela::Faltas
          ? QStringLiteral("SELECT F.IdFalta AS Id, F.DataFalta, T.CodTipoFalta, T.DescTipoFalta, F.NumHorasFalta, "
                           "F.DescontaFalta, F.JustificadaFalta FROM Faltas AS F LEFT JOIN TipoFalta AS "
                           "T ON F.IdTipoFalta = T.IdTipoFalta WHERE F.IdPessoa = ? AND F.DataFalta >= "
                           "? AND F.DataFalta <= ? ORDER BY F.DataFalta, F.IdFalta")
          : QStringLiteral("SELECT F.IdFeria AS Id, F.sData, CASE WHEN F.NumHorasFeria = 0 THEN F.HoraDiaPessoa ELSE "
                           "F.NumHorasFeria END AS NumHorasFeria, F.AnoReferente, F.AnoProcessamento, F.DuracaoFeria, "
                           "F.ControloUser, F.ControloData FROM Ferias AS F WHERE F.IdPessoa = ? AND F.sData >= ? "
                           "AND F.sData <= ? ORDER BY F.sData");
  {
    QSignalBlocker b(GridEX1);
    if (!GridEX1->setQuery(
            *cn_, sql,
            {pessoa, periodo_.DataInicial().toString(Qt::ISODate), periodo_.DataFinal().toString(Qt::ISODate)}, &erro))
      CV2004RotinasBase::MostraErro(erro);
    GridEX1->fetchAll();
  }
  // The card shows the day saved last, or a new day.
  int linha = -1;
  for (int i = 0; i < GridEX1->rowCount(); ++i)
    if (idActual_ > 0 && GridEX1->value(i, QStringLiteral("Id")).toLongLong() == idActual_)
      linha = i;
  if (linha >= 0)
    GridEX1->setCurrentRow(linha);
  mostraLinha(linha);
}

void frmFaltas2006::AbreCalendario() {
  if (!cn_)
    return;
  if (EcrPessoa->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de escolher o funcionário."), titulo(), 1, 0, this);
    return;
  }
  if (tabela_ == RegistoDias::Tabela::Ferias) {
    AbreCalendarioFerias();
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

// The month calendar of the card's employee's holidays, opened at the card's date.
void frmFaltas2006::AbreCalendarioFerias() {
  if (!permitido())
    return;
  if (!falta_.LoadDados(EcrPessoa->currentData().toInt())) {
    CV2004RotinasBase::Mensagem(falta_.Mensagem(), titulo(), 4, 0, this);
    return;
  }
  frmMarcaFerias cal(*cn_, periodo_, falta_, this);
  cal.ModoUso = CalendarioFerias::Ferias;
  cal.DataEntrada = EcrData->date();
  connect(&cal, &frmMarcaFerias::OnGravar, this, &frmFaltas2006::CarregaFaltas);
  cal.exec();
  carregaPessoa();
}

// The month calendar of the holidays of a group of employees, at the period's start.
void frmFaltas2006::MarcaFeriasGrupo() {
  if (!cn_ || !permitido())
    return;
  clsFalta grupo;
  grupo.setPeriodo(&periodo_);
  frmMarcaFerias cal(*cn_, periodo_, grupo, this);
  cal.ModoUso = CalendarioFerias::Ferias;
  cal.DataEntrada = periodo_.DataInicial();
  connect(&cal, &frmMarcaFerias::OnGravar, this, &frmFaltas2006::CarregaFaltas);
  cal.exec();
}

// --- The one-day card ---------------------------------------------------------------------

bool frmFaltas2006::PeriodoEditavel() const {
  return periodo_.Activo() && !periodo_.Encerrado() && !falta_.ReciboProcessado();
}

void frmFaltas2006::activaBotoes() {
  const bool pode = cn_ && falta_.Activo() && PeriodoEditavel();
  for (QPushButton *b : botao)
    b->setEnabled(pode);
  botao[1]->setEnabled(pode && idActual_ > 0);
  btNova->setEnabled(pode && idActual_ > 0);
}

void frmFaltas2006::NovaNoMesmoDia() {
  if (idActual_ <= 0)
    return;
  Novo(); // the card's date stays
}

void frmFaltas2006::carregaPessoa() {
  idActual_ = 0;
  const int pessoa = EcrPessoa->currentIndex() >= 0 ? EcrPessoa->currentData().toInt() : 0;
  if (pessoa > 0 && !falta_.LoadDados(pessoa))
    CV2004RotinasBase::Mensagem(falta_.Mensagem(), titulo(), 4, 0, this);
  else if (pessoa <= 0)
    falta_.Iniciar();
  CarregaFaltas();
}

void frmFaltas2006::mostraLinha(int linha) {
  const qint64 id = linha >= 0 ? GridEX1->value(linha, QStringLiteral("Id")).toLongLong() : 0;
  const bool faltas = tabela_ == RegistoDias::Tabela::Faltas;
  QSqlQuery q;
  const bool ha = cn_ && id > 0 &&
                  cn_->query(q,
                             faltas ? QStringLiteral("SELECT * FROM Faltas WHERE IdFalta = ?")
                                    : QStringLiteral("SELECT * FROM Ferias WHERE IdFeria = ?"),
                             {id}) &&
                  q.next();
  if (!ha) {
    Novo();
    return;
  }
  idActual_ = id;
  const auto v = [&q](const char *c) { return q.value(QString::fromLatin1(c)); };
  EcrData->setDate(QDate::fromString(v(faltas ? "DataFalta" : "sData").toString().left(10), Qt::ISODate));
  const bool todoDia = v(faltas ? "DuracaoFalta" : "DuracaoFeria").toInt() == 0;
  EcrOpt[todoDia ? 0 : 1]->setChecked(true);
  EcrHoras->setText(Money::fromVariant(v(faltas ? "NumHorasFalta" : "NumHorasFeria")).toString(2));
  if (faltas) {
    EcrTipo->setCurrentIndex(EcrTipo->findData(v("IdTipoFalta").toInt()));
    EcrFlag[0]->setChecked(std::abs(v("DescontaFalta").toInt()) == 1);
    EcrFlag[1]->setChecked(std::abs(v("PerdeRefeicao").toInt()) == 1);
    EcrFlag[2]->setChecked(std::abs(v("JustificadaFalta").toInt()) == 1);
    EcrBalanco->setCurrentIndex(EcrBalanco->findData(v("IdBalancoSocial").toInt()));
    EcrObs->setText(CV2004RotinasBase::RepoeApostrofe(v("ObsFalta").toString().trimmed()));
  } else {
    EcrAno[0]->setValue(v("AnoReferente").toInt());
    EcrAno[1]->setValue(v("AnoProcessamento").toInt());
  }
  controloUser_ = v("ControloUser").toString().trimmed();
  controloData_ = v("ControloData").toString().trimmed();
  activaBotoes();
}

void frmFaltas2006::Novo() {
  idActual_ = 0;
  if (!EcrData->date().isValid() || EcrData->date() < periodo_.DataInicial() || EcrData->date() > periodo_.DataFinal())
    EcrData->setDate(periodo_.DataInicial());
  if (tabela_ == RegistoDias::Tabela::Ferias) {
    EcrOpt[0]->setChecked(true);
    EcrHoras->clear();
    EcrAno[0]->setValue(Sessao::atual().DataTrabalho.year() - 1);
    EcrAno[1]->setValue(Sessao::atual().DataTrabalho.year());
  }
  controloUser_ = cls2004UserGab::atual().Codigo();
  controloData_ = Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
  activaBotoes();
}

// The right of the window's menu entry, checked where a day is written.
bool frmFaltas2006::permitido() {
  if (RegistoJanelas::permitido(objectName()))
    return true;
  CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), titulo(), 4, 0, this);
  return false;
}

bool frmFaltas2006::Gravar() {
  if (!permitido())
    return false;
  if (!cn_ || !falta_.Activo()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."), titulo(), 1, 0, this);
    return false;
  }
  RegistoDias::Dia d;
  d.id = idActual_;
  d.idPessoa = falta_.PessoaID();
  d.data = EcrData->date();
  d.todoDia = EcrOpt[0]->isChecked();
  const std::optional<Money> horas =
      Money::parse(EcrHoras->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
  if (!d.todoDia && !EcrHoras->text().trimmed().isEmpty() && !horas) {
    CV2004RotinasBase::Mensagem(QStringLiteral("O número de horas indicado não é válido."),
                                RegistoDias::TituloValidacao(), 1, 0, this);
    return false;
  }
  d.horas = horas.value_or(Money());
  d.idTipo = EcrTipo->currentIndex() >= 0 ? EcrTipo->currentData().toInt() : 0;
  d.desconta = EcrFlag[0]->isChecked();
  d.perdeRefeicao = EcrFlag[1]->isChecked();
  d.justificada = EcrFlag[2]->isChecked();
  d.idBalanco = EcrBalanco->currentIndex() >= 0 ? EcrBalanco->currentData().toInt() : 0;
  d.obs = EcrObs->text();
  d.anoReferente = EcrAno[0]->value();
  d.anoProcessamento = EcrAno[1]->value();
  d.controloUser = controloUser_;
  d.controloData = controloData_;
  // A new absence on a company day or on a holiday of the employee is asked about first.
  if (tabela_ == RegistoDias::Tabela::Faltas && d.id <= 0 && d.data >= periodo_.DataInicial() &&
      d.data <= periodo_.DataFinal()) {
    const QString marcar = QStringLiteral("Marcar Falta");
    if (periodo_.DiaParagem(d.data) &&
        !CV2004RotinasBase::Mensagem(
            QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!\r\nPretende continuar?"), marcar,
            5, 0, this))
      return false;
    if (falta_.FeriasMarcadas(d.data) &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("O funcionário tem férias marcadas no dia %1.\r\nPretende "
                                                    "continuar?")
                                         .arg(d.data.toString(QStringLiteral("dd-MM-yyyy"))),
                                     marcar, 5, 0, this))
      return false;
  }
  const QDate hoje = QDate::currentDate();
  RegistoDias::Resultado r = RegistoDias::Grava(*cn_, tabela_, periodo_, falta_, d, false, hoje);
  if (r.estado == RegistoDias::Resultado::Pergunta) {
    if (!CV2004RotinasBase::Mensagem(r.texto, r.titulo, 3, 0, this))
      return false;
    r = RegistoDias::Grava(*cn_, tabela_, periodo_, falta_, d, true, hoje);
  }
  if (tabela_ == RegistoDias::Tabela::Faltas && d.data.dayOfWeek() >= 6)
    EcrFlag[1]->setChecked(false);
  if (r.estado == RegistoDias::Resultado::Falhou) {
    QString texto = r.texto;
    CV2004RotinasBase::MostraErro(texto);
    return false;
  }
  if (!r.ok()) {
    CV2004RotinasBase::Mensagem(r.texto, r.titulo, r.estado == RegistoDias::Resultado::Recusado ? 4 : 1, r.ajuda, this);
    return false;
  }
  idActual_ = d.id;
  CarregaFaltas();
  return true;
}

bool frmFaltas2006::Eliminar() {
  if (!cn_ || idActual_ <= 0 || !falta_.Activo() || !permitido())
    return false;
  const bool faltas = tabela_ == RegistoDias::Tabela::Faltas;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   faltas ? QStringLiteral("Eliminar Faltas") : QStringLiteral("Eliminar Férias"), 3, 0,
                                   this))
    return false;
  RegistoDias::Resultado r = RegistoDias::Elimina(*cn_, tabela_, periodo_, falta_.PessoaID(), idActual_);
  if (r.estado == RegistoDias::Resultado::Falhou) {
    QString texto = r.texto;
    CV2004RotinasBase::MostraErro(texto);
    return false;
  }
  if (!r.ok()) {
    CV2004RotinasBase::Mensagem(r.texto, r.titulo, 1, 0, this);
    return false;
  }
  idActual_ = 0;
  CarregaFaltas();
  return true;
}
