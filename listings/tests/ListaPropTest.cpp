// The property record of a listing's stored definition: written and read
// back, the older form, and the access password.
#include "core/cls2004Criptar.h"
#include "listings/cls2004ListaProp.h"
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

cls2004ListaProp lido(DefinitionContainer &d) {
  cls2004ListaProp p;
  EXPECT_TRUE(p.LoadDadosListagem(d));
  return p;
}

} // namespace

TEST(ListaProp, EveryFieldReadsBackAtItsPosition) {
  cls2004ListaProp p;
  p.setNumero(4100);
  p.setTitulo(s("Funcionários por secção"));
  p.setObservacoes(s("Notas da listagem"));
  p.setReferente(s("Pessoal com 25 caracteres"));
  p.setSubGrupo(s("Subgrupo de 25 caracteres"));
  p.setMenu(7);
  p.setNomeMenu(s("Por secção"));
  p.setDATA(QDate(2026, 3, 9));
  p.setVersao(s("2.1"));
  p.setAppID(4);
  p.setEcraDestino(1204);
  p.setAutoVerDisable(1);
  p.setAutoVer(1);
  p.setTipoListagem(2);
  p.setAlerta(true);
  p.setTipoResultado(5);
  p.setResultado(123456789);
  p.setOperacao(1);
  p.setMensagem(s("Há funcionários sem secção"));
  p.setUsaQRCode(true);
  p.setcmdSQL(s("SELECT * FROM Funcionario"));
  p.setSQLAlerta(s("SELECT 1"));
  p.setAutorCopyright(s("Empresa"));
  p.setAutorNome(s("Ana"));
  p.setTemLogotipo(true);
  p.setTemIcon(true);
  DefinitionContainer d;
  p.SaveDadosListagem(d, s("Listagens"));

  const QString r = d.pageText(cls2004ListaProp::TextoRegisto);
  ASSERT_EQ(r.size(), 583);
  const struct {
    int inicio, largura;
    const char *texto;
  } campos[] = {{207, 1, "?"},
                {301, 25, "Pessoal com 25 caracteres"},
                {326, 25, "Subgrupo de 25 caracteres"},
                {351, 2, "07"},
                {403, 10, "2026-03-09"},
                {448, 9, "000004100"},
                {507, 3, "004"},
                {510, 4, "1204"},
                {514, 5, "11102"},
                {519, 1, "1"},
                {520, 2, "05"},
                {522, 9, "123456789"},
                {531, 2, "01"},
                {583, 1, "1"}};
  for (const auto &c : campos)
    EXPECT_EQ(r.mid(c.inicio - 1, c.largura), s(c.texto)) << c.inicio;
  EXPECT_EQ(d.pageText(cls2004ListaProp::TextoTitulo).mid(50), s("Notas da listagem"));

  const cls2004ListaProp q = lido(d);
  EXPECT_FALSE(q.OldVersao());
  EXPECT_EQ(q.Numero(), 4100);
  EXPECT_EQ(q.Titulo(), p.Titulo());
  EXPECT_EQ(q.Observacoes(), p.Observacoes());
  EXPECT_EQ(q.Referente(), p.Referente());
  EXPECT_EQ(q.SubGrupo(), p.SubGrupo());
  EXPECT_EQ(q.Menu(), 7);
  EXPECT_EQ(q.NomeMenu(), p.NomeMenu());
  EXPECT_EQ(q.DATA(), QDate(2026, 3, 9));
  EXPECT_EQ(q.Versao(), s("2.1"));
  EXPECT_EQ(q.EcraDestino(), 1204);
  EXPECT_EQ(q.AutoVerDisable(), 1);
  EXPECT_EQ(q.AutoVer(), 1);
  EXPECT_EQ(q.TipoUso(), 1);
  EXPECT_EQ(q.TipoListagem(), 2);
  EXPECT_TRUE(q.Alerta());
  EXPECT_EQ(q.TipoResultado(), 5);
  EXPECT_EQ(q.Resultado(), 123456789);
  EXPECT_EQ(q.Operacao(), 1);
  EXPECT_EQ(q.Mensagem(), p.Mensagem());
  EXPECT_TRUE(q.UsaQRCode());
  EXPECT_EQ(q.cmdSQL(), p.cmdSQL());
  EXPECT_EQ(q.SQLAlerta(), s("SELECT 1"));
  EXPECT_EQ(q.AutorCopyright(), s("Empresa"));
  EXPECT_EQ(q.AutorNome(), s("Ana"));
  EXPECT_TRUE(q.TemLogotipo());
  EXPECT_FALSE(q.TemImagem());
  EXPECT_TRUE(q.TemIcon());
  EXPECT_EQ(q.VerListagem(), 4);
}

