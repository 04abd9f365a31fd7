#include "frmActBD.h"

#include "clsActualizaBD.h"

#include "ListaPassos.h"
#include "PassosSerie2.h"
#include "ReferenciasQP.h"
#include "cls08AltBD.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "payroll/RegistoDias.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/widgets/cls2004Keyboard.h"
#include "shell/ClsAppContexto.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kCaption = QStringLiteral("Actualização da Base de Dados");
const QString kSeparador = QString(37, QLatin1Char('='));
// The title of the windows' own notices (the steps' completions carry the program's).
const QString kTituloAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
constexpr int TopicoAjuda = 10090;

// The service user, who alone sees "SU" in both update windows.
const QLatin1String kUtilizadorServico("VIRI");

bool servico() {
  return Sessao::atual().CodUtilizador.toUpper() == kUtilizadorServico;
}

// What a step of the main database says when it committed (the view, list and
// chart steps say nothing).
QString concluidoPrincipal(int indice) {
  switch (indice) {
  case 0:
    return QStringLiteral("Actualização p/ Listagens Concluída.");
  case 1:
    return QStringLiteral("Actualização de Permissões de Utilizadores Concluída.");
  case 2:
  case 3:
  case 4:
    return QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA");
  default:
    return QString();
  }
}
// The progress bar's length while a step runs: the main database's own steps
// have theirs, the steps both windows share 12; the others count what they
// declare (and their fills).
int maximoBarra(DatabaseKind kind, const PassoActualizacao &p) {
  if (kind == DatabaseKind::Main)
    switch (p.indice) {
    case 0:
    case 1:
      return 40;
    case 2:
      return 16;
    case 3:
      return 18;
    case 4:
      return 15;
    default:
      return 12;
    }
  // The second tab's later steps and the third's first ones have their own.
  if (p.indice >= 28 && p.indice <= 31)
    return 15;
  if (p.indice >= 32 && p.indice <= 35)
    return 20;
  if (p.indice >= 36 && p.indice <= 38)
    return 4;
  if (p.barra > 0)
    return p.barra;
  return int(p.operacoes.operations().size()) + ((p.preenche || p.dados) ? 1 : 0);
}
// The steps the shared update object runs: the year's views, listings,
// charts and e-mail lists, the main database's views, listings and charts.
bool doObjecto(DatabaseKind kind, int indice) {
  if (kind == DatabaseKind::Main)
    return indice >= 5 && indice <= 7;
  return indice == 39 || indice == 40 || indice == 48 || indice == 62;
}
// The log lines of a failed step: the window's error reporter's. The
// declaration steps (57, 58) hand their failure over as the update's message:
// it stands for the statement and gives the reason.
QStringList linhasFalha(const PassoActualizacao &p, const MotorActualizacao::Resultado &r) {
  if (p.indice == 57 || p.indice == 58)
    return MotorActualizacao::relato(MotorActualizacao::Fase::Entregue, r.erro, r.erro, true).linhas;
  return MotorActualizacao::relato(r.fase, r.instrucao, r.erro, true).linhas;
}
// Steps 39, 40, 48 and 62 of the year are needed as the shared update class's
// own tests say; the others by the probe.
std::optional<bool> necessidadePartilhada(int indice, DbConnection &cn, DatabaseKind kind) {
  if (kind != DatabaseKind::CompanyYear)
    return std::nullopt;
  cls08AltBD o(kind);
  switch (indice) {
  case 39:
    return o.NecessitaActLayout(cn);
  case 40:
    return o.NecessitaActListagens(cn);
  case 48:
    return o.NecessitaActGraficos(cn);
  case 62:
    return o.NecessitaActListaEmail(cn);
  default:
    return std::nullopt;
  }
}
// A step needed while a column is still there (its work only drops columns).
bool procuraColunaPresente(const PassoActualizacao &p) {
  if (!p.tabelaMarca.isEmpty())
    return false;
  bool alguma = false;
  for (const SchemaOperation &op : p.operacoes.operations()) {
    if (op.kind == SchemaOperation::Kind::Data || op.kind == SchemaOperation::Kind::Code)
      continue;
    if (op.kind != SchemaOperation::Kind::DropColumn)
      return false;
    alguma = true;
  }
  return alguma;
}
// A label in the colours of an active window's caption.
void coresTitulo(QLabel *l) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
  l->setPalette(p);
  l->setAutoFillBackground(true);
}
// The window's bar for a list being read: its rows as its length, shown at
// 0, one more per row taken, hidden once the list is read.
ReferenciasQP::BarraLeitura barraDeLeitura(QProgressBar *b) {
  ReferenciasQP::BarraLeitura barra;
  barra.inicia = [b](int linhasLista) {
    b->setRange(0, linhasLista);
    b->setVisible(true);
    b->setValue(0);
    b->repaint();
  };
  barra.avanca = [b] {
    b->setValue(std::min(b->value() + 1, b->maximum()));
    b->repaint();
  };
  barra.termina = [b] { b->setVisible(false); };
  return barra;
}

} // namespace

