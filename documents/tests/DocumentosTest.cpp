// The document shortcuts of a host window and the employees' document links,
// off (the module or the user without document management) and on, against a
// host that records what it was told.
#include "documents/ClsPlicQvt.h"
#include "documents/clsPlicAtalhos.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Host double that keeps its keys, items and icons as state, so a test compares what
// clsPlicAtalhos left on the window and not the calls it made. Keys are born visible, so an empty
// mostradas() after a set-up proves that the set-up hid them.
class Anfitriao : public AnfitriaoAtalhos {
public:
  explicit Anfitriao(bool comPdf) {
    visivel = {{QStringLiteral("DOC"), true}, {QStringLiteral("DOC+"), true}};
    // Without comPdf the host has no PDF key at all, which differs from having one that is hidden:
    // touching it then fails the assertions below.
    if (comPdf)
      visivel.insert(QStringLiteral("PDF"), true);
    itens = {QStringLiteral("FICHA/GERAL"), QStringLiteral("FICHA/TABDOC")};
  }
  // A key exists when it is in the map, whatever its value; a hidden key still answers true.
  bool TemTecla(const QString &chave) const override { return visivel.contains(chave); }
  void MostraTecla(const QString &chave, bool v) override {
    // The check comes before the write because operator[] would create the missing key, and
    // TemTecla would then report it as present. A failure here leaves only this method, not the
    // test that called it.
    ASSERT_TRUE(visivel.contains(chave)) << chave.toStdString();
    visivel[chave] = v;
  }
  void ActivaTecla(const QString &chave, bool a) override {
    ASSERT_TRUE(visivel.contains(chave)) << chave.toStdString();
    activa[chave] = a;
  }
  void RemoveItem(const QString &grupo, const QString &chave) override { itens.remove(grupo + '/' + chave); }
  void IconeItem(const QString &grupo, const QString &chave, const QString &icone) override {
    icones[grupo + '/' + chave] = icone;
  }
  // QMap iterates in key order, so the result is sorted whatever the order in which keys were
  // shown; the expected strings such as "DOC DOC+ PDF" rely on that.
  QStringList mostradas() const {
    QStringList l;
    for (auto i = visivel.begin(); i != visivel.end(); ++i)
      if (i.value())
        l << i.key();
    return l;
  }
  // activa starts empty, unlike visivel: a key missing from it was never enabled or disabled.
  QMap<QString, bool> visivel, activa;
  QSet<QString> itens;
  QMap<QString, QString> icones;
};