TEST(ListaProp, EdgesOfTheRecord) {
  // A long title is cut to 50 and the notes still start at 51; a value that
  // does not fit its field keeps the later fields in place.
  cls2004ListaProp p;
  p.setTitulo(QString(60, QLatin1Char('T')));
  p.setObservacoes(s("N"));
  p.setMenu(-1);
  p.setEcraDestino(123456);
  p.setOperacao(1);
  DefinitionContainer d;
  for (const auto &[tabela, tipoUso, nome] :
       {std::tuple{"Listagens", 1, "LISTAGENS"}, std::tuple{"mapas", 2, "MAPAS"}, std::tuple{"0", 9, ""}}) {
    p.SaveDadosListagem(d, s(tabela));
    const cls2004ListaProp q = lido(d);
    EXPECT_EQ(q.TipoUso(), tipoUso) << tabela;
    EXPECT_EQ(q.Tabela(), s(nome)) << tabela;
    EXPECT_EQ(q.Titulo(), QString(50, QLatin1Char('T')));
    EXPECT_EQ(q.Observacoes(), s("N"));
    EXPECT_EQ(q.Menu(), 0);
    EXPECT_EQ(q.EcraDestino(), 9999);
    EXPECT_EQ(q.Operacao(), 1);
  }
  // Blank kind fields read as a listing of page design in the listings table.
  QString r = d.pageText(cls2004ListaProp::TextoRegisto);
  r.replace(515, 3, s("   "));
  r[518] = QLatin1Char('2');
  d.setPageText(cls2004ListaProp::TextoRegisto, r);
  const cls2004ListaProp q = lido(d);
  EXPECT_EQ(q.TipoUso(), 1);
  EXPECT_EQ(q.TipoListagem(), 1);
  EXPECT_FALSE(q.Alerta()) << "only a 1 sets a flag";
}

