/*
 * Turns grid rows into outgoing mail: a row supplies the address, the values for subject and
 * message, and the name of the PDF to attach. EnviaActual hands one row to the mail client through
 * Cls07Email, while CorreAutomatico walks a whole list and sends through ClsEnviaEmail, gathering
 * counts and log lines in a Resultado. On both routes the file comes either from produz, which has
 * the listing written anew, or from PrepararFicheiro, which takes a ready one, and a row is sent
 * only after that step succeeded.
 */
#include "EnvioListagensEmail.h"

#include "core/RotinasFicheiros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString EnvioListagensEmail::TextoSemFicheiro(const QString &ficheiro) {
  return QStringLiteral("O ficheiro %1 não está preparado para envio.").arg(QFileInfo(ficheiro).fileName());
}

QString EnvioListagensEmail::TextoFim() {
  return QStringLiteral("Fim do processamento da lista de email's");
}

QString EnvioListagensEmail::TextoSemDestino() {
  return QStringLiteral("Tem de indicar o endereço de email ao qual se destina a informação...");
}

// The first column with exactly this key wins. A missing column and a null value both give an
// empty text, so callers cannot tell them apart.
QString EnvioListagensEmail::Linha::Valor(const QString &chave) const {
  for (const auto &v : valores)
    if (v.first == chave)
      return v.second.isNull() ? QString() : v.second.toString();
  return {};
}

// Works column by column on the text built so far: "Recibo $Num$" with Num = 12 becomes "Recibo
// 12". A "$key$" that matches no column stays as written.
QString EnvioListagensEmail::Preenche(const QString &modelo, const Linha &l) {
  QString t = modelo;
  for (const auto &v : l.valores)
    t.replace(QLatin1Char('$') + v.first + QLatin1Char('$'), v.second.isNull() ? QString() : v.second.toString());
  return t;
}

bool EnvioListagensEmail::Seleccionada(const Linha &l) const {
  // Without a selection column an automatic run skips every row.
  if (d_.FieldSelected.isEmpty())
    return false;
  // Read from its start as far as it makes a number ("2x" is 2, "0,5" is 0).
  static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)))"));
  // The pattern is anchored only at the start: "-1" selects the row, "sim" matches nothing and
  // does not.
  const auto m = numero.match(l.Valor(d_.FieldSelected));
  return m.hasMatch() && m.captured(1).toDouble() != 0.0;
}

QString EnvioListagensEmail::Ficheiro(const Linha &l) const {
  QString nome = d_.FileEnvio;
  // A FileEnvio of "Recibo_$$$" with the value 12 ends as "Recibo_12.pdf". The cleaning below
  // comes after this replacement so that it covers the row's value too. Rows that give the same
  // name share one path.
  nome.replace(QStringLiteral("$$$"), l.Valor(d_.FieldFileEnvio));
  // A row's value names a file of the run's folder, never another folder.
  nome = CV2004RotinasBase::LimpaNomeFicheiro(nome)
             .remove(QLatin1Char('\\'))
             .replace(QStringLiteral(".."), QStringLiteral("_"));
  return QDir(pasta_).filePath(nome + QStringLiteral(".pdf"));
}

bool EnvioListagensEmail::produz(const Linha &l, QString &pdf, QString &erro) {
  QStringList parametros;
  for (const QString &c : std::as_const(d_.Campos))
    parametros << l.Valor(c);
  pdf = Ficheiro(l);
  // An old PDF of the same name must go first, or the existence check in CorreAutomatico could
  // pass on a file this row did not produce.
  QFile::remove(pdf);
  return produtor_ && produtor_(parametros, pdf, erro);
}

bool EnvioListagensEmail::PrepararFicheiro(const Linha &l, const QString &destino, QString &ficheiro,
                                           QString &erro) const {
  ficheiro = Ficheiro(l);
  erro.clear();
  // The file must exist even when the preparer reports success. A failure without a reason of its
  // own gets the standard text, so false never comes with an empty erro.
  const bool pronto = preparador_ ? preparador_(ficheiro, destino, erro) : QFile::exists(ficheiro);
  if (pronto && QFile::exists(ficheiro))
    return true;
  if (erro.isEmpty())
    erro = TextoSemFicheiro(ficheiro);
  return false;
}

