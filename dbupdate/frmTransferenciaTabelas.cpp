/*
 * Drives the dialog that copies ticked tables between the working year's database and a file, with
 * the direction fixed at construction. When exporting, the list is filled from the year on the
 * first show; when importing, it is filled from the file once one is chosen. Choosing a file sets
 * m_ficheiro, and actualizaBotoes lets a run start only when that path is set and at least one row
 * is ticked. Executa then opens what it needs and hands the copying to TransferenciaTabelas, which
 * reports back through callbacks. The window keeps its connections and the temporary copy of an
 * Access file in members, and an AdoCn given by the opener takes the place of its own connection
 * to the year.
 */
#include "frmTransferenciaTabelas.h"

#include "TransferenciaTabelas.h"
#include "core/CV2004RotinasForms.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {
constexpr int AjudaExportar = 10098;
constexpr int AjudaImportar = 10099;
// Title of the export's completion notice and of an import's copy failures; the opposite cases
// take the window's own title.
const QString kCorvalume = QStringLiteral("Corvalume");

// A mode picture that a click acts on.
class ImagemModo : public QLabel {
public:
  // The label takes its fixed size from the picture, so it needs no layout to be visible at full
  // size.
  ImagemModo(const QString &nome, const QPixmap &p, std::function<void()> clique, QWidget *pai)
      : QLabel(pai), m_clique(std::move(clique)) {
    setObjectName(nome);
    setPixmap(p);
    setFixedSize(p.size());
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mousePressEvent(QMouseEvent *e) override {
    // Only the left button acts; the press is passed on to QLabel in either case.
    if (e->button() == Qt::LeftButton && m_clique)
      m_clique();
    QLabel::mousePressEvent(e);
  }

private:
  std::function<void()> m_clique;
};

// Replace: a red disc with a white cross (the year's rows go first); append:
// a green disc with a white plus.
QPixmap imagemModo(bool substituir) {
  QPixmap p(24, 24);
  // A new pixmap's contents are undefined until filled, and the corners outside the disc must stay
  // see-through.
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(substituir ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x9d, 0x3a));
  // The disc leaves a margin of one pixel on each side of the 24 by 24 picture, so its smoothed
  // edge is not cut off.
  g.drawEllipse(QRectF(1, 1, 22, 22));
  g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  if (substituir) {
    g.drawLine(QPointF(8, 8), QPointF(16, 16));
    g.drawLine(QPointF(16, 8), QPointF(8, 16));
  } else {
    g.drawLine(QPointF(12, 6.5), QPointF(12, 17.5));
    g.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
  }
  return p;
}
} // namespace

