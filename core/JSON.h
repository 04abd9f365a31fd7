#pragma once
// Reader of the JSON replies of the web services the program talks to (the
// tax-number look-up service). It is lenient on purpose: it never refuses a
// reply, it builds what it can and leaves the checking to the caller, who walks
// the result by key and position. There is no writer.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace JSON {

class Dicionario;
class Coleccao;

// One value of a reply. Objects and arrays are shared references: a caller may
// keep a nested container after dropping the outer one.
class Valor {
public:
  enum class Tipo { Nulo, Inteiro16, Inteiro32, Duplo, Texto, Booleano, Dicionario, Coleccao };

  Valor() = default;
  static Valor nulo() { return Valor(); }
  static Valor inteiro16(qint16 v) { return Valor(Dados(std::in_place_index<1>, v)); }
  static Valor inteiro32(qint32 v) { return Valor(Dados(std::in_place_index<2>, v)); }
  static Valor duplo(double v) { return Valor(Dados(std::in_place_index<3>, v)); }
  static Valor texto(const QString &v) { return Valor(Dados(std::in_place_index<4>, v)); }
  static Valor booleano(bool v) { return Valor(Dados(std::in_place_index<5>, v)); }
  static Valor dicionario(std::shared_ptr<Dicionario> d) { return Valor(Dados(std::in_place_index<6>, std::move(d))); }
  static Valor coleccao(std::shared_ptr<Coleccao> c) { return Valor(Dados(std::in_place_index<7>, std::move(c))); }

  Tipo tipo() const { return static_cast<Tipo>(d_.index()); }
  bool eNulo() const { return d_.index() == 0; }

  // Whole numbers of either width; 0 for anything else.
  qint32 comoInteiro() const;
  // Any number; 0 for anything else.
  double comoDuplo() const;
  // The text of a string; empty for anything else.
  QString comoTexto() const;
  bool comoBooleano() const;
  std::shared_ptr<Dicionario> comoDicionario() const;
  std::shared_ptr<Coleccao> comoColeccao() const;

private:
  using Dados = std::variant<std::monostate, qint16, qint32, double, QString, bool, std::shared_ptr<Dicionario>,
                             std::shared_ptr<Coleccao>>;
  explicit Valor(Dados d) : d_(std::move(d)) {}
  Dados d_;
};

// An object: text keys compared exactly (case counts), entries in the order in
// which they were stored.
class Dicionario {
public:
  int Count() const { return int(entradas_.size()); }
  bool Exists(const QString &chave) const { return indice_.contains(chave); }
  // Null for a key that is not there.
  Valor Item(const QString &chave) const;
  QStringList Keys() const;
  const std::vector<std::pair<QString, Valor>> &Entradas() const { return entradas_; }
  // Stores the value under the key; an earlier entry with that key goes first,
  // so the last value wins and the entry moves to the end of the order.
  void Definir(const QString &chave, const Valor &valor);
  // The same as Definir for each entry in turn, in one pass over them all: a
  // reply with many keys, or with keys repeated, reads in linear time.
  void DefinirTodas(std::vector<std::pair<QString, Valor>> novas);
  void Remove(const QString &chave);

private:
  std::vector<std::pair<QString, Valor>> entradas_;
  QHash<QString, qsizetype> indice_;
};

// An array, counted from 1.
class Coleccao {
public:
  int Count() const { return int(itens_.size()); }
  // Item 1 is the first; null outside 1..Count().
  Valor Item(int posicao) const;
  void Add(const Valor &valor) { itens_.push_back(valor); }
  const std::vector<Valor> &Itens() const { return itens_; }

private:
  std::vector<Valor> itens_;
};

// Reads the object or array that opens at the first "{" or "[" of the text;
// whatever stands before it and after the end of that container is ignored.
// A text with neither bracket gives null. A text cut short gives the containers
// read so far, with null for the missing value.
Valor LerJSON(const QString &texto);

// True when the value is an object (a reply that is a JSON object), even an
// empty one; false for texts, numbers, arrays and null.
bool EObjectoJSON(const Valor &valor);

} // namespace JSON