bool EnvioListagensEmail::EnviaActual(const Linha &l, const QString &assunto, const QString &mensagem, Cls07Email &mail,
                                      QString &erro, bool ficheiroPreparado) {
  erro.clear();
  const QString destino = l.Valor(QStringLiteral("EmailDestino"));
  if (destino.trimmed().isEmpty()) {
    erro = TextoSemDestino();
    return false;
  }
  QString pdf;
  // A failure on either route returns before the mail object is touched.
  if (ficheiroPreparado ? !PrepararFicheiro(l, destino, pdf, erro) : !produz(l, pdf, erro))
    return false;
  mail.Iniciar();
  mail.AddAdress(0, destino);
  mail.AddFileAttach(pdf);
  if (mail.EnviarDocumentoMail(assunto, mensagem, QString(), QString(), -1, -1))
    return true;
  if (!mail.UserCancel())
    erro = mail.Mensagem();
  return false;
}

EnvioListagensEmail::Resultado EnvioListagensEmail::CorreAutomatico(const QList<Linha> &linhas, ClsEnviaEmail &envio,
                                                                    const std::function<void(int, int)> &progresso,
                                                                    const std::function<bool()> &cancelado) {
  Resultado r;
  // Kind 3 takes ready files, kind 1 produces listings; any other kind returns the untouched
  // Resultado, with linhaFinal at -1.
  const bool ficheiros = d_.TipoEnvio == 3;
  if (d_.TipoEnvio != 1 && !ficheiros)
    return r;
  const int total = int(linhas.size());
  for (int i = 0; i < total && !r.parou; ++i) {
    // Set twice in each turn: a cancel found here leaves this unhandled row current, anything
    // later leaves the next one. With 3 rows, a cancel before index 1 gives 1, a stop while
    // handling index 1 gives 2.
    r.linhaFinal = i;
    if (cancelado && cancelado()) {
      r.parou = true;
      r.log << QStringLiteral("Envio cancelado pelo utilizador.");
      break;
    }
    // Whatever becomes of this row, the run then moves on to the next one.
    r.linhaFinal = qMin(i + 1, total - 1);
    const Linha &l = linhas.at(i);
    const QString destino = l.Valor(QStringLiteral("EmailDestino")).trimmed();
    if (!Seleccionada(l) || destino.isEmpty())
      continue;
    // Only rows about to be handled report progress, by their place in the whole list, so the
    // numbers can jump: rows 2 and 5 of 6 give (2, 6) and (5, 6).
    if (progresso)
      progresso(i + 1, total);
    QString pdf, erro;
    if (ficheiros) {
      if (!PrepararFicheiro(l, destino, pdf, erro)) {
        r.log << destino + QStringLiteral(": ") + erro;
        r.erro = erro;
        r.parou = true;
        break;
      }
    } else if (!produz(l, pdf, erro)) {
      r.log << destino + QStringLiteral(" : ") + erro;
      r.erro = erro;
      r.parou = true;
      break;
    } else if (verificaAnexo_ && !QFile::exists(pdf)) {
      r.log << pdf + QStringLiteral(" : anexo não existe...");
      r.parou = true;
      break;
    }
    SmtpMessage m;
    m.to = destino;
    m.cc = l.Valor(QStringLiteral("EmailCC")).trimmed();
    m.bcc = l.Valor(QStringLiteral("EmailBCC")).trimmed();
    m.subject = Assunto(l);
    m.body = Mensagem(l);
    m.attachments << pdf;
    // No kind or id is passed, so the defaults -1 and 0 apply: the send is not tied to a document.
    // Only rows that get this far are counted in enviados or falhas.
    if (envio.Envia(m)) {
      ++r.enviados;
      r.log << destino + QStringLiteral(": ") + m.subject;
    } else {
      ++r.falhas;
      r.log << destino + (ficheiros ? QStringLiteral(": ") : QStringLiteral(" : ")) + envio.Mensagem();
      // A cancel while the message goes out also ends as a failed send; this flag tells it from a
      // refusal, after which the run goes on.
      if (envio.Cancelado())
        r.parou = true;
    }
  }
  return r;
}