frmActBD::frmActBD(DatabaseKind kind, QWidget *parent) : QDialog(parent), m_kind(kind) {
  const bool empresa = kind == DatabaseKind::CompanyYear;
  setObjectName(empresa ? QStringLiteral("frmActBD") : QStringLiteral("frmActBDMaster"));
  setWindowTitle(kCaption);
  setModal(true);
  auto *l = new QVBoxLayout(this);
  lblTitulo = new QLabel(empresa ? kCaption : QStringLiteral("Base de Dados MASTER"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  if (!empresa)
    coresTitulo(lblTitulo);
  l->addWidget(lblTitulo);
  criaCaixas(l, empresa);
  // The year's window shows the current action of a step here; the main
  // database's window, which keeps no log, what its run is doing.
  lblTexto = new QLabel(empresa ? QString() : QStringLiteral("[Texto de Evolução da Rotina de Actualização]"), this);
  lblTexto->setObjectName(QStringLiteral("lblTexto"));
  lblTexto->setWordWrap(true);
  l->addWidget(lblTexto);
  InfoTexto = new QPlainTextEdit(this);
  InfoTexto->setObjectName(QStringLiteral("InfoTexto"));
  InfoTexto->setReadOnly(true);
  if (empresa) {
    auto *info = new QLabel(QStringLiteral(" Informação sobre o Processo"), this);
    info->setObjectName(QStringLiteral("lblInfo"));
    l->addWidget(info);
    InfoTexto->setMinimumSize(520, 160);
    l->addWidget(InfoTexto);
  } else {
    InfoTexto->setVisible(false);
  }
  lblAct = new QLabel(this);
  lblAct->setObjectName(QStringLiteral("lblAct"));
  coresTitulo(lblAct);
  lblAct->setVisible(false);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  l->addWidget(Barra);
  PastaReferencias = Sessao::atual().PastaPrograma();
  criaTeclas(l, empresa);
  obAct = std::make_unique<cls08AltBD>(kind);
  escutaObjecto();
  // Enter moves to the next control, from a button too (the window has no
  // default button); Escape closes as "Sair".
  cls2004Keyboard::EnterComoTab(this, true);
}

// A box per update step, on its tab (the main database's all on one page).
void frmActBD::criaCaixas(QVBoxLayout *l, bool empresa) {
  const QList<PassoActualizacao> &passos = PassosActualizacao::de(m_kind);
  // Each tab's boxes in columns of at most kLinhas, so a tab of many steps
  // still fits the screen.
  constexpr int kLinhas = 10;
  QMap<int, QGridLayout *> paginas;
  QMap<int, int> naPagina;
  QWidget *unica = nullptr;
  if (empresa) {
    Separadores = new QTabWidget(this);
    Separadores->setObjectName(QStringLiteral("Separadores"));
    l->addWidget(Separadores);
  } else {
    unica = new QWidget(this);
    paginas.insert(0, new QGridLayout(unica));
    l->addWidget(unica);
  }
  for (const PassoActualizacao &p : passos) {
    const int sep = empresa ? p.separador : 0;
    if (!paginas.contains(sep)) {
      auto *pagina = new QWidget(Separadores);
      paginas.insert(sep, new QGridLayout(pagina));
      // Tabs in their order, whatever order the steps come in.
      int at = 0;
      for (auto it = paginas.cbegin(); it != paginas.cend() && it.key() < sep; ++it)
        ++at;
      Separadores->insertTab(at, pagina, QStringLiteral("A%1").arg(sep + 1));
      pagina->setProperty("separador", sep);
    }
    auto *c = new QCheckBox(p.legenda, this);
    c->setObjectName(QStringLiteral("ChkAct_%1").arg(p.indice));
    connect(c, &QCheckBox::clicked, this, [this] { selecao(); });
    const int n = naPagina[sep]++;
    paginas.value(sep)->addWidget(c, n % kLinhas, n / kLinhas);
    m_caixas.insert(p.indice, c);
  }
  for (QGridLayout *g : paginas)
    g->setRowStretch(kLinhas, 1);
}

// The QP tables' buttons (a year's window only), help, the service key, "Actualiza" and "Sair".
void frmActBD::criaTeclas(QVBoxLayout *l, bool empresa) {
  auto *teclas = new QHBoxLayout;
  if (empresa) {
    ImptabQp2003 = new QPushButton(QStringLiteral("Imp./Actualizar Tabelas para  QP2003"), this);
    ImptabQp2003->setObjectName(QStringLiteral("ImptabQp2003"));
    ImptabQp2003->setEnabled(false);
    ImptabQp2003->setAutoDefault(false);
    ImptabQp2006 = new QPushButton(QStringLiteral("Act. Tabelas QP2006"), this);
    ImptabQp2006->setObjectName(QStringLiteral("ImptabQp2006"));
    ImptabQp2006->setEnabled(false);
    ImptabQp2006->setAutoDefault(false);
    // The 2003 lists beside step 20 on the second tab, the 2006 ones on the third.
    for (int i = 0; i < Separadores->count(); ++i) {
      auto *g = qobject_cast<QGridLayout *>(Separadores->widget(i)->layout());
      const int sep = Separadores->widget(i)->property("separador").toInt();
      if (g && (sep == 1 || sep == 2))
        g->addWidget(sep == 1 ? ImptabQp2003 : ImptabQp2006, g->rowCount(), 0, Qt::AlignLeft);
    }
    connect(ImptabQp2003, &QPushButton::clicked, this, [this] {
      if (CV2004RotinasBase::Mensagem(QStringLiteral("CONFIRMA A IMPORTAÇÃO DE DADOS DE QP 2003"), kCaption, 3, 0,
                                      this))
        ImportarTabelasQP2003();
    });
    connect(ImptabQp2006, &QPushButton::clicked, this, [this] { ActualizarTabelasQP2006(); });
  }
  // The help: a picture that opens the window's topic.
  auto *ajuda = new QToolButton(this);
  ajuda->setObjectName(QStringLiteral("Image1"));
  ajuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  ajuda->setAutoRaise(true);
  ajuda->setToolTip(QStringLiteral("Ajuda"));
  connect(ajuda, &QToolButton::clicked, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, TopicoAjuda, ficheiro);
  });
  teclas->addWidget(ajuda);
  Controlo = new QPushButton(QStringLiteral("SU"), this);
  Controlo->setObjectName(QStringLiteral("Controlo"));
  Controlo->setVisible(servico());
  Controlo->setAutoDefault(false);
  cmdActualiza = new QPushButton(QStringLiteral("Actualiza"), this);
  cmdActualiza->setObjectName(QStringLiteral("botao_0"));
  cmdActualiza->setEnabled(false);
  cmdActualiza->setAutoDefault(false);
  cmdSair = new QPushButton(QStringLiteral("Sair"), this);
  cmdSair->setObjectName(QStringLiteral("botao_1"));
  cmdSair->setAutoDefault(false);
  teclas->addWidget(Controlo);
  teclas->addStretch();
  teclas->addWidget(cmdActualiza);
  teclas->addWidget(cmdSair);
  l->addLayout(teclas);
  connect(cmdActualiza, &QPushButton::clicked, this, [this] { Actualiza(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] {
    // The log cleared and its heading written, then the window closes.
    InfoTexto->clear();
    escreveLinha(Sessao::atual().relogio->agora().toString(QStringLiteral("MM-dd-yyyy - HH:mm:ss")));
    reject();
  });
  connect(Controlo, &QPushButton::clicked, this, [this] { Controlo_Click(); });
}

frmActBD::~frmActBD() {
  // A window destroyed while still shown is no longer open either.
  if (m_contada)
    JanelaPrincipal::ContaJanela(-1);
}

void frmActBD::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmActBD"),
                          [](QWidget *pai) -> QWidget * { return new frmActBD(DatabaseKind::CompanyYear, pai); });
  RegistoJanelas::regista(QStringLiteral("frmActBDMaster"),
                          [](QWidget *pai) -> QWidget * { return new frmActBD(DatabaseKind::Main, pai); });
}

