#pragma once
// The working context of one log-in: connection strings, time-outs, working
// date, the SQL dialect and the table-name and country globals. Windows and
// workers read it and never own it; the program has one, tests make their own
// and install it with Sessao::definir.
#include "cls2004MotorSQL.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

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
