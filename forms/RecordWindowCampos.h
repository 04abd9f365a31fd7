#pragma once
// One class per kind of declared field (CampoFicha::Tipo): how its control is
// made, how a stored value is put into it and read back as the store writes
// it, which signal tells its changes, and how its list column looks. The
// builder, the card's load, clear and save and the list's columns all ask the
// field's kind rather than testing the widget's class.
#include "CampoFicha.h"

#include <QVariant>
#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;
struct GridColumn;
struct RecordStoreConfig;

class TipoCampo {
public:
  virtual ~TipoCampo() = default;
  // The field's control (its object name, read-only and hidden states set by the caller).
  virtual QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &loja) const = 0;
  // The control's value as the store writes it.
  virtual QVariant valor(const CampoFicha &c, QWidget *w) const = 0;
  // A stored value put into the control; a null or empty value empties it.
  virtual void poe(const CampoFicha &c, QWidget *w, const QVariant &v) const = 0;
  // The control emptied for a new card (listas: a list shows its first item).
  virtual void limpa(const CampoFicha &c, QWidget *w, bool listas) const;
  // f runs on every change of the control's value.
  virtual void vigia(QWidget *w, QObject *dono, std::function<void()> f) const = 0;
  // The list column of a field shown in the list: value type, format, alignment.
  virtual void colunaLista(const CampoFicha &, GridColumn &) const {}
  // Whether the caption stands at the control's left (a check box holds its own).
  virtual bool legendaAEsquerda() const { return true; }

  static const TipoCampo &De(CampoFicha::Tipo t);
};

// A list (fixed or read) or look-up: the stored value not among its items.
// A look-up or read list keeps it as an item of its own, shown by its value,
// so that a save of another field writes it back unchanged (a code not yet
// imported, a row deleted since); a fixed list shows no item. True when the
// value was not among the items (a null or the field's semEscolha never is).
bool ValorForaDaLista(const CampoFicha &c, QWidget *w, const QVariant &v);

// Whether a list shows such a kept value (no row of its own).
bool MostraValorGuardado(const QComboBox *l);

// The item role of a row's description, for a list drawn as a code box and a
// description box (CampoFicha::larguraCodigo).
constexpr int PapelDescricao = 0x0100 + 3; // Qt::UserRole + 3 (+2 is a look-up row's code)
// The description box `d` beside the code box `l` follows its entry: the one
// chosen, put or cleared, and the rows read again.
void LigaDescricao(QComboBox *l, QLineEdit *d);
void MostraDescricao(QComboBox *l);