// Without its connection the window does not open: the error dialog says why.
bool frmActBD::podeAbrir() {
  QString erro;
  if (m_mostrada || ligacao(&erro))
    return true;
  QString texto = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
  CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  return false;
}

int frmActBD::exec() {
  return podeAbrir() ? QDialog::exec() : int(QDialog::Rejected);
}

void frmActBD::setVisible(bool visivel) {
  if (visivel && !podeAbrir())
    return;
  // The main window hides its toolbar while the window is open.
  if (visivel && !m_contada) {
    m_contada = true;
    JanelaPrincipal::ContaJanela(+1);
  }
  const bool primeira = visivel && !m_mostrada;
  QDialog::setVisible(visivel);
  if (primeira) {
    m_mostrada = true;
    if (m_kind == DatabaseKind::CompanyYear)
      lblTitulo->setText(QStringLiteral("ACTUALIZAÇÃO DA BASE DE DADOS : ") + ligacao()->databaseName());
    // The window on the screen first, the evaluation's bar then moving over it.
    repaint();
    AvaliarActualizacoes();
  }
}

void frmActBD::done(int r) {
  QDialog::done(r);
  descontaJanela();
  // Closed: its own connection and the update object's go with it.
  m_cn.reset();
  obAct->AdoCn.reset();
}

// The last window to close gives the main window its toolbar back; its background panel is filled again.
void frmActBD::descontaJanela() {
  if (!m_contada)
    return;
  m_contada = false;
  JanelaPrincipal::ContaJanela(-1);
  if (JanelaPrincipal *m = JanelaPrincipal::atual())
    m->ReFazLogo();
}

