#pragma once
// What the parts of the main window (frmMain*.cpp) share: its notices and error dialog, the leading number of a
// text and a connection opened with the session's time-outs.
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QString>
#include <memory>

class QMdiSubWindow;
class QObject;
class QWidget;

namespace frmMainApoio {

// The filter that closes a frame of the main window's area with the window it holds.
QObject *fechoMoldura(QMdiSubWindow *moldura);
// The filter that keeps a frame of the main window's area as large as the
// window it holds asks (within the area), and the sizing it applies.
QObject *medidaMoldura(QMdiSubWindow *moldura);
void ajustaMoldura(QMdiSubWindow *moldura);

inline void aviso(QWidget *dono, const QString &texto, int tipo = 1, const QString &cap = QString()) {
  CV2004RotinasBase::Mensagem(texto, cap.isEmpty() ? CV2004RotinasBase::TituloMensagem() : cap, tipo, 0, dono);
}

inline void mostraErro(const QString &texto, int numero = 0, const QString &descricao = QString()) {
  QString m = texto;
  CV2004RotinasBase::MostraErro(m, 0, numero, descricao);
}

// The number a text begins with (blanks before it skipped), rounded; 0 when
// it begins with none.
inline qint64 numeroInicial(const QString &texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+(?:[.,]\\d*)?)"));
  const auto m = re.match(texto);
  if (!m.hasMatch())
    return 0;
  QString n = m.captured(1);
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  return qRound64(n.toDouble());
}

inline std::unique_ptr<DbConnection> abreLigacao(const QString &ligacao, QString *erro) {
  const Sessao &s = Sessao::atual();
  return DbConnection::open(ligacao, DbTimeouts{s.TempoLigacao, s.TempoComando}, erro);
}

} // namespace frmMainApoio
