/*
 * Keeps the program's menus, submenus and toolbar as constant tables, and answers lookups and
 * rights questions from them. Small builder functions turn one line of data into an Entrada; the
 * menus... functions append whole arrays of them to the list that arrays() builds on first use.
 * The lookups by name, index or key return pointers into those function-local statics, or null
 * when nothing matches. The same rows serve two ends: visivel() judges whether an entry shows for
 * given facts and year, and declaraExigencias() gathers, per window class, what each row demands
 * and hands it to RegistoJanelas. Menu indexes are repeated by hand in arrumacao(), so a
 * renumbered entry must change in both places.
 */
#include "MenuTabela.h"

#include "forms/RegistoJanelas.h"

#include <QSet>
#include <algorithm>

namespace MenuTabela {
namespace {

using D = Direitos::Exigencia;
using M = Modo;
using V = Vista;

// Demand for one numbered right. The numbers tie a row to the user's rights, so two rows with the
// same number open and close together: A(70) covers both the reclassification window and the
// dialog that produces it.
constexpr D A(int n) {
  return D{.direito = n};
}
constexpr D Supervisor() {
  return D{.supervisor = true};
}
constexpr D ConfiguraEmpresas() {
  return D{.cfgEmp = true};
}
constexpr D ConfiguraAnos() {
  return D{.cfgAno = true};
}
// Opening a year creates its database: only while none is connected.
constexpr D IniciaAno() {
  // The year condition is part of the demand and not of the view. The menu row that uses it has
  // the view Sempre, yet the condition still counts there, and exigenciasDe carries it along to
  // the window class as well.
  return D{.direito = 16, .ano = Direitos::Ano::Desligado};
}

// The base of the other entry builders. Fields not named here keep the defaults of Entrada; an
// omitted demand asks nothing, and an omitted view is Fixa, for which visivel() gives no verdict
// at all.
Entrada item(int i, const char *caption, M modo, const char *alvo, D acesso = {}, V vista = V::Fixa) {
  return Entrada{.indice = i, .caption = caption, .modo = modo, .alvo = alvo, .acesso = acesso, .vista = vista};
}
Entrada sep(int i) {
  return item(i, "-", M::Separador, nullptr);
}
Entrada filho(int i, const char *caption, const char *classe, D acesso = {}, V vista = V::Fixa) {
  return item(i, caption, M::NovoFilho, classe, acesso, vista);
}
Entrada modal(int i, const char *caption, const char *classe, D acesso = {}, V vista = V::Fixa) {
  return item(i, caption, M::NovoModal, classe, acesso, vista);
}
Entrada esp(int i, const char *caption, const char *comando, D acesso = {}, V vista = V::Fixa) {
  return item(i, caption, M::Especial, comando, acesso, vista);
}
// The target is the name of another array, not a window class, so abreJanela() is false for it. No
// demand can be passed: a submenu's right normally sits in its gate in arrumacao(). "mnuQPessoal",
// which carries A(76) on its own entry, is therefore written with item().
Entrada sub(int i, const char *caption, const char *array, V vista = V::Fixa) {
  return item(i, caption, M::Submenu, array, {}, vista);
}
Entrada tag(int i, const char *caption) {
  return item(i, caption, M::Tag, nullptr);
}
// A listing is known by its number and has no target. Its demand thus weighs only on whether the
// entry shows; abreJanela() is false, so exigenciasDe never collects it for a window class.
Entrada lst(int i, const char *caption, int numero, D acesso = {}, V vista = V::Fixa) {
  Entrada e = item(i, caption, M::Listagem, nullptr, acesso, vista);
  e.numero = numero;
  return e;
}
// Every named item has index -1, so entrada() cannot tell them apart; unico() finds them by name.
// The number is used by the help entries, for example 10070 for "mnuHelpRU", and stays 0
// elsewhere.
Entrada unicoItem(const char *nome, const char *caption, M modo, const char *alvo, int numero = 0) {
  Entrada e = item(-1, caption, modo, alvo);
  e.nome = nome;
  e.numero = numero;
  return e;
}
// A toolbar button: its key goes into the name, which botao() searches, and its tooltip into the
// caption. The index is -1 because buttons are not addressed by position.
Entrada tecla(const char *chave, const char *dica, M modo, const char *alvo, D acesso = {}, V vista = V::Fixa) {
  Entrada e = item(-1, dica, modo, alvo, acesso, vista);
  e.nome = chave;
  return e;
}
// Separators of the bar carry a key of their own, such as "SP0", and a null caption, where a menu
// separator has "-". Code that reads the captions of botoes() must allow for the null.
Entrada separadorBarra(const char *chave) {
  Entrada e = item(-1, nullptr, M::Separador, nullptr);
  e.nome = chave;
  return e;
}

// A menu of the year's work: indexes without an entry hand their tag on.
Array trabalho(const char *nome, std::vector<Entrada> itens) {
  return Array{nome, true, false, std::move(itens)};
}
Array menu(const char *nome, std::vector<Entrada> itens) {
  return Array{nome, false, false, std::move(itens)};
}
// Named single items instead of an indexed array.
Array unicos(const char *nome, std::vector<Entrada> itens) {
  // The last flag is what unico() tests. An array of named items built with menu() instead would
  // be skipped by that search.
  return Array{nome, false, true, std::move(itens)};
}

} // namespace

// Decides whether the target is a window class. Especial, Submenu and the other modes may also
// have a target, but it names a command or an array, and taking it for a class would register
// demands for windows that do not exist. A new mode that opens windows must be added here, or its
// rows drop out of exigenciasDe and declaraExigencias. A null target answers false, so callers may
// read the target once this is true.
bool Entrada::abreJanela() const {
  switch (modo) {
  case Modo::NovoFilho:
  case Modo::NovoModal:
  case Modo::PartilhadoFilho:
  case Modo::PartilhadoModal:
  case Modo::NovoLivre:
  case Modo::PartilhadoLivre:
    return alvo != nullptr;
  default:
    return false;
  }
}

// Each top menu names the array that holds its entries. "mnuOpListaUsr", "mnuOpAnaUsr" and
// "mnuOpBalUsr" are menus of the user's own and have no row in arrays(), so array() returns null
// for them.
const std::vector<Topo> &topos() {
  // The four menus of the year's work are hidden while no year is connected;
  // the tidying may hide them again.
  static const std::vector<Topo> t = {{"mnuGeral", "&Geral", "mnuGeralOp"},
                                      {"mnuTabelas", "&Tabelas", "mnuOpTabelas", true, V::Ligado},
                                      {"mnuFunc", "&Funcionários", "mnuOpFunc", true, V::Ligado},
                                      {"mnuProcessamento", "&Processamento", "mnuOpProcessamento", true, V::Ligado},
                                      {"mnuMapas", "&Mapas", "mnuOpMapas", true, V::Ligado},
                                      {"mnuListagens", "&Listagens", "mnuOpListaUsr", true},
                                      {"mnuAnalises", "&Análises", "mnuOpAnaUsr", true},
                                      {"mnuBalanco", "&Balanço Social", "mnuOpBalUsr", true},
                                      {"mnuWindow", "&Janela", "mnuWindow"},
                                      {"mnuHelp", "&Ajuda", "mnuHelp"}};
  return t;
}

namespace {

// "&Geral": its operations, the user's, the configuration and the special operations.
void menusGeral(std::vector<Array> &a) {
  // Separators use up an index like any other entry, and entrada() matches the index stored in the
  // row, not its position in the list. Submenus 10 and 11 have the view Fixa, so nothing is
  // decided on their own rows: their gates, A(0) and A(8), are in arrumacao() under the same two
  // indexes.
  a.push_back(
      menu("mnuGeralOp", {sep(0), item(1, "&Informação", M::PartilhadoModal, "frm2004GabInfoAno", {}, V::Ligado),
                          sep(2), item(3, "&Data de Trabalho", M::PartilhadoModal, "frmMudaData"),
                          esp(4, "&Ano de Trabalho", "ANO", {}, V::Operacional),
                          esp(5, "&Empresa", "EMPRESA", {}, V::Sempre), sep(6), sub(7, "&Utilizador", "mnuUtilizador"),
                          esp(8, "Enviar e-mail", "EMAIL"), sep(9), sub(10, "&Configurar", "mnuCFGGeral"),
                          sub(11, "&Operações Especiais", "mnuOpEspeciais"), sep(12), esp(13, "&Sair", "SAIR")}));
  a.push_back(unicos("mnuUtilizador",
                     {unicoItem("mnuGeralSenha", "Alterar S&enha", M::Especial, "mnuGeralSenha"),
                      unicoItem("mnuGeralSelUtilizador", "&Mudar Utilizador", M::PartilhadoModal, "frm2004GabSelUser"),
                      unicoItem("mnuComfImp", "&Impressão", M::PartilhadoModal, "frm2004ConfImp")}));
  // The view separates what works without a year from what needs one: users, companies and
  // personal listings are Sempre and depend on the right alone, while the calendar, rules and work
  // screens are Ligado and go away when no year is connected. Index 21 is the place of the user's
  // submenu, named again in arrumacao().
  a.push_back(
      menu("mnuCFGGeral", {sep(0),
                           filho(1, "Calen&dário da Empresa", "frmCalendario", A(4), V::Ligado),
                           item(2, "Períodos de Pro&cessamento", M::NovoLivre, "frmPeriodo", A(5), V::Ligado),
                           filho(3, "&Integrações na Contabilidade", "FrmCfgCTB", Supervisor(), V::Ligado),
                           modal(4, "Fund&o de Compensação", "frmCfgFCT", Supervisor(), V::Ligado),
                           sep(5),
                           filho(6, "L&istagens Personalizadas", "frm2004ListaGestor", A(2), V::Sempre),
                           item(7, "&Regras", M::PartilhadoFilho, "frm06Regras", Supervisor(), V::Ligado),
                           item(8, "Ecrãs de &Trabalho", M::PartilhadoFilho, "frm06EditForm", Supervisor(), V::Ligado),
                           item(9, "Listas e e-mails", M::PartilhadoFilho, "frm07Email", A(86), V::Ligado),
                           sep(10),
                           filho(11, "Registar &Modelos de Recibos", "frm2004EditRegisto", A(6), V::Ligado),
                           esp(12, "&Editor de Modelos Recibos", "EDITPAGINA", A(7), V::Sempre),
                           sep(13),
                           filho(14, "&Utilizadores", "frmGestUsers", A(1), V::Sempre),
                           modal(15, "&Posto de Trabalho", "frm2004Posto"),
                           modal(16, "Dados da &Aplicação", "frm2004GabCfgApp", A(3), V::Sempre),
                           sep(17),
                           filho(18, "Anos de &Processamento", "frm2004GabAnos", ConfiguraAnos(), V::Operacional),
                           filho(19, "&Empresas", "frm2004GabEmpresas", ConfiguraEmpresas(), V::Sempre),
                           sep(20).oculto(),
                           sub(21, "&Consultas/Listagens", "mnuCFGGeralUsr"),
                           filho(22, "&Gráficos", "frm08GrafGestor", Supervisor(), V::Ligado)}));
  // Entry 6 demands that no year be connected, and its class has a second demand in
  // janelasComando(), so exigenciasDe returns both. Entry 15 has the mode Nada: its demand decides
  // only whether it shows, since there is no window behind it.
  a.push_back(
      menu("mnuOpEspeciais", {sep(0),
                              filho(1, "&Integrações na Contabilidade", "frmIntRecibos", A(15), V::Ligado),
                              filho(2, "&Modelo 10 - Entrega 2014", "frmDeclMod10v13", A(79), V::Ligado),
                              sep(3),
                              item(4, "Editar &Recibos", M::NovoLivre, "frmEditRecibo", A(13), V::Ligado),
                              modal(5, "Intervenção/Recalculos", "frmOpIntervencao", A(78), V::Ligado),
                              modal(6, "Iniciar Ano de Processamento", "frm09GabIniAno", IniciaAno(), V::Sempre),
                              modal(7, "Converter NISS de 9 para 11", "frmCvNISS"),
                              sep(8),
                              filho(9, "&Utilizar Comandos SQL", "frm2004Directo", A(9), V::Sempre),
                              esp(10, "&Actualizar Base de Dados", "ACTBD", A(12), V::Sempre),
                              sep(11),
                              esp(12, "Importar Dados  (*.mdb)", "TABIMP", A(10), V::Sempre),
                              esp(13, "Exportar Dados  (*.mdb)", "TABEXP", A(11), V::Sempre),
                              sep(14),
                              item(15, "Ficheiro Seg. Social v2.5.37", M::Nada, nullptr, Supervisor(), V::Ligado),
                              filho(16, "Anexo J - Anos anteriores a 2004", "frmDeclAnual", Supervisor(), V::Ligado),
                              filho(17, "Modelo 10 (REF. 2005/2006)", "frmDeclMod10v8"),
                              filho(18, "Modelo 10 (REF. 2007..2010)", "frmDeclMod10v9"),
                              sep(19).oculto(),
                              sub(20, "Mapas &Especiais", "mnuOpEspUsr")}));
}

// "&Tabelas" and its tables: the company's, the Segurança Social's, the State's, the official ones, the
// institutions and the others.
void menusTabelas(std::vector<Array> &a) {
  // Entry 1 combines ComAno with semAno(), so with no year connected visivel() answers true for it
  // instead of leaving it undecided. The other submenus here are Fixa and get their verdict from
  // the gates built by deTabelas in arrumacao(), which repeat the indexes 1, 3, 4, 5, 7 and 8;
  // index 10 is the user's submenu.
  a.push_back(trabalho("mnuOpTabelas",
                       {sep(0), sub(1, "Empresa", "mnuOpTabEmp", V::ComAno).semAno(), sep(2),
                        sub(3, "&Segurança Social", "mnuOpTabSegSocial"), sub(4, "&Estado/IRS", "mnuOpTabEstado"),
                        sub(5, "Tabelas Oficiais", "mnuOpTabOficiais"), sep(6), sub(7, "Instituições", "mnuOpTabInst"),
                        sub(8, "Outras", "mnuOpTabOutras"), sep(9).oculto(),
                        sub(10, "Consultas/&Listagens", "mnuOpTabUsr"), sep(11), tag(12, "Livre")}));
  // Entries without a demand, such as contract types at 3, time durations at 5 and timetables at
  // 11, are also Fixa: visivel() returns no verdict on them for any user. The others follow their
  // right once a year is connected.
  a.push_back(trabalho("mnuOpTabEmp",
                       {filho(0, "Situação dos Funcionários", "frmTabStatus", A(19), V::ComAno).semAno(), sep(1),
                        filho(2, "Categoria Profissional (Tab.20)", "frmTabCatProf", A(20), V::ComAno),
                        filho(3, "Tipo de Contrato (Tab.13)", "frmTabContrato"),
                        filho(4, "Regime Duração Trabalho (Tab.22)", "frmTabRegDuracao", A(22), V::ComAno),
                        filho(5, "Duração Tempo Trabalho (Tab.23)", "frmTabDurTempo"),
                        filho(6, "Situação Profissional (Tab.15)", "frmTabSitProf", A(23), V::ComAno), sep(7),
                        filho(8, "Estabelecimentos", "frmTabEstabelecimento", A(24), V::ComAno),
                        filho(9, "Locais de Trabalho", "frmTabLocalTrab", A(25), V::ComAno),
                        filho(10, "Secções", "frmTabSeccao", A(26), V::ComAno), filho(11, "&Horários", "frmTabHorario"),
                        sep(12), filho(13, "Centros Analiticos", "frmTabCAnalitico", A(27), V::ComAno),
                        filho(14, "Centros de Custo", "frmTabCCusto", A(28), V::ComAno),
                        filho(15, "Classes de &Prémios", "frmTabClasseF", A(85), V::ComAno), sep(16),
                        filho(17, "Contas Bancárias", "frmTabConta", A(29), V::ComAno)}));
  a.push_back(
      trabalho("mnuOpTabSegSocial", {filho(0, "Regimes &Contributivos", "frmTabSegSocial", A(31), V::ComAno),
                                     filho(1, "Tipos de &Remunerações", "frmTabLinhasSS", A(32), V::ComAno), sep(2),
                                     filho(3, "Zeruvido de Protecção Social", "frmTabCRSS", A(33), V::ComAno)}));
  // Both IRS entries are commands, so their A(35) does not reach any window class from here;
  // janelasComando() repeats it for the windows the commands lead to. The second entry is tied to
  // one year: with 2023 as the working year it shows to holders of right 35, with 2024 it does
  // not.
  a.push_back(trabalho("mnuOpTabEstado",
                       {esp(0, "Tabelas de IRS", "IRSANO", A(35), V::ComAno),
                        esp(1, "Tabelas IRS (antes de Julho 2023)", "IRSANTIGO", A(35), V::ComAno).noAno(2023), sep(2),
                        filho(3, "Tipos de Rendimento", "frmTabRendimento"),
                        filho(4, "Concelhos/Bairros Fiscais", "frmTabBairroFiscal", A(36), V::ComAno)}));
  a.push_back(
      trabalho("mnuOpTabOficiais",
               {filho(0, "CAE", "frmTab06CAE", A(37), V::ComAno),
                filho(1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "frmTabIRCT", A(38), V::ComAno), sep(2),
                filho(3, "Classificação Nacional de Profissões (Tab. 16)", "frmTabProfissoes", A(39), V::ComAno),
                filho(4, "Habilitações Académicas (Tab.14)", "frmTabHabilitacoes", A(40), V::ComAno)}));
  a.push_back(trabalho("mnuOpTabInst", {filho(0, "Associações Patronais", "frmTab06Associacao", A(50), V::ComAno),
                                        filho(1, "Sindicatos", "frmTabSindicato", A(51), V::ComAno),
                                        filho(2, "Apólices de Seguro", "frmTabSeguradora", A(52), V::ComAno), sep(3),
                                        filho(4, "Bancos/ Agências de Bancos", "frmTab06Banco", A(53), V::ComAno)}));
  a.push_back(trabalho("mnuOpTabOutras", {filho(0, "Países (Tab. 02)", "frmTabPaises", A(42), V::ComAno),
                                          filho(1, "Freguesias", "frmTab06Freguesia", A(43), V::ComAno),
                                          filho(2, "Estado Civil", "frmTabEstadoCivil", A(44), V::ComAno), sep(3),
                                          filho(4, "Grupos de Remuneraçoes", "frmTabClasseRem", A(45), V::ComAno),
                                          filho(5, "Tipo de Faltas", "frmTabTipoFaltas", A(46), V::ComAno), sep(6),
                                          filho(7, "Natureza Jurídica", "frmTab06NatJuridica", A(47), V::ComAno),
                                          filho(8, "Arquivos de Identificação", "frmTabArqIdent", A(48), V::ComAno),
                                          filho(9, "Balanço Social", "frmBSocial2002")}));
}

// "&Funcionários" and its movements.
void menusFuncionarios(std::vector<Array> &a) {
  // Index 13 is judged twice: first by its own view and then, only if it shows, by the seVisivel
  // row in arrumacao(). Index 18 starts hidden together with the separators around it, and is the
  // place where arrumacao() expects the user's submenu.
  a.push_back(trabalho("mnuOpFunc", {sep(0),
                                     filho(1, "&Remunerações", "frmFichaRem", A(55), V::ComAno).semAno(),
                                     filho(2, "Fichas de &Funcionários", "frmFichaFunc", A(57), V::ComAno),
                                     sep(3),
                                     filho(4, "&Plano de Férias", "frmFeriasPlano2006", A(83), V::ComAno),
                                     sep(5),
                                     filho(6, "&Cadastro", "frmCadastro", A(60), V::ComAno),
                                     filho(7, "&Acções de Formação", "frmFormacao", A(62), V::ComAno),
                                     sep(8),
                                     filho(9, "Marcação de F&altas", "frmFaltas2006", A(64), V::ComAno),
                                     filho(10, "Registo de Fér&ias", "frmFerias2006", A(65), V::ComAno),
                                     filho(11, "Diário de Remunerações", "frmDiarioRem2006", A(82), V::ComAno),
                                     sep(12),
                                     sub(13, "Movimentos", "mnuOpFuncMov", V::ComAno),
                                     sep(14),
                                     filho(15, "Extrac&to de Funcionários", "frmImpExtractoFunc", A(66), V::ComAno),
                                     lst(16, "Resumo de &Faltas por Funcionário", 17000, A(67), V::ComAno),
                                     sep(17).oculto(),
                                     sub(18, "&Listagens/Consultas", "mnuOpFuncUsr").oculto(),
                                     sep(19).oculto(),
                                     tag(20, "Livre")}));
  a.push_back(menu("mnuOpFuncMov",
                   {sep(0), filho(1, "Plano de Trabalho", "frmDiarioMov", A(81), V::ComAno),
                    filho(2, "Horas Extras", "frmRHextras", A(80), V::ComAno), filho(3, "&Prémios", "frmPremios")}));
}

// "&Processamento".
void menusProcessamento(std::vector<Array> &a) {
  // Right 69 governs the pay-slip window and the compensation fund alike, and right 70 both the
  // reclassification window and the dialog at index 5. Index 12 is the user's submenu named in
  // arrumacao().
  a.push_back(
      trabalho("mnuOpProcessamento", // "Gerir Recibos" opens the pay-slip window, as the toolbar's RECIBOS
                                     // does; its PERIODO command opens the period dialog, where slips are
                                     // generated and redone.
               {sep(0), item(1, "Gerir R&ecibos", M::NovoFilho, "frmRecibos", A(69), V::ComAno).semAno(),
                filho(2, "Rec&lassificação de Recibos", "frmReclass2005", A(70), V::ComAno),
                filho(3, "Análise de Valores Recla&ssificados", "frmConsultaReclassificacoes", A(71), V::ComAno),
                sep(4), modal(5, "Produzir Reclassificação", "frmFazReclass", A(70), V::ComAno), sep(6),
                filho(7, "Fundo de Compensação do Trabalho", "frmFCTProc", A(69), V::ComAno), sep(8),
                filho(9, "&Lista de Remunerações por  Recibo", "frmImpRemRecibos", A(72), V::ComAno),
                filho(10, "&Mapa Resumo do Processamento Mensal", "frmImpProc", A(73), V::ComAno), sep(11).oculto(),
                sub(12, "Consultas/&Listagens", "mnuOpProcUsr").oculto(), sep(13).oculto(), tag(14, "Livre")}));
}

// "&Mapas" and its "&Quadro de Pessoal".
void menusMapas(std::vector<Array> &a) {
  // Some entries are ComAno with an empty demand, such as the bank map at 10 and absenteeism at
  // 16: they show to every user as soon as a year is connected. Entry 5 is a submenu with a right
  // of its own, and index 20 is the user's submenu in arrumacao().
  a.push_back(trabalho(
      "mnuOpMapas", {sep(0),
                     filho(1, "Mapa Mensal para &Segurança Social", "frmMapaSS", A(75), V::ComAno).semAno(),
                     filho(2, "Declaração Mensal de Remunerações", "frmDMR"),
                     filho(3, "Mapa Mensal para as Seg&uradoras", "frmMapaSeguro"),
                     sep(4),
                     item(5, "&Quadro de Pessoal", M::Submenu, "mnuQPessoal", A(76), V::ComAno),
                     lst(6, "Mapas do Se&guro", 12000, {}, V::ComAno),
                     sep(7),
                     esp(8, "Relatório Único", "RU"),
                     sep(9),
                     filho(10, "&Mapa para Bancos, Contabilidade e IRS", "frmImpRem", {}, V::ComAno),
                     filho(11, "&Transferências Bancárias", "frmExportRecibos", A(77), V::ComAno),
                     sep(12),
                     filho(13, "Cu&stos de Encargos e Remunerações (Contabilidade)", "frmImpMapaCusto", {}, V::ComAno),
                     filho(14, "Remunerações  em Recibos &Reclassificadas", "frmImpMapaReclass", {}, V::ComAno),
                     sep(15),
                     esp(16, "Mapa Mensal de &Absentismo", "ABSENTISMO", {}, V::ComAno),
                     lst(17, "Mapa &Anual Férias", 16000, {}, V::ComAno),
                     lst(18, "Férias e Faltas no& Período", 15000, {}, V::ComAno),
                     sep(19).oculto(),
                     sub(20, "Consultas/&Listagens", "mnuOpMapasUsr").oculto(),
                     sep(21).oculto(),
                     tag(22, "Livre")}));
  // A(76) is repeated here although the parent entry already has it. The parent's copy only hides
  // the submenu; these copies are the ones exigenciasDe finds for the window classes, so removing
  // them would leave the windows with an empty demand.
  a.push_back(menu("mnuQPessoal", {filho(0, "Anterior a 2010", "frmQPessoal", A(76)),
                                   filho(1, "RU - Anexo a) em 2010", "frmQPBolsa", A(76)),
                                   filho(2, "RU - Anexo a) em 2011", "frmQPBolsa12", A(76))}));
}

// "&Janela" and "&Ajuda".
void menusJanelaAjuda(std::vector<Array> &a) {
  a.push_back(unicos("mnuWindow", {unicoItem("mnuWindowCascade", "&Cascata", M::Especial, "CASCATA"),
                                   unicoItem("mnuWindowTileHorizontal", "&Horizontal", M::Especial, "HORIZONTAL"),
                                   unicoItem("mnuWindowTileVertical", "&Vertical", M::Especial, "VERTICAL")}));
  // The separator needs a name too, since all the entries of this array share the index -1. For
  // the help entries the last value is the help number, 0 for the contents.
  a.push_back(
      unicos("mnuHelp", {unicoItem("mnuHelpIndice", "Conteúdos", M::Ajuda, nullptr, 0),
                         unicoItem("mnuHelpRU", "&Relatório Único", M::Ajuda, nullptr, 10070),
                         unicoItem("mnuHelpIntegrar", "&Integrações na Contabilidade", M::Ajuda, nullptr, 10024),
                         unicoItem("mnuHelpAnexoJ", "&Modelo 10 - Anexo J", M::Ajuda, nullptr, 10037),
                         unicoItem("mnuRetIrs99", "Ret. Extraordinária de IRS - Art. 99º", M::Ajuda, nullptr, 10079),
                         unicoItem("mnuHelp_s1", "-", M::Separador, nullptr),
                         unicoItem("mnuHelpAbout", "&Acerca de ...", M::PartilhadoModal, "frmAbout")}));
}

} // namespace

// Built once, on the first call, and constant from then on. array(), entrada() and unico() return
// pointers into this vector and its inner lists, so it must not be changed or rebuilt while the
// program runs.
const std::vector<Array> &arrays() {
  static const std::vector<Array> a = [] {
    std::vector<Array> v;
    menusGeral(v);
    menusTabelas(v);
    menusFuncionarios(v);
    menusProcessamento(v);
    menusMapas(v);
    menusJanelaAjuda(v);
    return v;
  }();
  return a;
}

// The arrays reserved for the user's own menus. Each is the target of a top menu or of a submenu
// entry, but none has a row in arrays(), so a lookup through array() gives null and code that
// walks them must use this list.
const QList<const char *> &arraysUtilizador() {
  static const QList<const char *> a = {"mnuOpTabUsr",   "mnuOpFuncUsr",   "mnuOpProcUsr",
                                        "mnuOpMapasUsr", "mnuOpListaUsr",  "mnuOpAnaUsr",
                                        "mnuOpBalUsr",   "mnuCFGGeralUsr", "mnuOpEspUsr"};
  return a;
}

// Buttons that open a window repeat the right of the matching menu entry, and a change of right
// has to be made in both. Their view is Ligado where the menu has ComAno: without a year visivel()
// answers false for the button, but gives no verdict for the menu entry.
const std::vector<Entrada> &botoes() {
  // The employee, absence, holiday and pay-code buttons show the one shared
  // window of their class; the menu entries open new ones.
  static const std::vector<Entrada> b = {
      tecla("EMPRESA", "Empresas", M::Especial, "EMPRESA", ConfiguraEmpresas(), V::Sempre),
      tecla("ANO", "Anos", M::Especial, "ANO", ConfiguraAnos(), V::Operacional),
      separadorBarra("SP0"),
      tecla("PESSOA", "Funcionários", M::PartilhadoFilho, "frmFichaFunc", A(57), V::Ligado),
      tecla("FALTAS", "Faltas de Funcionários", M::PartilhadoFilho, "frmFaltas2006", A(64), V::Ligado),
      tecla("FERIAS", "Férias de Funcionários", M::PartilhadoFilho, "frmFerias2006", A(65), V::Ligado),
      separadorBarra("SP1"),
      tecla("REM", "Códigos de Remuneração", M::PartilhadoFilho, "frmFichaRem", A(55), V::Ligado),
      separadorBarra("SP2"),
      tecla("RECIBOS", "Consulta/Processa Recibos", M::NovoFilho, "frmRecibos", A(69), V::Ligado),
      tecla("RECLASSIFICA", "Reclassificação de Remunerações", M::NovoFilho, "frmReclass2005", A(70), V::Ligado),
      separadorBarra("SP3"),
      tecla("HELP", "Ajuda", M::Especial, "HELP"),
      tecla("SAIR", "Terminar Programa", M::Especial, "SAIR")};
  return b;
}

namespace {
// A gate is an ordinary Entrada with no caption, target or window, so that visivel() can judge it
// by the same rules as a menu entry. Only its demand and its view carry meaning.
Entrada portao(D acesso, V vista) {
  return item(-1, "", M::Nada, nullptr, acesso, vista);
}
// A submenu the user menus fill: it stays only when they put an entry in it.
Submenu doUtilizador(int indice, const char *array, bool falhaInformativa) {
  // No gate is set, because the content decides and not a right. falhaInformativa is true for
  // every user submenu in arrumacao() except "mnuOpTabUsr".
  Submenu s;
  s.indice = indice;
  s.array = array;
  s.falhaInformativa = falhaInformativa;
  return s;
}
// A submenu whose own entry decided whether it shows: tidied only when shown.
Submenu seVisivel(int indice, const char *array) {
  // Used for "mnuOpFuncMov", whose entry at index 13 has the view ComAno. The flag keeps the
  // tidying from bringing back an entry that this view has hidden.
  Submenu s;
  s.indice = indice;
  s.array = array;
  s.soSeVisivel = true;
  return s;
}
// A submenu of reference tables: shown with a year, to holders of its right.
Submenu deTabelas(int indice, const char *array, int direito, std::vector<LegendaPais> legendas = {}) {
  // For example, deTabelas(3, "mnuOpTabSegSocial", 30) gives a gate that is open only with a year
  // connected and right 30 held. The captions by country are optional and empty for all but the
  // IRS submenu.
  Submenu s;
  s.indice = indice;
  s.array = array;
  s.portao = portao(A(direito), V::Ligado);
  s.legendas = std::move(legendas);
  return s;
}
} // namespace

// Each row names a menu, the index of the entry within it (-1 when the top menu itself is meant),
// the array to tidy, its gate and the submenus inside it. The rows of the two submenus of
// "mnuGeralOp" come before that of "mnuGeral", which contains them. "mnuTabelas" has no right of
// its own: each of its six table submenus has one instead, so a user may hold some and not others.
const std::vector<Arrumacao> &arrumacao() {
  static const std::vector<Arrumacao> a = {
      {"mnuGeralOp", 10, "mnuCFGGeral", portao(A(0), V::Sempre), {doUtilizador(21, "mnuCFGGeralUsr", true)}},
      {"mnuGeralOp", 11, "mnuOpEspeciais", portao(A(8), V::Sempre), {doUtilizador(20, "mnuOpEspUsr", true)}},
      {"mnuGeral", -1, "mnuGeralOp", {}},
      {"mnuBalanco", -1, "mnuOpBalUsr", portao({}, V::Ligado)},
      {"mnuAnalises", -1, "mnuOpAnaUsr", {}},
      {"mnuListagens", -1, "mnuOpListaUsr", {}},
      {"mnuMapas", -1, "mnuOpMapas", portao(A(74), V::Ligado), {doUtilizador(20, "mnuOpMapasUsr", true)}},
      {"mnuProcessamento",
       -1,
       "mnuOpProcessamento",
       portao(A(68), V::Ligado),
       {doUtilizador(12, "mnuOpProcUsr", true)}},
      {"mnuFunc",
       -1,
       "mnuOpFunc",
       portao(A(54), V::Ligado),
       {seVisivel(13, "mnuOpFuncMov"), doUtilizador(18, "mnuOpFuncUsr", true)}},
      {"mnuTabelas",
       -1,
       "mnuOpTabelas",
       {},
       {deTabelas(1, "mnuOpTabEmp", 18), deTabelas(3, "mnuOpTabSegSocial", 30),
        deTabelas(4, "mnuOpTabEstado", 34,
                  {{"mnuOpTabelas", 4, "Estado/IRS", "Estado/IRT"},
                   {"mnuOpTabEstado", 0, "Tabelas de I.R.S.", "Tabela de I.R.T."}}),
        deTabelas(5, "mnuOpTabOficiais", 37), deTabelas(7, "mnuOpTabInst", 49), deTabelas(8, "mnuOpTabOutras", 41),
        doUtilizador(10, "mnuOpTabUsr", false)}},
  };
  return a;
}

// Only the exact code "AO" selects the second caption; any other country, and an empty one, gets
// the first. With "AO", "Estado/IRS" becomes "Estado/IRT". Captions are read as UTF-8 because they
// may hold accents, while names and classes elsewhere are compared as Latin-1.
QString legenda(const LegendaPais &l, const QString &pais) {
  return QString::fromUtf8(pais == QLatin1String("AO") ? l.legendaAO : l.legenda);
}

// Windows reached by a command or from another window, whose demand no window-opening row would
// otherwise state in full. A row with an empty demand still matters: it makes exigenciasDe return
// one demand that asks nothing, instead of an empty list. A class may also stand in a menu; its
// demands then add up as alternatives in one list.
const std::vector<JanelaComando> &janelasComando() {
  static const std::vector<JanelaComando> j = {
      // "Tabelas de IRS" opens the tables of the working year.
      {"frmTabIRS_2024", A(35)},
      {"frmTabIRS2S", A(35)},
      {"frmTabIRS", A(35)},
      {"frm2004TabImp", A(10)},
      {"frm2004TabExp", A(11)},
      {"Frm2004EditPagina", A(7)},
      // Absenteeism when its listing is missing: the entry is open to all.
      {"frmImpResumoFaltas", {}},
      // Fills the working year from an earlier one: no menu opens it.
      {"frmAnoAbt", Supervisor()},
      // The companies register's " Gerar BASE de DADOS " opens the new-year
      // assistant for the company on its card.
      {"frm09GabIniAno", ConfiguraEmpresas()},
      // The user screens of the screens table.
      {"frm06BaseCfg", {}},
      // Deleting a group of slips, from the pay-run dialog (and the pay-slip
      // window): the right to manage slips.
      {"frmDelRecibos", A(69)},
  };
  return j;
}

namespace {
// The first element of a list that meets the condition, or none.
template <typename Lista, typename Condicao> auto acha(const Lista &lista, Condicao condicao) {
  // Returns the address of the element inside the list, so the list must outlive the pointer: pass
  // the static tables or their inner lists, never a temporary. With several matches the first one
  // wins, and an empty list gives null.
  const auto i = std::find_if(lista.begin(), lista.end(), condicao);
  return i == lista.end() ? nullptr : &*i;
}
// The name is captured by value because the condition is returned and used after this call ends.
// It is generic so that the same test serves an Array, a named item and a button, all of which
// have a nome. The comparison is case-sensitive.
auto chamado(const QString &nome) {
  return [nome](const auto &e) { return nome == QLatin1String(e.nome); };
}
} // namespace

const Array *array(const QString &nome) {
  return acha(arrays(), chamado(nome));
}

// Null when the array is unknown, which includes the user's arrays, and also when the index has no
// entry. In an array of named items every index is -1, so use unico() there: asking for -1 would
// just return the first item.
const Entrada *entrada(const QString &nomeArray, int indice) {
  const Array *a = array(nomeArray);
  return a ? acha(a->itens, [indice](const Entrada &e) { return e.indice == indice; }) : nullptr;
}

// Searches only arrays flagged as holding named items and stops at the first match, so a name must
// be unique across all of them. The names of the arrays themselves are not searched:
// "mnuUtilizador" gives null, "mnuComfImp" gives its entry.
const Entrada *unico(const QString &nome) {
  for (const Array &a : arrays())
    if (const Entrada *e = a.unicos ? acha(a.itens, chamado(nome)) : nullptr)
      return e;
  return nullptr;
}

// Finds separators as well as buttons: "SP0" returns an entry that has a null caption and target.
const Entrada *botao(const QString &chave) {
  return acha(botoes(), chamado(chave));
}

// Collects the demands of every road to a class: menus first, then buttons, then command windows.
// Repeats are kept, so "frmFichaFunc" gives right 57 twice, once from the menu and once from the
// toolbar. "frm09GabIniAno" gives two different demands: right 16 with no year connected, and the
// configuration of companies. A class named nowhere gives an empty list, which is not the same as
// a list with one empty demand.
QList<Direitos::Exigencia> exigenciasDe(const QString &classe) {
  QList<Direitos::Exigencia> r;
  const auto junta = [&](const Entrada &e) {
    // abreJanela() must come first: it ensures that the target is not null and that it is a class,
    // so a command or submenu name with the same text cannot add its demand.
    if (e.abreJanela() && classe == QLatin1String(e.alvo))
      r.append(e.acesso);
  };
  for (const Array &a : arrays())
    for (const Entrada &e : a.itens)
      junta(e);
  for (const Entrada &e : botoes())
    junta(e);
  for (const JanelaComando &j : janelasComando())
    if (classe == QLatin1String(j.classe))
      r.append(j.acesso);
  return r;
}

// The classes are gathered into a set first, because one class may stand in several rows and its
// demands must reach the registry together, in a single call. Registering row by row would pass on
// only part of the list each time. The set has no fixed order, which does no harm here since each
// class is registered independently of the others.
void declaraExigencias() {
  QSet<QString> classes;
  for (const Array &a : arrays())
    for (const Entrada &e : a.itens)
      if (e.abreJanela())
        classes.insert(QString::fromLatin1(e.alvo));
  for (const Entrada &e : botoes())
    if (e.abreJanela())
      classes.insert(QString::fromLatin1(e.alvo));
  for (const JanelaComando &j : janelasComando())
    classes.insert(QString::fromLatin1(j.classe));
  // std::as_const keeps the loop from detaching the Qt container, which a range-for over a
  // non-const set could cause.
  for (const QString &c : std::as_const(classes))
    RegistoJanelas::exigeAlguma(c, exigenciasDe(c));
}

// No value means that this rule takes no decision and the entry's state is left to others, which
// differs from false, a decision to hide. Callers must test for a value before using the answer.
std::optional<bool> visivel(const Entrada &e, const Direitos::Factos &f, int ano) {
  // A year of 0 in the entry means any year. With 2023 there, a user who holds the right passes in
  // 2023 and fails in 2024; without the right, both years fail.
  const bool cumpre = Direitos::cumpre(e.acesso, f) && (e.soNoAno == 0 || ano == e.soNoAno);
  switch (e.vista) {
  // The demand is not looked at for a Fixa entry, so a right given to one does not hide it; it
  // counts only through exigenciasDe, for the window.
  case Vista::Fixa:
    return std::nullopt;
  case Vista::Sempre:
    return cumpre;
  case Vista::ComAno:
    // Without a year the right is not consulted: an entry marked to stay is shown to everybody,
    // and the rest are left undecided. With a year, both kinds depend on the demand alone.
    if (!f.ligado)
      return e.mostraSemAno ? std::optional<bool>(true) : std::nullopt;
    return cumpre;
  // Unlike ComAno, this gives a firm false when no year is connected, so the entry is hidden and
  // not left as it was.
  case Vista::Ligado:
    return f.ligado && cumpre;
  case Vista::Operacional:
    return f.operacional && cumpre;
  }
  // Reached only if the view holds a value outside the cases above. The switch has no default, so
  // a compiler that warns about unhandled enumerators can point here when a new view is added.
  return std::nullopt;
}

} // namespace MenuTabela