DbConnection *frmActBD::ligacao(QString *porque) {
  if (AdoCn) {
    // The update object opens its own on the same database.
    if (obAct->ConnectionString.isEmpty())
      obAct->ConnectionString = AdoCn->info().toString();
    return AdoCn;
  }
  if (!m_cn) {
    QString erro;
    const Sessao &s = Sessao::atual();
    const QString &cadeia = m_kind == DatabaseKind::CompanyYear ? s.LigacaoAno : s.LigacaoPrincipal;
    m_cn = DbConnection::open(cadeia, Qvt2004Principal::TemposLigacao(), &erro);
    if (!m_cn) {
      if (porque)
        *porque = erro;
      else
        CV2004RotinasBase::Mensagem(erro, kCaption, 4, 0, this);
      return nullptr;
    }
    if (obAct->ConnectionString.isEmpty())
      obAct->ConnectionString = cadeia;
  }
  return m_cn.get();
}

void frmActBD::escutaObjecto() {
  const bool empresa = m_kind == DatabaseKind::CompanyYear;
  obAct->OnBegin = [this, empresa](int maximo, const QString &mensagem) {
    if (empresa)
      escreve(mensagem);
    Barra->setRange(0, std::max(1, maximo));
    Barra->setValue(0);
    Barra->setVisible(true);
    Barra->repaint();
  };
  obAct->OnExecute = [this] {
    Barra->setValue(std::min(Barra->value() + 1, Barra->maximum()));
    Barra->repaint();
  };
  obAct->OnStop = [this, empresa](bool status) {
    if (empresa)
      escreveLinha(status ? QStringLiteral("Ok!") : QString());
    Barra->setVisible(false);
  };
  obAct->OnError = [this, empresa](const QString &info, const QString &msgErro) {
    m_erroObjecto = msgErro;
    if (empresa) {
      escreveLinha(QStringLiteral("Erro!"));
      escreveLinha(info);
      escreveLinha(QStringLiteral("--->") + msgErro);
      return;
    }
    // What failed and, in brackets, why, over the main window.
    const bool espera = QApplication::overrideCursor() != nullptr;
    if (espera)
      QApplication::restoreOverrideCursor();
    CV2004RotinasBase::Mensagem(info + QStringLiteral("\r\n(") + msgErro + QLatin1Char(')'), kTituloAviso, 1, 0,
                                JanelaPrincipal::atual());
    if (espera)
      QApplication::setOverrideCursor(Qt::WaitCursor);
  };
}

bool frmActBD::correObjecto(const PassoActualizacao &p) {
  m_erroObjecto.clear();
  switch (p.indice) {
  case 5:
  case 39:
    return obAct->FazActLayout(p.legenda);
  case 6:
  case 40:
    return obAct->FazActListagens(p.legenda);
  case 7:
  case 48:
    return obAct->FazActCriarGraficos(p.legenda);
  default:
    return obAct->FazActCriarListaEmial(p.legenda);
  }
}

QString frmActBD::log() const {
  return InfoTexto->toPlainText();
}

void frmActBD::escreve(const QString &t) {
  InfoTexto->moveCursor(QTextCursor::End);
  InfoTexto->insertPlainText(t);
  InfoTexto->moveCursor(QTextCursor::End);
  InfoTexto->repaint();
}

void frmActBD::escreveLinha(const QString &l) {
  escreve(l + QLatin1Char('\n'));
}

