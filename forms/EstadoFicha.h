#pragma once
// What a record window is doing, in one value: the face shown (list or card)
// and, on the card, its mode with the edit state behind it. The modes keep
// their numbers (1 data changed, 2 change of code, 3 consult, 4 insert,
// 5 code typed, 6 a new record under the typed code), which the status panel,
// the keys enabled and the registers' own hooks read.
//
// The flags the questions before losing changes look at (data changed, code
// typed, change-of-code mode, new record) are kept here beside the mode and
// changed only by the transitions below, so that a mode and its flags cannot
// disagree.
class EstadoFicha {
public:
  enum class Modo {
    Nenhum = -1,       // just entered the card face: the next mode always applies
    Alterada = 1,      // "Alterar Ficha"
    MudaCodigo = 2,    // "Alterar Código"
    Consulta = 3,      // "Consulta Ficha"
    Insercao = 4,      // "Inserir Ficha"
    CodigoEscrito = 5, // "Modificar Código"
    NovoComCodigo = 6, // a new record keeping the code typed
  };
  enum class Face { Lista, Ficha };

  Face face() const { return m_face; }
  bool naFicha() const { return m_face == Face::Ficha; }
  Modo modo() const { return m_modo; }
  int numero() const { return int(m_modo); }

  bool dadosAlterados() const { return m_dados; }
  bool codigoAlterado() const { return m_codigo; }
  bool mudarCodigo() const { return m_mudar; }
  bool emInsercao() const { return m_novo; }
  // The data changed only through the card's lines, no field of its own since.
  bool soLinhasAlteradas() const { return m_dados && m_soLinhas; }
  // Something typed would be lost by leaving the card.
  bool pendente() const { return m_dados || m_codigo || m_mudar; }

  // --- Transitions ------------------------------------------------------------
  void paraLista() { m_face = Face::Lista; }
  // The card face entered: no mode yet, so the next one applies whole.
  void paraFicha() {
    m_face = Face::Ficha;
    m_modo = Modo::Nenhum;
  }
  // A stored record put on the card.
  void mostrado() { poe(Modo::Consulta, false); }
  // An empty card for a new record.
  void novo() { poe(Modo::Insercao, true); }
  // The code typed names no record: a new one under that code.
  void novoComCodigo() { poe(Modo::NovoComCodigo, true); }
  // The first change of a field; false when the card was already changed.
  bool alteraDados() {
    m_soLinhas = false;
    if (m_dados)
      return false;
    m_modo = Modo::Alterada;
    m_dados = true;
    m_codigo = false;
    return true;
  }
  // The first change of the card's lines: as a field's, remembered as the lines'.
  bool alteraLinhas() {
    if (m_dados)
      return false;
    alteraDados();
    m_soLinhas = true;
    return true;
  }
  // The first edit of the code box; the mode stays "Alterar Código" during a change of code.
  bool alteraCodigo() {
    if (m_codigo)
      return false;
    if (!m_mudar)
      m_modo = Modo::CodigoEscrito;
    m_codigo = true;
    return true;
  }
  // A change of the shown record's code may begin only on a saved, unchanged card.
  bool podeMudarCodigo() const { return m_face == Face::Ficha && !m_novo && !m_dados; }
  bool comecaMudarCodigo() {
    if (!podeMudarCodigo())
      return false;
    m_mudar = true;
    m_modo = Modo::MudaCodigo;
    return true;
  }
  // Saved: the card shows the stored record.
  void gravado() { mostrado(); }

private:
  void poe(Modo m, bool novo) {
    m_modo = m;
    m_dados = m_codigo = m_mudar = m_soLinhas = false;
    m_novo = novo;
  }

  Face m_face = Face::Ficha;
  Modo m_modo = Modo::Nenhum;
  bool m_dados = false;
  bool m_codigo = false;
  bool m_mudar = false;
  bool m_novo = false;
  bool m_soLinhas = false;
};
