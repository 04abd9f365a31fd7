#pragma once
// Bulk sending of a listing by e-mail: for rows of a listing viewer's grid,
// the listing produced as a PDF with its parameters taken from the row, sent
// to the row's address ("EmailDestino", with "EmailCC" and "EmailBCC") with
// a subject and a message whose "$key$" fields are the row's values. Kind 0
// hands the current row to the desktop's mail client, kind 1 sends every
// selected row through the program's sender with a log line per row. Kinds
// 2 and 3 do the same with a ready file per row in place of the listing: the
// file of the row's name in the run's folder, which the opener's preparer
// makes ready (none given: the file must be there already).
#include "Cls07Email.h"
#include "ClsEnviaEmail.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class EnvioListagensEmail {
public:
  // A row of the grid: its values by column key.
  struct Linha {
    QList<QPair<QString, QVariant>> valores; // in the grid's column order
    QString Valor(const QString &chave) const;
  };
  struct Definicao {
    int NumListagem = 0;
    QString TituloEnvio, MsgEnvio, AssuntoEnvio;
    QString FileEnvio;      // the PDF's name without folder and extension; "$$$": the row's FieldFileEnvio
    QString FieldFileEnvio; // the column of "$$$"
    QString FieldSelected;  // the column that selects a row; empty: none
    int TipoEnvio = 1;
    QStringList Campos; // the columns that give parameters 1, 2 ... of the listing
  };
  // Writes the listing with those parameters as the PDF `ficheiro`; false with erro.
  using Produtor = std::function<bool(const QStringList &parametros, const QString &ficheiro, QString &erro)>;
  // Makes the ready file `ficheiro` of a row to `destino` (kinds 2 and 3); false with erro.
  using Preparador = std::function<bool(const QString &ficheiro, const QString &destino, QString &erro)>;

  static QString TextoSemFicheiro(const QString &ficheiro);
  static QString TextoFim();
  static QString TextoSemDestino();

  EnvioListagensEmail(Definicao d, QString pasta, Produtor produtor)
      : d_(std::move(d)), pasta_(std::move(pasta)), produtor_(std::move(produtor)) {}

  // The subject and the message of a row: every "$key$" of a column (case as
  // written) replaced by the row's value.
  QString Assunto(const Linha &l) const { return Preenche(d_.AssuntoEnvio, l); }
  QString Mensagem(const Linha &l) const { return Preenche(d_.MsgEnvio, l); }
  static QString Preenche(const QString &modelo, const Linha &l);
  // The row counts as selected when its FieldSelected value begins with a number other than 0.
  bool Seleccionada(const Linha &l) const;
  // The path of a row's PDF in the run's folder.
  QString Ficheiro(const Linha &l) const;
  void setPreparador(Preparador p) { preparador_ = std::move(p); }
  // Off: a listing reported produced goes out even when its file is not
  // there (the sender then refuses the row) instead of stopping the run.
  void setVerificaAnexo(bool v) { verificaAnexo_ = v; }
  // Kinds 2 and 3: the row's ready file, made ready; false with erro.
  bool PrepararFicheiro(const Linha &l, const QString &destino, QString &ficheiro, QString &erro) const;

  // The current row to the mail client, with the subject and message as the
  // user left them: the listing produced for it, or its ready file (kind 2's
  // send). False with erro (empty when the user cancelled).
  bool EnviaActual(const Linha &l, const QString &assunto, const QString &mensagem, Cls07Email &mail, QString &erro,
                   bool ficheiroPreparado = false);

  struct Resultado {
    int enviados = 0, falhas = 0;
    bool parou = false;
    QString erro; // why a row stopped the run, told to the clerk
    QStringList log;
    // The row the run leaves current: the one after the last row it handled
    // (the last row once the run went through); -1 without rows.
    int linhaFinal = -1;
  };
  // Kinds 1 and 3: every selected row with an address, one after another; a
  // row the server refuses is logged and the run goes on; a listing not
  // produced (or its file missing) or a ready file not ready stops it.
  // `cancelado` is asked before each row. Any other kind sends nothing.
  Resultado CorreAutomatico(const QList<Linha> &linhas, ClsEnviaEmail &envio,
                            const std::function<void(int atual, int total)> &progresso = {},
                            const std::function<bool()> &cancelado = {});

private:
  bool produz(const Linha &l, QString &pdf, QString &erro);

  Definicao d_;
  QString pasta_;
  Produtor produtor_;
  Preparador preparador_;
  bool verificaAnexo_ = true;
};
