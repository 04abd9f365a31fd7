#pragma once
// The working context of one log-in: connection strings, time-outs, working
// date, the SQL dialect, the table-name and country globals, the application
// context, the logged-in user, the working year and the payroll configuration
// and defaults. Windows and workers read it and never own it; the program has
// one, tests make their own and install it with Sessao::definir.
#include "cls2004MotorSQL.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <memory>

class ClsAppContexto;
class Cls2004Ano;
class cls2004UserGab;
class ConfigBase;
class ClsDefault;

class Sessao {
public:
  static Sessao &atual();
  // Installs s as the current session (nullptr returns to the program's own).
  static void definir(Sessao *s);

  QString LigacaoPrincipal; // main database
  QString LigacaoAno;       // the working company-year database
  // The clock the log-in's contexts hand to the engines: the session's own
  // moment, the system's (a test installs another; it must outlive the session).
  const Relogio *relogio = &Relogio::sistema();
  QDate DataTrabalho = relogio->hoje();
  // The month of the log-in, as the listings' "#MES#" gives it (0: no log-in).
  int MesListagens = 0;
  int TempoLigacao = 45; // seconds
  int TempoComando = 45; // seconds
  bool ImpressaoDirecta = false;
  int TemaFundo = 0;
  QString AjudaAplicacao; // product help folder
  QString AjudaGeral;     // general help folder

  cls2004MotorSQL MotorSQL;

  // The installation ("program") folder: the connection files (InstCV.txt and
  // its siblings) and the error log live there. Empty means the user's data
  // folder (QStandardPaths::AppDataLocation); the start routine sets it from
  // the installation setting.
  QString PastaInstalacao;
  QString PastaPrograma() const;

  // The application context of the log-in (ClsAppContexto::atual), made on
  // the first read.
  std::shared_ptr<ClsAppContexto> ContextoAplicacao;
  // The user logged in (cls2004UserGab::atual) and the working year with its
  // formats (Cls2004Ano::atual), each made on the first read.
  std::shared_ptr<cls2004UserGab> Utilizador;
  std::shared_ptr<Cls2004Ano> AnoTrabalho;

  // The payroll configuration and the default working week and hours of the
  // log-in's year: the start routine loads them and the windows read them
  // through ConfigBase::daSessao and ClsDefault::daSessao. Left empty, the
  // session's own are made on the first read; a test points them at its own,
  // which must outlive the session.
  ConfigBase *Configuracao = nullptr;
  ClsDefault *Omissao = nullptr;
  // The session's own, once made (kept with the session, and shared by its copies).
  std::shared_ptr<ConfigBase> ConfiguracaoPropria;
  std::shared_ptr<ClsDefault> OmissaoPropria;
  // The session's own object held in propria, made on first use.
  template <class T> static T &proprio(std::shared_ptr<T> &propria) {
    if (!propria)
      propria = std::make_shared<T>();
    return *propria;
  }
  // What apontado points at, else the session's own (propria).
  template <class T> static T &apontadoOuProprio(T *apontado, std::shared_ptr<T> &propria) {
    return apontado ? *apontado : proprio(propria);
  }

  // Identity used by the error log and the control columns.
  QString CodUtilizador;
  QString TituloAplicacao = QStringLiteral("Quorvent");

  // The names of the company-year tables, one member per table, that SQL texts
  // concatenate where the table goes. Every member is empty until
  // Qvt2004RotinasBase::IniciarNomesTabelas runs after the log-in.
  struct RegistoNomesTabelas {
    QString Funcionario, Estabelecimento, Remuneracoes, Status, ZonasPais, EstadoCivil, SegSocial, TabelaIRS, Sindicato,
        Banco, AgenciaBanco, CategoriaProf, TipoFuncionario, Profissoes, HabilLiterarias, LocalTrabalho, CRSS,
        SituacaoProf, CentroAnalitico, Seguradora, Contrato, CodRemuneracoes, TipoFalta, BairroFiscal, Seccao,
        CalendarioEmpresa, BalancoSocial, Faltas, Periodo, Recibos, LinhasRecibos, HorasRecibo, ResumoRecibo,
        Reclassificado, RecibosReclass, CCusto, Ferias, RemReciboRecl, Descontos, LinhasMapaSS, ClasseRem, Conta,
        TabCAE, Movimento, PlanoFerias;
  };
  RegistoNomesTabelas NomesTabelas;
  // The installation's two-letter country code ("PT"; "AO" for Angola), set
  // by Qvt09Rotinas::DefinePaisMoeda at the start.
  QString PaisInstalacao = QStringLiteral("PT");
};