void frmActBD::AvaliarActualizacoes() {
  cmdActualiza->setEnabled(false);
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  // The main database's own numbered schema steps, which the start leaves to
  // this window (the background panel warns of them): it is brought to the
  // program's version before its steps are weighed; a failure is shown and
  // leaves it as it was.
  QString erroEsquema;
  if (m_kind == DatabaseKind::Main &&
      !SchemaCatalogue::of(DatabaseKind::Main).upgrade(*cn, &erroEsquema, *Sessao::atual().relogio))
    lblTexto->setText(erroEsquema);
  const QList<PassoActualizacao> &passos = PassosActualizacao::de(m_kind);
  Barra->setRange(0, int(passos.size()));
  Barra->setValue(0);
  Barra->setVisible(true);
  QMap<int, int> porSeparador;
  int necessarios = 0;
  for (const PassoActualizacao &p : passos) {
    QCheckBox *c = m_caixas.value(p.indice);
    MotorActualizacao::Sondagem s = MotorActualizacao::sonda(*cn, catalogo(), p);
    // The shared steps' own tests decide theirs.
    if (const std::optional<bool> proprio = necessidadePartilhada(p.indice, *cn, m_kind))
      s.estado = *proprio ? MotorActualizacao::Estado::Necessario : MotorActualizacao::Estado::Feito;
    // A probe that cannot be made counts as a missing column: the step is
    // offered, and one that looks for a column still there (step 10) is not.
    // Run so, the step probes again under its lock and fails whole.
    if (s.estado == MotorActualizacao::Estado::Falhou)
      s.estado = procuraColunaPresente(p) ? MotorActualizacao::Estado::Feito : MotorActualizacao::Estado::Necessario;
    c->setVisible(true);
    if (s.estado == MotorActualizacao::Estado::Necessario) {
      c->setEnabled(true);
      c->setChecked(false);
      ++porSeparador[p.separador];
      ++necessarios;
      if (Separadores)
        for (int i = 0; i < Separadores->count(); ++i)
          if (Separadores->widget(i)->property("separador").toInt() == p.separador)
            Separadores->setCurrentIndex(i);
    } else {
      c->setEnabled(false);
      c->setChecked(true);
    }
    Barra->setValue(Barra->value() + 1);
    Barra->repaint();
  }
  if (Separadores)
    for (int i = 0; i < Separadores->count(); ++i) {
      const int sep = Separadores->widget(i)->property("separador").toInt();
      const int n = porSeparador.value(sep);
      Separadores->setTabText(i, QStringLiteral("A%1").arg(sep + 1) + (n ? QStringLiteral(" ->%1").arg(n) : QString()));
    }
  Barra->setVisible(false);
  cmdActualiza->setEnabled(false);
  if (ImptabQp2003) {
    QCheckBox *qp2003 = m_caixas.value(20);
    ImptabQp2003->setEnabled(qp2003 && !qp2003->isEnabled() && qp2003->isChecked());
    ImptabQp2006->setEnabled(ReferenciasQP::PaisesActualizados2006(*cn) >= 0);
  }
  setProperty("necessarios", necessarios);
  // The main window's warning follows what the year still needs; for the
  // main database, its version markers read again.
  if (m_kind == DatabaseKind::CompanyYear)
    Qvt2004Principal::AvisaActualizacao(necessarios > 0);
  else
    Qvt2004Principal::VerificaVersaoBD();
}

void frmActBD::ImportarTabelasQP2003() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  QString mensagem;
  // Each list shows its rows on the bar as it is read.
  const ReferenciasQP::BarraLeitura barra = barraDeLeitura(Barra);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = ReferenciasQP::ImportaQP2003(*cn, PastaReferencias, mensagem, &barra);
  QApplication::restoreOverrideCursor();
  if (ok)
    CV2004RotinasBase::Mensagem(mensagem, kCaption, 1, 0, this);
  else
    CV2004RotinasBase::MostraErro(mensagem, 0);
}

