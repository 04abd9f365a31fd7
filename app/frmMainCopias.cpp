#include "app/frmMain.h"
#include "app/frmMainApoio.h"

#include "core/Sessao.h"
#include "shell/cls2019Backup.h"
#include "shell/frm2004GabInfoAno.h"
#include "shell/frmLogo.h"

#include <QLabel>

// The backup check of the menu adjustment: the age of the newest backup of the year's (or the main) database, the
// warning on the background panel and, when a backup is overdue, the block of the work menus.

frmMain::InfoBackup frmMain::infoBackup(const QString &ligacao) const {
  if (servicos().infoBackup)
    return servicos().infoBackup(ligacao);
  cls2019Backup b;
  InfoBackup r;
  r.ok = b.GetInfoBackup(ligacao, Sessao::atual().relogio->hoje());
  r.dias = b.BackupDias();
  r.info = b.BackupInfo();
  r.mensagem = b.Mensagem();
  return r;
}

bool frmMain::infoAno(int tipoUso, const QString &pergunta) {
  if (servicos().infoAno)
    return servicos().infoAno(tipoUso, pergunta, this);
  // The year-information window with the message above the facts; its answer decides.
  std::unique_ptr<frm2004GabInfoAno> info(frm2004GabInfoAno::Cria(this));
  if (!info)
    return false; // the failure has been shown
  info->setTipoUso(tipoUso);
  info->setPerguntaUso(pergunta);
  info->exec();
  return info->Continua();
}

void frmMain::verificaBackup(const Estado &e) {
  const Sessao &s = Sessao::atual();
  bool bloqueia = false;
  auto textoPainel = [this](const InfoBackup &b) {
    Painel(QStringLiteral("MODULO"))
        ->setText(b.info + QStringLiteral(" (") + QString::number(b.dias) + QStringLiteral(" dias)"));
  };
  if (e.AppLigacao && e.PrecisaBackup) {
    {
      const InfoBackup b = infoBackup(s.LigacaoAno);
      if (!b.ok) {
        m_logo->MarcarErro(QStringLiteral("BACKUPS>") + b.mensagem);
      } else {
        textoPainel(b);
        if (b.dias > e.BackupMaxDias) {
          const QString aviso = QStringLiteral("Tem de efectuar cópia de segurança do ano seleccionado");
          if (e.BackupControlo) {
            infoAno(1, QStringLiteral("Copia de segurança excedeu o nº de dias definido..."));
            m_logo->MarcarErro(aviso);
            bloqueia = true;
          } else {
            const bool continua = infoAno(2, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
            if (!continua) {
              m_logo->MarcarErro(aviso);
              bloqueia = true;
            }
          }
        }
      }
    }
  } else if (e.AppLigacao) {
    m_logo->MarcarErro(QStringLiteral("Bloquedado / Encerrado"));
  } else {
    const InfoBackup b = infoBackup(s.LigacaoPrincipal);
    if (!b.ok) {
      m_logo->MarcarErro(QStringLiteral("BACKUPS>") + b.mensagem);
    } else {
      textoPainel(b);
      if (b.dias > e.BackupMaxDias)
        m_logo->MarcarErro(QStringLiteral("Tem de efectuar cópia de segurança da BD principal"));
    }
  }
  if (bloqueia)
    activaMenusTrabalho(false);
}
