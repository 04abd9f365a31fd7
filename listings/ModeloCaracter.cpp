#include "ModeloCaracter.h"
#include "platform/sys/FormaData.h"

#include "cls2022ListarFazSQL.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "platform/sys/CodePageText.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <cfenv>
#include <cmath>

namespace ModeloCaracter {
namespace {

// The number at the start of a text: blanks skipped, read up to the first
// character that cannot continue it, none is 0; rounded half to even.
bool lerNumero(const QString &texto, qint64 minimo, qint64 maximo, qint64 &valor) {
  static const QRegularExpression numero(QStringLiteral("^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
  const QRegularExpressionMatch m = numero.match(texto);
  double v = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
  if (!std::isfinite(v))
    return false;
  const int antes = std::fegetround();
  std::fesetround(FE_TONEAREST);
  v = std::nearbyint(v);
  std::fesetround(antes);
  if (v < double(minimo) || v > double(maximo))
    return false;
  valor = qint64(v);
  return true;
}

QByteArray ansi(const QString &t) {
  return CodePageText::encode(t, CodePageText::CodePage::Windows1252);
}

void linha(QByteArray &saida, const QString &t) {
  saida += ansi(t);
  saida += "\r\n";
}

QString espacos(int n) {
  return QString(qMax(0, n), QLatin1Char(' '));
}

int coluna(const Linhas &l, const QString &nome) {
  for (int i = 0; i < l.campos.size(); ++i)
    if (l.campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString texto(const QVariant &v) {
  return v.isNull() ? QString() : v.toString();
}

} // namespace

QByteArray DescodificaReset(const QString &valor, bool *erro) {
  QByteArray r;
  for (int p = 0; p < valor.size(); p += 4) {
    const QString peca = valor.mid(p, 3);
    qint64 n = 0;
    if (!lerNumero(peca, INT32_MIN, INT32_MAX, n) || n > 255) {
      if (erro)
        *erro = true;
      return QByteArrayLiteral("ERRO");
    }
    if (n > 0)
      r += char(n);
    else
      r = ansi(peca.trimmed());
  }
  return r;
}

bool LerLinhaModelo(Definicoes &d, const QString &linha) {
  const qsizetype igual = linha.indexOf(QLatin1Char('='));
  if (igual < 0)
    return true;
  const QString chave = linha.left(igual).toUpper();
  const QString valor = linha.mid(igual + 1);
  if (chave == QLatin1String("SQL"))
    d.SQL = valor;
  else if (chave == QLatin1String("NOME"))
    d.NOME = valor;
  else if (chave == QLatin1String("PRINTER"))
    d.PRINTER = valor;
  else if (chave == QLatin1String("CMD"))
    d.CMD = valor;
  else if (chave == QLatin1String("RESET")) {
    bool erro = false;
    d.reset = DescodificaReset(valor, &erro);
    if (erro) {
      d.resetErro = true;
      CV2004RotinasBase::Mensagem(QStringLiteral("Linha de configuração da impressora INVÁLIDA."),
                                  QStringLiteral("Configurar impressora"), 1);
    }
  } else {
    const struct {
      const char *nome;
      int Definicoes::*campo;
    } numeros[] = {{"TIPO", &Definicoes::TIPO}, {"LIN", &Definicoes::LIN}, {"LARG", &Definicoes::LARG},
                   {"PAG", &Definicoes::PAG},   {"MAX", &Definicoes::MAX}, {"ESQ", &Definicoes::ESQ},
                   {"INT", &Definicoes::INT},   {"FIM", &Definicoes::FIM}, {"TOP", &Definicoes::TOP}};
    for (const auto &n : numeros)
      if (chave == QLatin1String(n.nome)) {
        qint64 v = 0;
        if (!lerNumero(valor, -32768, 32767, v))
          return false;
        d.*n.campo = int(v);
      }
  }
  return true;
}

Definicoes LerModelo(const QString &pasta, const QString &nome) {
  Definicoes d;
  d.NOME = QStringLiteral("FICHEIRO NÃO EXISTE (") + nome + QLatin1Char(')');
  QStringList linhas;
  QString erro;
  if (!CodePageText::readLines(QDir(pasta).filePath(nome + QStringLiteral(".txt")), CodePageText::CodePage::Windows1252,
                               linhas, erro)) {
    d.falhou = true;
    return d;
  }
  for (const QString &l : std::as_const(linhas))
    if (!LerLinhaModelo(d, l)) {
      d.falhou = true;
      break;
    }
  return d;
}

Parametros CriaParametros(const QString &sql, const QDate &hoje) {
  Parametros p;
  cls2022ListarFazSQL::Campo c;
  c.ini = 1;
  while (cls2022ListarFazSQL::CalculaCampo(sql, c)) {
    Marcador m;
    m.tipo = c.tipo;
    m.campo = c.campo;
    m.oper = c.oper;
    m.etiqueta = c.etiqueta.trimmed();
    m.valor = c.valor;
    m.ini = c.ini;
    m.fim = c.fim;
    for (int i = 0; i < p.lista.size() && !m.parametro; ++i)
      if (p.lista.at(i).tipo == m.tipo.trimmed() && p.lista.at(i).etiqueta == m.etiqueta)
        m.parametro = i + 1;
    if (!m.parametro) {
      Parametro n;
      n.tipo = m.tipo.trimmed();
      n.etiqueta = m.etiqueta;
      n.defeito = m.valor.trimmed();
      const QString k = n.tipo.toUpper();
      if (k == QLatin1String("D"))
        n.valor = CV2004RotinasBase::TextoParaData(n.defeito, hoje);
      else if (k == QLatin1String("T"))
        n.valor = n.defeito;
      else if (k == QLatin1String("N"))
        n.valor = CV2004RotinasBase::ValorDeTexto(n.defeito).toString(4);
      p.lista << n;
      m.parametro = int(p.lista.size());
    }
    p.marcadores << m;
    c.ini = c.fim + 1;
  }
  return p;
}

Consulta MontaSQL(const QString &sql, Parametros &p) {
  Consulta r;
  if (p.marcadores.isEmpty()) {
    r.sql = sql;
    return r;
  }
  int copia = 1;
  for (Marcador &m : p.marcadores) {
    r.sql += sql.mid(copia - 1, m.ini - copia);
    r.sql += m.campo + QLatin1Char(' ') + m.oper + QLatin1Char(' ');
    const Parametro &par = p.lista.at(m.parametro - 1);
    const QString k = par.tipo.toUpper();
    // Each value reaches the engine as the literal the statement would hold:
    // the date's text, the text with "´" for each apostrophe, the number.
    if (k == QLatin1String("D")) {
      const QDate data = par.valor.toDate();
      r.sql += QLatin1Char('?');
      r.valores << data.toString(QStringLiteral("yyyy-MM-dd"));
      m.valor = FormaData::texto(data);
    } else if (k == QLatin1String("T")) {
      QString t = par.valor.toString();
      r.sql += QLatin1Char('?');
      r.valores << QString(t).replace(QLatin1Char('\''), QChar(0x00B4));
      m.valor = t;
    } else if (k == QLatin1String("N")) {
      const Money v = Money::parse(par.valor.toString()).value_or(Money());
      r.sql += QLatin1Char('?');
      if (v.raw() % Money::Unit == 0)
        r.valores << QVariant(qlonglong(v.raw() / Money::Unit));
      else
        r.valores << v.toString(4).toDouble();
      m.valor = QLocale::system().toString(v.toString(4).toDouble());
    }
    copia = m.fim + 1;
  }
  r.sql += sql.mid(copia - 1);
  return r;
}

bool Etiquetas(const Definicoes &d, const Linhas &linhas, int copias, QByteArray &saida, QString *erro) {
  if (copias < 1)
    copias = 1;
  QList<int> colunas;
  QStringList fila(qMax(0, d.LIN));
  int naFila = 0, copiasFeitas = 0, filasNaPagina = 0;
  const auto escreveFila = [&] {
    for (const QString &l : std::as_const(fila))
      linha(saida, l);
  };
  for (int r = 0; r < linhas.valores.size();) {
    if (colunas.isEmpty())
      for (int l = 1; l <= d.LIN; ++l) {
        const int c = coluna(linhas, QStringLiteral("L%1").arg(l));
        if (c < 0) {
          if (erro)
            *erro = QStringLiteral("A consulta não tem a coluna L%1.").arg(l);
          return false;
        }
        colunas << c;
      }
    if (naFila == 0)
      for (QString &l : fila)
        l = espacos(d.ESQ);
    ++naFila;
    if (naFila > 1)
      for (QString &l : fila)
        l += espacos(d.INT);
    for (int l = 0; l < d.LIN; ++l)
      fila[l] +=
          CV2004RotinasBase::TextoFixoEsquerda(texto(linhas.valores.at(r).value(colunas.at(l))).trimmed(), d.LARG);
    if (naFila == d.PAG) {
      escreveFila();
      ++filasNaPagina;
      if (filasNaPagina < d.MAX) {
        for (int i = 0; i < d.FIM; ++i)
          saida += "\r\n";
      } else {
        saida += '\f';
        filasNaPagina = 0;
      }
      naFila = 0;
    }
    if (++copiasFeitas >= copias) {
      ++r;
      copiasFeitas = 0;
    }
  }
  if (naFila > 0)
    escreveFila();
  return true;
}

bool FechoCaixa(const Definicoes &d, const Linhas &linhas, const QString &empresa, const QList<Marcador> &marcadores,
                const std::function<QString(Money)> &moeda, QByteArray &saida, QString *erro) {
  using namespace CV2004RotinasBase;
  const QString regua(40, QLatin1Char('-'));
  const auto L = [](const QString &t, int w) { return TextoFixoEsquerda(t.trimmed(), w); };
  const auto R = [](const QString &t, int w) { return TextoFixoDireita(t.trimmed(), w); };
  const auto C = [](const QString &t, int w) { return CentraTexto(t.trimmed(), w); };
  struct Taxa {
    Money taxa, base, iva;
  };
  QList<Taxa> taxas;
  Money totalIva, totalDoc;
  const auto col = [&](int r, const QString &nome, QString &v) {
    const int c = coluna(linhas, nome);
    if (c < 0) {
      if (erro)
        *erro = QStringLiteral("A consulta não tem a coluna %1.").arg(nome);
      return false;
    }
    v = texto(linhas.valores.at(r).value(c));
    return true;
  };
  for (int r = 0; r < linhas.valores.size(); ++r) {
    if (r == 0) {
      linha(saida, empresa);
      linha(saida, regua);
      linha(saida, C(QStringLiteral("FECHO DE CAIXA"), 40));
      QString parametros;
      for (const Marcador &m : marcadores)
        parametros += QLatin1Char(' ') + m.etiqueta + QLatin1Char(' ') + m.valor;
      linha(saida, parametros);
      linha(saida, regua);
      linha(saida,
            L(QStringLiteral("Documento"), 16) + C(QStringLiteral("I.V.A"), 12) + C(QStringLiteral("T O T A L"), 12));
      linha(saida, regua);
    }
    QString doc, civa, cmerc, estado;
    if (!col(r, QStringLiteral("CDOC"), doc) || !col(r, QStringLiteral("CIVA"), civa) ||
        !col(r, QStringLiteral("CMERC"), cmerc) || !col(r, QStringLiteral("CESTADO"), estado))
      return false;
    const Money iva = ValorDeTexto(civa), merc = ValorDeTexto(cmerc);
    const qint64 e = qint64(std::nearbyint(ValorDeTexto(estado).toString(4).toDouble()));
    if (e == 1) {
      linha(saida, L(doc, 16) + R(moeda(iva), 12) + R(moeda(merc), 12));
      totalIva += iva;
      totalDoc += merc;
      for (int n = 1; n <= 4; ++n) {
        QString inc, tx, val;
        if (!col(r, QStringLiteral("CINC%1").arg(n), inc) || !col(r, QStringLiteral("CTX%1").arg(n), tx) ||
            !col(r, QStringLiteral("CVal%1").arg(n), val))
          return false;
        const Money base = ValorDeTexto(inc);
        if (base <= Money())
          continue;
        const Money taxa = ValorDeTexto(tx);
        auto it = std::find_if(taxas.begin(), taxas.end(), [&](const Taxa &t) { return t.taxa == taxa; });
        if (it == taxas.end())
          taxas.append({taxa, base, ValorDeTexto(val)});
        else {
          it->base += base;
          it->iva += ValorDeTexto(val);
        }
      }
    } else {
      linha(saida,
            L(doc, 16) + R(e == 0 ? QStringLiteral("Documento ABERTO") : QStringLiteral("Documento ANULADO"), 24));
    }
  }
  linha(saida, regua);
  linha(saida, L(QStringLiteral("TOTAIS:"), 16) + R(moeda(totalIva), 12) + R(moeda(totalDoc), 12));
  linha(saida, regua);
  linha(saida, QString());
  linha(saida, C(QStringLiteral("TOTAIS POR TAXA"), 40));
  linha(saida, QString());
  linha(saida, regua);
  linha(saida, C(QStringLiteral("TAXA"), 8) + C(QStringLiteral("Mercadoria"), 16) + C(QStringLiteral("I.V.A."), 16));
  linha(saida, regua);
  Money somaBase, somaIva;
  for (const Taxa &t : std::as_const(taxas)) {
    linha(saida,
          C(QLocale::system().toString(t.taxa.toString(4).toDouble()), 8) + R(moeda(t.base), 16) + R(moeda(t.iva), 16));
    somaBase += t.base;
    somaIva += t.iva;
  }
  linha(saida, regua);
  linha(saida, L(QStringLiteral("TOTAIS:"), 8) + R(moeda(somaBase), 16) + R(moeda(somaIva), 16));
  linha(saida, regua);
  for (int i = 0; i < d.INT; ++i)
    saida += "\r\n";
  return true;
}

Destino DestinoSaida(const QString &printer, const QString &pasta, const QStringList &impressoras, QString *erro) {
  Destino r;
  const QString valor = printer.trimmed();
  for (const QString &i : impressoras)
    if (!valor.isEmpty() && i.compare(valor, Qt::CaseInsensitive) == 0) {
      r.impressora = i;
      return r;
    }
  // The path of the file, its folders split by either slash; a relative one
  // starts in the chosen folder. An older port's name ("LPT1:") is a file of
  // that name there.
  QString caminho = valor;
  caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!caminho.contains(QLatin1Char('/')) && caminho.endsWith(QLatin1Char(':')))
    caminho.chop(1);
  const QString nome = caminho.section(QLatin1Char('/'), -1).trimmed();
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) {
    if (erro)
      *erro = QStringLiteral("O modelo não indica a impressora nem o ficheiro de saída.");
    return r;
  }
  r.ficheiro = QDir::cleanPath(QDir(pasta).filePath(caminho));
  return r;
}

} // namespace ModeloCaracter
