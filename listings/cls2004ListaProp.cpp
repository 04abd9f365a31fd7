#include "cls2004ListaProp.h"

#include "core/RotinasFormato.h"
#include "core/cls2004Criptar.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/Senhas.h"

#include <QRegularExpression>
#include <QTime>

namespace {

// Positions of the current record (from 1); the older form has the fields of
// 301-506 at positions 300 lower.
struct Posicao {
  int inicio, largura;
};
constexpr Posicao PReferente{301, 25}, PSubGrupo{326, 25}, PMenu{351, 2}, PNomeMenu{353, 50}, PData{403, 10},
    PVersao{413, 10}, PReservado{423, 25}, PNumero{448, 9}, PSenha{457, 50}, PAppID{507, 3}, PEcra{510, 4},
    PAutoVerDisable{514, 1}, PAutoVer{515, 1}, PTipoUso{516, 1}, PTipo{517, 2}, PAlerta{519, 1}, PTipoResultado{520, 2},
    PResultado{522, 9}, POperacao{531, 2}, PMensagem{533, 50}, PQRCode{583, 1};
constexpr int Marca = 207, Comprimento = 583, Antigo = 300;
constexpr Posicao PEnchimento{157, 5};

QString campo(const QString &r, Posicao p, int desvio = 0) {
  return DefinitionContainer::field(r, p.inicio - desvio, p.largura);
}

int numero(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+"));
  const auto m = re.match(t);
  return m.hasMatch() ? m.captured(0).trimmed().toInt() : 0;
}

QDate data(const QString &t, const QDate &hoje) {
  QDate d = CV2004RotinasBase::TextoParaData(t.trimmed(), hoje);
  const QDate minima(2001, 12, 31);
  return !d.isValid() || d < minima ? minima : d;
}

// A number in its zero pattern; one that does not fit keeps the field's width.
QString zeros(qint64 v, int largura) {
  qint64 maximo = 1;
  for (int i = 0; i < largura; ++i)
    maximo *= 10;
  v = qBound<qint64>(0, v, maximo - 1);
  return QString::number(v).rightJustified(largura, QLatin1Char('0'));
}

void poe(QString &r, Posicao p, const QString &v) {
  DefinitionContainer::setField(r, p.inicio, p.largura, v);
}

// The enciphered password of an older definition: characters 2, 4 ... 16.
QString decifra(const QString &guardada) {
  if (guardada.trimmed().isEmpty())
    return QString();
  cls2004Criptar c;
  c.DoDescrypta(guardada.trimmed(), cls2004ListaProp::ChaveSenhas());
  if (!c.Valido())
    return QString();
  const QString t = c.texto();
  QString s;
  for (int i = 1; i < 16 && i < t.size(); i += 2)
    s += t.at(i);
  return s.trimmed();
}

} // namespace

QString cls2004ListaProp::ChaveSenhas() {
  return AppSettings::installationKey(QStringLiteral("ChaveSenhasListagens"), QStringLiteral("82vq57"));
}

cls2004ListaProp::cls2004ListaProp() {
  Iniciar();
}

bool cls2004ListaProp::Iniciar() {
  m_titulo.clear();
  m_referente.clear();
  m_subGrupo.clear();
  m_menu = 0;
  m_nomeMenu.clear();
  m_data = dia();
  m_versao.clear();
  m_reservado.clear();
  m_appId = appIdInterna;
  m_ecraDestino = m_autoVerDisable = m_autoVer = 0;
  m_tipoUso = 1;
  m_alerta = false;
  m_tipoResultado = m_resultado = m_operacao = 0;
  m_mensagem.clear();
  m_usaQr = false;
  m_sql.clear();
  m_sqlAlerta.clear();
  m_autorCopyright = empresaNome;
  m_autorNome = utilizadorNome;
  m_temLogotipo = m_temImagem = m_temIcon = false;
  m_verListagem = 4;
  m_oldVersao = false;
  m_msg = QStringLiteral("LISTAGEM INICIALIZADA");
  return true;
}

void cls2004ListaProp::setSenha(const QString &s) {
  m_senha = s;
  m_senhaGuardada.clear();
}

bool cls2004ListaProp::VerificaSenha(const QString &escrita) const {
  // The text as the box takes it (its first 8 characters), exactly, case and
  // blanks included, against the password as the record holds it (stored, it
  // keeps its first 8 characters, blanks included).
  const QString texto = escrita.left(8);
  if (!m_senhaGuardada.isEmpty())
    return Senhas::VerificaCompacto(texto, m_senhaGuardada);
  return texto == m_senha.left(8);
}