// Whichever of the two flags is off, the keys stay hidden through every
// step of the window and TABDOC goes; PDF is hidden only where there is one.
TEST(AtalhosDocumentos, OffTheKeysStayHiddenAndTheItemIsRemoved) {
  ScriptedDialogs dialogos;
  // The three columns are module, user and whether the host has a PDF key. The second row is the
  // one without PDF, where hiding that key unasked would trip the assertion in MostraTecla.
  const bool flags[][3] = {{false, false, true}, {true, false, false}, {false, true, true}};
  for (const auto &f : flags) {
    SCOPED_TRACE(testing::Message() << "modulo " << f[0] << " utilizador " << f[1] << " pdf " << f[2]);
    Anfitriao a(f[2]);
    clsPlicAtalhos o;
    o.setEcran(&a);
    // Management being off is a normal outcome, so the set-up still succeeds and keeps the 3 and
    // the 1 it was given.
    EXPECT_TRUE(o.ConfigInicial(f[0], f[1], 3, 1, QString(), QStringLiteral("quorvent")));
    EXPECT_FALSE(o.GestaoActiva());
    EXPECT_EQ(o.Aplicacao(), 3);
    EXPECT_EQ(o.Pasta(), 1);
    EXPECT_TRUE(a.mostradas().isEmpty());
    // FICHA/GERAL must survive: only the documents item is taken out of the group.
    EXPECT_EQ(a.itens, QSet<QString>{QStringLiteral("FICHA/GERAL")});
    o.MudaTipoEcra();
    EXPECT_TRUE(a.mostradas().isEmpty());
    o.InicializaFichaDados();
    EXPECT_TRUE(a.mostradas().isEmpty());
    o.MostraRegistoActual(12, QStringLiteral("quorvent"));
    EXPECT_TRUE(a.mostradas().isEmpty());
    // The item was removed at set-up, so the later steps must not give it an icon.
    EXPECT_TRUE(a.icones.isEmpty());
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST(AtalhosDocumentos, OnTheListShowsDocPlusAndARecordWithoutDocumentsShowsDoc) {
  ScriptedDialogs dialogos;
  Anfitriao a(true);
  clsPlicAtalhos o;
  o.setEcran(&a);
  EXPECT_TRUE(o.ConfigInicial(true, true, 3, 1, QStringLiteral("docs"), QStringLiteral("quorvent")));
  EXPECT_TRUE(o.GestaoActiva());
  // Even with management on, the set-up itself leaves every key hidden; the steps that follow
  // decide which one appears.
  EXPECT_TRUE(a.mostradas().isEmpty());
  EXPECT_TRUE(a.itens.contains(QStringLiteral("FICHA/TABDOC")));
  o.MudaTipoEcra();
  EXPECT_EQ(a.mostradas(), QStringList{QStringLiteral("DOC+")});
  // Clearing the form for a record hides DOC+ again and resets the item's icon, so nothing from
  // the list carries over.
  o.InicializaFichaDados();
  EXPECT_TRUE(a.mostradas().isEmpty());
  EXPECT_EQ(a.icones.value(QStringLiteral("FICHA/TABDOC")), QStringLiteral("NAODOC"));
  // No connection was handed to the object, and record 12 ends as one without documents: DOC is
  // offered while the icon stays NAODOC.
  o.MostraRegistoActual(12, QStringLiteral("quorvent"));
  EXPECT_EQ(a.mostradas(), QStringList{QStringLiteral("DOC")});
  EXPECT_EQ(a.icones.value(QStringLiteral("FICHA/TABDOC")), QStringLiteral("NAODOC"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The other hosts' set-ups, by the module alone: what each shows and
// enables, whatever the keys showed before; the item stays in every one.
TEST(AtalhosDocumentos, EachSetUpShowsAndEnablesItsOwnKeys) {
  ScriptedDialogs dialogos;
  // teclaDoc governs DOC+ and not DOC: {1, true, false, true} leaves "DOC PDF". With the module
  // off, variant 1 keeps DOC alone even though both key flags are true.
  struct Caso {
    int variante; // 0 documents, 1 list, 2 values only
    bool modulo, teclaDoc, teclaPdf;
    const char *mostradas;
    int docActiva; // -1 not touched
  } casos[] = {
      {0, true, false, false, "", 0},
      {0, false, false, false, "", 0},
      {1, true, true, true, "DOC DOC+ PDF", -1},
      {1, true, false, true, "DOC PDF", -1},
      {1, false, true, true, "DOC", -1},
      {2, true, true, true, "DOC DOC+ PDF", -1},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.variante << c.modulo << c.teclaDoc << c.teclaPdf);
    Anfitriao a(true);
    clsPlicAtalhos o;
    o.setEcran(&a);
    // Only the list set-up receives teclaDoc and teclaPdf; for variants 0 and 2 those columns
    // merely fill the row.
    const bool ok = c.variante == 0   ? o.ConfigInicialDoc(c.modulo, 3, 1, "docs", "quorvent", "arquivo")
                    : c.variante == 1 ? o.ConfigInicialLista(c.modulo, 3, 1, "docs", "quorvent", c.teclaDoc, c.teclaPdf)
                                      : o.ConfigInicialListaUSER(c.modulo, 3, 1, "docs", "quorvent");
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.GestaoActiva(), c.modulo);
    EXPECT_EQ(o.BaseDestino(), "quorvent");
    EXPECT_EQ(a.mostradas().join(' '), QString::fromLatin1(c.mostradas));
    // contains() is asked first because operator[] would insert a false entry, turning "not
    // touched" (-1) into "disabled" (0).
    EXPECT_EQ(a.activa.contains("DOC") ? int(a.activa["DOC"]) : -1, c.docActiva);
    EXPECT_TRUE(a.itens.contains(QStringLiteral("FICHA/TABDOC")));
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// DOC's state: off with document management off, except by the "CC" form.
TEST(AtalhosDocumentos, TheBarsStateEnablesDocOnlyWithDocumentManagementOn) {
  for (bool modulo : {true, false}) {
    SCOPED_TRACE(modulo);
    Anfitriao a(false);
    clsPlicAtalhos o;
    o.setEcran(&a);
    // teclaDoc is true, so with the module on this set-up shows DOC+; that it is hidden further
    // down is the doing of setEstadoBarra.
    ASSERT_TRUE(o.ConfigInicialLista(modulo, 3, 1, "docs", "quorvent", true, false));
    o.setEstadoBarra(true);
    EXPECT_EQ(a.activa["DOC"], modulo);
    EXPECT_FALSE(a.visivel["DOC+"]);
    // With the module off, DOC has just been left disabled, so finding it enabled now shows that
    // this form does not look at document management.
    o.setEstadoBarraCC(true);
    EXPECT_TRUE(a.activa["DOC"]);
    o.setEstadoBarraCC(false);
    EXPECT_FALSE(a.activa["DOC"]);
  }
}

TEST(AtalhosDocumentos, WithoutAHostTheConsultationIsNotConfigured) {
  ScriptedDialogs dialogos;
  // setEcran is deliberately left out: every call below runs with no host.
  clsPlicAtalhos o;
  // Each set-up says it; those that show keys then say they failed; each still keeps its values.
  const auto semJanela = [&] {
    // The expected boxes are queued before the call that raises them, in the order in which they
    // appear.
    dialogos.acknowledge(QStringLiteral("CONSULTA DE DOCUMENTOS NÃO CONFIGURADA"));
    dialogos.acknowledge(QStringLiteral("FALHA AO PROCESSAR >ConfigInicial"));
  };
  semJanela();
  EXPECT_FALSE(o.ConfigInicial(true, true, 3, 1, QString(), QString()));
  semJanela();
  EXPECT_FALSE(o.ConfigInicialDoc(true, 3, 2, QString(), QString(), QString()));
  // The folder changed from 1 to 2 although the call returned false, so the values are stored even
  // when the keys cannot be shown.
  EXPECT_EQ(o.Pasta(), 2);
  semJanela();
  EXPECT_FALSE(o.ConfigInicialLista(true, 3, 1, QString(), QString(), true, true));
  EXPECT_EQ(dialogos.pending(), 0);
  // This set-up gives one box, not two, so the helper above does not fit it.
  dialogos.acknowledge(QStringLiteral("CONSULTA DE DOCUMENTOS NÃO CONFIGURADA"));
  EXPECT_FALSE(o.ConfigInicialListaUSER(true, 3, 0, QString(), QStringLiteral("quorvent")));
  EXPECT_EQ(o.Pasta(), 0);
  EXPECT_EQ(o.BaseDestino(), "quorvent");
  // From here on nothing is queued: without a host these calls must do nothing and stay silent.
  o.setEstadoBarra(true);
  o.MostraDocActual(1, QString());
  o.InicializaFichaDados();
  o.MostraRegistoActual(1, QString());
  o.MudaTipoEcra();
  EXPECT_EQ(dialogos.pending(), 0);
  // Three set-ups with two boxes each and one with a single box make 7; a box from the five calls
  // above would raise the count.
  ASSERT_EQ(dialogos.shown().size(), 7);
  // Plain boxes, without a sign.
  for (const ScriptedDialogs::Shown &m : dialogos.shown()) {
    EXPECT_EQ(m.kind, 0);
  }
}

// The link needs the main database, the company and a connection; without
// them no employee gets an id.
TEST(LigacaoDocumentos, TheLinkNamesWhatIsMissingAndGivesNoId) {
  ScriptedDialogs dialogos;
  struct Caso {
    const char *master;
    int empresa;
    const char *mensagem;
  };
  // No row has a connection, yet the first three name the database or the company: those are
  // checked before the connection. A blank name counts as missing, and so does company -1.
  const Caso casos[] = {{"", 4, "Não está definida a base dados master"},
                        {"  ", 4, "Não está definida a base dados master"},
                        {"quorvent", -1, "Não está definida a empresa dos funcionarios"},
                        {"quorvent", 4, "CONSULTA DE DOCUMENTOS NÃO CONFIGURADA"}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.mensagem);
    ClsPlicQvt o;
    o.setMasterBD(QString::fromUtf8(c.master));
    o.setEmpresaID(c.empresa);
    EXPECT_FALSE(o.VerificarLigacao());
    EXPECT_EQ(o.Mensagem(), QString::fromUtf8(c.mensagem));
  }
  // VerificarLigacao reports through Mensagem alone; the boxes come from the calls that search for
  // or register an id.
  EXPECT_TRUE(dialogos.shown().isEmpty());

  // Database and company are both set, so the connection is all that is missing in the two calls
  // below. Each tells its own error and returns -1, which callers must treat as no id.
  ClsPlicQvt o;
  o.setMasterBD(QStringLiteral("quorvent"));
  o.setEmpresaID(4);
  dialogos.answerError(false, QStringLiteral("ERRO DA PESQUISA DO ID(1)"));
  EXPECT_EQ(o.ProcuraFuncionarioID(7), -1);
  dialogos.answerError(false, QStringLiteral("ERRO NO REGISTO DO ID"));
  EXPECT_EQ(o.RegistaFuncionarioID(7), -1);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
