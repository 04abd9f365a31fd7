#include "core/RotinasGlobais.h"
#include "core/Sessao.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

using Registo = Sessao::RegistoNomesTabelas;

struct NomeTabela {
  QString Registo::*membro;
  const char *nome;
};

// Every member of the record with the table name the SQL texts expect of it.
const NomeTabela nomes[] = {
    {&Registo::Funcionario, "Funcionario"},
    {&Registo::Estabelecimento, "Estabelecimento"},
    {&Registo::Remuneracoes, "Remuneracoes"},
    {&Registo::Status, "Status"},
    {&Registo::ZonasPais, "ZonasPais"},
    {&Registo::EstadoCivil, "EstadoCivil"},
    {&Registo::SegSocial, "SegSocial"},
    {&Registo::TabelaIRS, "TabelaIRS"},
    {&Registo::Sindicato, "Sindicato"},
    {&Registo::Banco, "Banco"},
    {&Registo::AgenciaBanco, "AgenciaBanco"},
    {&Registo::CategoriaProf, "CategoriaProf"},
    {&Registo::TipoFuncionario, "TipoFuncionario"},
    {&Registo::Profissoes, "Profissoes"},
    {&Registo::HabilLiterarias, "HabilLiterarias"},
    {&Registo::LocalTrabalho, "LocalTrabalho"},
    {&Registo::CRSS, "CRSS"},
    {&Registo::SituacaoProf, "SituacaoProf"},
    {&Registo::CentroAnalitico, "CentroAnalitico"},
    {&Registo::Seguradora, "Seguradora"},
    {&Registo::Contrato, "Contrato"},
    {&Registo::CodRemuneracoes, "CodRemuneracoes"},
    {&Registo::TipoFalta, "TipoFalta"},
    {&Registo::BairroFiscal, "BairroFiscal"},
    {&Registo::Seccao, "Seccao"},
    {&Registo::CalendarioEmpresa, "CalendarioEmpresa"},
    {&Registo::BalancoSocial, "BalancoSocial"},
    {&Registo::Faltas, "Faltas"},
    {&Registo::Periodo, "Periodo"},
    {&Registo::Recibos, "Recibos"},
    {&Registo::LinhasRecibos, "LinhasRecibos"},
    {&Registo::HorasRecibo, "HorasRecibo"},
    {&Registo::ResumoRecibo, "ResumoRecibo"},
    {&Registo::Reclassificado, "Reclassificado"},
    {&Registo::RecibosReclass, "RecibosReclass"},
    {&Registo::CCusto, "CCusto"},
    {&Registo::Ferias, "Ferias"},
    {&Registo::RemReciboRecl, "RemReciboRecl"},
    {&Registo::Descontos, "Descontos"},
    {&Registo::LinhasMapaSS, "LinhasMapaSS"},
    {&Registo::ClasseRem, "ClasseRem"},
    {&Registo::Conta, "Conta"},
    {&Registo::TabCAE, "TabCAE"},
    {&Registo::Movimento, "Movimento"},
    {&Registo::PlanoFerias, "PlanoFerias"},
};

// The session of a test, installed for its duration.
class SessaoDeTeste : public ::testing::Test {
protected:
  void SetUp() override { Sessao::definir(&sessao); }
  void TearDown() override { Sessao::definir(nullptr); }
  Sessao sessao;
};

} // namespace

using GlobaisTabelas = SessaoDeTeste;

TEST_F(GlobaisTabelas, EveryMemberHoldsItsOwnTableNameAfterTheLogIn) {
  // The table above names every member: a member added to the record without
  // a name would change its size.
  static_assert(std::size(nomes) == 45);
  static_assert(sizeof(Registo) == 45 * sizeof(QString));

  for (const auto &n : nomes)
    EXPECT_TRUE((sessao.NomesTabelas.*n.membro).isEmpty()) << n.nome << " must be empty before the log-in";

  Qvt2004RotinasBase::IniciarNomesTabelas();
  for (const auto &n : nomes)
    EXPECT_EQ(sessao.NomesTabelas.*n.membro, QString::fromLatin1(n.nome));

  // A later log-in gives the same record.
  sessao.NomesTabelas.Recibos = QStringLiteral("x");
  Qvt2004RotinasBase::IniciarNomesTabelas();
  EXPECT_EQ(sessao.NomesTabelas.Recibos, QStringLiteral("Recibos"));
  EXPECT_EQ(QStringLiteral(" LEFT JOIN ") + sessao.NomesTabelas.Status + QStringLiteral(" AS BASESTATUS"),
            QStringLiteral(" LEFT JOIN Status AS BASESTATUS"));
}

TEST_F(GlobaisTabelas, TheCountryIsPortugalFromTheStart) {
  sessao.PaisInstalacao = QStringLiteral("AO");
  Qvt09Rotinas::DefinePaisMoeda();
  EXPECT_EQ(sessao.PaisInstalacao, QStringLiteral("PT"));
  // The routines write the session in use, not another one.
  Sessao outra;
  outra.PaisInstalacao.clear();
  Sessao::definir(&outra);
  Qvt09Rotinas::DefinePaisMoeda();
  Qvt2004RotinasBase::IniciarNomesTabelas();
  Sessao::definir(&sessao);
  EXPECT_EQ(outra.PaisInstalacao, QStringLiteral("PT"));
  EXPECT_EQ(outra.NomesTabelas.TabCAE, QStringLiteral("TabCAE"));
  EXPECT_TRUE(sessao.NomesTabelas.TabCAE.isEmpty());
}