// Builds the widgets for one direction: btNewFile exists only in the export, ImgDelete and ImgAdd
// only in the import, and each stays null in the other, which later code tests for. No database is
// touched here, as the opener can still set AdoCn and the time-outs before the window shows.
frmTransferenciaTabelas::frmTransferenciaTabelas(Sentido sentido, QWidget *parent)
    : QDialog(parent), m_sentido(sentido) {
  const bool exp = sentido == Sentido::Exportar;
  setObjectName(exp ? QStringLiteral("frm2004TabExp") : QStringLiteral("frm2004TabImp"));
  setModal(true);
  CV2004RotinasForms::AjudaDaJanela(this, exp ? AjudaExportar : AjudaImportar);
  auto *l = new QVBoxLayout(this);
  auto *linhaFicheiro = new QHBoxLayout;
  btFile = new QPushButton(QStringLiteral("Escolher Ficheiro"), this);
  btFile->setObjectName(QStringLiteral("btFile"));
  lblFile = new QLabel(this);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  linhaFicheiro->addWidget(btFile);
  if (exp) {
    // A new file (made at once, empty), or an existing one whose tables are ticked.
    btNewFile = new QToolButton(this);
    btNewFile->setObjectName(QStringLiteral("btNewFile"));
    btNewFile->setText(QStringLiteral("+"));
    btNewFile->setToolTip(QStringLiteral("Criar Ficheiro do Tipo Microsoft Access"));
    linhaFicheiro->addWidget(btNewFile);
  }
  linhaFicheiro->addWidget(lblFile, 1);
  l->addLayout(linhaFicheiro);
  if (!exp)
    l->addWidget(new QLabel(QStringLiteral("Ficheiro de base de dados (*.db) ou de Access (*.mdb, só leitura)"), this));
  Listtabelas = new QListWidget(this);
  Listtabelas->setObjectName(QStringLiteral("Listtabelas"));
  Listtabelas->setMinimumSize(360, 280);
  l->addWidget(Listtabelas);
  auto *sel = new QHBoxLayout;
  btSel0 = new QPushButton(QStringLiteral("Selecionar Tudo"), this);
  btSel0->setObjectName(QStringLiteral("btSel_0"));
  btSel1 = new QPushButton(QStringLiteral("Anular Seleccção"), this);
  btSel1->setObjectName(QStringLiteral("btSel_1"));
  sel->addWidget(btSel0);
  sel->addWidget(btSel1);
  if (!exp) {
    // The two pictures at one spot, the same left and top: the one of the mode is shown.
    auto *lugar = new QWidget(this);
    // Each picture stands for the mode in force, so a click on it asks for the opposite one: the
    // replace picture switches to adding, the add picture back to replacing.
    ImgDelete = new ImagemModo(
        QStringLiteral("ImgDelete"), imagemModo(true), [this] { setSubstituir(false); }, lugar);
    ImgAdd = new ImagemModo(
        QStringLiteral("ImgAdd"), imagemModo(false), [this] { setSubstituir(true); }, lugar);
    ImgAdd->move(ImgDelete->pos());
    // The holder has no layout to give it a size, so it takes that of the pictures, which are
    // equally large.
    lugar->setFixedSize(ImgDelete->size());
    sel->addWidget(lugar);
  }
  sel->addStretch();
  l->addLayout(sel);
  LBLtAB = new QLabel(QStringLiteral(" ..."), this);
  LBLtAB->setObjectName(QStringLiteral("LBLtAB"));
  l->addWidget(LBLtAB);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  l->addWidget(Barra);
  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(exp ? QStringLiteral("Exportar Tabelas") : QStringLiteral("Importar Tabelas"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);
  // Sets the starting mode and hides the picture that does not apply. In the export there are no
  // pictures and only the flag is set.
  setSubstituir(true);
  // Has to come after OKButton and both selection buttons are created, because it uses all three.
  // With no file chosen yet it disables them.
  actualizaBotoes();
  // Ticks changed by code raise this signal too, so Marca and the clearing button need no refresh
  // of their own.
  connect(Listtabelas, &QListWidget::itemChanged, this, [this] { actualizaBotoes(); });
  connect(btSel0, &QPushButton::clicked, this, [this] { Marca(); });
  connect(btSel1, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < Listtabelas->count(); ++i)
      Listtabelas->item(i)->setCheckState(Qt::Unchecked);
  });
  connect(OKButton, &QPushButton::clicked, this, [this] { Executa(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // A dialog given up forgets the file chosen before; the import's path
  // stays shown, its list emptied.
  auto esquece = [this, exp] {
    // The empty path is what makes actualizaBotoes disable the run and selection buttons below.
    m_ficheiro.clear();
    m_origem.reset();
    if (exp)
      lblFile->clear();
    else
      Listtabelas->clear();
    actualizaBotoes();
  };
  connect(btFile, &QPushButton::clicked, this, [this, exp, esquece] {
    QString caminho, titulo;
    QString filtro = exp ? QStringLiteral("Base de dados (*.db)|*.db")
                         : QStringLiteral("Base de dados (*.db)|*.db|Ficheiro de Access(*.mdb)|*.mdb");
    int indice = 1, opcoes = 0;
    bool soLeitura = false;
    // Disabled only while the file dialog is up, and enabled again whether a file was picked or
    // not.
    btFile->setEnabled(false);
    const bool escolhido =
        CV2004CommonDlg::DialogoAbrir(caminho, titulo, true, true, soLeitura, true, filtro, indice, QString(),
                                      QStringLiteral("Escolher Ficheiro"), QStringLiteral("db"), this, opcoes);
    btFile->setEnabled(true);
    if (escolhido)
      EscolheFicheiro(caminho);
    else
      esquece();
  });
  if (btNewFile)
    connect(btNewFile, &QToolButton::clicked, this, [this, esquece] {
      QString caminho, titulo;
      QString filtro = QStringLiteral("Base de dados (*.db)|*.db");
      int indice = 1, opcoes = 0;
      if (CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                         QStringLiteral("Criar Ficheiro do Tipo Microsoft Access"),
                                         QStringLiteral("db"), this, opcoes))
        NovoFicheiro(caminho);
      else
        esquece();
    });
}

frmTransferenciaTabelas::~frmTransferenciaTabelas() = default;

// Registers one factory per direction, under the same names the constructor gives the window as
// object name. Each call makes a new window owned by the parent passed in.
void frmTransferenciaTabelas::Regista() {
  RegistoJanelas::regista(QStringLiteral("frm2004TabExp"), [](QWidget *pai) -> QWidget * {
    return new frmTransferenciaTabelas(Sentido::Exportar, pai);
  });
  RegistoJanelas::regista(QStringLiteral("frm2004TabImp"), [](QWidget *pai) -> QWidget * {
    return new frmTransferenciaTabelas(Sentido::Importar, pai);
  });
}

// Keeps the flag and the visible picture in step, so it is the one place to change the mode.
// Executa reads the flag when an import starts.
void frmTransferenciaTabelas::setSubstituir(bool s) {
  m_substituir = s;
  if (ImgDelete && ImgAdd) {
    ImgDelete->setVisible(s);
    ImgAdd->setVisible(!s);
  }
}

// The first show does the loading, before the window appears, so that AdoCn and the time-outs set
// after construction are taken into account. Later shows go straight to QDialog.
void frmTransferenciaTabelas::setVisible(bool visivel) {
  if (visivel && !m_carregado) {
    // Set before the loading is tried, so a list that could not be read is not tried again when
    // the window is shown once more.
    m_carregado = true;
    // The caption names the year's database as its connection text gives it.
    QString base;
    if (AdoCn)
      base = AdoCn->databaseName();
    else
      CV2004RotinasBase::BaseDaLigacao(Sessao::atual().LigacaoAno, base);
    setWindowTitle(
        base + QStringLiteral(" - ") +
        (m_sentido == Sentido::Exportar ? QStringLiteral("Exportar Tabelas ") : QStringLiteral("Importar Tabelas ")));
    // The import connects only when it runs.
    if (m_sentido == Sentido::Exportar) {
      // Null when the connection cannot be opened, and ligacao has then already told the user.
      // That is why the message below asks for cn as well.
      DbConnection *cn = ligacao();
      QStringList nomes;
      QString erro;
      const bool lidas = cn && TransferenciaTabelas::tabelas(*cn, nomes, erro);
      if (!lidas) {
        btFile->setEnabled(false);
        lblFile->setText(QStringLiteral("LIGAÇÃO À BASE DADOS NÃO ESTABELECIDA"));
      }
      // The list that cannot be read is told (a connection that failed was told as it opened).
      if (cn && !lidas)
        CV2004RotinasBase::Mensagem(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1, 0, this);
      for (const QString &n : nomes) {
        auto *it = new QListWidgetItem(n, Listtabelas);
        // Giving the item a check state is what makes its check box appear, even though the state
        // is unchecked.
        it->setCheckState(Qt::Unchecked);
      }
    }
    actualizaBotoes();
  }
  QDialog::setVisible(visivel);
}

// Decides the two time-outs separately. For example, with ConnectionTimeConn at 300 and
// ConnectionTimeCmd at 100, both directions connect with 300; for commands the import takes 240
// and the export the program's value.
DbTimeouts frmTransferenciaTabelas::Tempos() const {
  const DbTimeouts programa = Qvt2004Principal::TemposLigacao();
  const bool imp = m_sentido == Sentido::Importar;
  return DbTimeouts{ConnectionTimeConn >= 240 ? ConnectionTimeConn : (imp ? 240 : programa.connectSeconds),
                    ConnectionTimeCmd >= 240 ? ConnectionTimeCmd : (imp ? 240 : programa.commandSeconds)};
}

namespace {
// Goes by the last extension alone, in either case: "dados.MDB" counts as an Access file,
// "dados.mdb.db" does not. The contents are not looked at.
bool ehAccess(const QString &caminho) {
  return QFileInfo(caminho).suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Unlike ligacao, it shows no message and leaves the reason in erro for the caller to tell.
// Pointers obtained earlier from m_cn are invalid after this call; an AdoCn is returned untouched.
DbConnection *frmTransferenciaTabelas::reabre(QString &erro) {
  if (AdoCn)
    return AdoCn;
  // Closes the old connection before the new one is opened; with the assignment alone, both would
  // be open at once for a moment.
  m_cn.reset();
  m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Tempos(), &erro);
  return m_cn.get();
}

// A file database is opened where it is, while an Access file is first read into importacao.db in
// a temporary directory and that copy is opened. Null means either step failed, with the reason in
// erro.
std::unique_ptr<DbConnection> frmTransferenciaTabelas::abreOrigem(const QString &caminho, QString &erro) {
  QString base = caminho;
  if (ehAccess(caminho)) {
    // Held in a member because the copy must outlast this call. Replacing it deletes the previous
    // directory with its copy, so callers reset m_origem first, as it may still have that copy
    // open.
    m_temp = std::make_unique<QTemporaryDir>();
    base = m_temp->filePath(QStringLiteral("importacao.db"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool lido = TransferenciaTabelas::leAccess(caminho, base, erro);
    // Restored before the result is tested, so a failed read does not leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!lido)
      return nullptr;
  }
  return TransferenciaTabelas::abreFicheiro(base, false, erro);
}

// Opens the connection on first use and keeps it. A failure is told here and leaves m_cn null, so
// the next call tries again.
DbConnection *frmTransferenciaTabelas::ligacao() {
  if (AdoCn)
    return AdoCn;
  if (!m_cn) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Tempos(), &erro);
    if (!m_cn) {
      QString m = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  return m_cn.get();
}

// The names come in the order of the list, not in the order they were ticked.
QStringList frmTransferenciaTabelas::marcadas() const {
  QStringList r;
  for (int i = 0; i < Listtabelas->count(); ++i)
    if (Listtabelas->item(i)->checkState() == Qt::Checked)
      r << Listtabelas->item(i)->text();
  return r;
}

// Must be called after each change to m_ficheiro; changes of ticks reach it through itemChanged.
void frmTransferenciaTabelas::actualizaBotoes() {
  const bool comFicheiro = !m_ficheiro.isEmpty();
  btSel0->setEnabled(comFicheiro);
  btSel1->setEnabled(comFicheiro);
  OKButton->setEnabled(comFicheiro && !marcadas().isEmpty());
}

// Only adds ticks and leaves the other rows as they were. Names are matched without regard to
// case, and names absent from the list are ignored.
void frmTransferenciaTabelas::Marca(const QStringList &tabelas) {
  for (int i = 0; i < Listtabelas->count(); ++i)
    if (tabelas.isEmpty() || tabelas.contains(Listtabelas->item(i)->text(), Qt::CaseInsensitive))
      Listtabelas->item(i)->setCheckState(Qt::Checked);
}

// Returns true when the file was refused, so callers stop on true. They empty m_ficheiro
// beforehand, which is why the refresh here leaves the run disabled.
bool frmTransferenciaTabelas::recusaAccess(const QString &caminho) {
  if (!ehAccess(caminho))
    return false;
  CV2004RotinasBase::Mensagem(
      QStringLiteral("NÃO É POSSÍVEL ESCREVER UM FICHEIRO DE ACCESS: ESCOLHA UM FICHEIRO DE BASE DE DADOS (*.db)."),
      windowTitle(), 1, 0, this);
  lblFile->clear();
  actualizaBotoes();
  return true;
}

bool frmTransferenciaTabelas::NovoFicheiro(const QString &caminho) {
  m_ficheiro.clear();
  lblFile->setText(caminho);
  if (recusaAccess(caminho))
    return false;
  QString erro;
  QStringList nomes;
  // Made when missing; one there already is left as it is and its tables ticked.
  auto c = TransferenciaTabelas::abreFicheiro(caminho, !QFileInfo::exists(caminho), erro);
  if (!c) {
    QString m = QStringLiteral("FALHA AO CRIAR FICHEIRO DE ACCESS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    lblFile->clear();
    actualizaBotoes();
    return false;
  }
  // Chosen as soon as it opens: if its tables cannot be read below, that is told, but the file
  // stays chosen and the result is still true.
  m_ficheiro = caminho;
  if (!TransferenciaTabelas::tabelas(*c, nomes, erro)) {
    QString m = QStringLiteral("Falha ao Ler tabelas");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  } else {
    // Leaves out Access system tables, whose names start with MSys, such as MSysObjects.
    nomes.erase(std::remove_if(nomes.begin(), nomes.end(),
                               [](const QString &n) { return n.left(4).toUpper() == QLatin1String("MSYS"); }),
                nomes.end());
    // An empty list would make Marca tick every row, so a newly made file, which has no tables,
    // must not reach it.
    if (!nomes.isEmpty())
      Marca(nomes);
  }
  actualizaBotoes();
  Listtabelas->setFocus();
  return true;
}

// The export only notes the path, without opening the file. The import has to read the file to
// fill its list and accepts it only when that works.
bool frmTransferenciaTabelas::EscolheFicheiro(const QString &caminho) {
  m_ficheiro.clear();
  m_origem.reset();
  lblFile->setText(caminho);
  if (m_sentido == Sentido::Exportar) {
    // An existing file: nothing is ticked.
    if (recusaAccess(caminho))
      return false;
    m_ficheiro = caminho;
    actualizaBotoes();
    Listtabelas->setFocus();
    return true;
  }
  // Emptied before the file is read, so after a failure no tables of the previous file remain on
  // show.
  Listtabelas->clear();
  QString erro;
  // The file is read for its tables only; the run opens it anew.
  auto ficheiro = abreOrigem(caminho, erro);
  QStringList nomes;
  // Tables are read only if the file opened, so erro holds the reason of whichever step failed.
  const bool lidas = ficheiro && TransferenciaTabelas::tabelas(*ficheiro, nomes, erro);
  ficheiro.reset();
  if (!lidas) {
    QString m = QStringLiteral("Falha ao Ler ficheiro");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    actualizaBotoes();
    return false;
  }
  for (const QString &n : nomes) {
    if (n.left(4).toUpper() == QLatin1String("MSYS"))
      continue;
    auto *it = new QListWidgetItem(n, Listtabelas);
    it->setCheckState(Qt::Unchecked);
  }
  // Set only once the list is filled. Until then the path is empty and the signals raised by the
  // new rows cannot enable the run.
  m_ficheiro = caminho;
  actualizaBotoes();
  Listtabelas->setFocus();
  return true;
}

// Runs the copy and returns true only when it was complete. Without a file or a ticked table it
// returns false with no message.
bool frmTransferenciaTabelas::Executa() {
  const bool exp = m_sentido == Sentido::Exportar;
  const QStringList tabelas = marcadas();
  if (m_ficheiro.isEmpty() || tabelas.isEmpty())
    return false;
  // The import opens both connections anew: the year's, then the file's.
  DbConnection *cn = nullptr;
  if (!exp) {
    QString erro;
    // Closes the file of an earlier run before abreOrigem can replace the temporary directory it
    // may lie in.
    m_origem.reset();
    cn = reabre(erro);
    // Tried only when the year's connection opened, so the message below gives the reason of the
    // first failure.
    if (cn)
      m_origem = abreOrigem(m_ficheiro, erro);
    if (!cn || !m_origem) {
      QString m = QStringLiteral("FALHA NA LIGAÇÃO AO DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return false;
    }
  }
  // The export's file went away since it was chosen: none is made in its place.
  if (exp && !QFileInfo::exists(m_ficheiro)) {
    QString m = QStringLiteral("FALHA AO LIGAR AOS DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, QStringLiteral("O FICHEIRO %1 NÃO EXISTE.").arg(m_ficheiro));
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto mostra = [this](const QString &tabela) {
    LBLtAB->setText(tabela);
    LBLtAB->repaint();
  };
  // Each failed table is told at its turn: the copy's reason, or the failure
  // to reach the table; the run then goes on with the next one.
  const auto falhou = [this, exp](const TransferenciaTabelas::Resultado::Falha &f) {
    // Takes the wait cursor off while the message is up and puts it back before returning, so the
    // restore after the run still finds exactly one to remove.
    QApplication::restoreOverrideCursor();
    if (f.daCopia) {
      CV2004RotinasBase::Mensagem(f.motivo, exp ? windowTitle() : kCorvalume, exp ? 1 : 4, 0, this);
    } else {
      QString m = exp ? QStringLiteral("FALHA AO EXPORTAR TABELA") : QStringLiteral("FALHA AO IMPORTAR TABELA");
      CV2004RotinasBase::MostraErro(m, 0, 0, f.tabela + QStringLiteral(": ") + f.motivo);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  // The export's year connection is opened anew once the file is emptied.
  const auto ano = [this](QString &erro) { return reabre(erro); };
  // Only the chosen branch is evaluated: cn and m_origem are null-checked above for the import,
  // while in the export cn stays null and is not used.
  const TransferenciaTabelas::Resultado r =
      exp ? TransferenciaTabelas::exporta(ano, m_ficheiro, tabelas, Barra, mostra, falhou)
          : TransferenciaTabelas::importa(*cn, *m_origem, tabelas, m_substituir, Barra, mostra, falhou);
  QApplication::restoreOverrideCursor();
  // A reason in paragem means the run stopped as a whole, and the title tells a failure while
  // emptying the file from one while connecting. Failures of single tables came through falhou
  // instead.
  if (!r.paragem.isEmpty()) {
    // Nothing was copied: no completion notice.
    QString m = r.naLimpeza ? QStringLiteral("FALHA AO LIMPAR FICHEIRO DE ACCESS")
                : exp       ? QStringLiteral("FALHA AO LIGAR AOS DADOS")
                            : QStringLiteral("FALHA NA LIGAÇÃO AO DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, r.paragem);
    return false;
  }
  // The notice closes every run that got to its tables, failed ones included.
  if (exp)
    CV2004RotinasBase::Mensagem(QStringLiteral("EXPORTAÇÃO DE TABELAS CONCLUÍDA"), kCorvalume, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"), windowTitle(), 1, 0, this);
  // The notice above appears even when some tables failed; the return value is what tells the
  // caller the difference.
  return r.completo();
}
