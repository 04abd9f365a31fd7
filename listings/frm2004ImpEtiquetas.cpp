#include "frm2004ImpEtiquetas.h"

#include "ExecucaoListagem.h"

#include "ContextoImpressao.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/widgets/CaixaData.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const Legenda = "IMPRESSÃO EM MODO CARACTER";

bool envioPadrao(const QString &impressora, const QString &ficheiro, QString *erro) {
  QProcess p;
  p.start(QStringLiteral("lp"), {QStringLiteral("-d"), impressora, QStringLiteral("-o"), QStringLiteral("raw"),
                                 QStringLiteral("--"), ficheiro});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (erro)
      *erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return false;
  }
  return true;
}

frm2004ImpEtiquetas::EnviaImpressora &envio() {
  static frm2004ImpEtiquetas::EnviaImpressora e;
  return e;
}
} // namespace

void frm2004ImpEtiquetas::definirEnvio(EnviaImpressora e) {
  envio() = std::move(e);
}

frm2004ImpEtiquetas::Contexto frm2004ImpEtiquetas::ContextoSessao() {
  const Sessao &s = Sessao::atual();
  Contexto c;
  c.ligacao = s.LigacaoAno;
  c.tempos = DbTimeouts{s.TempoLigacao, s.TempoComando};
  c.pastaModelos = c.pastaSaida = s.PastaPrograma();
  c.empresa = ContextoImpressao::atual().AppEmpresa;
  c.formatoMoeda = ContextoImpressao::atual().FormatoMoeda;
  c.dataTrabalho = s.DataTrabalho;
  c.relogio = s.relogio;
  c.impressoras = QPrinterInfo::availablePrinterNames();
  return c;
}