void frmActBD::ActualizarTabelasQP2006() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  // A second run is confirmed first.
  if (ReferenciasQP::PaisesActualizados2006(*cn) > 0 &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a actualização de dados?"),
                                   QStringLiteral("Q. Pessoal de 2006"), 5, 0, this))
    return;
  QStringList linhas;
  QString mensagem;
  bool naCopia = false;
  // Each list shows its rows on the bar as it is read.
  const ReferenciasQP::BarraLeitura barra = barraDeLeitura(Barra);
  // A list's own failure is a notice, the missing file an error, both shown
  // while the copy ends, before the log's closing line.
  const auto falhaCopia = [this](const QString &m, const QString &t) {
    QApplication::restoreOverrideCursor();
    QString texto = m;
    if (!t.isEmpty())
      CV2004RotinasBase::Mensagem(texto, t, 1, 0, this);
    else
      CV2004RotinasBase::MostraErro(texto, 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The log is written as the update goes; the rows are stamped with the database server's day.
  const bool ok = ReferenciasQP::ActualizaQP2006(
      *cn, PastaReferencias, RegistoDias::DiaCarimbo(*cn, *Sessao::atual().relogio), linhas, mensagem, nullptr,
      &naCopia, &barra, [this](const QString &t) { escreve(t); }, falhaCopia);
  QApplication::restoreOverrideCursor();
  // A list that could not be read changed nothing: the update still ends as usual.
  if (ok || naCopia)
    CV2004RotinasBase::Mensagem(QStringLiteral("Fim de actualização de dados"), kTituloAviso, 1, 0, this);
  else
    CV2004RotinasBase::MostraErro(mensagem, 0);
}

void frmActBD::selecao() {
  QMap<int, int> porGrupo;
  for (const PassoActualizacao &p : PassosActualizacao::de(m_kind)) {
    QCheckBox *c = m_caixas.value(p.indice);
    if (c->isEnabled() && c->isChecked())
      ++porGrupo[p.grupo];
  }
  // Ticked steps of one group only.
  cmdActualiza->setEnabled(porGrupo.size() == 1);
}

void frmActBD::Controlo_Click() {
  for (QCheckBox *c : m_caixas) {
    c->setEnabled(true);
    c->setChecked(false);
    c->setVisible(true);
  }
  if (ImptabQp2003)
    ImptabQp2003->setEnabled(false);
  cmdActualiza->setEnabled(false);
}

void frmActBD::mostraEmCurso(QCheckBox *c, bool emCurso) {
  if (!emCurso) {
    lblAct->setVisible(false);
    c->setVisible(true);
    return;
  }
  // On the box's tab, over the box, with its caption.
  if (Separadores)
    for (int i = 0; i < Separadores->count(); ++i)
      if (Separadores->widget(i)->isAncestorOf(c))
        Separadores->setCurrentIndex(i);
  lblAct->setParent(c->parentWidget());
  lblAct->setGeometry(c->geometry());
  lblAct->setText(c->text());
  c->setVisible(false);
  lblAct->setVisible(true);
  lblAct->raise();
  lblAct->repaint();
}

MotorActualizacao::Resultado frmActBD::corre(DbConnection &cn, const PassoActualizacao &p) {
  if (p.barra < 0)
    return MotorActualizacao::executa(cn, catalogo(), p);
  Barra->setRange(0, std::max(1, maximoBarra(m_kind, p)));
  Barra->setValue(0);
  Barra->setVisible(true);
  Barra->repaint();
  // A step that counts its rows on the bar has it from then on.
  bool doPasso = false;
  PassosActualizacao::BarraPasso propria;
  propria.maximo = [this, &doPasso](int m) {
    doPasso = true;
    Barra->setMaximum(std::max(1, m));
    Barra->repaint();
  };
  propria.valor = [this, &doPasso](int v) {
    doPasso = true;
    Barra->setValue(v);
    Barra->repaint();
  };
  propria.avanca = [this, &doPasso] {
    doPasso = true;
    Barra->setValue(std::min(Barra->value() + 1, Barra->maximum()));
    Barra->repaint();
  };
  propria.mostra = [this, &doPasso](bool v) {
    doPasso = true;
    Barra->setVisible(v);
  };
  PassosActualizacao::defineBarra(std::move(propria));
  const auto semBarra = qScopeGuard([] { PassosActualizacao::defineBarra({}); });
  if (p.barraParada)
    return MotorActualizacao::executa(cn, catalogo(), p);
  return MotorActualizacao::executa(cn, catalogo(), p, [this, &doPasso] {
    if (doPasso)
      return;
    Barra->setValue(std::min(Barra->value() + 1, Barra->maximum()));
    Barra->repaint();
  });
}

void frmActBD::falhaPropria(const PassoActualizacao &p, const MotorActualizacao::Resultado &r) {
  using Fase = MotorActualizacao::Fase;
  const bool criar = r.fase == Fase::Criar || r.fase == Fase::Entregue || r.fase == Fase::Quadro;
  const int i = p.indice;
  QString texto;
  if (i == 0 || i == 1 || i == 2 || i == 7)
    texto = QStringLiteral("Falha a actualizar Base de dados.");
  else if (i == 9)
    texto = QStringLiteral("Falha a actualizar BD");
  else if (i == 19)
    // The printers' step names its phase alone, without the statement.
    texto = r.fase == Fase::Criar       ? QStringLiteral("Problemas ao criar a estrutura das Tabelas.")
            : r.fase == Fase::Modificar ? QStringLiteral("Problemas ao modificar a estrutura das Tabelas.")
                                        : QStringLiteral("Problemas ao Actualizar as Tabelas.");
  else if (i >= 15 && i <= 27)
    // The statement that failed, after its phase's word.
    texto = (r.fase == Fase::Criar       ? QStringLiteral("CRIAR:")
             : r.fase == Fase::Modificar ? QStringLiteral("DEFAULT:")
                                         : QStringLiteral("ACTUALIZAR:")) +
            r.instrucao;
  else if (i >= 3 && i <= 14) {
    // Steps 3, 4 and 11 tell a failure after the creation in a notice of their own.
    if (!criar && (i == 3 || i == 4 || i == 11)) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Problemas ao modificar a estrutura das Tabelas."),
                                  QStringLiteral("Actualizar Tabelas de Dados"), 1, 0, this);
      return;
    }
    texto = criar && i != 10 ? QStringLiteral("Problemas ao criar a estrutura das Tabelas.")
                             : QStringLiteral("Problemas ao modificar a estrutura das Tabelas.");
  }
  if (!texto.isEmpty())
    CV2004RotinasBase::MostraErro(texto, 0, 0, r.erro);
}

bool frmActBD::Actualiza() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  return m_kind == DatabaseKind::CompanyYear ? actualizaAno(*cn) : actualizaPrincipal(*cn);
}

