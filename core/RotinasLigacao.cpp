#include "RotinasLigacao.h"

#include "Cls2001Criptar.h"
#include "Sessao.h"
#include "cls0000Criptar.h"

#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/SecretBox.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

const QString ChaveBase = QStringLiteral("DATABASE=");
const QString ChaveFicheiro = QStringLiteral("DBQ=");
const QString ChaveServidor = QStringLiteral("SERVER=");
const QString ChaveFonte = QStringLiteral("Data Source=");
const QString ChaveUtilizador = QStringLiteral("UID=");
const QString ChaveSenha = QStringLiteral("PWD=");
const QString ChaveTempo = QStringLiteral("Connect Timeout=");

// The value of a key's first occurrence; found tells whether it was there.
QString valorItem(const QString &ligacao, const QString &chave, bool *found = nullptr) {
  const qsizetype pos = ligacao.indexOf(chave, 0, Qt::CaseInsensitive);
  if (found)
    *found = pos >= 0;
  if (pos < 0)
    return QString();
  const qsizetype inicio = pos + chave.size();
  const qsizetype fim = ligacao.indexOf(QLatin1Char(';'), inicio);
  return ligacao.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

// The string with the item's value replaced (key written as given), or
// the item added at the end when it is not there.
QString comItem(const QString &ligacao, const QString &chave, const QString &valor) {
  if (ligacao.trimmed().isEmpty())
    return QString();
  const qsizetype pos = ligacao.indexOf(chave, 0, Qt::CaseInsensitive);
  if (pos >= 0) {
    const qsizetype fim = ligacao.indexOf(QLatin1Char(';'), pos + chave.size());
    return ligacao.left(pos) + chave + valor + (fim < 0 ? QString() : ligacao.mid(fim));
  }
  QString out = ligacao.trimmed();
  if (!out.endsWith(QLatin1Char(';')))
    out += QLatin1Char(';');
  return out + chave + valor;
}

QString ficheiroDoTipo(const QString &tipo) {
  static const QHash<QString, QString> ficheiros = {
      {QStringLiteral("OBDC"), QStringLiteral("InstCV.txt")},
      {QStringLiteral("BACKUP"), QStringLiteral("BackupCV.txt")},
      {QStringLiteral("LIGAR"), QStringLiteral("ExternalCV.txt")},
      {QStringLiteral("GRUPO"), QStringLiteral("GrupoCV.txt")},
      {QStringLiteral("OLDCTB"), QStringLiteral("OldCtbCV.txt")},
      {QStringLiteral("PATH"), QStringLiteral("DirEmpCV.txt")},
      {QStringLiteral("EXPORT"), QStringLiteral("MasterCV.txt")},
      {QStringLiteral("INFOLOGIA"), QStringLiteral("InfoCV.txt")},
      {QStringLiteral("GESTAO"), QStringLiteral("GestaoCV.txt")},
      {QStringLiteral("POSTOFACT"), QStringLiteral("PostoCV.txt")},
      {QStringLiteral("SEDEFACT"), QStringLiteral("SedeCV.txt")},
      {QStringLiteral("ORIGEM"), QStringLiteral("OrigemCV.txt")},
      {QStringLiteral("IMPORT"), QStringLiteral("ImportCV.txt")},
      {QStringLiteral("SERVER"), QStringLiteral("SERVER.txt")},
  };
  return ficheiros.value(tipo.toUpper());
}

// A line of an installation file: UTF-8 when it is valid UTF-8, otherwise the
// Windows code page in which the older installers wrote them.
QString descodificaLinha(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texto = utf8.decode(bytes);
  if (!utf8.hasError())
    return texto;
  return CodePageText::decode(bytes, CodePageText::CodePage::Windows1252);
}

QString ajustaTempo(const QString &ligacao, int tempo) {
  const qsizetype pos = ligacao.indexOf(ChaveTempo, 0, Qt::CaseInsensitive);
  if (pos < 0)
    return ligacao;
  const qsizetype fim = ligacao.indexOf(QLatin1Char(';'), pos + 1);
  return ligacao.left(pos) + ChaveTempo + QString::number(tempo) + (fim < 0 ? QString() : ligacao.mid(fim));
}

// The listings' login's password ("SenhaListagens="), sealed where it is
// plain; it stands before the password item, which may run to the end.
QString selaSenhaListagens(const QString &ligacao) {
  const qsizetype fimAntes = ligacao.indexOf(ChaveSenha, 0, Qt::CaseInsensitive);
  QStringList itens = ligacao.split(QLatin1Char(';'));
  qsizetype pos = 0;
  for (QString &item : itens) {
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    const bool antes = fimAntes < 0 || pos < fimAntes;
    pos += item.size() + 1;
    if (igual < 0 || !antes ||
        item.left(igual).trimmed().compare(QLatin1String("SenhaListagens"), Qt::CaseInsensitive) != 0)
      continue;
    const QString valor = item.mid(igual + 1).trimmed();
    if (valor.isEmpty() || SecretBox::isSealed(valor))
      return ligacao;
    const QString selada = SecretBox::seal(valor);
    if (selada.isEmpty())
      return ligacao;
    item = item.left(igual + 1) + selada;
    return itens.join(QLatin1Char(';'));
  }
  return ligacao;
}

} // namespace

