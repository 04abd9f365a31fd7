#include "RotinasFicheiros.h"

#include "RotinasMensagem.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/sys/SmtpSender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace CV2004CommonDlg {

namespace {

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

} // namespace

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

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

namespace {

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

bool falhaEmail(const QString &motivo) {
  QString msg = QStringLiteral("Mensagem não enviada: ") + motivo;
  MostraErro(msg, 0);
  return false;
}

} // namespace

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

QString TextoMensagem(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString t = utf8.decode(bytes);
  if (!utf8.hasError())
    return t;
  return CodePageText::decode(bytes, CodePageText::CodePage::Windows1252);
}

void definirContaEmail(std::function<ContaEmail()> fonte) {
  fonteConta() = std::move(fonte);
}

ContaEmail ContaEmailActual() {
  return fonteConta() ? fonteConta()() : ContaEmail();
}

SmtpAccount ContaSmtp(const ContaEmail &conta) {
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
  a.plainPasswordAllowed = conta.EmailSenhaSimples;
  return a;
}

QString RemetenteEmail(const ContaEmail &conta) {
  QStringList remetente;
  return SmtpSender::parseAddresses(conta.EmailNome, remetente) && remetente.size() == 1 ? conta.EmailNome
                                                                                         : conta.EmailLogin;
}

bool EnviaMailExterno(const QString &assunto, const QString &mensagem, const QString &anexo, const QString &para,
                      const QString &cc, const QString &bcc, bool, bool) {
  const ContaEmail conta = ContaEmailActual();
  if (conta.EmailSMTP.trimmed().isEmpty())
    return falhaEmail(QStringLiteral("o servidor de email (SMTP) da empresa não está configurado."));

  QFile f(mensagem);
  if (!f.open(QIODevice::ReadOnly))
    return falhaEmail(CodePageText::readError(mensagem));

  SmtpMessage m;
  m.to = para;
  if (!cc.trimmed().isEmpty())
    m.cc = cc;
  if (!bcc.trimmed().isEmpty())
    m.bcc = bcc;
  m.subject = assunto;
  m.body = TextoMensagem(f.readAll());
  if (!anexo.isEmpty())
    m.attachments << anexo;

  QString erro;
  return EnviaPelaConta(conta, std::move(m), erro) || falhaEmail(erro);
}

bool EnviaPelaConta(const ContaEmail &conta, SmtpMessage m, QString &erro) {
  m.from = RemetenteEmail(conta);
  SmtpSender s(ContaSmtp(conta));
  if (s.send(m))
    return true;
  erro = s.error();
  return false;
}

} // namespace CV2004RotinasBase