TEST(ListaProp, AnOlderDefinitionIsReadAndRewrittenInTheCurrentForm) {
  QString antigo(300, QLatin1Char(' '));
  DefinitionContainer::setField(antigo, 1, 25, s("Pessoal"));
  DefinitionContainer::setField(antigo, 26, 25, s("Fichas"));
  DefinitionContainer::setField(antigo, 51, 2, s("03"));
  DefinitionContainer::setField(antigo, 103, 10, s("1999-05-01"));
  DefinitionContainer::setField(antigo, 148, 9, s("000000000"));
  DefinitionContainer d;
  d.setPageText(cls2004ListaProp::TextoRegisto, antigo);
  d.setPageText(cls2004ListaProp::TextoTitulo, s("N/D"));
  d.setPageText(cls2004ListaProp::TextoTituloAntigo, s("Título antigo"));
  d.setPageText(cls2004ListaProp::TextoSqlAntigo, s("SELECT 1"));
  cls2004ListaProp p;
  p.setNumero(55);
  p.setObservacoes(s("de outra listagem"));
  ASSERT_TRUE(p.LoadDadosListagem(d));
  EXPECT_TRUE(p.OldVersao());
  EXPECT_EQ(p.Numero(), 55) << "an older record without a number keeps the one given";
  EXPECT_EQ(p.Referente(), s("Pessoal"));
  EXPECT_EQ(p.SubGrupo(), s("Fichas"));
  EXPECT_EQ(p.Menu(), 3);
  EXPECT_EQ(p.DATA(), QDate(2001, 12, 31));
  EXPECT_EQ(p.Titulo(), s("Título antigo"));
  EXPECT_EQ(p.cmdSQL(), s("SELECT 1"));
  EXPECT_EQ(p.VerListagem(), 3);
  EXPECT_TRUE(p.Observacoes().isEmpty());
  // The store now holds the current form.
  EXPECT_EQ(d.pageText(cls2004ListaProp::TextoRegisto).at(206), QLatin1Char('?'));
  const cls2004ListaProp q = lido(d);
  EXPECT_FALSE(q.OldVersao());
  EXPECT_EQ(q.Numero(), 55);
  EXPECT_EQ(q.SubGrupo(), s("Fichas"));
  EXPECT_EQ(q.cmdSQL(), s("SELECT 1"));

  // One object reading listing after listing: an older record without a
  // number does not take the number of the listing read before it.
  cls2004ListaProp outra;
  outra.setNumero(4100);
  DefinitionContainer atual;
  outra.SaveDadosListagem(atual, s("Listagens"));
  cls2004ListaProp janela;
  ASSERT_TRUE(janela.LoadDadosListagem(atual));
  ASSERT_EQ(janela.Numero(), 4100);
  DefinitionContainer d2;
  d2.setPageText(cls2004ListaProp::TextoRegisto, antigo);
  ASSERT_TRUE(janela.LoadDadosListagem(d2));
  EXPECT_TRUE(janela.OldVersao());
  EXPECT_EQ(janela.Numero(), 0);
  EXPECT_EQ(d2.pageText(cls2004ListaProp::TextoRegisto).mid(447, 9), s("000000000"));

  // An empty store is the older form too.
  DefinitionContainer vazio;
  cls2004ListaProp v;
  RelogioFixo relogio(QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
  v.relogio = &relogio; // no day given: the clock's
  ASSERT_TRUE(v.LoadDadosListagem(vazio));
  EXPECT_TRUE(v.OldVersao());
  EXPECT_EQ(v.DATA(), QDate(2026, 2, 1));
  EXPECT_EQ(v.Numero(), 0);
}

TEST(ListaProp, PasswordsAreStoredHashedAndOlderCiphersStillRead) {
  cls2004ListaProp p;
  p.setSenha(s("segredo123"));
  DefinitionContainer d;
  p.SaveDadosListagem(d, s("Listagens"));
  const QString guardada = d.pageText(cls2004ListaProp::TextoRegisto).mid(456, 50);
  EXPECT_FALSE(guardada.contains(s("segredo")));
  EXPECT_TRUE(guardada.startsWith(s("$A$")));
  const cls2004ListaProp q = lido(d);
  EXPECT_TRUE(q.TemSenha());
  EXPECT_TRUE(q.VerificaSenha(s("segredo1")));
  EXPECT_TRUE(q.VerificaSenha(s("segredo1xyz"))) << "only the first 8 characters count";
  EXPECT_FALSE(q.VerificaSenha(s("segredo2")));
  // Stored, the password keeps the blanks around it: only the text typed with them opens it.
  {
    cls2004ListaProp comBrancos;
    comBrancos.setSenha(s(" ab "));
    DefinitionContainer db;
    comBrancos.SaveDadosListagem(db, s("Listagens"));
    const cls2004ListaProp guardado = lido(db);
    EXPECT_TRUE(guardado.VerificaSenha(s(" ab ")));
    for (const char *outra : {"ab", "ab ", " ab"})
      EXPECT_FALSE(guardado.VerificaSenha(s(outra))) << outra << ": the blanks count once stored";
  }
  // Saving again keeps the stored hash.
  cls2004ListaProp r = q;
  DefinitionContainer d2;
  r.SaveDadosListagem(d2, s("Listagens"));
  EXPECT_EQ(d2.pageText(cls2004ListaProp::TextoRegisto).mid(456, 50), guardada);

  // A definition written before hashing: the filler and the password
  // interleaved, enciphered under the installation's listing key.
  QString mistura;
  const QString enchimento = s("10:15:30CORVALUME"), senha = s("abc     ");
  for (int i = 0; i < 8; ++i)
    mistura += enchimento.at(i) + QString(senha.at(i));
  cls2004Criptar c;
  c.DoEncrypta(mistura, cls2004ListaProp::ChaveSenhas());
  ASSERT_TRUE(c.Valido());
  QString registo = d.pageText(cls2004ListaProp::TextoRegisto);
  DefinitionContainer::setField(registo, 457, 50, c.texto());
  d.setPageText(cls2004ListaProp::TextoRegisto, registo);
  const cls2004ListaProp velha = lido(d);
  EXPECT_EQ(velha.Senha(), s("abc"));
  EXPECT_TRUE(velha.VerificaSenha(s("abc")));
  for (const char *outra : {"abc ", " abc", "ABC"})
    EXPECT_FALSE(velha.VerificaSenha(s(outra))) << outra << ": case and blanks count";
  // A blank password is none.
  cls2004ListaProp b;
  b.setSenha(s("   "));
  DefinitionContainer d3;
  b.SaveDadosListagem(d3, s("Listagens"));
  EXPECT_FALSE(lido(d3).TemSenha());
}

TEST(ListaProp, TheFillerAfterPosition156IsEncodedAndNeverRead) {
  cls2004ListaProp p;
  p.setNumero(4100);
  p.setTitulo(s("Quotas"));
  p.setSenha(s("segredo"));
  QString registos[2];
  int k = 0;
  for (const QTime hora : {QTime(8, 0, 0), QTime(17, 45, 12)}) {
    RelogioFixo relogio(QDateTime(QDate(2026, 2, 1), hora));
    p.relogio = &relogio;
    DefinitionContainer d;
    p.SaveDadosListagem(d, s("Listagens"));
    registos[k] = d.pageText(cls2004ListaProp::TextoRegisto);
    // Characters 3 to 7 of the fixed filler text enciphered as the older passwords were.
    const QString enchimento = registos[k].mid(156, 5);
    EXPECT_EQ(enchimento, s("_QaXf")) << "at 08:00:00 and 17:45:12 alike: the cipher's frame";
    EXPECT_EQ(registos[k].left(156), QString(156, QLatin1Char(' ')));
    EXPECT_EQ(registos[k].mid(161, 45), QString(45, QLatin1Char(' ')));
    p.relogio = &Relogio::sistema();
    const cls2004ListaProp q = lido(d);
    EXPECT_EQ(q.Numero(), 4100);
    EXPECT_EQ(q.Titulo(), s("Quotas"));
    EXPECT_TRUE(q.VerificaSenha(s("segredo")));
    ++k;
  }
  EXPECT_EQ(registos[0].left(156) + registos[0].mid(161), registos[1].left(156) + registos[1].mid(161))
      << "nothing else of the record depends on the time";
}
