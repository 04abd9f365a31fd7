#pragma once
// Bulk sending of a listing by e-mail: for rows of a listing viewer's grid,
// the listing produced as a PDF with its parameters taken from the row, sent
// to the row's address ("EmailDestino", with "EmailCC" and "EmailBCC") with
// a subject and a message whose "$key$" fields are the row's values. Kind 0
// hands the current row to the desktop's mail client, kind 1 sends every
// selected row through the program's sender with a log line per row. Kinds
// 2 and 3 (a ready file per row) have no file to send here and are refused.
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

  static QString TextoTipoRecusado();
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
  // Kinds 2 and 3 (a ready file per row) are refused.
  bool TipoAceite() const { return d_.TipoEnvio != 2 && d_.TipoEnvio != 3; }

  // Kind 0: the current row to the mail client, with the subject and message
  // as the user left them. False with erro (empty when the user cancelled).
  bool EnviaActual(const Linha &l, const QString &assunto, const QString &mensagem, Cls07Email &mail, QString &erro);

  struct Resultado {
    int enviados = 0, falhas = 0;
    bool parou = false;
    QStringList log;
  };
  // Kind 1: every selected row with an address, one after another; a row the
  // server refuses is logged and the run goes on; a listing not produced (or
  // its file missing) stops it. `cancelado` is asked before each row.
  Resultado CorreAutomatico(const QList<Linha> &linhas, ClsEnviaEmail &envio,
                            const std::function<void(int atual, int total)> &progresso = {},
                            const std::function<bool()> &cancelado = {});

private:
  bool produz(const Linha &l, QString &pdf, QString &erro);

  Definicao d_;
  QString pasta_;
  Produtor produtor_;
};
