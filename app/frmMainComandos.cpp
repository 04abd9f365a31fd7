#include "app/frmMain.h"
#include "app/frmMainApoio.h"

#include "core/Sessao.h"
#include "dbupdate/frmActEuro.h"
#include "forms/RegistoJanelas.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "shell/MenuArray.h"
#include "shell/frm2004GabSelAno.h"
#include "shell/frm2004GabSelEmp.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

// The commands of the main window's menus and toolbar: opening windows, its own commands, help and the window menu.

using namespace frmMainApoio;

namespace {

QString chaveSistema() {
  return AppSettings::installationKey(QStringLiteral("UtilizadorSistema"), QStringLiteral("VIRI")).toUpper();
}
QString chaveServico() {
  return AppSettings::installationKey(QStringLiteral("UtilizadorServico"), QStringLiteral("ZAVAD")).toUpper();
}

} // namespace

// ---------------------------------------------------------------- commands

QWidget *frmMain::abreJanela(const QString &classe, Modo modo, const std::function<void(QWidget *)> &antes,
                             const QString &textoFalha) {
  const bool partilhada =
      modo == Modo::PartilhadoFilho || modo == Modo::PartilhadoModal || modo == Modo::PartilhadoLivre;
  QWidget *w = partilhada ? m_partilhadas.value(classe).data() : nullptr;
  if (w && !RegistoJanelas::permitido(classe)) {
    aviso(this, RegistoJanelas::TextoSemPermissao(), 4);
    return nullptr;
  }
  const bool nova = !w;
  // A kept window shown again has what it needs afresh, or is reported as a new one that cannot be built.
  if (QString porque; !nova && !RegistoJanelas::reabre(classe, w, porque)) {
    mostraErro(textoFalha.isEmpty() ? QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ") : textoFalha, 0, porque);
    return nullptr;
  }
  try {
    if (nova) {
      w = RegistoJanelas::abre(classe, this);
      if (!w)
        return nullptr;
      if (partilhada)
        m_partilhadas.insert(classe, w);
    }
    if (antes)
      antes(w);
    // A new window that told why it cannot be built opens nothing.
    if (nova && w->property("qv_naoAbre").toBool()) {
      if (partilhada)
        m_partilhadas.remove(classe);
      delete w;
      return nullptr;
    }
    switch (modo) {
    case Modo::NovoFilho:
    case Modo::PartilhadoFilho: {
      if (nova) {
        w->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
        w->installEventFilter(fechoMoldura(sub));
        w->installEventFilter(medidaMoldura(sub));
      }
      QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
      if (sub) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
      }
      w->show();
      if (sub)
        ajustaMoldura(sub);
      break;
    }
    case Modo::NovoModal:
    case Modo::PartilhadoModal:
      if (auto *d = qobject_cast<QDialog *>(w)) {
        d->exec();
      } else {
        w->setWindowFlag(Qt::Window, true);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
      }
      if (modo == Modo::NovoModal && !w->isVisible()) {
        w->deleteLater();
        return nullptr;
      }
      break;
    case Modo::NovoLivre:
    case Modo::PartilhadoLivre:
      w->setWindowFlag(Qt::Window, true);
      if (nova)
        w->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
      w->show();
      w->raise();
      w->activateWindow();
      break;
    default:
      break;
    }
  } catch (const std::exception &ex) {
    mostraErro(textoFalha.isEmpty() ? QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ") : textoFalha, 0,
               QString::fromUtf8(ex.what()));
    return nullptr;
  }
  return w;
}

void frmMain::clicaMenu(const QString &nomeArray, int indice) {
  const MenuTabela::Entrada *d = MenuTabela::entrada(nomeArray, indice);
  MenuArray *arr = array(nomeArray);
  const MenuTabela::Array *def = MenuTabela::array(nomeArray);
  if (!d || d->modo == Modo::Tag) {
    // User arrays and the working menus hand the item's tag on; the other arrays do nothing.
    if ((!def || def->tagPorOmissao) && arr && arr->item(indice)) {
      QString tag = MenuArray::Tag(arr->item(indice));
      ExecutarOpcaoMenu(tag);
    }
    return;
  }
  executa(*d);
}

