#include "JSON.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

namespace JSON {

qint32 Valor::comoInteiro() const {
  if (const auto *v = std::get_if<qint16>(&d_))
    return *v;
  if (const auto *v = std::get_if<qint32>(&d_))
    return *v;
  return 0;
}

double Valor::comoDuplo() const {
  if (const auto *v = std::get_if<double>(&d_))
    return *v;
  return comoInteiro();
}

QString Valor::comoTexto() const {
  if (const auto *v = std::get_if<QString>(&d_))
    return *v;
  return QString();
}

bool Valor::comoBooleano() const {
  const auto *v = std::get_if<bool>(&d_);
  return v && *v;
}

std::shared_ptr<Dicionario> Valor::comoDicionario() const {
  if (const auto *v = std::get_if<std::shared_ptr<Dicionario>>(&d_))
    return *v;
  return nullptr;
}

std::shared_ptr<Coleccao> Valor::comoColeccao() const {
  if (const auto *v = std::get_if<std::shared_ptr<Coleccao>>(&d_))
    return *v;
  return nullptr;
}

Valor Dicionario::Item(const QString &chave) const {
  const auto it = indice_.constFind(chave);
  return it == indice_.cend() ? Valor() : entradas_[size_t(*it)].second;
}

QStringList Dicionario::Keys() const {
  QStringList r;
  r.reserve(qsizetype(entradas_.size()));
  for (const auto &e : entradas_)
    r.append(e.first);
  return r;
}

void Dicionario::Definir(const QString &chave, const Valor &valor) {
  Remove(chave);
  indice_.insert(chave, qsizetype(entradas_.size()));
  entradas_.emplace_back(chave, valor);
}

void Dicionario::DefinirTodas(std::vector<std::pair<QString, Valor>> novas) {
  for (auto &e : novas)
    entradas_.push_back(std::move(e));
  // From the end: the first sight of a key is its last value, which stays.
  std::vector<bool> fica(entradas_.size());
  QSet<QString> vistas;
  vistas.reserve(qsizetype(entradas_.size()));
  for (size_t i = entradas_.size(); i-- > 0;) {
    const qsizetype antes = vistas.size();
    vistas.insert(entradas_[i].first);
    fica[i] = vistas.size() > antes;
  }
  size_t destino = 0;
  for (size_t i = 0; i < entradas_.size(); ++i)
    if (fica[i]) {
      if (destino != i)
        entradas_[destino] = std::move(entradas_[i]);
      ++destino;
    }
  entradas_.resize(destino);
  indice_.clear();
  indice_.reserve(qsizetype(destino));
  for (size_t i = 0; i < destino; ++i)
    indice_.insert(entradas_[i].first, qsizetype(i));
}

void Dicionario::Remove(const QString &chave) {
  const auto it = indice_.constFind(chave);
  if (it == indice_.cend())
    return;
  const size_t pos = size_t(*it);
  indice_.erase(it);
  entradas_.erase(entradas_.begin() + qsizetype(pos));
  // Only the entries after it move.
  for (size_t i = pos; i < entradas_.size(); ++i)
    indice_[entradas_[i].first] = qsizetype(i);
}

Valor Coleccao::Item(int posicao) const {
  if (posicao < 1 || posicao > Count())
    return Valor();
  return itens_[size_t(posicao - 1)];
}

namespace {

// Replies nest a few levels; a deeper text is refused at this depth instead of
// letting the recursion run out of stack on a hostile reply.
constexpr int ProfundidadeMaxima = 256;

bool eBranco(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool eCaracterNumero(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E';
}

int valorHex(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}

// The reader's cursor and error flag, one set per call, so that reading one
// reply never disturbs another.
class Leitor {
public:
  explicit Leitor(const QString &texto) : s_(texto), n_(texto.size()) {}

  Valor ler() {
    qsizetype i = 0;
    while (i < n_ && s_[i] != QLatin1Char('{') && s_[i] != QLatin1Char('['))
      ++i;
    if (i >= n_)
      return Valor();
    i_ = i + 1;
    if (s_[i] == QLatin1Char('{'))
      return Valor::dicionario(lerObjecto(1));
    return Valor::coleccao(lerColeccao(1));
  }

private:
  bool noFim() const { return i_ >= n_; }

  // Moves over blanks; false at the end of the text.
  bool saltaBrancos() {
    while (i_ < n_ && eBranco(s_[i_]))
      ++i_;
    return i_ < n_;
  }

  // After a value: moves past the next separator and says whether it closed
  // the container. The bracket is not matched against the container's kind.
  bool depoisDeValor() {
    for (qsizetype j = i_; j < n_; ++j) {
      const QChar c = s_[j];
      if (c == QLatin1Char(',') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
        i_ = j + 1;
        return c != QLatin1Char(',');
      }
    }
    i_ = n_;
    erro_ = true;
    return true;
  }

  enum class DepoisChave { SegueValor, Continua, Terminou };

  DepoisChave depoisDeChave() {
    for (qsizetype j = i_; j < n_; ++j) {
      const QChar c = s_[j];
      if (c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
        i_ = j + 1;
        if (c == QLatin1Char(':'))
          return DepoisChave::SegueValor;
        return c == QLatin1Char(',') ? DepoisChave::Continua : DepoisChave::Terminou;
      }
    }
    i_ = n_;
    erro_ = true;
    return DepoisChave::Terminou;
  }

  std::shared_ptr<Dicionario> lerObjecto(int profundidade) {
    // The entries are gathered and stored at once at the end of the object.
    std::vector<std::pair<QString, Valor>> entradas;
    const auto d = [&entradas] {
      auto r = std::make_shared<Dicionario>();
      r->DefinirTodas(std::move(entradas));
      return r;
    };
    while (true) {
      if (!saltaBrancos()) {
        entradas.emplace_back(QString(), Valor());
        erro_ = true;
        return d();
      }
      const QChar c = s_[i_];
      QString chave;
      if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        chave = lerTexto();
      else if (c == QLatin1Char('}')) {
        ++i_;
        return d();
      }
      // Unquoted keys are not read: the key is empty and the cursor stays.
      const DepoisChave dc = depoisDeChave();
      if (dc != DepoisChave::SegueValor) {
        entradas.emplace_back(chave, Valor());
        if (dc == DepoisChave::Terminou)
          return d();
        continue;
      }
      saltaBrancos();
      bool terminou = false;
      Valor v = lerValor(profundidade, terminou);
      entradas.emplace_back(std::move(chave), std::move(v));
      if (terminou || erro_)
        return d();
    }
  }

  std::shared_ptr<Coleccao> lerColeccao(int profundidade) {
    auto c = std::make_shared<Coleccao>();
    while (true) {
      if (saltaBrancos() && s_[i_] == QLatin1Char(']')) {
        ++i_;
        return c;
      }
      bool terminou = false;
      c->Add(lerValor(profundidade, terminou));
      if (terminou || erro_)
        return c;
    }
  }

  Valor lerValor(int profundidade, bool &terminou) {
    terminou = false;
    if (noFim()) {
      erro_ = true;
      terminou = true;
      return Valor();
    }
    const QChar c = s_[i_];
    const char16_t u = c.unicode();
    Valor v;
    switch (u) {
    case '"':
    case '\'':
      v = Valor::texto(lerTexto());
      break;
    case '[':
    case '{':
      if (profundidade >= ProfundidadeMaxima) {
        // Too deep to be a reply of ours: stop reading here, as for a text cut short.
        i_ = n_;
        erro_ = true;
        terminou = true;
        return Valor();
      }
      ++i_;
      v = u == '[' ? Valor::coleccao(lerColeccao(profundidade + 1)) : Valor::dicionario(lerObjecto(profundidade + 1));
      break;
    case 't':
    case 'T':
      ++i_;
      v = Valor::booleano(true);
      break;
    case 'f':
    case 'F':
      ++i_;
      v = Valor::booleano(false);
      break;
    case 'n':
    case 'N':
      ++i_;
      break;
    case ',':
      ++i_; // an empty element
      return Valor();
    case '}':
      ++i_;
      terminou = true;
      return Valor();
    default:
      if (eCaracterNumero(c) && u != 'e' && u != 'E')
        v = lerNumero();
      break;
    }
    // The rest of a word (the "rue" of true) is skipped by this search.
    terminou = depoisDeValor();
    return v;
  }

  // The cursor is on the opening quote; the same kind of quote closes.
  QString lerTexto() {
    const QChar aspa = s_[i_];
    ++i_;
    QString r;
    while (true) {
      qsizetype j = i_;
      while (j < n_ && s_[j] != aspa && s_[j] != QLatin1Char('\\'))
        ++j;
      r += QStringView(s_).mid(i_, j - i_);
      if (j >= n_) {
        // No closing quote: the rest of the text is the string.
        i_ = n_;
        return r;
      }
      if (s_[j] == aspa) {
        i_ = j + 1;
        return r;
      }
      if (j + 1 >= n_) {
        r += QLatin1Char('\\');
        i_ = n_;
        return r;
      }
      const QChar e = s_[j + 1];
      i_ = j + 2;
      switch (e.unicode()) {
      case '"':
      case '\'':
      case '/':
      case '\\':
        r += e;
        break;
      case 'b':
        r += QChar(8);
        break;
      case 'f':
        r += QChar(12);
        break;
      case 'n':
        r += QLatin1Char('\n');
        break;
      case 'r':
        r += QLatin1Char('\r');
        break;
      case 't':
        r += QLatin1Char('\t');
        break;
      case 'u': {
        int codigo = 0, digitos = 0;
        while (digitos < 4 && i_ + digitos < n_) {
          const int h = valorHex(s_[i_ + digitos]);
          if (h < 0)
            break;
          codigo = codigo * 16 + h;
          ++digitos;
        }
        if (digitos == 0) {
          r += QLatin1String("\\u");
        } else {
          r += QChar(char16_t(codigo));
          i_ += digitos;
        }
        break;
      }
      default:
        r += QLatin1Char('\\');
        r += e;
        break;
      }
    }
  }

  Valor lerNumero() {
    qsizetype j = i_;
    while (j < n_ && eCaracterNumero(s_[j]))
      ++j;
    const QString t = s_.mid(i_, j - i_);
    i_ = j;
    static const QRegularExpression valido(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!valido.match(t).hasMatch())
      return Valor::inteiro16(0);
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('E'))) {
      bool ok = false;
      const qlonglong n = t.toLongLong(&ok);
      if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return Valor::inteiro32(qint32(n));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    // A number beyond the range of a double is not one the reply can mean.
    if (!ok || !std::isfinite(d))
      return Valor::inteiro16(0);
    return Valor::duplo(d);
  }

  const QString &s_;
  const qsizetype n_;
  qsizetype i_ = 0;
  bool erro_ = false;
};

} // namespace

Valor LerJSON(const QString &texto) {
  Leitor l(texto);
  return l.ler();
}

bool EObjectoJSON(const Valor &valor) {
  return valor.tipo() == Valor::Tipo::Dicionario && valor.comoDicionario();
}

} // namespace JSON
