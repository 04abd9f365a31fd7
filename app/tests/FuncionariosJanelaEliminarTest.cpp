// The employee window's delete question as the clerk meets it, on both
// engines: the message dialog itself, shown modal, opens on "&Não", so that a
// reflex Enter deletes nothing.
#include "FuncionariosJanela.h"

#include "platform/sys/DialogService.h"
#include "platform/widgets/frm2004Info.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace mainteste;

namespace {

// The message dialog itself, shown modal as the program shows it, answered by `responde` once it is up.
class PerguntaReal : public DialogService {
public:
  struct Visto {
    QString texto, legenda, focado;
    int tipo = 0;
  };
  std::function<void(frm2004Info &)> responde;
  QList<Visto> vistos;
  PerguntaReal() : m_anterior(DialogService::install(this)) {}
  ~PerguntaReal() override { DialogService::install(m_anterior); }
  bool message(const MessageRequest &r) override {
    frm2004Info dlg(r.owner);
    dlg.Mensagem = r.text;
    dlg.EcraTipo = r.kind;
    dlg.setWindowTitle(r.caption);
    QTimer::singleShot(0, &dlg, [this, &dlg] {
      vistos << Visto{dlg.Mensagem, dlg.windowTitle(), dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(),
                      dlg.EcraTipo};
      responde(dlg);
      if (dlg.isVisible()) // whatever the answer did, the dialog goes so that the test goes on
        dlg.done(QDialog::Rejected);
    });
    dlg.exec();
    return dlg.bContinua;
  }
  bool error(const ErrorRequest &r) override { return m_anterior->error(r); }
  void help(QWidget *w, int topico, const QString &f) override { m_anterior->help(w, topico, f); }

private:
  DialogService *m_anterior;
};

// The delete's question, shown for real, opens on "&Não": Enter at it deletes
// nothing and leaves the employee on the card; "&Sim" then deletes him.
TEST_P(FuncionariosJanela, TheDeleteQuestionOpensOnNaoSoEnterAtItDeletesNothing) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("902"));
  PerguntaReal p;
  p.responde = [](frm2004Info &q) { QTest::keyClick(q.focusWidget() ? q.focusWidget() : &q, Qt::Key_Return); };
  carrega("ELIMINAR");
  ASSERT_EQ(p.vistos.size(), 1);
  EXPECT_EQ(p.vistos.at(0).texto, QStringLiteral("Confirma a eliminação deste registo?"));
  EXPECT_EQ(p.vistos.at(0).legenda, QStringLiteral("Fichas de Funcionários"));
  EXPECT_EQ(p.vistos.at(0).focado, QStringLiteral("BtNao"));
  EXPECT_TRUE(existe("902"));
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("902"));
  EXPECT_EQ(tabela->Modo(), 3);
  p.responde = [](frm2004Info &q) { q.findChild<QPushButton *>(QStringLiteral("btSim"))->click(); };
  carrega("ELIMINAR");
  ASSERT_EQ(p.vistos.size(), 2);
  EXPECT_EQ(p.vistos.at(1).focado, QStringLiteral("BtNao"));
  EXPECT_FALSE(existe("902"));
}

} // namespace