void frmMain::executa(const MenuTabela::Entrada &d) {
  const QString alvo = QString::fromLatin1(d.alvo ? d.alvo : "");
  switch (d.modo) {
  case Modo::NovoFilho:
  case Modo::NovoModal:
  case Modo::NovoLivre:
  case Modo::PartilhadoFilho:
  case Modo::PartilhadoModal:
  case Modo::PartilhadoLivre:
    abreJanela(alvo, d.modo);
    break;
  case Modo::Listagem:
    listagemMenu(d.numero);
    break;
  case Modo::Especial:
    especial(alvo);
    break;
  case Modo::Ajuda:
    ajudaTopico(d.numero);
    break;
  default:
    break;
  }
}

void frmMain::listagemMenu(int numero) {
  if (!ActivaListagem(numero))
    aviso(this, QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº ") + QString::number(numero));
}

void frmMain::especial(const QString &nome) {
  const Estado e = estado();
  // The main window's own commands, by the name the menu table gives them.
  const std::pair<const char *, std::function<void()>> comandos[] = {
      {"ANO", [this] { mudaAnoEmpresa(QStringLiteral("frm2004GabSelAno")); }},
      {"EMPRESA", [this] { mudaAnoEmpresa(QStringLiteral("frm2004GabSelEmp")); }},
      {"EMAIL", [this] { EnviarEmail(); }},
      {"SAIR", [this] { close(); }},
      {"RU", [this] { ExportarRelatorioUnico(); }},
      {"EDITPAGINA",
       [this] {
         abreJanela(QStringLiteral("Frm2004EditPagina"), Modo::NovoLivre,
                    [](QWidget *w) { w->setProperty("TipoDoc", QVariant::fromValue<qint16>(10)); });
       }},
      {"ACTBD",
       [this, &e] {
         abreJanela(e.AppLigacao ? QStringLiteral("frmActBD") : QStringLiteral("frmActBDMaster"), Modo::NovoModal);
       }},
      {"TABIMP", [this] { dialogoImportacao(QStringLiteral("frm2004TabImp")); }},
      {"TABEXP", [this] { dialogoImportacao(QStringLiteral("frm2004TabExp")); }},
      {"IRSANO", [this] { tabelasIRSAno(); }},
      {"IRSANTIGO",
       [this] {
         if (Sessao::atual().PaisInstalacao != QLatin1String("AO"))
           abreJanela(QStringLiteral("frmTabIRS"), Modo::NovoFilho);
       }},
      {"ABSENTISMO",
       [this] {
         if (!ActivaListagem(19000))
           abreJanela(QStringLiteral("frmImpResumoFaltas"), Modo::NovoFilho);
       }},
      {"mnuGeralSenha",
       [this, &e] {
         abreJanela(QStringLiteral("frm2004GabAltSenha"), Modo::NovoModal,
                    [e](QWidget *w) { w->setWindowTitle(QStringLiteral("MODIFICAR SENHA DE ") + e.nome); });
       }},
      {"HELP", [this, &e] { ajudaOuConversao(e); }},
      {"CASCATA", [this] { arrumaJanelas(0); }},
      {"HORIZONTAL", [this] { arrumaJanelas(1); }},
      {"VERTICAL", [this] { arrumaJanelas(2); }},
  };
  for (const auto &[chave, comando] : comandos)
    if (nome == QLatin1String(chave)) {
      comando();
      return;
    }
}

void frmMain::mudaAnoEmpresa(const QString &classe) {
  if (m_tag.toInt() > 0) {
    aviso(this, QStringLiteral("Tem de fechar todas as janelas activas."));
    return;
  }
  QWidget *w = RegistoJanelas::abre(classe, this);
  if (!w)
    return;
  if (auto *d = qobject_cast<QDialog *>(w))
    d->exec();
  bool ok = w->property("bOk").toBool();
  if (auto *a = qobject_cast<frm2004GabSelAno *>(w))
    ok = a->bOk();
  else if (auto *e = qobject_cast<frm2004GabSelEmp *>(w))
    ok = e->bOk();
  delete w;
  if (ok)
    AjustaMenus(false);
}

void frmMain::ajudaTopico(int topico) {
  QString ficheiro;
  CV2004RotinasBase::MostraAjuda(this, topico, ficheiro);
}

void frmMain::dialogoImportacao(const QString &classe) {
  const QString antes = DialogService::currentHelpFile();
  DialogService::setCurrentHelpFile(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("CVImpTab.chm")));
  abreJanela(classe, Modo::NovoModal);
  DialogService::setCurrentHelpFile(antes);
}

