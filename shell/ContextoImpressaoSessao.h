#pragma once
// What printing takes from the log-in and the working year: the company,
// year, currency, user and the user's margins, handed to the print context of
// the listings (ContextoImpressao) and of the saved grid views. Run after
// every log-in and whenever the working year changes.
void PreencheContextoImpressao();

class ContextoImpressao;
// The margins the page set-up just saved become the logged-in user's (and
// the saved grid views' print context's), so that the session's listings
// and the next change of working year take them.
void GuardaMargensDoUtilizador(const ContextoImpressao &c);