QString cls2004ListaProp::senhaGuardada() const {
  if (!m_senhaGuardada.isEmpty())
    return m_senhaGuardada;
  return m_senha.trimmed().isEmpty() ? QString() : Senhas::HashCompacto(m_senha.left(8));
}

QString cls2004ListaProp::Tabela() const {
  switch (m_tipoUso) {
  case 1:
    return QStringLiteral("LISTAGENS");
  case 2:
    return QStringLiteral("MAPAS");
  case 3:
    return QStringLiteral("LISTAMAPAS");
  case 4:
    return QStringLiteral("LISTACFG");
  default:
    return QString();
  }
}

void cls2004ListaProp::setTabela(const QString &nome) {
  const QString n = nome.toUpper();
  m_tipoUso = n == QLatin1String("LISTAGENS")    ? 1
              : n == QLatin1String("MAPAS")      ? 2
              : n == QLatin1String("LISTAMAPAS") ? 3
              : n == QLatin1String("LISTACFG")   ? 4
                                                 : 9;
}

bool cls2004ListaProp::LoadDadosListagem(DefinitionContainer &d) {
  m_ecraDestino = m_autoVerDisable = m_autoVer = 0;
  m_tipoListagem = 1;
  Iniciar();
  const QString r = d.pageText(TextoRegisto) + QString(800, QLatin1Char(' '));
  const QString titulo = d.pageText(TextoTitulo);
  const bool antigo = r.at(Marca - 1) == QLatin1Char(' ');
  const int desvio = antigo ? Antigo : 0;
  m_referente = campo(r, PReferente, desvio).trimmed();
  m_subGrupo = campo(r, PSubGrupo, desvio).trimmed();
  m_menu = numero(campo(r, PMenu, desvio));
  m_nomeMenu = campo(r, PNomeMenu, desvio).trimmed();
  m_data = data(campo(r, PData, desvio), dia());
  m_versao = campo(r, PVersao, desvio).trimmed();
  m_reservado = campo(r, PReservado, desvio).trimmed();
  const QString senha = campo(r, PSenha, desvio).trimmed();
  if (Senhas::EHashCompacto(senha)) {
    m_senha.clear();
    m_senhaGuardada = senha;
  } else {
    m_senha = decifra(senha);
    m_senhaGuardada.clear();
  }
  if (antigo) {
    const int n = numero(campo(r, PNumero, desvio));
    if (n > 0)
      m_numero = n;
    else if (!m_numeroDado)
      m_numero = 0; // not the number of a listing read before
    // The older form has no notes: none of a listing read before carries over.
    m_observacoes.clear();
    m_oldVersao = true;
    m_autorCopyright = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
    m_autorNome = QStringLiteral("Deptº Desenvolvimento");
    m_verListagem = 3;
    m_usaQr = false;
    m_titulo = titulo.trimmed();
    if (m_titulo.isEmpty() || m_titulo == QLatin1String("N/D"))
      m_titulo = d.pageText(TextoTituloAntigo).trimmed();
    m_sql = d.pageText(TextoSqlAntigo);
    m_sqlAlerta.clear();
    SaveDadosListagem(d, Tabela());
    m_oldVersao = true;
    m_numeroDado = false;
    return true;
  }
  m_titulo = titulo.left(50).trimmed();
  m_observacoes = titulo.mid(50).trimmed();
  m_oldVersao = false;
  m_numero = numero(campo(r, PNumero));
  m_numeroDado = false;
  m_appId = numero(campo(r, PAppID));
  m_ecraDestino = numero(campo(r, PEcra));
  m_autoVerDisable = numero(campo(r, PAutoVerDisable));
  m_autoVer = numero(campo(r, PAutoVer));
  m_tipoUso = campo(r, PTipoUso).trimmed().isEmpty() ? 1 : numero(campo(r, PTipoUso));
  m_tipoListagem = campo(r, PTipo).trimmed().isEmpty() ? 1 : numero(campo(r, PTipo));
  m_alerta = numero(campo(r, PAlerta)) == 1;
  m_tipoResultado = numero(campo(r, PTipoResultado));
  m_resultado = numero(campo(r, PResultado));
  m_operacao = numero(campo(r, POperacao));
  m_mensagem = campo(r, PMensagem).trimmed();
  m_usaQr = numero(campo(r, PQRCode)) == 1;
  m_sqlAlerta = d.pageText(TextoSqlAlerta);
  m_sql = d.pageText(TextoSql);
  const QString a = d.pageText(TextoAutoria).leftJustified(250, QLatin1Char(' '));
  m_autorCopyright = a.mid(0, 50).trimmed();
  m_autorNome = a.mid(50, 50).trimmed();
  m_temLogotipo = a.at(115) == QLatin1Char('L');
  m_temImagem = a.at(116) == QLatin1Char('I');
  m_temIcon = a.at(117) == QLatin1Char('1');
  m_verListagem = numero(a.mid(119, 2));
  return true;
}