frm2004ImpEtiquetas::frm2004ImpEtiquetas(const Contexto &ctx, int numero, const QString &nomeFile, QWidget *parent)
    : QWidget(parent), ctx_(ctx), numero_(numero), nome_(nomeFile) {
  setObjectName(QStringLiteral("frm2004ImpEtiquetas"));
  setWindowTitle(QString::fromUtf8(Legenda));
  setMinimumSize(8500 / 15, 6300 / 15);
  resize(minimumSize());
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  raiz->addWidget(TBar);
  auto *frMapa = new QWidget(this);
  frMapa->setObjectName(QStringLiteral("frMapa"));
  auto *lm = new QVBoxLayout(frMapa);
  lblTitulo = new QLabel(frMapa);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lm->addWidget(lblTitulo);
  frFiltro = new QWidget(frMapa);
  frFiltro->setObjectName(QStringLiteral("frFiltro"));
  lm->addWidget(frFiltro);
  lblMsg = new QLabel(QStringLiteral("LISTAGEM SEM PARÂMETROS"), frMapa);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->hide();
  lm->addWidget(lblMsg);
  auto *lo = new QGridLayout;
  NumCopias = new QDoubleSpinBox(frMapa);
  NumCopias->setObjectName(QStringLiteral("NumCopias"));
  NumCopias->setDecimals(0);
  NumCopias->setRange(-32768, 32767);
  NumCopias->setValue(1);
  DtEmi = new CaixaData(*ctx_.relogio, frMapa);
  DtEmi->setObjectName(QStringLiteral("DtEmi"));
  DtEmi->setCalendarPopup(true);
  lo->addWidget(new QLabel(QStringLiteral(" Nº Cópias :"), frMapa), 0, 0);
  lo->addWidget(NumCopias, 0, 1);
  lo->addWidget(new QLabel(QStringLiteral(" Emissão : "), frMapa), 0, 2);
  lo->addWidget(DtEmi, 0, 3);
  lm->addLayout(lo);
  auto *lb = new QHBoxLayout;
  const char *textos[3] = {"&Visualizar", "&Imprimir", "&Fechar"};
  for (int i = 0; i < 3; ++i) {
    botao_[i] = new QPushButton(QString::fromUtf8(textos[i]), frMapa);
    botao_[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    lb->addWidget(botao_[i]);
  }
  lm->addLayout(lb);
  raiz->addWidget(frMapa, 1, Qt::AlignCenter);

  const auto tecla = [this](const char *chave, const QString &texto, const std::function<void()> &f) {
    QAction *a = TBar->addAction(texto);
    a->setObjectName(QString::fromLatin1(chave));
    connect(a, &QAction::triggered, this, f);
  };
  const auto ver = [this] { GuardaDataEmissao(); };
  const auto imprime = [this] { Imprime(); };
  const auto fecha = [this] {
    GuardaDataEmissao();
    close();
  };
  tecla("VISUALIZAR", QStringLiteral("Visualizar"), ver);
  tecla("IMPRIMIR", QStringLiteral("Imprimir"), imprime);
  tecla("SAIR", QStringLiteral("Sair"), fecha);
  connect(botao_[0], &QPushButton::clicked, this, ver);
  connect(botao_[1], &QPushButton::clicked, this, imprime);
  connect(botao_[2], &QPushButton::clicked, this, fecha);

  modelo_ = ModeloCaracter::LerModelo(ctx_.pastaModelos, nome_);
  lblTitulo->setText(QStringLiteral(" Nº %1 - ").arg(numero_) + modelo_.NOME);
  botao_[1]->setEnabled(!modelo_.falhou);
  DtEmi->setDate(ctx_.dataTrabalho.isValid() ? ctx_.dataTrabalho : ctx_.relogio->hoje());
  CriaParametros();
}

void frm2004ImpEtiquetas::CriaParametros() {
  parametros_ = ModeloCaracter::CriaParametros(modelo_.SQL, ctx_.relogio->hoje());
  auto *g = new QGridLayout(frFiltro);
  QWidget *antes = nullptr;
  for (int i = 0; i < parametros_.lista.size(); ++i) {
    const ModeloCaracter::Parametro &p = parametros_.lista.at(i);
    const int n = i + 1, linha = i / 2, col = (i % 2) * 2;
    auto *etiqueta = new QLabel(p.etiqueta + QStringLiteral(": "), frFiltro);
    etiqueta->setObjectName(QStringLiteral("pEtiq_%1").arg(n));
    g->addWidget(etiqueta, linha, col);
    QWidget *w = nullptr;
    const QString k = p.tipo.toUpper();
    if (k == QLatin1String("D")) {
      auto *d = new CaixaData(*ctx_.relogio, frFiltro);
      if (p.valor.toDate().isValid())
        d->setDate(p.valor.toDate());
      d->setObjectName(QStringLiteral("pData_%1").arg(n));
      d->setCalendarPopup(true);
      w = d;
    } else if (k == QLatin1String("T")) {
      auto *t = new QLineEdit(p.valor.toString(), frFiltro);
      t->setObjectName(QStringLiteral("ptext_%1").arg(n));
      t->installEventFilter(this);
      w = t;
    } else if (k == QLatin1String("N")) {
      auto *t = new QLineEdit(QLocale::system().toString(p.valor.toString().toDouble()), frFiltro);
      t->setObjectName(QStringLiteral("pNum_%1").arg(n));
      t->installEventFilter(this);
      w = t;
    }
    entradas_ << w;
    if (w) {
      g->addWidget(w, linha, col + 1);
      if (antes)
        setTabOrder(antes, w);
      antes = w;
    }
  }
  lblMsg->setVisible(parametros_.lista.isEmpty());
}

void frm2004ImpEtiquetas::leEntradas() {
  for (int i = 0; i < parametros_.lista.size(); ++i) {
    QWidget *w = entradas_.value(i);
    ModeloCaracter::Parametro &p = parametros_.lista[i];
    if (auto *d = qobject_cast<CaixaData *>(w))
      p.valor = d->vazia() ? QDate() : d->date();
    else if (auto *t = qobject_cast<QLineEdit *>(w))
      p.valor = p.tipo.toUpper() == QLatin1String("N")
                    ? QVariant(CV2004RotinasBase::TextoParaNumero(t->text()).toString(4))
                    : QVariant(t->text());
  }
}

void frm2004ImpEtiquetas::GuardaDataEmissao() {
  CV2004RotinasBase::DataEmissao(true, DtEmi->date());
}

bool frm2004ImpEtiquetas::Imprime() {
  GuardaDataEmissao();
  leEntradas();
  const ModeloCaracter::Consulta q = ModeloCaracter::MontaSQL(modelo_.SQL, parametros_);
  QString falha;
  QByteArray saida;
  bool escrever = false;
  ModeloCaracter::Destino destino;
  const bool ok = [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Repoe {
      ~Repoe() { QApplication::restoreOverrideCursor(); }
    } repoe;
    if (modelo_.TIPO == 0 && modelo_.LIN < 1) {
      falha = QStringLiteral("O modelo não tem linhas por etiqueta.");
      return false;
    }
    ModeloCaracter::Linhas linhas;
    {
      // The rows are read once, on the listings' road: nothing is written
      // to the database.
      ExecucaoListagem::Linhas lidas;
      if (!ExecucaoListagem::CorreTexto(ctx_.ligacao, ctx_.tempos, QStringLiteral("modelo %1").arg(modelo_.NOME), q.sql,
                                        q.valores, lidas, falha))
        return false;
      linhas.campos = std::move(lidas.colunas);
      linhas.valores = std::move(lidas.valores);
    }
    destino = ModeloCaracter::DestinoSaida(modelo_.PRINTER, ctx_.pastaSaida, ctx_.impressoras, &falha);
    if (destino.impressora.isEmpty() && destino.ficheiro.isEmpty())
      return false;
    escrever = true;
    saida = modelo_.reset;
    if (modelo_.TIPO == 0)
      return ModeloCaracter::Etiquetas(modelo_, linhas, qRound(NumCopias->value()), saida, &falha);
    const QString formato = ctx_.formatoMoeda;
    return ModeloCaracter::FechoCaixa(
        modelo_, linhas, ctx_.empresa, parametros_.marcadores,
        [formato](Money v) { return CV2004RotinasBase::FormataNumero(v, formato); }, saida, &falha);
  }();
  // What was made before a failure reaches the target all the same.
  bool escrito = !escrever;
  if (escrever) {
    QString erroEscrita;
    if (!destino.ficheiro.isEmpty()) {
      // Written whole or not at all: an older file stays as it was when writing fails.
      AtomicSaveFile f(destino.ficheiro);
      escrito = f.open(QIODevice::WriteOnly) && f.write(saida) == saida.size() && f.commit();
      if (!escrito)
        erroEscrita = f.errorString();
    } else {
      QTemporaryDir pasta;
      const QString ficheiro = pasta.filePath(QStringLiteral("saida.prn"));
      QFile f(ficheiro);
      escrito = pasta.isValid() && f.open(QIODevice::WriteOnly) && f.write(saida) == saida.size();
      f.close();
      const EnviaImpressora &e = envio() ? envio() : EnviaImpressora(envioPadrao);
      escrito = escrito && e(destino.impressora, ficheiro, &erroEscrita);
    }
    if (!escrito && falha.isEmpty())
      falha = erroEscrita;
  }
  if (!ok || !escrito) {
    QString msg = QStringLiteral("FALHA AO IMPRIMIR ETIQUETAS\r") + q.sql;
    CV2004RotinasBase::MostraErro(msg, 0, 0, falha);
    return false;
  }
  // After the cash-closing report the template's command starts, detached:
  // its program and arguments taken apart here, no shell between.
  if (modelo_.TIPO != 0) {
    const QStringList partes = ProcessRunner::splitCommandLine(modelo_.CMD);
    if (!partes.isEmpty())
      ProcessRunner::startDetached(partes.first(), partes.mid(1), ctx_.pastaModelos);
  }
  CV2004RotinasBase::Mensagem(modelo_.TIPO == 0 ? QStringLiteral("Fim de Impressão de Etiquetas.")
                                                : QStringLiteral("Fim de Impressão de LISTAGEM."),
                              windowTitle(), 1, 0, this);
  return true;
}

void frm2004ImpEtiquetas::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frm2004ImpEtiquetas::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (!isWindow() || windowState() != Qt::WindowNoState)
    return;
  // Placed over the main window's client area where a window of the minimum
  // size would stand centred.
  for (QWidget *t : QApplication::topLevelWidgets()) {
    const auto *m = qobject_cast<QMainWindow *>(t);
    if (!m || !m->isVisible() || !m->centralWidget())
      continue;
    const QWidget *area = m->centralWidget();
    const QPoint centro = area->mapToGlobal(area->rect().center());
    const QSize moldura = frameGeometry().size() - size();
    const QSize minimo = minimumSize() + moldura;
    move(centro - QPoint(minimo.width() / 2, minimo.height() / 2));
    return;
  }
}

void frm2004ImpEtiquetas::changeEvent(QEvent *e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QWidget::changeEvent(e);
}

bool frm2004ImpEtiquetas::eventFilter(QObject *o, QEvent *e) {
  // A text input selects its whole text when it gets the focus.
  if (e->type() == QEvent::FocusIn)
    if (auto *t = qobject_cast<QLineEdit *>(o))
      QTimer::singleShot(0, t, &QLineEdit::selectAll);
  return QWidget::eventFilter(o, e);
}