namespace CV2004RotinasBase {

QString ChaveSenhaLigacao() {
  // The installation setting of this key word overrides the value the
  // program always had, which stays the default so that existing files read.
  return AppSettings::installationKey(QStringLiteral("ChaveSenhaLigacao"), QStringLiteral("qk"));
}

QString LerFicheiroInstalacao(const QString &tipo, const QString &senha) {
  const QString nome = ficheiroDoTipo(tipo);
  if (nome.isEmpty())
    return QString();
  QFile f(QDir(Sessao::atual().PastaPrograma()).filePath(nome));
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  QByteArray linha = f.readLine();
  f.close();
  if (linha.isEmpty())
    return QString();
  while (linha.endsWith('\n') || linha.endsWith('\r'))
    linha.chop(1);
  QString out = descodificaLinha(linha).trimmed();
  if (!senha.isEmpty())
    out += QStringLiteral(";PWD=") + senha;
  return out.trimmed();
}

QString DecifraSenhaLigacao(const QString &ligacao) {
  const qsizetype pos = ligacao.indexOf(ChaveSenha, 0, Qt::CaseInsensitive);
  if (pos < 0)
    return ligacao;
  const QString protegida = ligacao.mid(pos + ChaveSenha.size());
  if (SecretBox::isSealed(protegida)) {
    // Sealed under the installation key; a box that does not open gives no password.
    QString senha;
    const qsizetype fim = protegida.indexOf(QLatin1Char(';'));
    if (!SecretBox::open(fim < 0 ? protegida : protegida.left(fim), senha))
      senha.clear();
    return ligacao.left(pos) + ChaveSenha + senha + (fim < 0 ? QString() : protegida.mid(fim));
  }
  if (!protegida.startsWith(QStringLiteral("[CV]")))
    return ligacao;
  const QString cifra = protegida.mid(4);
  const QString chave = ChaveSenhaLigacao();

  QString decifrada;
  bool lida = false;
  Cls2001Criptar nova;
  nova.DoDescrypta(cifra, chave);
  if (nova.Valido()) {
    decifrada = nova.texto();
    lida = true;
  } else {
    cls0000Criptar antiga;
    antiga.DoDescrypta(cifra, chave);
    if (antiga.Valido()) {
      decifrada = antiga.texto();
      lida = true;
    }
  }

  // Two digits (the shift), the password, two filler characters. A shorter
  // text holds no password.
  QString senha;
  if (lida && decifrada.size() >= 4) {
    int numero = 0;
    if (decifrada.at(0).isDigit() && decifrada.at(0).unicode() < 128) {
      numero = decifrada.at(0).digitValue();
      if (decifrada.at(1).isDigit() && decifrada.at(1).unicode() < 128)
        numero = numero * 10 + decifrada.at(1).digitValue();
    }
    const int desvio = numero % ModuloSenhaLigacao;
    QByteArray codigos = CriptarComum::Codigos(decifrada.mid(2, decifrada.size() - 4));
    for (char &c : codigos)
      c = char((quint8(c) + desvio) & 0xFF);
    senha = CriptarComum::Texto(codigos);
  }
  return ligacao.left(pos) + ChaveSenha + senha;
}

QString SelaSenhaLigacao(const QString &ligacao) {
  const qsizetype pos = ligacao.indexOf(ChaveSenha, 0, Qt::CaseInsensitive);
  if (pos < 0)
    return ligacao;
  const QString valor = ligacao.mid(pos + ChaveSenha.size());
  if (valor.trimmed().isEmpty() || SecretBox::isSealed(valor))
    return ligacao;
  // A "[CV]" password runs to the end of the string; a plain one to the next ";".
  const bool protegida = valor.startsWith(QStringLiteral("[CV]"));
  const QString aberta = protegida ? DecifraSenhaLigacao(ligacao) : ligacao;
  const qsizetype inicio = pos + ChaveSenha.size();
  const qsizetype fim = protegida ? -1 : aberta.indexOf(QLatin1Char(';'), inicio);
  const QString senha = aberta.mid(inicio, fim < 0 ? -1 : fim - inicio);
  const QString resto = fim < 0 ? QString() : aberta.mid(fim);
  if (senha.isEmpty())
    return ligacao; // a protected password that no longer deciphers stays as it was
  const QString selada = SecretBox::seal(senha);
  if (selada.isEmpty())
    return ligacao;
  return aberta.left(pos) + ChaveSenha + selada + resto;
}

bool SelaFicheiroInstalacao(const QString &tipo, QString *erro) {
  const QString nome = ficheiroDoTipo(tipo);
  if (nome.isEmpty())
    return true;
  const QString caminho = QDir(Sessao::atual().PastaPrograma()).filePath(nome);
  QFile f(caminho);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    return true;
  const QByteArray tudo = f.readAll();
  f.close();
  const qsizetype fimLinha = tudo.indexOf('\n');
  QByteArray linha = fimLinha < 0 ? tudo : tudo.left(fimLinha);
  QByteArray fecho;
  while (linha.endsWith('\r')) {
    linha.chop(1);
    fecho += '\r';
  }
  const QString antes = descodificaLinha(linha);
  const QString depois = selaSenhaListagens(SelaSenhaLigacao(antes));
  if (depois == antes)
    return true;
  const QByteArray novo = depois.toUtf8() + fecho + (fimLinha < 0 ? QByteArray() : tudo.mid(fimLinha));
  QString e;
  if (AtomicFile::write(caminho, novo, e))
    return true;
  if (erro)
    *erro = e;
  return false;
}

QString LigacaoComBase(const QString &ligacao, const QString &base) {
  return comItem(ligacao, ChaveBase, base);
}

QString LigacaoComFicheiro(const QString &ligacao, const QString &ficheiro) {
  return comItem(ligacao, ChaveFicheiro, ficheiro);
}

bool PartesLigacao(const QString &ligacao, QString &fonteDados, QString &servidor, QString &base, QString &utilizador,
                   QString &senha) {
  fonteDados = valorItem(ligacao, ChaveFonte);
  servidor = valorItem(ligacao, ChaveServidor);
  base = valorItem(ligacao, ChaveBase);
  utilizador = valorItem(ligacao, ChaveUtilizador);
  senha = valorItem(ligacao, ChaveSenha);
  return true;
}

bool PartesLigacaoAdo(DbConnection &ligacao, QString &utilizador, QString &base, QString &servidor, QString &senha) {
  // The connection's own facts stand for the provider string the driver kept.
  const DbConnectionInfo &info = ligacao.info();
  utilizador = info.user;
  base = info.database;
  senha = info.password;
  servidor = DbDialect(info.engine).databasesAreFiles() ? QString() : valorItem(info.toString(false), ChaveFonte);
  return !(utilizador.isEmpty() && base.isEmpty() && servidor.isEmpty() && senha.isEmpty());
}

bool BaseDeFicheiro(const QString &ligacao, QString &ficheiro) {
  ficheiro.clear();
  bool achou = false;
  const QString dbq = valorItem(ligacao, ChaveFicheiro, &achou);
  if (achou) {
    ficheiro = dbq;
    return true;
  }
  valorItem(ligacao, ChaveFonte, &achou);
  if (!achou)
    return false;
  // No data-source names here: a SQLite string names its folder (or file) and
  // its database, and the file follows from them.
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(ligacao, info) || !DbDialect(info.engine).databasesAreFiles() ||
      (info.file.isEmpty() && info.database.isEmpty()))
    return false;
  ficheiro = info.sqliteFileFor();
  return true;
}

bool BaseDaLigacao(const QString &ligacao, QString &base) {
  bool achou = false;
  base = valorItem(ligacao, ChaveBase, &achou);
  return achou;
}

bool ServidorDaLigacao(const QString &ligacao, QString &servidor) {
  bool achou = false;
  servidor = valorItem(ligacao, ChaveServidor, &achou);
  return achou;
}

void AjustaTimeoutLigacao() {
  Sessao &s = Sessao::atual();
  const int tempo = s.TempoLigacao >= 60 ? s.TempoLigacao : 60;
  s.LigacaoAno = ajustaTempo(s.LigacaoAno, tempo);
  s.LigacaoPrincipal = ajustaTempo(s.LigacaoPrincipal, tempo);
}

bool TestaLigacao(const QString &ligacao) {
  return DbConnection::open(ligacao) != nullptr;
}

} // namespace CV2004RotinasBase