// Five characters that change from save to save and that nothing reads:
// characters 3 to 7 of a fixed text enciphered as the older passwords were,
// its characters between those of the time of day.
QString cls2004ListaProp::enchimento() const {
  const QString hora = (relogio->hora().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("CORVALUME")).left(8);
  const QString texto = (QStringLiteral("LISTA") + QString(8, QLatin1Char(' '))).left(8);
  QString misto;
  for (int i = 0; i < 8; ++i)
    misto += QString(hora.at(i)) + texto.at(i);
  cls2004Criptar c;
  c.DoEncrypta(misto, ChaveSenhas());
  return c.texto().mid(2, 5);
}

QString cls2004ListaProp::Registo() const {
  QString r(Comprimento, QLatin1Char(' '));
  poe(r, PEnchimento, enchimento());
  r[Marca - 1] = QLatin1Char('?');
  poe(r, PReferente, m_referente.trimmed());
  poe(r, PSubGrupo, m_subGrupo.trimmed());
  poe(r, PMenu, zeros(m_menu, 2));
  poe(r, PNomeMenu, m_nomeMenu.trimmed());
  poe(r, PData, (m_data.isValid() ? m_data : dia()).toString(Qt::ISODate));
  poe(r, PVersao, m_versao.trimmed());
  poe(r, PReservado, m_reservado.trimmed());
  poe(r, PNumero, zeros(m_numero, 9));
  poe(r, PSenha, senhaGuardada());
  poe(r, PAppID, zeros(m_appId, 3));
  poe(r, PEcra, zeros(m_ecraDestino, 4));
  poe(r, PAutoVerDisable, zeros(m_autoVerDisable, 1));
  poe(r, PAutoVer, zeros(m_autoVer, 1));
  poe(r, PTipoUso, zeros(m_tipoUso, 1));
  poe(r, PTipo, zeros(m_tipoListagem, 2));
  poe(r, PAlerta, m_alerta ? QStringLiteral("1") : QStringLiteral("0"));
  poe(r, PTipoResultado, zeros(m_tipoResultado, 2));
  poe(r, PResultado, zeros(m_resultado, 9));
  poe(r, POperacao, zeros(m_operacao, 2));
  poe(r, PMensagem, m_mensagem);
  poe(r, PQRCode, m_usaQr ? QStringLiteral("1") : QStringLiteral("0"));
  return r.left(Comprimento);
}

void cls2004ListaProp::SaveDadosListagem(DefinitionContainer &d, const QString &tabela) {
  setTabela(tabela);
  // The hash is made once: saving again keeps the same stored text.
  m_senhaGuardada = senhaGuardada();
  m_senha.clear();
  d.setPageText(TextoSqlAlerta, m_sqlAlerta);
  d.setPageText(TextoTitulo, m_titulo.trimmed().leftJustified(50, QLatin1Char(' '), true) + m_observacoes);
  d.setPageText(TextoRegisto, Registo());
  d.setPageText(TextoSql, m_sql);
  QString a(121, QLatin1Char(' '));
  DefinitionContainer::setField(a, 1, 50, m_autorCopyright.trimmed());
  DefinitionContainer::setField(a, 51, 50, m_autorNome.trimmed());
  a[115] = m_temLogotipo ? QLatin1Char('L') : QLatin1Char('D');
  a[116] = m_temImagem ? QLatin1Char('I') : QLatin1Char('X');
  a[117] = m_temIcon ? QLatin1Char('1') : QLatin1Char('0');
  DefinitionContainer::setField(a, 120, 2, zeros(m_verListagem, 2));
  d.setPageText(TextoAutoria, a);
}