void frmMain::tabelasIRSAno() {
  if (Sessao::atual().PaisInstalacao == QLatin1String("AO"))
    return;
  const int ano = int(numeroInicial(estado().Ano));
  const QString classe = ano >= 2024   ? QStringLiteral("frmTabIRS_2024")
                         : ano == 2023 ? QStringLiteral("frmTabIRS2S")
                                       : QStringLiteral("frmTabIRS");
  abreJanela(classe, Modo::NovoFilho);
}

void frmMain::clicaBotao(const QString &chave) {
  // A key not in the table does nothing.
  if (const MenuTabela::Entrada *b = MenuTabela::botao(chave))
    executa(*b);
}

void frmMain::ajudaOuConversao(const Estado &e) {
  const QString codigo = e.Codigo.toUpper();
  // The installation's service code, in any year.
  const bool servico = !codigo.isEmpty() && codigo == chaveServico();
  const bool dono = !codigo.isEmpty() && codigo == chaveSistema() && e.Moeda == 0;
  // The built-in codes name who is offered the conversion; the window asks no right.
  if (!servico && !dono) {
    ajudaTopico(0);
    return;
  }
  QWidget *w = abreJanela(QStringLiteral("frmActEuro"), Modo::PartilhadoLivre);
  if (!w)
    return;
  // Closing it unloads it: its connection closes, and the next opening starts afresh.
  w->setAttribute(Qt::WA_DeleteOnClose);
  // A conversion done ends the program: the windows open hold the amounts as they were.
  if (auto *euro = qobject_cast<frmActEuro *>(w))
    connect(euro, &frmActEuro::Convertido, this, &frmMain::TerminaPrograma, Qt::UniqueConnection);
}

bool frmMain::TerminaPrograma() {
  m_mdi->closeAllSubWindows();
  QList<QPointer<QWidget>> livres;
  for (QWidget *w : findChildren<QWidget *>())
    if (w->isWindow() && w->isVisible())
      livres << w;
  for (const QPointer<QWidget> &w : std::as_const(livres))
    if (w)
      w->close();
  for (QMdiSubWindow *s : m_mdi->subWindowList())
    if (s->isVisible())
      return false;
  for (const QPointer<QWidget> &w : std::as_const(livres))
    if (w && w->isVisible())
      return false;
  m_terminado = true;
  close();
  return true;
}

void frmMain::arrumaJanelas(int modo) {
  if (modo == 0) {
    m_mdi->cascadeSubWindows();
    return;
  }
  QList<QMdiSubWindow *> janelas;
  for (QMdiSubWindow *s : m_mdi->subWindowList())
    if (s->isVisible() && !s->isMinimized())
      janelas.append(s);
  if (janelas.isEmpty())
    return;
  const QRect area = m_mdi->viewport()->rect();
  const int n = int(janelas.size());
  for (int i = 0; i < n; ++i) {
    QRect r;
    if (modo == 1) { // one above the other
      const int h = area.height() / n;
      r = QRect(0, i * h, area.width(), h);
    } else { // side by side
      const int w = area.width() / n;
      r = QRect(i * w, 0, w, area.height());
    }
    janelas[i]->showNormal();
    janelas[i]->setGeometry(r);
  }
}

void frmMain::listaJanelas() {
  for (QAction *a : std::as_const(m_listaJanelas))
    m_menuJanela->removeAction(a), a->deleteLater();
  m_listaJanelas.clear();
  const auto janelas = m_mdi->subWindowList();
  if (janelas.isEmpty())
    return;
  m_listaJanelas.append(m_menuJanela->addSeparator());
  int n = 1;
  for (QMdiSubWindow *s : janelas) {
    QAction *a = m_menuJanela->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->windowTitle()));
    a->setCheckable(true);
    a->setChecked(s == m_mdi->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, p = QPointer<QMdiSubWindow>(s)] {
      if (p)
        m_mdi->setActiveSubWindow(p);
    });
    m_listaJanelas.append(a);
  }
}