// The declaration steps hand the window's connection to an instance of the update class, a new one each run, kept
// by the window until the next run of either step replaces it.
MotorActualizacao::Resultado frmActBD::correDeclaracao(DbConnection &cn, int indice) {
  m_declaracao = std::make_unique<clsActualizaBD>();
  m_declaracao->Utilizador = Sessao::atual().CodUtilizador;
  m_declaracao->Dia = RegistoDias::DiaCarimbo(cn, *Sessao::atual().relogio);
  MotorActualizacao::Resultado r;
  r.ok = indice == 57 ? m_declaracao->FazActFile2013(cn) : m_declaracao->FazActDMR2013(cn);
  r.erro = m_declaracao->Mensagem;
  return r;
}

bool frmActBD::actualizaAno(DbConnection &primeira) {
  const Relogio &relogio = *Sessao::atual().relogio;
  InfoTexto->clear();
  escreveLinha(relogio.agora().toString(QStringLiteral("MM-dd-yyyy - HH:mm:ss")));
  // A step that spells out its work shows it under the bar; the last text stays.
  PassosActualizacao::defineEvolucao([this](const QString &t) {
    lblTexto->setText(t);
    lblTexto->repaint();
  });
  const auto semEvolucao = qScopeGuard([] { PassosActualizacao::defineEvolucao({}); });
  QString falhas;
  bool parou = false;
  DbConnection *actual = &primeira;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const PassoActualizacao &p : PassosActualizacao::de(m_kind)) {
    QCheckBox *c = m_caixas.value(p.indice);
    if (!c->isEnabled() || !c->isChecked())
      continue;
    // The printers' step, and the 2013 income types' before its work, open the window's connection anew with
    // 120 s time-outs, kept from then on (one that cannot be opened leaves the one the window had).
    if (p.indice == 19 || p.indice == 57) {
      repaint();
      QString porque;
      if (DbConnection *nova = reabre(DbTimeouts{120, 120}, porque))
        actual = nova;
    }
    DbConnection &cn = *actual;
    mostraEmCurso(c, true);
    const auto repoe = qScopeGuard([this, c] { mostraEmCurso(c, false); });
    escreveLinha(kSeparador);
    escreve(p.legenda + QStringLiteral("..."));
    if (p.semRotina) {
      // Counts as done; the run goes on. Like every older step it writes
      // nothing to the log: its line stays at the caption and "...".
      QApplication::restoreOverrideCursor();
      CV2004RotinasBase::Mensagem(QStringLiteral("ACTUALIZAÇÃO NÃO ACTIVA"), kTituloAviso, 1, 0, this);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      continue;
    }
    // The older steps that rework the year's tables, 19 to 27 among them, grey "Actualiza" as they start,
    // and none gives it back: the evaluation after the batch decides it anew.
    if (p.grupo == 0 && ((p.indice >= 3 && p.indice <= 6) || (p.indice >= 10 && p.indice <= 27)))
      cmdActualiza->setEnabled(false);
    const PassoActualizacao passo = PassosSerie2::paraEmpresa(p, ClsAppContexto::atual().AppEmpNSS());
    // The shared object's steps write their log through its events.
    if (doObjecto(m_kind, p.indice)) {
      if (correObjecto(p))
        continue;
      // Steps 39, 40, 48 and 62 are newer ones: the run stops, told by the closing notice alone (the log has why).
      parou = true;
      Barra->setVisible(false);
      break;
    }
    // A step shows its statements on the bar, against the length it gives
    // (the first series' and the second's older steps); an older step
    // without a length shows no bar.
    const MotorActualizacao::Resultado r =
        m_kind == DatabaseKind::CompanyYear && (p.indice == 57 || p.indice == 58) ? correDeclaracao(cn, p.indice)
        : p.grupo == 0 && p.barra == 0 ? MotorActualizacao::executa(cn, catalogo(), passo)
                                       : corre(cn, passo);
    if (!r.ok) {
      // The newer group's failure goes to the log as the reporter's lines; an
      // older step tells its own in its dialog alone. The closing notice says why.
      if (p.grupo != 0)
        for (const QString &linha : linhasFalha(p, r))
          escreveLinha(linha);
      // A newer step stops the run, told by the closing notice alone; the older
      // steps' failures are named in it, one a line.
      if (p.grupo != 0) {
        parou = true;
        Barra->setVisible(false);
        break;
      }
      if (!falhas.isEmpty())
        falhas += QLatin1Char('\n');
      falhas += QStringLiteral("Passo %1 «%2»: %3").arg(p.indice).arg(p.legenda, r.erro);
      // An older step tells its failure in its own words, its bar left as it
      // stood, and the run goes on with the next ticked step: each step is
      // whole or not at all, and one that needs what a failed one makes finds
      // it missing and fails alone.
      QApplication::restoreOverrideCursor();
      falhaPropria(p, r);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      continue;
    }
    // A newer step ends its line with "Ok!"; an older one writes nothing to
    // the log (its line stays at the caption and "...", the next step's
    // separator following it) and tells its outcome in its own notice.
    if (p.grupo != 0)
      escreveLinha(QStringLiteral("Ok!"));
    // An older step's own notice, once what it did is committed, over its
    // bar as the step left it; the bar goes once the notice is answered.
    if (!p.concluido.isEmpty()) {
      QApplication::restoreOverrideCursor();
      CV2004RotinasBase::Mensagem(p.concluido, CV2004RotinasBase::TituloMensagem(), p.tipoConcluido, 0, this);
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The 2006 census columns there, made now or found on a repeat: their lists are offered at once, over the
    // main window, the bar standing as the step left it until the update is done.
    if (p.indice == 43 &&
        CV2004RotinasBase::Mensagem(QStringLiteral("Actualizar dados QP. 2006?"), QStringLiteral("QPessoal 2006"), 3, 0,
                                    JanelaPrincipal::atual())) {
      repaint();
      ActualizarTabelasQP2006();
    }
    Barra->setVisible(false);
  }
  QApplication::restoreOverrideCursor();
  if (parou)
    CV2004RotinasBase::Mensagem(QStringLiteral("Erros: Verifice os resultados do processo"), kTituloAviso, 1, 0, this);
  else if (falhas.isEmpty())
    CV2004RotinasBase::Mensagem(QStringLiteral("Processo concluído com sucesso."), kTituloAviso, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("Erros: Verifice os resultados do processo\n") + falhas, kTituloAviso, 1,
                                0, this);
  AvaliarActualizacoes();
  return !parou && falhas.isEmpty();
}

