#include "RotinasFicheiros.h"

#include "RotinasMensagem.h"
#include "Sessao.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/PrinterList.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/sys/SmtpSender.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QToolBar>
#include <QWidgetAction>

namespace CV2004CommonDlg {

namespace {

DialogoFicheiro &dialogoInstalado() {
  static DialogoFicheiro d;
  return d;
}

// The caller's "description|pattern|..." as the dialogs take it.
QString filtroPedido(const QString &filtro) {
  QString f = filtro;
  f.replace(QLatin1Char('|'), QChar(0));
  f.replace(QLatin1Char(':'), QChar(0));
  return f + QChar(0) + QChar(0);
}

struct Par {
  QString descricao, padrao;
};

QList<Par> pares(const QString &filtro) {
  QList<Par> out;
  const QStringList partes = filtro.split(QChar(0));
  for (int i = 0; i + 1 < partes.size(); i += 2) {
    if (partes[i].isEmpty() && partes[i + 1].isEmpty())
      break;
    out << Par{partes[i], partes[i + 1]};
  }
  return out;
}

// One name filter of QFileDialog: the description with the pattern in its
// last parentheses. Names are matched by case on this file system, so each
// pattern is offered as given, in lower case and in upper case.
QString filtroQt(const Par &p) {
  QStringList padroes;
  for (const QString &x : p.padrao.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
    for (const QString &v : {x, x.toLower(), x.toUpper()})
      if (!padroes.contains(v))
        padroes << v;
  if (padroes.isEmpty())
    padroes << QStringLiteral("*");
  const QString lista = padroes.join(QLatin1Char(' '));
  const QString d = p.descricao.trimmed();
  const int abre = d.lastIndexOf(QLatin1Char('('));
  if (abre >= 0 && d.endsWith(QLatin1Char(')')))
    return d.left(abre + 1) + lista + QLatin1Char(')');
  return (d.isEmpty() ? QString() : d + QLatin1Char(' ')) + QLatin1Char('(') + lista + QLatin1Char(')');
}

bool dialogoQt(PedidoFicheiro &p) {
  QFileDialog d(p.dono);
  PreparaDialogo(d, p);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
    return false;
  p.nomeFicheiro = QDir::toNativeSeparators(d.selectedFiles().constFirst());
  p.tituloFicheiro = QFileInfo(p.nomeFicheiro).fileName();
  p.indiceFiltro = d.nameFilters().indexOf(d.selectedNameFilter()) + 1;
  if (p.indiceFiltro < 1)
    p.indiceFiltro = 1;
  return true;
}

bool mostra(PedidoFicheiro &p) {
  const DialogoFicheiro &d = dialogoInstalado();
  return d ? d(p) : dialogoQt(p);
}

} // namespace

void definirDialogoFicheiro(DialogoFicheiro dialogo) {
  dialogoInstalado() = std::move(dialogo);
}

void PreparaDialogo(QFileDialog &d, const PedidoFicheiro &p) {
  d.setWindowTitle(p.titulo);
  d.setAcceptMode(p.gravar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (p.gravar)
    d.setFileMode(QFileDialog::AnyFile);
  else if (p.opcoes & SelecaoMultipla)
    d.setFileMode(QFileDialog::ExistingFiles);
  else if (p.opcoes & FicheiroTemDeExistir)
    d.setFileMode(QFileDialog::ExistingFile);
  else
    d.setFileMode(QFileDialog::AnyFile);
  d.setOption(QFileDialog::DontConfirmOverwrite, !(p.opcoes & ConfirmaSubstituir));
  d.setOption(QFileDialog::ReadOnly, false);

  QStringList filtros;
  for (const Par &par : pares(p.filtro))
    filtros << filtroQt(par);
  if (!filtros.isEmpty()) {
    d.setNameFilters(filtros);
    d.selectNameFilter(filtros.value(qBound(1, p.indiceFiltro, int(filtros.size())) - 1));
  }

  QString sufixo = p.extensaoDefeito.trimmed();
  while (sufixo.startsWith(QLatin1Char('*')) || sufixo.startsWith(QLatin1Char('.')))
    sufixo.remove(0, 1);
  d.setDefaultSuffix(sufixo);

  if (!p.pastaInicial.isEmpty())
    d.setDirectory(p.pastaInicial);
  const QString nome = QDir::fromNativeSeparators(p.nomeFicheiro);
  if (!nome.isEmpty()) {
    if (QFileInfo(nome).isDir())
      d.setDirectory(nome);
    else
      d.selectFile(nome);
  }
}

bool DialogoAbrir(QString &nomeFicheiro, QString &tituloFicheiro, bool ficheiroTemDeExistir, bool selecaoMultipla,
                  bool &soLeitura, bool escondeSoLeitura, QString &filtro, int &indiceFiltro,
                  const QString &pastaInicial, const QString &titulo, const QString &extensaoDefeito, QWidget *dono,
                  int &opcoes) {
  PedidoFicheiro p;
  p.nomeFicheiro = nomeFicheiro;
  p.tituloFicheiro = tituloFicheiro;
  p.filtro = filtroPedido(filtro);
  p.indiceFiltro = indiceFiltro;
  p.pastaInicial = pastaInicial;
  p.titulo = titulo;
  p.extensaoDefeito = extensaoDefeito;
  p.dono = dono;
  p.opcoes = (ficheiroTemDeExistir ? FicheiroTemDeExistir : 0) | (selecaoMultipla ? SelecaoMultipla : 0) |
             (soLeitura ? SoLeitura : 0) | (escondeSoLeitura ? EscondeSoLeitura : 0) |
             (opcoes & ~(SemGancho | SemModelo));
  if (!mostra(p)) {
    nomeFicheiro.clear();
    tituloFicheiro.clear();
    filtro.clear();
    opcoes = 0;
    indiceFiltro = -1;
    return false;
  }
  nomeFicheiro = p.nomeFicheiro;
  tituloFicheiro = p.tituloFicheiro;
  opcoes = p.opcoes;
  indiceFiltro = p.indiceFiltro;
  filtro = FiltroEscolhido(p.filtro, p.indiceFiltro);
  soLeitura = (p.opcoes & SoLeitura) != 0;
  return true;
}

bool DialogoGravar(QString &nomeFicheiro, QString &tituloFicheiro, bool confirmaSubstituir, QString &filtro,
                   int &indiceFiltro, const QString &pastaInicial, const QString &titulo,
                   const QString &extensaoDefeito, QWidget *dono, int &opcoes) {
  PedidoFicheiro p;
  p.gravar = true;
  p.nomeFicheiro = nomeFicheiro;
  p.tituloFicheiro = tituloFicheiro;
  p.filtro = filtroPedido(filtro);
  p.indiceFiltro = indiceFiltro;
  p.pastaInicial = pastaInicial;
  p.titulo = titulo;
  p.extensaoDefeito = extensaoDefeito;
  p.dono = dono;
  p.opcoes = (opcoes & ~(SemGancho | SemModelo)) | EscondeSoLeitura | (confirmaSubstituir ? ConfirmaSubstituir : 0);
  if (!mostra(p)) {
    nomeFicheiro.clear();
    tituloFicheiro.clear();
    filtro.clear();
    opcoes = 0;
    indiceFiltro = 0;
    return false;
  }
  nomeFicheiro = p.nomeFicheiro;
  tituloFicheiro = p.tituloFicheiro;
  opcoes = p.opcoes;
  indiceFiltro = p.indiceFiltro;
  filtro = FiltroEscolhido(p.filtro, p.indiceFiltro);
  return true;
}

QString FiltroEscolhido(const QString &filtro, int indice) {
  const QList<Par> p = pares(filtro);
  if (indice < 1 || indice > p.size())
    return QString();
  return p[indice - 1].descricao + QChar(0) + p[indice - 1].padrao;
}

QRect CalculaAjusteImagem(const QRect &moldura, const QSize &imagem) {
  if (imagem.width() <= 0 || imagem.height() <= 0)
    return QRect(moldura.topLeft(), imagem);
  double rl = 1.0, ra = 1.0;
  if (imagem.width() > moldura.width())
    rl = double(moldura.width() - 60) / imagem.width();
  if (imagem.height() > moldura.height())
    ra = double(moldura.height() - 60) / imagem.height();
  const double escala = std::min(rl, ra);
  const int largura = qRound(imagem.width() * escala);
  const int altura = qRound(imagem.height() * escala);
  return QRect(moldura.left() + 30 + (moldura.width() - largura) / 2,
               moldura.top() + 30 + (moldura.height() - altura) / 2, largura, altura);
}

void AjustaImagemLabel(QWidget *moldura, QLabel *imagem) {
  if (!moldura || !imagem)
    return;
  constexpr int twips = 15; // per pixel at 96 dpi
  imagem->setScaledContents(false);
  const QPixmap pm = imagem->pixmap();
  if (pm.isNull())
    return;
  const QSizeF natural = pm.deviceIndependentSize();
  // The frame's place in the picture's parent, when the two do not share one.
  QRect m = moldura->geometry();
  if (moldura->parentWidget() != imagem->parentWidget() && imagem->parentWidget())
    m.moveTopLeft(imagem->parentWidget()->mapFromGlobal(moldura->mapToGlobal(QPoint(0, 0))));
  const QRect r = CalculaAjusteImagem(QRect(m.x() * twips, m.y() * twips, m.width() * twips, m.height() * twips),
                                      QSize(qRound(natural.width() * twips), qRound(natural.height() * twips)));
  imagem->setGeometry(qRound(r.x() / double(twips)), qRound(r.y() / double(twips)), qRound(r.width() / double(twips)),
                      qRound(r.height() / double(twips)));
  imagem->setScaledContents(true);
}

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

namespace {

// The path without the extension when the chosen file's name ends with it.
bool cortaExtensao(QString &caminho, const QString &extensao, bool escolheu) {
  if (!caminho.endsWith(extensao, Qt::CaseInsensitive))
    return false;
  caminho.chop(extensao.size());
  return escolheu;
}

std::function<ContaEmail()> &fonteConta() {
  static std::function<ContaEmail()> f;
  return f;
}

// "*" and "?" of a file name as a pattern; everything else literal.
QRegularExpression padraoNome(const QString &nome) {
  QString re;
  for (QChar c : nome) {
    if (c == QLatin1Char('*'))
      re += QStringLiteral(".*");
    else if (c == QLatin1Char('?'))
      re += QLatin1Char('.');
    else
      re += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

QString textoMensagem(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString t = utf8.decode(bytes);
  if (!utf8.hasError())
    return t;
  return CodePageText::decode(bytes, CodePageText::CodePage::Windows1252);
}

bool falhaEmail(const QString &motivo) {
  QString msg = QStringLiteral("Mensagem não enviada: ") + motivo;
  MostraErro(msg, 0);
  return false;
}

} // namespace

bool DialogoImportarCFS(QString &caminho, QWidget *dono) {
  if (caminho.trimmed().isEmpty())
    caminho = Sessao::atual().PastaPrograma();
  QString titulo, filtro = QStringLiteral("Configuracao (*.CFS)|*.CFS");
  bool soLeitura = false;
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  const bool r =
      CV2004CommonDlg::DialogoAbrir(caminho, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                    QStringLiteral("Importar Configuracao "), QStringLiteral("*.CFS"), dono, opcoes);
  return cortaExtensao(caminho, QStringLiteral(".CFS"), r);
}

bool DialogoExportarCFS(QString &caminho, QWidget *dono) {
  QString titulo, filtro = QStringLiteral("Formato CFS (*.cfs)| *.CFS");
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  const bool r =
      CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                     QStringLiteral("Exportar para CFS "), QStringLiteral("*.CFS"), dono, opcoes);
  return cortaExtensao(caminho, QStringLiteral(".CFS"), r);
}

bool DialogoExportarGRF(QString &caminho, QWidget *dono) {
  QString titulo, filtro = QStringLiteral("Formato GRF (*.GRF)| *.GRF");
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  const bool r =
      CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                     QStringLiteral("Exportar para GRF "), QStringLiteral("*.GRF"), dono, opcoes);
  return cortaExtensao(caminho, QStringLiteral(".GRF"), r);
}

QString NomeFicheiroExistente(const QString &caminho) {
  if (caminho.trimmed().isEmpty() || caminho.contains(QChar(0)))
    return QString();
  const QFileInfo fi(caminho);
  const QString nome = fi.fileName();
  if (nome.isEmpty())
    return QString();
  if (!nome.contains(QLatin1Char('*')) && !nome.contains(QLatin1Char('?')))
    return fi.isFile() ? nome : QString();
  const QDir pasta = fi.dir();
  if (!pasta.exists())
    return QString();
  const QRegularExpression re = padraoNome(nome);
  for (const QString &f : pasta.entryList(QDir::Files, QDir::Name))
    if (re.match(f).hasMatch())
      return f;
  return QString();
}

bool ExisteFicheiro(const QString &caminho) {
  return !NomeFicheiroExistente(caminho).isEmpty();
}

QString ExtensaoFicheiro(const QString &nome) {
  const int p = nome.lastIndexOf(QLatin1Char('.'));
  return p < 0 ? QString() : nome.mid(p + 1);
}

QString LimpaNomeFicheiro(const QString &texto) {
  QString t;
  t.reserve(texto.size());
  for (QChar c : texto) {
    switch (c.unicode()) {
    case '&':
    case '/':
    case '*':
    case '<':
    case '>':
      t += QLatin1Char('_');
      break;
    case '|':
    case '?':
    case ':':
    case '"':
      break;
    default:
      t += c;
    }
  }
  return t;
}

bool GravaDocumento(QString &caminho, const QByteArray &bytes) {
  QString erro;
  if (AtomicFile::write(caminho, bytes, erro, true))
    return true;
  QString msg = QStringLiteral("FALHA AO ESCREVER DOCUMENTO:") + erro;
  MostraErro(msg, 0);
  return false;
}

bool ExecutaEEspera(const QString &linhaComando) {
  const QStringList partes = ProcessRunner::splitCommandLine(linhaComando);
  const ProcessRunner::Result r = ProcessRunner::run(partes.value(0), partes.mid(1), -1);
  if (!r.started) {
    QString msg = QStringLiteral("EXECUÇÃO DE PROGRAMA EXTERNO: ") + r.message;
    MostraErro(msg, 0);
    return false;
  }
  return r.finished;
}

void definirContaEmail(std::function<ContaEmail()> fonte) {
  fonteConta() = std::move(fonte);
}

bool EnviaMailExterno(const QString &assunto, const QString &mensagem, const QString &anexo, const QString &para,
                      const QString &cc, const QString &bcc, bool, bool) {
  const ContaEmail conta = fonteConta() ? fonteConta()() : ContaEmail();
  if (conta.EmailSMTP.trimmed().isEmpty())
    return falhaEmail(QStringLiteral("o servidor de email (SMTP) da empresa não está configurado."));

  SmtpAccount a;
  QString servidor = conta.EmailSMTP.trimmed();
  static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d{1,5})$"));
  if (const auto m = comPorta.match(servidor); m.hasMatch()) {
    servidor = m.captured(1);
    a.port = m.captured(2).toInt();
  }
  a.host = servidor;
  if (conta.EmailSSL)
    a.security = (a.port == 0 || a.port == 465) ? SmtpAccount::Security::SslOnConnect : SmtpAccount::Security::StartTls;
  a.user = conta.EmailLogin;
  a.password = conta.EmailSenha;

  QFile f(mensagem);
  if (!f.open(QIODevice::ReadOnly))
    return falhaEmail(CodePageText::readError(mensagem));

  SmtpMessage m;
  QStringList remetente;
  m.from = SmtpSender::parseAddresses(conta.EmailNome, remetente) && remetente.size() == 1 ? conta.EmailNome
                                                                                           : conta.EmailLogin;
  m.to = para;
  if (!cc.trimmed().isEmpty())
    m.cc = cc;
  if (!bcc.trimmed().isEmpty())
    m.bcc = bcc;
  m.subject = assunto;
  m.body = textoMensagem(f.readAll());
  if (!anexo.isEmpty())
    m.attachments << anexo;

  SmtpSender s(a);
  if (!s.send(m))
    return falhaEmail(s.error());
  return true;
}

void CarregaImpressoras(QListWidget *lista) {
  if (!lista)
    return;
  lista->clear();
  const QString defeito = PrinterList::defaultName();
  for (const QString &n : PrinterList::names()) {
    lista->addItem(n);
    if (n == defeito)
      lista->setCurrentRow(lista->count() - 1);
  }
}

QString ImpressoraValida(const QString &nome) {
  return PrinterList::exists(nome) ? nome : PrinterList::defaultName();
}

QHash<QString, QIcon> &ListaImgGlobal() {
  static QHash<QString, QIcon> lista;
  return lista;
}

void ConfiguraBotoesBarra(QToolBar *barra) {
  if (!barra)
    return;
  const QHash<QString, QIcon> &lista = ListaImgGlobal();
  for (QAction *a : barra->actions()) {
    // Separators, placeholders, check buttons and button groups keep no image.
    if (!a || a->isSeparator() || qobject_cast<QWidgetAction *>(a) || a->isCheckable() || a->actionGroup())
      continue;
    const QString chave = a->objectName();
    if (chave.isEmpty())
      continue;
    auto it = lista.constFind(chave);
    if (it == lista.constEnd()) // keys of the image list are not case-sensitive
      for (auto j = lista.constBegin(); j != lista.constEnd(); ++j)
        if (j.key().compare(chave, Qt::CaseInsensitive) == 0) {
          it = j;
          break;
        }
    if (it != lista.constEnd() && !it->isNull())
      a->setIcon(*it);
  }
}

} // namespace CV2004RotinasBase