// The main database's steps each tell their own outcome and never stop the
// others: each runs in a transaction of its own, and one that needs what a
// failed one makes finds it missing under its own lock and fails alone.
DbConnection *frmActBD::reabre(const DbTimeouts &tempos, QString &porque) {
  if (AdoCn)
    return AdoCn;
  // The connection there goes only once the new one is open.
  const Sessao &s = Sessao::atual();
  std::unique_ptr<DbConnection> nova =
      DbConnection::open(m_kind == DatabaseKind::CompanyYear ? s.LigacaoAno : s.LigacaoPrincipal, tempos, &porque);
  if (!nova)
    return nullptr;
  m_cn = std::move(nova);
  return m_cn.get();
}

bool frmActBD::actualizaPrincipal(DbConnection &cn) {
  cmdActualiza->setEnabled(false);
  bool todos = true;
  DbConnection *actual = &cn;
  for (const PassoActualizacao &p : PassosActualizacao::de(m_kind)) {
    QCheckBox *c = m_caixas.value(p.indice);
    if (!c->isEnabled() || c->isHidden() || !c->isChecked())
      continue;
    // The running step's caption stands over its box until its own notice is answered.
    mostraEmCurso(c, true);
    const auto repoe = qScopeGuard([this, c] { mostraEmCurso(c, false); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MotorActualizacao::Resultado r;
    // The printer, company and listing-form steps open the connection anew:
    // 120 s for the first two, the configured time-outs for the third. One
    // that cannot be opened fails the step's structure.
    DbConnection *passo = actual;
    if (p.indice >= 2 && p.indice <= 4) {
      if (p.indice < 4)
        repaint();
      QString porque;
      passo = reabre(p.indice < 4 ? DbTimeouts{120, 120} : Qvt2004Principal::TemposLigacao(), porque);
      if (passo)
        actual = passo;
      else {
        r.fase = MotorActualizacao::Fase::Criar;
        r.erro = porque;
      }
    }
    if (doObjecto(m_kind, p.indice)) {
      // The view, list and chart steps tell a failure through the object's error event.
      todos = correObjecto(p) && todos;
      QApplication::restoreOverrideCursor();
      continue;
    }
    if (passo)
      r = corre(*passo, p);
    QApplication::restoreOverrideCursor();
    // The bar stays through the step's own notice; after a failure it stays as it was.
    if (r.ok) {
      if (const QString texto = concluidoPrincipal(p.indice); !texto.isEmpty())
        // Steps 0 and 1 say it in a plain box (no sign), the others under the information sign.
        CV2004RotinasBase::Mensagem(texto, CV2004RotinasBase::TituloMensagem(), p.indice < 2 ? 0 : 1, 0, this);
      Barra->setVisible(false);
      continue;
    }
    todos = false;
    // Steps 0 and 1 tell a failure of their indexes in a notice of their own.
    if (p.indice < 2 && r.fase == MotorActualizacao::Fase::Modificar) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Problemas ao modificar a estrutura das Tabelas."),
                                  QStringLiteral("Actualizar Dados MASTER"), 1, 0, this);
      continue;
    }
    // Steps 0 to 3 name the phase; step 4 also the statement.
    QString texto = MotorActualizacao::textoFase(r.fase, true);
    if (p.indice < 4)
      texto = texto.trimmed().chopped(1) + QLatin1Char('.');
    else
      texto += r.instrucao;
    CV2004RotinasBase::MostraErro(texto, 0, 0, r.erro);
  }
  AvaliarActualizacoes();
  return todos;
}
